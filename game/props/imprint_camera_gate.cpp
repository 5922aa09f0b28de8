/*
 * Switches one camera on or off each frame by the ground distance between the patch and the object
 * tagged "Player". The gate keeps the vehicle it found and scans the world again only when that
 * one is gone or inactive. Positions come through caches checked by transform revision: one per
 * gate for its patch, one shared by all gates for the vehicle.
 */
#include "game/props/imprint_camera_gate.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/reflect/registry.h"

namespace game {

namespace {
constexpr int k_search_every = 30;  // frames between looks for a vehicle when there is none

// What vehicle_position keeps between the gates (at namespace scope: a
// local static would test its guard on every call).
struct Kept {
    engine::Ref<const engine::Transform> from;
    std::uint32_t revision = 0;
    glm::vec3 position{0.0f};
};
Kept kept;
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

const glm::vec3& ImprintCameraGate::vehicle_position(const engine::Transform& vehicle) {
    const std::uint32_t now = vehicle.revision();
    if (kept.from.get() != &vehicle || kept.revision != now) {
        kept.from = &vehicle;
        kept.revision = now;
        kept.position = vehicle.position();
    }
    return kept.position;
}

void ImprintCameraGate::update() {
    engine::Camera* camera = ImprintCamera.get();
    if (!camera) {
        return;
    }
    engine::Transform* vehicle = vehicle_.get();
    if (!vehicle || !vehicle->game_object().active_in_hierarchy()) {
        vehicle = nullptr;
        // The count starts at 0, so the first update searches at once; a failed search is repeated
        // on the 30th update after it. Between searches vehicle_ is left as it was, so a vehicle
        // that was only deactivated is picked up again as soon as it is active.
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
        }
    }
    bool near = false;
    if (vehicle) {
        const glm::vec3 d = vehicle_position(*vehicle) - patch_.of(transform());
        // Height is left out and squares are compared, which saves a root: with Reach 40, an
        // offset of 24 by 30 gives 1476 < 1600 and is near, while exactly 40 is not.
        near = d.x * d.x + d.z * d.z < Reach * Reach;
    }
    if (camera->enabled() != near) {
        camera->set_enabled(near);
    }
}

}  // namespace game
