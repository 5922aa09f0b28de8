#include "game/props/imprint_camera_gate.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace game {

namespace {
constexpr int k_search_every = 30;  // frames between looks for a vehicle when there is none
}  // namespace

void describe([[maybe_unused]] engine::reflect::ClassBuilder<ImprintCameraGate>& r) {
    r.field("ImprintCamera", &ImprintCameraGate::ImprintCamera);
    r.field("Reach", &ImprintCameraGate::Reach);
}

const glm::vec3& ImprintCameraGate::Seen::of(const engine::Transform& t) {
    const std::uint32_t now = t.revision();
    if (from != &t || revision != now) {
        from = &t;
        revision = now;
        position = t.position();
    }
    return position;
}

void ImprintCameraGate::update() {
    engine::Camera* camera = ImprintCamera.get();
    if (!camera) {
        return;
    }
    engine::Transform* vehicle = vehicle_.get();
    if (!vehicle || !vehicle->game_object().active_in_hierarchy()) {
        vehicle = nullptr;
        if (--search_countdown_ <= 0) {
            search_countdown_ = k_search_every;
            for (const auto& o : game_object().world().objects()) {
                if (o->compare_tag("Player") && o->active_in_hierarchy() &&
                    !o->marked_for_destroy()) {
                    vehicle = &o->transform();
                    break;
                }
            }
            vehicle_ = vehicle;
            vehicle_seen_ = Seen{};  // another object may sit where the last one did
        }
    }
    bool near = false;
    if (vehicle) {
        const glm::vec3 d = vehicle_seen_.of(*vehicle) - patch_.of(transform());
        near = d.x * d.x + d.z * d.z < Reach * Reach;
    }
    if (camera->enabled() != near) {
        camera->set_enabled(near);
    }
}

}  // namespace game
