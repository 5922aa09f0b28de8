/*
 * Guides the driver along the course with a chevron of dots, the distance to the finish, the speed
 * and a progress bar. late_update() builds the route once through find_route(), then locates the
 * vehicle on it, works out the figures and the pointer angle, and passes them to place_chevron()
 * and show_figures(). The route, its cursor and the last shown whole numbers carry over from frame
 * to frame.
 */
#include "game/play/course_guide.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/math/math.h"
#include "engine/reflect/registry.h"
#include "game/play/level_clock.h"
#include "game/play/level_controller.h"

namespace game {

glm::vec2 CourseGuide::dot_offset(int index, int count, float size, float angle_degrees) {
    const float a = glm::radians(angle_degrees);
    return dot_offset(index, count, size, std::cos(a), std::sin(a));
}

// Index 0 is the tip, odd indices go to the left arm and even ones to the right. With 7 dots an
// arm has 3 steps, so index 5 is step 3 on the left, at (-size, size / 2) before turning. As y
// grows downward, a positive angle turns the chevron clockwise: 90 degrees points the tip right.
glm::vec2 CourseGuide::dot_offset(int index, int count, float size, float c, float s) {
    const int arm = count > 1 ? (count - 1) / 2 : 1;
    const int step = (index + 1) / 2;  // 0 for the tip, then 1, 1, 2, 2, ...
    const float side = index == 0 ? 0.0f : (index % 2 == 1 ? -1.0f : 1.0f);
    const float k = static_cast<float>(step) / static_cast<float>(arm);
    // Pointing up the screen (y grows downward): the tip above the middle,
    // the arms running back and out at 45 degrees.
    const glm::vec2 local(side * size * k, size * (k - 0.5f));
    return {local.x * c - local.y * s, local.x * s + local.y * c};
}

// Returns false while the level record or the vehicle is not there yet, and late_update() tries
// again in the next frame. The points go in driving order: start, checkpoints, finish. Without a
// start point the vehicle's present position stands in, and empty checkpoint references are left
// out.
bool CourseGuide::find_route() {
    LevelClock* c = clock.get();
    LevelController* controller = c ? c->level_controller() : nullptr;
    const LevelInfo* record = controller ? controller->current_level() : nullptr;
    if (!record || !controller->target) {
        return false;
    }
    vehicle_ = controller->target;
    body_ = vehicle_->game_object().get_component<engine::Rigidbody>();
    std::vector<glm::vec3> points;
    points.push_back(record->startPoint ? record->startPoint->position() : vehicle_->position());
    for (const engine::Ref<engine::Transform>& cp : record->checkPoints) {
        if (cp) {
            points.push_back(cp->position());
        }
    }
    if (record->EndPoint) {
        points.push_back(record->EndPoint->position());
    }
    route_ = CourseRoute(points);
    cursor_ = CourseRoute::Cursor{};
    return true;
}

// The sine and cosine are taken once and shared by the dots. A missing dot still counts towards
// the total, so the others keep their places.
void CourseGuide::place_chevron(float angle_degrees) {
    const int count = static_cast<int>(chevronDots.size());
    const float a = glm::radians(angle_degrees);
    const float c = std::cos(a);
    const float s = std::sin(a);
    const glm::vec2 middle(chevronArea.x + chevronArea.width * 0.5f,
                           chevronArea.y + chevronArea.height * 0.5f);
    for (int i = 0; i < count; ++i) {
        engine::Image* dot = chevronDots[static_cast<std::size_t>(i)].get();
        if (!dot) {
            continue;
        }
        const glm::vec2 at = middle + dot_offset(i, count, chevronArea.width * 0.5f, c, s);
        // The rectangle is placed by its corner, so half the dot's size is taken off to centre it.
        dot->rect.x = at.x - dot->rect.width * 0.5f;
        dot->rect.y = at.y - dot->rect.height * 0.5f;
    }
}

void CourseGuide::show_figures() {
    // Texts are rebuilt only when the whole figure changes, so most frames
    // allocate nothing.
    const int metres = static_cast<int>(std::lround(std::fmax(0.0f, toFinish)));
    if (engine::Text* t = distanceText.get(); t && metres != shown_metres_) {
        shown_metres_ = metres;
        t->text = std::to_string(metres) + " m TO FINISH";
    }
    // The cap holds the figure to three digits and keeps the value passed to lround() in range.
    const int kmh = static_cast<int>(std::lround(std::fmin(speedKmh, 999.0f)));
    if (engine::Text* t = speedText.get(); t && kmh != shown_kmh_) {
        shown_kmh_ = kmh;
        t->text = std::to_string(kmh) + " km/h";
    }
    if (engine::Image* fill = progressFill.get()) {
        // The full area is copied first, so the width is scaled from the original: 200 wide at
        // progress 0.25 gives 50.
        fill->rect = progressArea;
        fill->rect.width = progressArea.width * progress;
    }
}

void CourseGuide::late_update() {
    if (!looked_up_) {
        looked_up_ = find_route();
        if (!looked_up_) {
            return;
        }
    }
    engine::Transform* v = vehicle_.get();
    if (!v || route_.empty()) {
        return;
    }
    const glm::vec3 at = v->position();
    const CourseRoute::Fix fix = route_.locate(at, k_min_ahead, cursor_);
    progress = fix.fraction;
    toFinish = route_.length() - fix.along;
    nextCheckpoint = static_cast<int>(fix.next);
    const glm::vec3 velocity = body_ ? body_->velocity() : glm::vec3(0.0f);
    // A NaN or an infinity in one component carries into the sum, so a single test covers the
    // three. The factor turns metres per second into km/h: 20 becomes 72.
    speedKmh =
        std::isfinite(velocity.x + velocity.y + velocity.z) ? glm::length(velocity) * 3.6f : 0.0f;

    // Looks further ahead the faster the vehicle goes, up to k_look_ahead_most; dividing by 3.6
    // brings the speed back to metres per second.
    const float look =
        std::fmin(k_look_ahead + k_look_per_speed * speedKmh / 3.6f, k_look_ahead_most);
    const float way_yaw = route_.heading_ahead(at, fix.along, look, k_route_slack);
    const engine::Transform* eye = viewer.get();
    // The angle is relative to the viewer's heading, or to the vehicle's without a viewer. Equal
    // headings give 0, which leaves the tip pointing up the screen.
    const float view_yaw = engine::math::yaw_degrees(eye ? eye->rotation() : v->rotation());
    pointerAngle = engine::math::delta_angle(view_yaw, way_yaw);
    place_chevron(pointerAngle);
    show_figures();
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<CourseGuide>& r) {
    r.field("clock", &CourseGuide::clock);
    r.field("viewer", &CourseGuide::viewer);
    r.field("distanceText", &CourseGuide::distanceText);
    r.field("speedText", &CourseGuide::speedText);
    // This value and the four after it are results that late_update() overwrites while it has a
    // route and a vehicle.
    r.field("progress", &CourseGuide::progress);
    r.field("toFinish", &CourseGuide::toFinish);
    r.field("speedKmh", &CourseGuide::speedKmh);
    r.field("pointerAngle", &CourseGuide::pointerAngle);
    r.field("nextCheckpoint", &CourseGuide::nextCheckpoint);
}

}  // namespace game
