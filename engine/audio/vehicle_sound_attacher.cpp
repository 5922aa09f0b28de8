/*
 * Finds the world's bodies flagged for vehicle sound and adds the component to their objects,
 * gathering first and adding afterwards. The result counts the additions made by this call.
 */
#include "engine/audio/vehicle_sound_attacher.h"

#include <vector>

#include "engine/audio/vehicle_sound.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

int attach_vehicle_sounds(World& world) {
    std::vector<GameObject*> vehicles;
    for (Behaviour* b : world.behaviours()) {
        auto* body = dynamic_cast<Rigidbody*>(b);
        if (!body) {
            continue;
        }
        GameObject& o = body->game_object();
        // Objects that already have a VehicleSound are passed over, so a later call adds only to
        // new vehicles.
        if (body->vehicle_sound && !o.marked_for_destroy() && !o.get_component<VehicleSound>()) {
            vehicles.push_back(&o);
        }
    }
    // Added after the walk: a new component joins the list being walked.
    for (GameObject* o : vehicles) {
        o->add_component<VehicleSound>();
    }
    return static_cast<int>(vehicles.size());
}

}  // namespace engine
