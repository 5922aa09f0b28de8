#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

Behaviour::Behaviour() : token_(std::make_shared<LifeToken>()) {}

Behaviour::~Behaviour() {
    token_->alive = false;
}

Transform& Behaviour::transform() const {
    return owner_->transform();
}

void Behaviour::set_enabled(bool enabled) {
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (owner_) {
        owner_->world().sync_component(*this);
    }
}

void Behaviour::start_sequence(Sequence sequence) {
    if (!owner_ || owner_->marked_for_destroy() || !owner_->active_in_hierarchy()) {
        // A hidden object cannot run a sequence; dropping it here mirrors the
        // rule that hiding an object ends the sequences it owns.
        log_error("start_sequence: object is inactive or destroyed; sequence not started");
        return;
    }
    owner_->world().sequences().start(*this, std::move(sequence));
}

void Behaviour::stop_all_sequences() {
    if (owner_) {
        owner_->world().sequences().cancel_owned_by(*this);
    }
}

}  // namespace engine
