/*
 * Lets the keyboard pick one vehicle out of a list and hands it the controls. Both the start-up
 * choice and the number keys go through select, which enables the chosen vehicle's drive
 * controller, disables and parks the others, and brings the orbit camera's target and the
 * viewpoints along. Vehicle numbers count from 1, list entries from 0.
 */
#include "game/vehicle/rig_showcase_selector.h"

#include "engine/app/services.h"
#include "engine/input/input.h"
#include "engine/physics/wheel_collider.h"
#include "engine/reflect/registry.h"
#include "engine/store/progress_store.h"
#include "game/vehicle/offroad_car_controller.h"
#include "game/vehicle/suspension_offroad_car.h"

namespace game {

void describe([[maybe_unused]] engine::reflect::ClassBuilder<RigShowcaseSelector>& r) {
    r.field("vehicles", &RigShowcaseSelector::vehicles);
    r.field("orbit", &RigShowcaseSelector::orbit);
    r.field("viewpoints", &RigShowcaseSelector::viewpoints);
    r.field("selected", &RigShowcaseSelector::selected);
    r.op("select", &RigShowcaseSelector::select);
}

void RigShowcaseSelector::start() {
    const int count = static_cast<int>(vehicles.size());
    // A number already in range wins over the stored one. With 7 vehicles and selected at 0, a
    // stored 3 gives 3, while a stored 9 or a missing store gives 1.
    if (selected < 1 || selected > count) {
        const engine::ProgressStore* store = engine::services().store;
        const int garage = store ? store->get_int("Vehicle") : 0;
        selected = garage >= 1 && garage <= count ? garage : 1;
    }
    select(selected);
}

void RigShowcaseSelector::update() {
    const engine::Input& input = engine::input();
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) {
        // Digit key codes are consecutive, so '1' + 2 is '3' and picks vehicle 3. If two go down
        // in the same frame, the higher number is selected last and stays.
        if (input.get_key_down(k_first_key + i)) {
            select(i + 1);
        }
    }
    if (OffroadCameraController* camera = orbit.get()) {
        if (input.get_key_down(k_switch_key)) {
            camera->CameraSwitch();
        }
        if (input.get_key_down(k_free_key)) {
            camera->SetFreeCamera();
        }
        if (input.get_key_down(k_rotating_key)) {
            camera->SetRotatingCamera();
        }
    }
}

void RigShowcaseSelector::select(int number) {
    if (number < 1 || number > static_cast<int>(vehicles.size())) {
        return;
    }
    selected = number;
    for (int i = 0; i < static_cast<int>(vehicles.size()); ++i) {
        engine::GameObject* vehicle = vehicles[static_cast<std::size_t>(i)].get();
        // An empty entry keeps its number: choosing it still parks the others, but leaves the
        // camera's target unchanged.
        if (!vehicle) {
            continue;
        }
        const bool chosen = i + 1 == number;
        if (auto* rig = vehicle->get_component<SuspensionOffroadCar>()) {
            rig->ShowGUI = chosen;
        }
        auto* drive = vehicle->get_component<OffroadCarController>();
        if (!drive) {
            continue;
        }
        drive->set_enabled(chosen);
        if (!chosen) {
            // A disabled controller writes nothing more: park the wheels.
            for (Offroad_Wheel& wheel : drive->Wheels) {
                if (engine::WheelCollider* collider = wheel.wheelCollider.get()) {
                    collider->motor_torque = 0.0f;
                    collider->steer_angle = 0.0f;
                    collider->brake_torque = drive->BrakingTorque;
                }
            }
        }
        if (chosen) {
            if (OffroadCameraController* camera = orbit.get()) {
                camera->Target = vehicle->transform();
            }
            if (engine::Transform* points = viewpoints.get()) {
                // Only x and z follow the vehicle. The height stays at 0, so the viewpoints do not
                // rise with it.
                const glm::vec3 at = vehicle->transform().position();
                points->set_position({at.x, 0.0f, at.z});
            }
        }
    }
}

}  // namespace game
