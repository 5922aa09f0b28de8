// "Mainmenu": the menu scene. Three screens share it as panels swapped by
// showing and hiding objects: the main menu, the garage and the mode
// selection. Behind them stands the garage showroom: the seven vehicles'
// models on a turntable under a slowly orbiting camera.
//
//   Showroom, Turntable > Vehicle 1 … 7 (models)   Main Camera
//   Canvas
//     MainMenuPanel        Play, Rate us, More games, the promoted game, Follow us,
//                          Settings (opens SettingsPanel)
//     GaragePanel          cash, watch video, arrows, name entries, price, lock, buy, back, next
//     ModeSelectionPanel   Night, Snow, back
//     ExitDialog, UnlockDialog, NotEnoughCashDialog
//     MainMenuLoading, GarageLoading, ModeSelectionLoading
//   MainMenuScript (MainMenu)   VehicleSelectionScript (VehicleSelection)
//   ModeSelectionScript (ModSclection)
#include <algorithm>
#include <string>

#include "content/config/game_config.h"
#include "content/content_parts.h"
#include "content/scenes/menu_widgets.h"
#include "content/scenes/settings_panel.h"
#include "content/vehicles/vehicle_catalogue.h"
#include "engine/app/services.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_element.h"
#include "game/core/progress_keys.h"
#include "game/core/scene_names.h"
#include "game/menus/garage_orbit_camera.h"
#include "game/menus/garage_turntable.h"
#include "game/menus/main_menu.h"
#include "game/menus/mod_sclection.h"
#include "game/menus/settings_screen.h"
#include "game/menus/vehicle_selection.h"

namespace {

namespace w = content::menu_ui;
namespace palette = content::menu_ui::palette;
using content::k_vehicles;

engine::MeshRenderer& prop(engine::World& world, const char* name, engine::GameObject* parent,
                           engine::MeshShape shape, glm::vec3 position, glm::vec3 scale,
                           engine::Color color, float smoothness = 0.2f) {
    auto& o = world.create(name, parent);
    o.transform().set_local_position(position);
    o.transform().set_local_scale(scale);
    auto& r = o.add_component<engine::MeshRenderer>();
    r.shape = shape;
    r.material.color = color;
    r.material.smoothness = smoothness;
    return r;
}

// The showroom's floor, turntable, pillars and lights. Returns the
// turntable, whose children are the vehicle models.
engine::GameObject& build_showroom(engine::World& world) {
    auto& env = world.create("Environment").add_component<engine::Environment>();
    env.sky_top = {0.02f, 0.025f, 0.035f, 1.0f};
    env.sky_horizon = {0.10f, 0.09f, 0.08f, 1.0f};
    env.ground_tint = {0.03f, 0.03f, 0.03f, 1.0f};
    env.ambient = {0.22f, 0.21f, 0.20f, 1.0f};
    env.fog = true;
    env.fog_color = {0.05f, 0.05f, 0.055f, 1.0f};
    env.fog_density = 0.025f;

    auto& key = world.create("Key Light");
    key.transform().set_local_rotation(engine::math::euler(52.0f, 35.0f, 0.0f));
    auto& key_light = key.add_component<engine::Light>();
    key_light.intensity = 0.95f;
    key_light.color = {1.0f, 0.95f, 0.88f, 1.0f};
    key_light.shadows = true;

    auto& room = world.create("Showroom");
    prop(world, "Floor", &room, engine::MeshShape::cylinder, {0.0f, -0.05f, 0.0f},
         {60.0f, 0.1f, 60.0f}, {0.16f, 0.16f, 0.17f, 1.0f}, 0.45f);
    prop(world, "Plinth", &room, engine::MeshShape::cylinder, {0.0f, 0.05f, 0.0f},
         {7.4f, 0.1f, 7.4f}, {0.08f, 0.08f, 0.09f, 1.0f}, 0.6f);
    prop(world, "Rim", &room, engine::MeshShape::cylinder, {0.0f, 0.06f, 0.0f}, {7.6f, 0.08f, 7.6f},
         {0.9f, 0.5f, 0.1f, 1.0f})
        .material.emission = {0.5f, 0.26f, 0.04f, 1.0f};
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.0f * static_cast<float>(i) + 22.5f);
        const glm::vec3 at{std::sin(a) * 14.0f, 2.5f, std::cos(a) * 14.0f};
        prop(world, "Pillar", &room, engine::MeshShape::box, at, {0.6f, 5.0f, 0.6f},
             {0.22f, 0.22f, 0.24f, 1.0f});
        auto& lamp =
            prop(world, "Lamp", &room, engine::MeshShape::box, at + glm::vec3(0.0f, 2.6f, 0.0f),
                 {0.9f, 0.2f, 0.9f}, {1.0f, 0.9f, 0.7f, 1.0f});
        lamp.material.emission = {1.0f, 0.85f, 0.6f, 1.0f};
        lamp.cast_shadows = false;
    }
    for (int i = 0; i < 3; ++i) {
        auto& spot = world.create("Spot", &room);
        const float a = glm::radians(120.0f * static_cast<float>(i));
        spot.transform().set_local_position({std::sin(a) * 6.0f, 7.0f, std::cos(a) * 6.0f});
        spot.transform().look_at({0.0f, 0.5f, 0.0f});
        auto& l = spot.add_component<engine::Light>();
        l.type = engine::Light::Type::spot;
        l.intensity = 1.6f;
        l.range = 20.0f;
        l.spot_angle = 50.0f;
        l.color = {1.0f, 0.93f, 0.82f, 1.0f};
    }

    auto& turntable = world.create("Turntable");
    turntable.transform().set_local_position({0.0f, 0.1f, 0.0f});
    turntable.add_component<game::GarageTurntable>();
    prop(world, "Disc", &turntable, engine::MeshShape::cylinder, {0.0f, 0.05f, 0.0f},
         {7.0f, 0.1f, 7.0f}, {0.30f, 0.30f, 0.32f, 1.0f}, 0.7f);
    for (int i = 0; i < 12; ++i) {
        // Marks on the disc so its turning shows even under a light vehicle.
        const float a = glm::radians(30.0f * static_cast<float>(i));
        auto& mark = prop(world, "Mark", &turntable, engine::MeshShape::box,
                          {std::sin(a) * 3.2f, 0.11f, std::cos(a) * 3.2f}, {0.12f, 0.02f, 0.4f},
                          {0.9f, 0.5f, 0.1f, 1.0f});
        mark.game_object().transform().set_local_rotation(
            engine::math::euler(0.0f, 30.0f * static_cast<float>(i), 0.0f));
        mark.cast_shadows = false;
    }

    auto& camera = world.create("Main Camera");
    camera.set_tag("MainCamera");
    auto& cam = camera.add_component<engine::Camera>();
    cam.field_of_view = 45.0f;
    cam.far_clip = 200.0f;
    auto& orbit = camera.add_component<game::GarageOrbitCamera>();
    orbit.target = turntable.transform();
    return turntable;
}

// The lowest world height of a wheel model's meshes: each mesh's unit
// shape spans -0.5 … 0.5 on its axes, so the lowest of its eight corners is
// the bottom of a tyre laid on its side (exact while the axle is level, as
// it is on the turntable).
void lowest_tyre_point(const engine::GameObject& object, bool in_wheel, float& lowest,
                       bool& found) {
    in_wheel = in_wheel || object.name().rfind("Wheel Model", 0) == 0;
    if (in_wheel && object.get_component<engine::MeshRenderer>() != nullptr) {
        const glm::mat4 m = object.transform().local_to_world();
        for (int c = 0; c < 8; ++c) {
            const glm::vec4 corner{(c & 1) ? 0.5f : -0.5f, (c & 2) ? 0.5f : -0.5f,
                                   (c & 4) ? 0.5f : -0.5f, 1.0f};
            const float y = (m * corner).y;
            lowest = found ? std::min(lowest, y) : y;
            found = true;
        }
    }
    for (const engine::GameObject* child : object.children()) {
        lowest_tyre_point(*child, in_wheel, lowest, found);
    }
}

// Lifts or lowers a model so its lowest tyre touches the holder's floor:
// the models' origins sit at their chassis, wherever their wheels hang, and
// the tyres sit deep in the rig (hub > wheel model > rubber).
void stand_on_turntable(engine::GameObject& model, engine::GameObject& holder) {
    float lowest = 0.0f;
    bool found = false;
    lowest_tyre_point(model, false, lowest, found);
    if (found) {
        glm::vec3 p = model.transform().local_position();
        p.y += holder.transform().position().y - lowest;
        model.transform().set_local_position(p);
    }
}

// The vehicle the garage opens on: the one the player chose last ("Vehicle")
// while it is still owned, else the first, which is always owned. A chosen
// number out of range (a hand-edited save) falls back to the first too.
int opening_vehicle() {
    const engine::Services& s = engine::services();
    if (!s.store) {
        return 0;
    }
    const int chosen = game::keys::get(game::keys::Vehicle) - 1;
    if (chosen <= 0 || chosen >= content::k_vehicle_count) {
        return 0;
    }
    return game::keys::get(game::keys::VehicleOwned[static_cast<std::size_t>(chosen)]) == 1 ? chosen
                                                                                            : 0;
}

// One holder per vehicle on the turntable, hidden until the garage shows
// it, with the vehicle's model inside. A model that is not in this build
// leaves its holder empty and says so: the garage still works, with an
// empty turntable for that vehicle.
std::vector<engine::Ref<engine::GameObject>> build_models(engine::World& world,
                                                          engine::GameObject& turntable,
                                                          int shown) {
    std::vector<engine::Ref<engine::GameObject>> models;
    const engine::Resources& resources = engine::resources();
    for (int i = 0; i < content::k_vehicle_count; ++i) {
        const content::VehicleEntry& v = k_vehicles[static_cast<std::size_t>(i)];
        auto& holder = world.create("Vehicle " + std::to_string(i + 1), &turntable);
        holder.transform().set_local_position({0.0f, 0.1f, 0.0f});
        if (resources.has(v.model_template)) {
            if (engine::GameObject* model =
                    resources.instantiate(world, v.model_template, &holder.transform())) {
                stand_on_turntable(*model, holder);
            }
        } else {
            engine::log_error("Mainmenu: no garage model \"" + std::string(v.model_template) +
                              "\" for \"" + std::string(v.display_name) +
                              "\" in this build; its place on the turntable stays empty");
        }
        // The garage's vehicle stands on the turntable from the start,
        // behind the main menu; the garage opens on it.
        holder.set_active(i == shown);
        models.emplace_back(holder);
    }
    return models;
}

// Sets the anchor of the object's UI element.
void anchor(engine::GameObject& object, engine::UiAnchor a) {
    if (auto* e = object.get_component<engine::UiElement>()) {
        e->anchor = a;
    }
}

engine::AudioClipPtr clip(const char* name) {
    return engine::synth_clip(name);
}

void build_mainmenu(engine::World& world) {
    const content::GameConfig config = content::load_game_config();
    engine::GameObject& turntable = build_showroom(world);
    const int shown = opening_vehicle();
    const std::vector<engine::Ref<engine::GameObject>> models =
        build_models(world, turntable, shown);

    // The controllers come first so the panels' buttons can bind to them;
    // the garage's and the mode selection's wait hidden until their screen.
    auto& main_object = world.create("MainMenuScript");
    main_object.add_component<engine::AudioSource>();
    auto& menu = main_object.add_component<game::MainMenu>();
    auto& garage_object = world.create("VehicleSelectionScript");
    garage_object.add_component<engine::AudioSource>();
    auto& garage = garage_object.add_component<game::VehicleSelection>();
    garage_object.transform().set_local_position({0.0f, 0.1f, 0.0f});
    auto& mode_object = world.create("ModeSelectionScript");
    mode_object.add_component<engine::AudioSource>();
    auto& mode = mode_object.add_component<game::ModSclection>();

    auto& canvas = world.create("Canvas");

    // --- Main menu -------------------------------------------------------
    auto& main_panel =
        w::panel(world, &canvas, "MainMenuPanel", {90.0f, 0.0f, 640.0f, engine::k_canvas_height},
                 {0.04f, 0.04f, 0.05f, 0.78f});
    w::panel(world, &main_panel, "Stripe", {90.0f, 0.0f, 12.0f, engine::k_canvas_height},
             palette::accent);
    // The sidebar holds on to the window's left edge and spans its height;
    // its buttons stay around its middle.
    anchor(main_panel, {engine::AnchorSide::start, engine::AnchorSide::stretch});
    anchor(*main_panel.find_child("Stripe"),
           {engine::AnchorSide::start, engine::AnchorSide::stretch});
    w::label(world, &main_panel, "Heading", {130.0f, 90.0f, 560.0f, 110.0f}, "GRAVELMOOR", 84.0f,
             palette::accent);
    w::label(world, &main_panel, "Subtitle", {130.0f, 195.0f, 560.0f, 60.0f}, "R A L L Y", 54.0f);
    auto& play = w::button(world, &main_panel, "PlayButton", {150.0f, 340.0f, 520.0f, 150.0f},
                           "PLAY", 72.0f, palette::primary);
    play.on_click.add_listener(&menu, &game::MainMenu::Play);
    w::button(world, &main_panel, "RateUsButton", {150.0f, 540.0f, 520.0f, 100.0f}, "Rate us")
        .on_click.add_listener(&menu, &game::MainMenu::RateUsButton);
    w::button(world, &main_panel, "MoreAppsButton", {150.0f, 665.0f, 520.0f, 100.0f}, "More games")
        .on_click.add_listener(&menu, &game::MainMenu::MoreAppsButton);
    w::button(world, &main_panel, "InhouseButton", {150.0f, 790.0f, 520.0f, 100.0f},
              "Try Dune Dash")
        .on_click.add_listener(&menu, &game::MainMenu::inhouse);
    w::button(world, &main_panel, "FacebookButton", {150.0f, 915.0f, 520.0f, 100.0f}, "Follow us")
        .on_click.add_listener(&menu, &game::MainMenu::facebook);

    // --- Garage ----------------------------------------------------------
    auto& garage_panel = world.create("GaragePanel", &canvas);
    anchor(w::panel(world, &garage_panel, "TopBar", {0.0f, 0.0f, engine::k_canvas_width, 130.0f},
                    {0.03f, 0.03f, 0.04f, 0.82f}),
           {engine::AnchorSide::stretch, engine::AnchorSide::start});
    w::label(world, &garage_panel, "Heading", {60.0f, 20.0f, 600.0f, 90.0f}, "GARAGE", 72.0f,
             palette::accent, engine::TextAlign::left)
        .anchor = engine::UiAnchor::top_left();
    // The cash stays left of the top-right corner, where the menu's banner sits.
    w::label(world, &garage_panel, "CashLabel", {660.0f, 30.0f, 200.0f, 70.0f}, "CASH", 40.0f,
             palette::muted, engine::TextAlign::right)
        .anchor = engine::UiAnchor::top();
    auto& cash_text =
        w::label(world, &garage_panel, "TotalEarningText", {880.0f, 20.0f, 380.0f, 90.0f}, "0$",
                 72.0f, palette::cash, engine::TextAlign::left);
    auto& watch =
        w::button(world, &garage_panel, "WatchVideoButton", {1460.0f, 160.0f, 400.0f, 100.0f},
                  "Watch video  +" + std::to_string(game::VehicleSelection::k_reward_cash) + "$",
                  40.0f, {0.16f, 0.42f, 0.20f, 0.95f});
    watch.on_click.add_listener(&garage, &game::VehicleSelection::showAd);
    cash_text.anchor = engine::UiAnchor::top();
    watch.anchor = engine::UiAnchor::top_right();
    auto& left =
        w::button(world, &garage_panel, "LeftArrow", {60.0f, 430.0f, 140.0f, 200.0f}, "<", 110.0f);
    left.on_click.add_listener(&garage, &game::VehicleSelection::LeftFun);
    // Left and Right browse the trucks wherever the keys' focus is.
    left.pressed_by_move = engine::NavMove::left;
    left.anchor = engine::UiAnchor::left();
    auto& right = w::button(world, &garage_panel, "RightArrow", {1720.0f, 430.0f, 140.0f, 200.0f},
                            ">", 110.0f);
    right.on_click.add_listener(&garage, &game::VehicleSelection::RightFun);
    right.pressed_by_move = engine::NavMove::right;
    right.anchor = engine::UiAnchor::right();
    anchor(w::panel(world, &garage_panel, "NamePlate", {560.0f, 760.0f, 800.0f, 190.0f},
                    {0.03f, 0.03f, 0.04f, 0.82f}),
           engine::UiAnchor::bottom());
    std::vector<engine::Ref<engine::GameObject>> entries;
    for (int i = 0; i < content::k_vehicle_count; ++i) {
        const content::VehicleEntry& v = k_vehicles[static_cast<std::size_t>(i)];
        auto& entry = world.create("Entry " + std::to_string(i + 1), &garage_panel);
        w::label(world, &entry, "Name", {560.0f, 770.0f, 800.0f, 90.0f},
                 std::string(v.display_name), 66.0f);
        w::label(world, &entry, "Wheels", {560.0f, 855.0f, 400.0f, 70.0f},
                 std::to_string(v.wheel_count) + " x " + std::to_string(v.wheel_count), 38.0f,
                 palette::muted);
        entry.set_active(false);
        engine::anchor_tree(entry, engine::UiAnchor::bottom());
        entries.emplace_back(entry);
    }
    const auto& prices = config.garagePrices;
    auto& price_text = w::label(world, &garage_panel, "PriceText", {960.0f, 855.0f, 400.0f, 70.0f},
                                std::to_string(prices.shown[static_cast<std::size_t>(shown)]) + "$",
                                48.0f, palette::cash);
    auto& lock = w::panel(world, &garage_panel, "LockedImage", {760.0f, 170.0f, 400.0f, 100.0f},
                          {0.55f, 0.08f, 0.06f, 0.9f});
    w::label(world, &lock, "Text", {760.0f, 170.0f, 400.0f, 100.0f}, "LOCKED", 60.0f);
    lock.set_active(false);
    price_text.anchor = engine::UiAnchor::bottom();
    anchor(lock, engine::UiAnchor::top());
    // Buy reaches the purchase dialogs through Next, which plays the click
    // and offers the purchase or says the cash is short.
    auto& buy = w::button(world, &garage_panel, "BuyButton", {760.0f, 970.0f, 400.0f, 90.0f}, "BUY",
                          52.0f, palette::primary);
    buy.on_click.add_listener(&garage, &game::VehicleSelection::NextBtnFun);
    buy.game_object().set_active(false);
    buy.anchor = engine::UiAnchor::bottom();
    auto& garage_back = w::button(world, &garage_panel, "BackButton",
                                  {60.0f, 940.0f, 320.0f, 110.0f}, "BACK", 50.0f);
    garage_back.role = engine::ButtonRole::back;
    garage_back.on_click.add_listener(&garage, &game::VehicleSelection::BackButtonFun);
    garage_back.anchor = engine::UiAnchor::bottom_left();
    // The garage's largest button, so the keyboard's first focus is on it.
    auto& garage_next =
        w::button(world, &garage_panel, "NextButton", {1500.0f, 930.0f, 380.0f, 120.0f}, "NEXT",
                  50.0f, palette::primary);
    garage_next.on_click.add_listener(&garage, &game::VehicleSelection::NextBtnFun);
    garage_next.anchor = engine::UiAnchor::bottom_right();
    garage_panel.set_active(false);

    // --- Mode selection --------------------------------------------------
    auto& mode_panel =
        w::panel(world, &canvas, "ModeSelectionPanel", w::k_full, {0.02f, 0.02f, 0.03f, 0.6f});
    w::label(world, &mode_panel, "Heading", {0.0f, 110.0f, engine::k_canvas_width, 110.0f},
             "CHOOSE A COURSE SET", 80.0f, palette::accent)
        .anchor = engine::UiAnchor::top();
    auto& night = w::button(world, &mode_panel, "NightButton", {310.0f, 330.0f, 580.0f, 420.0f},
                            "NIGHT", 96.0f, {0.07f, 0.10f, 0.24f, 0.97f});
    night.on_click.add_listener(&mode, &game::ModSclection::NightMod);
    w::label(world, &night.game_object(), "Hint", {310.0f, 620.0f, 580.0f, 60.0f},
             "20 courses under the moon", 36.0f, palette::muted);
    auto& snow = w::button(world, &mode_panel, "SnowButton", {1030.0f, 330.0f, 580.0f, 420.0f},
                           "SNOW", 96.0f, {0.45f, 0.55f, 0.66f, 0.97f});
    snow.on_click.add_listener(&mode, &game::ModSclection::SnowMod);
    w::label(world, &snow.game_object(), "Hint", {1030.0f, 620.0f, 580.0f, 60.0f},
             "20 courses through the drifts", 36.0f, palette::ink);
    auto& mode_back =
        w::button(world, &mode_panel, "BackButton", {60.0f, 940.0f, 320.0f, 110.0f}, "BACK", 50.0f);
    mode_back.role = engine::ButtonRole::back;
    mode_back.on_click.add_listener(&mode, &game::ModSclection::BackButton);
    mode_back.anchor = engine::UiAnchor::bottom_left();
    mode_panel.set_active(false);

    // --- Dialogs ---------------------------------------------------------
    auto& exit_dialog = w::dialog(world, &canvas, "ExitDialog", "Leaving already?",
                                  "Quit Gravelmoor Rally? Your progress is saved.");
    w::button(world, &exit_dialog, "YesButton", {600.0f, 620.0f, 300.0f, 110.0f}, "QUIT")
        .on_click.add_listener(&menu, &game::MainMenu::ExitDialogYesButton);
    // Only this button hides the dialog, never the back key: it declares no
    // back role. The larger of the two, it takes the
    // keyboard's first focus, so Enter alone never quits.
    w::button(world, &exit_dialog, "KeepPlayingButton", {960.0f, 620.0f, 360.0f, 110.0f},
              "KEEP PLAYING", 44.0f, palette::primary)
        .on_click.add_listener(&menu, &game::MainMenu::ExitDialogNoButton);
    exit_dialog.set_active(false);

    auto& unlock_dialog = w::dialog(world, &canvas, "UnlockDialog", "Buy this vehicle?",
                                    "The price is taken from your cash.");
    w::button(world, &unlock_dialog, "YesButton", w::dialog_button_rect(0, 2), "YES", 44.0f,
              palette::primary)
        .on_click.add_listener(&garage, &game::VehicleSelection::UnlockYesFun);
    auto& unlock_no =
        w::button(world, &unlock_dialog, "NoButton", w::dialog_button_rect(1, 2), "NO");
    unlock_no.role = engine::ButtonRole::back;
    unlock_no.on_click.add_listener(&garage, &game::VehicleSelection::UnlockNoBtn);
    unlock_dialog.set_active(false);

    auto& cash_dialog = w::dialog(world, &canvas, "NotEnoughCashDialog", "Not enough cash",
                                  "Finish levels or watch a video to earn more.");
    w::button(world, &cash_dialog, "OkButton", w::dialog_button_rect(0, 1), "OK", 44.0f,
              palette::primary)
        .on_click.add_listener(&garage, &game::VehicleSelection::CashOKBtnFun);
    cash_dialog.set_active(false);

    // --- Settings, over the main menu ------------------------------------
    {
        // The button first, so the open panel covers it.
        auto& open = w::button(world, &main_panel, "SettingsButton",
                               {1560.0f, 940.0f, 320.0f, 110.0f}, "Settings");
        // In the sidebar's tree, but it belongs to the window's corner.
        open.anchor = engine::UiAnchor::bottom_right();
        game::SettingsScreen& settings = content::build_settings_panel(world, &canvas);
        open.on_click.add_listener(&settings, &game::SettingsScreen::Open);
        menu.settingsPanel = settings.panel;
    }

    // --- Loading panels, one per screen ----------------------------------
    auto& main_loading = w::loading_panel(world, &canvas, "MainMenuLoading");
    main_loading.set_active(false);
    auto& garage_loading = w::loading_panel(world, &canvas, "GarageLoading");
    garage_loading.set_active(false);
    auto& mode_loading = w::loading_panel(world, &canvas, "ModeSelectionLoading");
    mode_loading.set_active(false);

    // --- Scene fields ----------------------------------------------------
    menu.Loading = main_loading;
    menu.VehicleSelction = garage_panel;
    menu.vehicleselectionscript = garage_object;
    menu.MainMenupanel = main_panel;
    menu.mainmenuscript = main_object;
    menu.click = clip("ButtonClick");
    menu.exitdialoge = exit_dialog;
    menu.storePageLink = config.menuLinks.storePage;
    menu.developerPageLink = config.menuLinks.developerPage;
    menu.promotedGameLink = config.menuLinks.promotedGame;
    menu.socialPageLink = config.menuLinks.socialPage;

    garage.click = clip("ButtonClick");
    garage.SettingsClick = clip("SettingsClick");
    garage.totalEarningTxt = cash_text;
    garage.vehiclepricetxt = price_text;
    garage.lockedImage = lock;
    garage.buyBtn = buy.game_object();
    garage.rightButton = right.game_object();
    garage.leftButton = left.game_object();
    garage.vehicleList = entries;
    garage.vehicles = models;
    garage.vehicleprice.assign(prices.shown.begin(), prices.shown.end());
    garage.Vehicle2Price = prices.charged[0];
    garage.Vehicle3Price = prices.charged[1];
    garage.Vehicle4Price = prices.charged[2];
    garage.Vehicle5Price = prices.charged[3];
    garage.Vehicle6Price = prices.charged[4];
    garage.Vehicle7Price = prices.charged[5];
    garage.unlockDialog = unlock_dialog;
    garage.insuficientCash = cash_dialog;
    garage.vehcicleselectionPanel = garage_panel;
    garage.vehicleSelectionScript = garage_object;
    garage.mainMenuPanel = main_panel;
    garage.mainMenuScript = main_object;
    garage.LevelSelectionPanel = mode_panel;
    garage.LevelSelectionScript = mode_object;
    garage.loading = garage_loading;
    garage.activeObjectIdx = shown;

    mode.VehicelSelctionPanel = garage_panel;
    mode.VehicelSelctionScript = garage_object;
    mode.ModSelectionPanel = mode_panel;
    mode.ModSelectionScript = mode_object;
    mode.Loading = mode_loading;
    mode.click = clip("ButtonClick");

    garage_object.set_active(false);
    mode_object.set_active(false);
}
}  // namespace

namespace content {

void add_mainmenu_scene(engine::SceneCatalogue& scenes) {
    scenes.add(std::string(game::scenes::Mainmenu), build_mainmenu);
}

}  // namespace content
