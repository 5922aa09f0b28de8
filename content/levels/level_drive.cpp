/*
 * Sets up a level for driving. Each course set gets a scene whose builder reads the chosen level
 * and vehicle from the progress store and hands them to build_level_drive, which creates the
 * course, the vehicle and a chase camera. The two engage functions work on a world that is already
 * built: they find the active player vehicle, load the level's route from its data file and attach
 * a pilot, so the vehicle has to exist before they are called.
 */
#include "content/levels/level_drive.h"
#include "content/content_parts.h"

#include "content/vehicles/vehicle_catalogue.h"
#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/store/progress_store.h"
#include "game/vehicle/autopilot.h"
#include "game/vehicle/key_pilot.h"
#include "game/vehicle/offroad_car_controller.h"
#include "game/vehicle/smooth_follow_c_sharp.h"
#include "game/vehicle/vehicle_handling.h"

namespace content {

namespace {

// One metre above the origin, where courses begin; the ground strips have their top at y = 0.
constexpr glm::vec3 k_vehicle_start{0.0f, 1.0f, 0.0f};

void build_scene(engine::World& world, CourseSet set) {
    engine::ProgressStore* store = engine::services().store;
    const char* level_key = set == CourseSet::night ? "Level" : "Levelsnow";
    // Without a store both numbers are 0, which the range checks below turn into 1, as they do any
    // stored number out of range.
    int level = store ? store->get_int(level_key) : 0;
    int vehicle = store ? store->get_int("Vehicle") : 0;
    if (level < 1 || level > k_levels_per_set) {
        level = 1;
    }
    if (vehicle < 1 || vehicle > k_vehicle_count) {
        vehicle = 1;
    }
    build_level_drive(world, set, level, vehicle_template_for(vehicle));
}
}  // namespace

void add_level_drive(engine::SceneCatalogue& scenes) {
    scenes.add(k_level_drive_night, [](engine::World& w) { build_scene(w, CourseSet::night); });
    scenes.add(k_level_drive_snow, [](engine::World& w) { build_scene(w, CourseSet::snow); });
}

std::string_view vehicle_template_for(int number) {
    // Numbers count from 1, the table from 0. A number out of range or a template that is not
    // registered falls back to the first vehicle, whose own registration is not tested.
    if (number >= 1 && number <= k_vehicle_count) {
        const std::string_view name =
            k_vehicles[static_cast<std::size_t>(number - 1)].template_name;
        if (engine::resources().has(name)) {
            return name;
        }
    }
    return k_vehicles[0].template_name;
}

LevelDrive build_level_drive(engine::World& world, CourseSet set, int number,
                             std::string_view vehicle_template) {
    LevelDrive out;
    engine::GameObject& parent = world.create("LevelParent");
    out.level = engine::resources().instantiate(world, level_template_name(set, number),
                                                &parent.transform());
    out.vehicle = engine::resources().instantiate(world, vehicle_template);
    // Without a vehicle the camera is still built, and the returned vehicle stays null for the
    // caller to test.
    if (out.vehicle) {
        out.vehicle->transform().set_local_position(k_vehicle_start);
        if (auto* handling = out.vehicle->get_component<game::VehicleHandling>()) {
            handling->OnSnow = set == CourseSet::snow;
        }
    }

    engine::GameObject& cam = world.create("Chase Camera");
    cam.set_tag("MainCamera");
    // Puts the camera at (0, 4.5, -6.5), behind a vehicle facing +z. The 3.5 and 6.5 match the
    // follow height and distance below, so change them together.
    cam.transform().set_local_position(k_vehicle_start + glm::vec3(0.0f, 3.5f, -6.5f));
    cam.transform().look_at(k_vehicle_start);
    auto& camera = cam.add_component<engine::Camera>();
    camera.field_of_view = 60.0f;
    camera.far_clip = 600.0f;
    auto& follow = cam.add_component<game::SmoothFollowCSharp>();
    follow.distance = 6.5f;
    follow.height = 3.5f;
    // Adds one entry for each vehicle of the garage, all leading to the one built here, so
    // whichever entry is picked gives the same transform.
    for (int i = 0; i < k_vehicle_count && out.vehicle; ++i) {
        follow.vehicles.emplace_back(out.vehicle->transform());
    }
    return out;
}

namespace {
engine::GameObject* player_vehicle(engine::World& world) {
    // The gameplay scenes hold every vehicle of the garage, all hidden but
    // the chosen one.
    for (const auto& o : world.objects()) {
        // An object marked for destruction can still be in the list, so it is passed over. The
        // first match wins.
        if (o->compare_tag("Player") && o->active_in_hierarchy() && !o->marked_for_destroy()) {
            return o.get();
        }
    }
    return nullptr;
}

// The route a pilot drives: the checkpoints and then the finish.
std::optional<std::vector<glm::vec3>> pilot_route(engine::GameObject* vehicle, CourseSet set,
                                                  int number, const char* who) {
    // Testing the vehicle here lets both callers use it without a test of their own once they hold
    // a route.
    if (!vehicle) {
        engine::log_error(std::string(who) + ": no vehicle tagged \"Player\" to drive");
        return std::nullopt;
    }
    const std::optional<LevelRecordData> level = load_level_record(set, number);
    if (!level) {
        engine::log_error(std::string(who) + ": " + level_template_name(set, number) +
                          " has no route");
        return std::nullopt;
    }
    std::vector<glm::vec3> route = level->checkpoints;
    route.push_back(level->finish);
    return route;
}
}  // namespace

game::Autopilot* engage_autopilot(engine::World& world, CourseSet set, int number) {
    engine::GameObject* vehicle = player_vehicle(world);
    auto route = pilot_route(vehicle, set, number, "Autopilot");
    if (!route) {
        return nullptr;
    }
    // A pilot already on the vehicle is reused and sent back to the first point, so engaging again
    // replaces the route instead of adding a second pilot.
    auto* pilot = vehicle->get_component<game::Autopilot>();
    if (!pilot) {
        pilot = &vehicle->add_component<game::Autopilot>();
    }
    pilot->Route = std::move(*route);
    pilot->Target = 0;
    pilot->Arrived = false;
    // Taken from the car's own controller; without one, the pilot keeps the angle it has.
    if (auto* drive = vehicle->get_component<game::OffroadCarController>()) {
        pilot->SteeringAngle = drive->SteeringAngle;
    }
    return pilot;
}

game::KeyPilot* engage_key_pilot(engine::World& world, CourseSet set, int number) {
    // Takes the same steps as engage_autopilot, except that no steering angle is copied.
    engine::GameObject* vehicle = player_vehicle(world);
    auto route = pilot_route(vehicle, set, number, "Key pilot");
    if (!route) {
        return nullptr;
    }
    auto* pilot = vehicle->get_component<game::KeyPilot>();
    if (!pilot) {
        pilot = &vehicle->add_component<game::KeyPilot>();
    }
    pilot->Route = std::move(*route);
    pilot->Target = 0;
    pilot->Arrived = false;
    return pilot;
}

}  // namespace content
