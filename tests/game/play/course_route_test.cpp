// The HUD's guidance figures: where a vehicle lies along a level's route and
// which checkpoint it heads for, and the chevron's turned shape.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/play/course_guide.h"
#include "game/play/course_route.h"

namespace {

// Start, two checkpoints, finish: 100 m north, then 50 m east, then 50 m
// north (x, z); 200 m in all. Heights do not count.
const game::CourseRoute& bend_route() {
    static const game::CourseRoute route(std::vector<glm::vec3>{
        {0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 100.0f}, {50.0f, 0.0f, 100.0f}, {50.0f, 0.0f, 150.0f}});
    return route;
}

TEST(CourseRoute, LocatesAVehicleAlongTheBentWay) {
    struct Case {
        glm::vec3 at;
        float along;
        std::size_t next;
    };
    const Case cases[] = {
        {{0.0f, 1.0f, -10.0f}, 0.0f, 1},     // behind the start: nothing done yet
        {{2.0f, 1.0f, 40.0f}, 40.0f, 1},     // off to the side of the first leg
        {{0.0f, 1.0f, 90.0f}, 90.0f, 2},     // within 15 m of checkpoint 1: head for 2
        {{20.0f, 1.0f, 103.0f}, 120.0f, 2},  // on the second leg, beside the road
        {{40.0f, 1.0f, 100.0f}, 140.0f, 3},  // close to checkpoint 2: the finish next
        {{50.0f, 1.0f, 170.0f}, 200.0f, 3},  // beyond the finish: all done
    };
    EXPECT_FLOAT_EQ(bend_route().length(), 200.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.along);
        const game::CourseRoute::Fix fix = bend_route().locate(c.at, 15.0f);
        EXPECT_NEAR(fix.along, c.along, 1e-3f);
        EXPECT_NEAR(fix.fraction, c.along / 200.0f, 1e-5f);
        EXPECT_EQ(fix.next, c.next);
    }
}

TEST(CourseRoute, PointsAlongTheWayStopAtItsEnds) {
    struct Case {
        float metres;
        glm::vec2 point;
    };
    for (const Case& c : {Case{-5.0f, {0.0f, 0.0f}}, Case{50.0f, {0.0f, 50.0f}},
                          Case{125.0f, {25.0f, 100.0f}}, Case{300.0f, {50.0f, 150.0f}}}) {
        SCOPED_TRACE(c.metres);
        const glm::vec2 p = bend_route().point_along(c.metres);
        EXPECT_NEAR(p.x, c.point.x, 1e-3f);
        EXPECT_NEAR(p.y, c.point.y, 1e-3f);
    }
}

TEST(CourseRoute, HeadingAheadShowsWhichWayTheRoadTurns) {
    // The way 20 m ahead, with 4 m of slack about the line. Near the right
    // bend at 100 m, from either side of the road, it turns right (east,
    // positive yaw); the bend's corner point itself lies to the left of a
    // vehicle on the inside, and aiming at it showed a left turn there.
    struct Case {
        const char* where;
        glm::vec3 at;
        float least;  // degrees
        float most;
    };
    const Case cases[] = {
        {"straight, left of the line", {-3.0f, 1.0f, 40.0f}, -1.0f, 1.0f},
        {"straight, right of the line", {3.0f, 1.0f, 40.0f}, -1.0f, 1.0f},
        {"into the bend on its inside", {4.0f, 1.0f, 92.0f}, 50.0f, 60.0f},
        {"into the bend on its outside", {-4.0f, 1.0f, 92.0f}, 50.0f, 60.0f},
        {"20 m off the road: back toward it", {-20.0f, 1.0f, 50.0f}, 35.0f, 42.0f},
        {"on the second leg", {25.0f, 1.0f, 101.0f}, 89.0f, 91.0f},
        {"at the finish: the way of the last leg", {50.0f, 1.0f, 150.0f}, -1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const float yaw = bend_route().heading_ahead(c.at, 20.0f, 4.0f);
        EXPECT_GE(yaw, c.least);
        EXPECT_LE(yaw, c.most);
    }
    EXPECT_EQ(game::CourseRoute().heading_ahead({3.0f, 0.0f, 3.0f}, 20.0f, 4.0f), 0.0f);
}

TEST(CourseRoute, TooFewPointsIsNoRoute) {
    for (const std::vector<glm::vec3>& points :
         {std::vector<glm::vec3>{}, std::vector<glm::vec3>{{1.0f, 0.0f, 1.0f}}}) {
        const game::CourseRoute route(points);
        EXPECT_TRUE(route.empty());
        const game::CourseRoute::Fix fix = route.locate({5.0f, 0.0f, 5.0f}, 15.0f);
        EXPECT_EQ(fix.along, 0.0f);
        EXPECT_EQ(fix.next, 0u);
    }
    // Two points in one place: a route of no length counts as finished.
    const game::CourseRoute still(std::vector<glm::vec3>{{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}});
    EXPECT_EQ(still.locate({0.0f, 0.0f, 0.0f}, 15.0f).fraction, 1.0f);
}

TEST(CourseGuide, ChevronPointsWhereItIsTurned) {
    // The tip lies up the screen (y down) at 0 degrees, to the right at 90,
    // down at 180; the arms stay mirror images about the pointing line.
    struct Case {
        float angle;
        glm::vec2 tip;
    };
    for (const Case& c : {Case{0.0f, {0.0f, -30.0f}}, Case{90.0f, {30.0f, 0.0f}},
                          Case{180.0f, {0.0f, 30.0f}}, Case{-90.0f, {-30.0f, 0.0f}}}) {
        SCOPED_TRACE(c.angle);
        const glm::vec2 tip = game::CourseGuide::dot_offset(0, 11, 60.0f, c.angle);
        EXPECT_NEAR(tip.x, c.tip.x, 1e-3f);
        EXPECT_NEAR(tip.y, c.tip.y, 1e-3f);
        const glm::vec2 pointing = glm::normalize(tip);
        for (int i = 1; i < 11; i += 2) {
            const glm::vec2 left = game::CourseGuide::dot_offset(i, 11, 60.0f, c.angle);
            const glm::vec2 right = game::CourseGuide::dot_offset(i + 1, 11, 60.0f, c.angle);
            // Same distance back along the pointing line, opposite sides.
            EXPECT_NEAR(glm::dot(left, pointing), glm::dot(right, pointing), 1e-3f);
            EXPECT_LT(glm::dot(left, pointing), glm::dot(tip, pointing));
            const glm::vec2 side(-pointing.y, pointing.x);
            EXPECT_NEAR(glm::dot(left, side), -glm::dot(right, side), 1e-3f);
        }
    }
}

// A course that folds back on itself (a hairpin whose two legs run 6 m
// apart, then a loop that crosses its own start) driven with a weave, then
// thrown back to a checkpoint and to the start as a recovery and a restart
// do: searched from its last answer the route must say exactly what the
// whole-line search says, every frame, to the bit.
TEST(CourseRoute, SearchingFromTheLastAnswerGivesTheWholeSearchsAnswer) {
    const std::vector<glm::vec3> points{
        {0.0f, 0.0f, 0.0f},    {0.0f, 0.0f, 60.0f},  {6.0f, 0.0f, 66.0f},  {12.0f, 0.0f, 60.0f},
        {12.0f, 0.0f, 4.0f},   {40.0f, 0.0f, 4.0f},  {44.0f, 0.0f, 5.0f},  {46.0f, 0.0f, 7.0f},
        {47.0f, 0.0f, 10.0f},  {47.0f, 0.0f, 40.0f}, {20.0f, 0.0f, 40.0f}, {-10.0f, 0.0f, 30.0f},
        {-10.0f, 0.0f, -8.0f}, {30.0f, 0.0f, -8.0f}, {60.0f, 0.0f, 90.0f}};
    const game::CourseRoute route(points);
    game::CourseRoute::Cursor cursor;
    int frames = 0;
    const auto check = [&](glm::vec3 at) {
        const game::CourseRoute::Fix whole = route.locate(at, 15.0f);
        const game::CourseRoute::Fix near = route.locate(at, 15.0f, cursor);
        ++frames;
        if (whole.along != near.along || whole.fraction != near.fraction ||
            whole.next != near.next) {
            ADD_FAILURE() << "at (" << at.x << ", " << at.z << "): along " << near.along
                          << " instead of " << whole.along << ", next " << near.next
                          << " instead of " << whole.next;
        }
    };
    // A weave along every leg at about a frame's travel (0.3 m), 3 m to
    // either side of the line: it crosses the hairpin's gap and the loop.
    const auto drive = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i + 1 <= to; ++i) {
            const glm::vec2 a(points[i].x, points[i].z);
            const glm::vec2 b(points[i + 1].x, points[i + 1].z);
            const float len = glm::distance(a, b);
            const glm::vec2 side = glm::vec2(-(b - a).y, (b - a).x) / len;
            for (float d = 0.0f; d < len; d += 0.3f) {
                const glm::vec2 at = a + (b - a) * (d / len) + side * (3.0f * std::sin(d * 0.2f));
                check({at.x, 1.0f, at.y});
            }
        }
    };
    drive(0, 9);
    check(points[3]);  // a recovery: back to an earlier checkpoint
    drive(3, 14);
    check(points[0]);  // a restart
    drive(0, 14);
    check({500.0f, 0.0f, -300.0f});  // far off the course, and back
    drive(10, 14);
    EXPECT_GT(frames, 1000);
    // A cursor kept from another route is not trusted past its own size.
    game::CourseRoute::Cursor stale = cursor;
    const game::CourseRoute short_route(std::vector<glm::vec3>(points.begin(), points.begin() + 3));
    const glm::vec3 at{5.0f, 0.0f, 62.0f};
    EXPECT_EQ(short_route.locate(at, 15.0f, stale).along, short_route.locate(at, 15.0f).along);
}

}  // namespace
