/*
 * Adds the run recording, ghost, medal and quick retry parts to scenes that are built elsewhere.
 * Each add_ function creates objects or components in the caller's world and wires them to the
 * controller, screen or buttons it is given, so those have to exist first. Medal times are read
 * from the level records by medal_times_of, which serves both the results card and the level grid.
 * The three QuickRetry objects differ in what their onRetry calls: the level controller, the
 * results screen or the component itself.
 */
#include "content/scenes/run_extras.h"

#include <optional>
#include <string>

#include "content/scenes/play_widgets.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "game/play/camera_default.h"
#include "game/play/level_controller.h"
#include "game/play/quick_retry.h"
#include "game/play/results_screen.h"
#include "game/play/start_countdown.h"
#include "game/progress/ghost_car.h"
#include "game/progress/level_grid_badges.h"
#include "game/progress/run_recorder.h"
#include "game/progress/run_summary.h"

namespace content::run_extras {

namespace {

// The ghost's shape: a body, a cab and four wheels around the vehicle's
// root, in the size of the garage's trucks. Only a picture: no collider.
struct GhostPart {
    const char* name;
    engine::MeshShape shape;
    glm::vec3 at;
    glm::vec3 size;
    glm::vec3 euler;
};
// Positions are relative to the ghost's body object. With a box one unit across, the body's top is
// at 0.15 + 0.7 / 2 = 0.5 and the cab's underside at 0.8 - 0.6 / 2 = 0.5, so the cab rests on the
// body. The 90 degree turn about z lays each cylinder on its side, so its 0.35 becomes the wheel's
// width across the vehicle.
constexpr GhostPart k_ghost_parts[] = {
    {"Body", engine::MeshShape::box, {0.0f, 0.15f, 0.0f}, {1.9f, 0.7f, 4.0f}, {0, 0, 0}},
    {"Cab", engine::MeshShape::box, {0.0f, 0.8f, -0.3f}, {1.6f, 0.6f, 1.9f}, {0, 0, 0}},
    {"WheelFL",
     engine::MeshShape::cylinder,
     {-0.95f, -0.3f, 1.3f},
     {0.9f, 0.35f, 0.9f},
     {0, 0, 90}},
    {"WheelFR", engine::MeshShape::cylinder, {0.95f, -0.3f, 1.3f}, {0.9f, 0.35f, 0.9f}, {0, 0, 90}},
    {"WheelRL",
     engine::MeshShape::cylinder,
     {-0.95f, -0.3f, -1.3f},
     {0.9f, 0.35f, 0.9f},
     {0, 0, 90}},
    {"WheelRR",
     engine::MeshShape::cylinder,
     {0.95f, -0.3f, -1.3f},
     {0.9f, 0.35f, 0.9f},
     {0, 0, 90}},
};

// Differs from widgets::label in that the colour must be given and the text is left-aligned unless
// told otherwise.
engine::Text& text_on(engine::World& world, engine::GameObject* parent, const char* name,
                      const engine::Rect& rect, const char* text, float size, engine::Color color,
                      engine::TextAlign align = engine::TextAlign::left) {
    return widgets::label(world, parent, name, rect, text, size, color, align);
}

}  // namespace

// Entry n - 1 belongs to level n. A level whose record does not load still gets a default entry,
// because skipping it would shift the times of every later level.
std::vector<game::MedalTimes> medal_times_of(CourseSet set) {
    std::vector<game::MedalTimes> out;
    out.reserve(k_levels_per_set);
    for (int n = 1; n <= k_levels_per_set; ++n) {
        const std::optional<LevelRecordData> data = load_level_record(set, n);
        out.push_back(data ? data->medals : game::MedalTimes{});
    }
    return out;
}

void add_to_gameplay(engine::World& world, game::LevelController& controller,
                     engine::Color ghost_color) {
    auto& recorder = world.create("RunRecorder").add_component<game::RunRecorder>();
    recorder.controller = &controller;
    // Looked up once and shared by the recorder and the ghost, so the scene's countdown has to be
    // created before this call.
    game::StartCountdown* countdown = world.find_component<game::StartCountdown>();
    recorder.countdown = countdown;

    engine::GameObject& ghost = world.create("Ghost");
    auto& car = ghost.add_component<game::GhostCar>();
    car.controller = &controller;
    car.countdown = countdown;
    // The shape hangs on a child of its own, so hiding it leaves the object that carries GhostCar
    // active.
    engine::GameObject& body = world.create("GhostBody", &ghost);
    for (const GhostPart& part : k_ghost_parts) {
        engine::GameObject& o = world.create(part.name, &body);
        o.transform().set_local_position(part.at);
        o.transform().set_local_scale(part.size);
        o.transform().set_local_euler_angles(part.euler);
        auto& mesh = o.add_component<engine::MeshRenderer>();
        mesh.shape = part.shape;
        mesh.material.color = ghost_color;
        // A faint glow of its own, so the ghost reads at night too.
        mesh.material.emission = {ghost_color.r * 0.5f, ghost_color.g * 0.5f, ghost_color.b * 0.5f,
                                  1.0f};
        mesh.cast_shadows = false;
    }
    body.set_active(false);
    car.body = body;

    auto& retry = world.create("QuickRetry").add_component<game::QuickRetry>();
    retry.onRetry.add_listener(&controller, &game::LevelController::restart);

    world.create("CameraDefault").add_component<game::CameraDefault>().controller = &controller;
}

// RunSummary sits on the card, not on the row, so it stays active while the row is hidden. The row
// spans y 645 to 755, between the reward row, which ends at 630, and the buttons, which start at
// 800.
void add_to_results(engine::World& world, engine::GameObject& card, game::ResultsScreen& screen,
                    CourseSet set, const ResultsColors& colors) {
    auto& summary = card.add_component<game::RunSummary>();
    summary.screen = &screen;
    summary.medals = medal_times_of(set);
    constexpr float y = 645.0f;
    engine::GameObject& row =
        widgets::panel(world, &card, "RunRow", {780.0f, y, 1000.0f, 110.0f}, colors.row);
    text_on(world, &row, "RunCaption", {820.0f, y, 360.0f, 110.0f}, "RUN", 48.0f, colors.caption);
    summary.runTxt =
        text_on(world, &row, "RunTxt", {1180.0f, y, 240.0f, 110.0f}, "", 60.0f, colors.text)
            .game_object();
    summary.medalTxt =
        text_on(world, &row, "MedalTxt", {1400.0f, y, 180.0f, 110.0f}, "", 44.0f, colors.highlight)
            .game_object();
    // This text and BestTxt below share one rectangle, so only one of them can be shown at a time
    // without overprinting. The wording here is fixed, while BestTxt starts empty.
    summary.newBestTxt = text_on(world, &row, "NewBestTxt", {1570.0f, y, 200.0f, 110.0f},
                                 "New best", 38.0f, colors.highlight)
                             .game_object();
    summary.bestTxt =
        text_on(world, &row, "BestTxt", {1570.0f, y, 200.0f, 110.0f}, "", 32.0f, colors.text)
            .game_object();
    row.set_active(false);
    summary.runRow = row;

    auto& retry = world.create("QuickRetry").add_component<game::QuickRetry>();
    retry.onRetry.add_listener(&screen, &game::ResultsScreen::Restart);
}

// There is no controller or results screen to call here, so the component listens to its own event
// and runs RetryLastLevel. The loading cover is handed over for it, and the component is returned
// so the caller can set it up further.
game::QuickRetry& add_to_wreck(engine::World& world, engine::GameObject& loading) {
    auto& retry = world.create("QuickRetry").add_component<game::QuickRetry>();
    retry.loading = loading;
    retry.onRetry.add_listener(&retry, &game::QuickRetry::RetryLastLevel);
    return retry;
}

// Entry i of both badge lists belongs to buttons[i], while entry i of the medal times belongs to
// level i + 1, so the buttons must come in level order from level 1. They must not be null and
// need their final rectangles already, since the badge positions are worked out once from them.
void add_to_level_grid(engine::World& world, engine::GameObject& screen_object,
                       const std::vector<engine::Button*>& buttons, CourseSet set,
                       engine::Color text, engine::Color medal) {
    auto& badges = screen_object.add_component<game::LevelGridBadges>();
    badges.snow = set == CourseSet::snow;
    badges.medals = medal_times_of(set);
    for (engine::Button* button : buttons) {
        const engine::Rect r = button->rect;
        engine::GameObject& o = button->game_object();
        // The best time is 50 high and ends 12 above the button's foot; the medal mark covers 10
        // to 54 from its top. On a button 200 high the best time covers 138 to 188, and below a
        // height of 116 the two would overlap.
        engine::Text& best =
            text_on(world, &o, "Best", {r.x, r.y + r.height - 62.0f, r.width, 50.0f}, "", 36.0f,
                    text, engine::TextAlign::center);
        engine::Text& mark = text_on(world, &o, "Medal", {r.x, r.y + 10.0f, r.width, 44.0f}, "",
                                     34.0f, medal, engine::TextAlign::center);
        // Both badges start hidden and empty, so a level without a result shows a plain button.
        best.game_object().set_active(false);
        mark.game_object().set_active(false);
        badges.bestTimes.emplace_back(best.game_object());
        badges.medalMarks.emplace_back(mark.game_object());
    }
}

}  // namespace content::run_extras
