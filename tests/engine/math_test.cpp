/*
 * Checks the engine's rotation, angle, scalar and vector helpers, mostly with tables of inputs and
 * hand-worked results run through one loop per test. Rotations are compared by what they do to the
 * three axes, because a quaternion and its negation turn things identically. Angles are often
 * compared through delta_angle, which has its own tests further down, so a fault there can also
 * show up in the Euler tests. Exact comparison is kept for results that must hit a value to the
 * bit, such as the end of a lerp or a roll of zero.
 */
#include "engine/math/math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace engine::math {
namespace {

// In the unrotated pose +x is right, +y is up and +z is forward; the expected values below all
// rest on that.
constexpr glm::vec3 k_x{1.0f, 0.0f, 0.0f};
constexpr glm::vec3 k_y{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 k_z{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 k_zero{0.0f, 0.0f, 0.0f};

std::string str(glm::vec3 v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

::testing::AssertionResult near(glm::vec3 actual, glm::vec3 expected, float tol = 1e-5f) {
    // Written as "within tolerance" so that a NaN fails, since every comparison with NaN is false.
    if (std::abs(actual.x - expected.x) <= tol && std::abs(actual.y - expected.y) <= tol &&
        std::abs(actual.z - expected.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << str(actual) << " != " << str(expected);
}

// Compared through the rotated axes with plain glm, so these checks do not lean on the
// functions under test.
::testing::AssertionResult same_rotation(const glm::quat& actual, const glm::quat& expected,
                                         float tol = 1e-5f) {
    for (const glm::vec3 axis : {k_x, k_y, k_z}) {
        // The failed result is passed on with the axis added, so the message names which axis went
        // astray.
        if (auto r = near(actual * axis, expected * axis, tol); !r) {
            return r << " rotating " << str(axis);
        }
    }
    return ::testing::AssertionSuccess();
}

bool finite(const glm::quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// --- Euler angles -------------------------------------------------------------------------------

TEST(MathEuler, TurnsTheLocalAxes) {
    struct Case {
        glm::vec3 degrees, forward, up, right;
    };
    // The rows with two turns fix the order roll, pitch, yaw. For {90, 90, 0}, pitch takes up from
    // +y to +z and yaw then carries it to +x; yawing first would leave it at +z.
    const std::vector<Case> cases = {
        {{0, 0, 0}, k_z, k_y, k_x},
        {{0, 90, 0}, k_x, k_y, -k_z},   // positive yaw turns +z toward +x
        {{0, -90, 0}, -k_x, k_y, k_z},  //
        {{0, 180, 0}, -k_z, k_y, -k_x},
        {{90, 0, 0}, -k_y, k_z, k_x},    // positive pitch is nose down
        {{0, 0, 90}, k_z, -k_x, k_y},    // positive roll turns +x toward +y
        {{90, 90, 0}, -k_y, k_x, -k_z},  // pitch before yaw
        {{0, 90, 90}, k_x, k_z, k_y},    // roll before yaw
        {{90, 0, 90}, -k_y, -k_x, k_z},  // roll before pitch
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.degrees));
        const glm::quat q = euler(c.degrees);
        EXPECT_TRUE(near(forward(q), c.forward));
        EXPECT_TRUE(near(up(q), c.up));
        EXPECT_TRUE(near(right(q), c.right));
    }
}

TEST(MathEuler, ReadsBackModulo360) {
    struct Case {
        glm::vec3 in, expected;
    };
    // The same rotation has two readings, and the one with pitch within 90 degrees of level is
    // expected. {45, 180, 180} equals {135, 0, 0}, but must read back as written.
    const std::vector<Case> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 10}, {30, 45, 10}},
        {{-30, -45, -10}, {330, 315, 350}},
        {{10, 370, 720}, {10, 10, 0}},
        {{45, 180, 180}, {45, 180, 180}},
        {{89, 120, -60}, {89, 120, 300}},
        {{-89.5f, 300, 359}, {270.5f, 300, 359}},
        {{0, -1e-6f, 0}, {0, 0, 0}},  // 360 - 1e-6 is 360.0f, out of range
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.in));
        const glm::vec3 e = to_euler(euler(c.in));
        for (int i = 0; i < 3; ++i) {
            // The range needs its own check, because the delta_angle comparison below would accept
            // 360 where 0 is wanted.
            EXPECT_GE(e[i], 0.0f) << "axis " << i;
            EXPECT_LT(e[i], 360.0f) << "axis " << i;
            // Via the short-way difference, so 359.9999 reads as close to 0.
            EXPECT_NEAR(delta_angle(e[i], c.expected[i]), 0.0f, 1e-3f)
                << "axis " << i << " read " << str(e);
        }
    }
}

TEST(MathEuler, RoundTripsInEveryQuadrant) {
    // Includes pitches just short of vertical, where yaw and roll barely differ.
    for (const float p :
         {-89.999f, -89.99f, -85.0f, -51.0f, -17.0f, 0.0f, 17.0f, 51.0f, 85.0f, 89.99f, 89.999f}) {
        // Steps of 47 and 53 degrees land on no multiple of 90 after the starting -180, so the
        // angles fall inside the quadrants and not on their edges.
        for (float y = -180.0f; y < 540.0f; y += 47.0f) {
            for (float r = -180.0f; r < 180.0f; r += 53.0f) {
                const glm::quat q = euler(p, y, r);
                // Rotations are compared, not angles: near vertical, quite different yaw and roll
                // pairs give almost the same rotation.
                const glm::quat back = euler(to_euler(q));
                ASSERT_TRUE(same_rotation(back, q, 1e-5f)) << p << ", " << y << ", " << r;
            }
        }
    }
}

TEST(MathEuler, GimbalPutsTheWholeTurnIntoYaw) {
    struct Case {
        glm::vec3 in, expected;
    };
    // With the nose vertical, yaw and roll turn about the same line, so only their difference or
    // sum can be recovered. {90, 10, 30} gives 10 - 30 = -20, read as 340; {-90, 350, 20} gives
    // 370, read as 10.
    const std::vector<Case> cases = {
        {{90, 0, 0}, {90, 0, 0}},       {{90, 30, 10}, {90, 20, 0}},    // straight down: yaw - roll
        {{90, 10, 30}, {90, 340, 0}},   {{-90, 30, 10}, {270, 40, 0}},  // straight up: yaw + roll
        {{-90, 350, 20}, {270, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.in));
        const glm::quat q = euler(c.in);
        const glm::vec3 e = to_euler(q);
        ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z)) << str(e);
        EXPECT_NEAR(delta_angle(e.x, c.expected.x), 0.0f, 1e-3f) << str(e);
        EXPECT_NEAR(delta_angle(e.y, c.expected.y), 0.0f, 1e-3f) << str(e);
        EXPECT_EQ(e.z, 0.0f);
        // Folding roll into yaw must change only the description, so the angles still have to
        // rebuild the original rotation.
        EXPECT_TRUE(same_rotation(euler(e), q));
    }
}

// The heading alone is to_euler's yaw to the last bit, gimbal, noise and a
// zero quaternion included: the chase camera relies on it.
TEST(MathEuler, YawDegreesIsToEulersYawExactly) {
    // These come straight from components: a zero quaternion, one of length 2, and a 120 degree
    // turn about the diagonal, which is the same rotation as {0, 90, 90}.
    std::vector<glm::quat> cases = {glm::quat(0, 0, 0, 0), glm::quat(2, 0, 0, 0),
                                    glm::quat(0.5f, 0.5f, 0.5f, 0.5f)};
    for (float x : {-90.0f, -89.9999f, -30.0f, 0.0f, 45.0f, 90.0f}) {
        for (float y : {0.0f, 0.01f, 90.0f, 179.99f, 180.0f, 271.5f, 359.9999f}) {
            for (float z : {0.0f, 10.0f, -170.0f}) {
                cases.push_back(euler(x, y, z));
            }
        }
    }
    for (const glm::quat& q : cases) {
        // Plain equality allows no rounding difference, and since NaN never equals itself, it also
        // rules out a NaN heading for the zero quaternion.
        EXPECT_EQ(yaw_degrees(q), to_euler(q).y) << q.w << " " << q.x << " " << q.y << " " << q.z;
    }
}

// --- Look rotation ------------------------------------------------------------------------------

TEST(MathLookRotation, AlignsForwardAndBendsUpTowardHint) {
    // Sine and cosine of 45 degrees, so (h, h, 0) is the unit vector along (1, 1, 0).
    const float h = std::sqrt(0.5f);
    struct Case {
        glm::vec3 forward, hint, expected_forward, expected_up;
    };
    // Up is the hint with its part along forward removed, then made unit length. For forward (h,
    // h, 0) and hint +y that leaves (0, 1, 0) - h * (h, h, 0) = (-0.5, 0.5, 0), which normalises
    // to (-h, h, 0).
    const std::vector<Case> cases = {
        {k_z, k_y, k_z, k_y},
        {{0, 0, 5}, k_y, k_z, k_y},  // forward need not be unit
        {k_x, k_y, k_x, k_y},
        {{1, 1, 0}, k_y, {h, h, 0}, {-h, h, 0}},  // up tilts back as the nose lifts
        {k_z, {0, 1, 1}, k_z, k_y},               // hint along forward is ignored
        {k_z, {1, 1, 0}, k_z, {h, h, 0}},         // rolled hint gives a rolled up
        {-k_z, -k_y, -k_z, -k_y},                 // upside down
        {k_x, k_zero, k_x, k_y},                  // no hint means world up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.forward) + " hint " + str(c.hint));
        const glm::quat q = look_rotation(c.forward, c.hint);
        // Must hold for the forward of length 5 as well, so the input's length may not leak into
        // the quaternion.
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(near(forward(q), c.expected_forward));
        EXPECT_TRUE(near(up(q), c.expected_up));
    }
}

TEST(MathLookRotation, DefaultHintGivesTheLevelRotationWithThatHeading) {
    // Pitch stops at 80 either way, keeping forward clear of the world up axis, where the hint
    // could no longer fix the roll.
    for (float p = -80.0f; p <= 80.0f; p += 20.0f) {
        for (float y = 0.0f; y < 360.0f; y += 45.0f) {
            const glm::quat q = euler(p, y, 0.0f);
            EXPECT_TRUE(same_rotation(look_rotation(forward(q)), q)) << p << ", " << y;
        }
    }
}

TEST(MathLookRotation, DegenerateInputsPickAStableUp) {
    struct Case {
        std::string name;
        glm::vec3 forward, hint, expected_forward, expected_up;
    };
    // A forward parallel to the hint leaves nothing to build up from, so a fallback is needed. The
    // nearly vertical rows lean toward +z: as the lean shrinks, (0, 1e-3, -1) tends to -z, the up
    // expected for straight up.
    const std::vector<Case> cases = {
        {"zero forward", k_zero, k_y, k_z, k_y},
        {"forward shorter than 1e-5", {0, -5e-6f, 0}, k_y, k_z, k_y},
        {"straight up", k_y, k_y, k_y, -k_z},
        {"straight down", -k_y, k_y, -k_y, k_z},
        // Just off vertical must agree with the vertical choice, or the view flips.
        {"nearly up",
         {0, 1, 1e-3f},
         k_y,
         glm::normalize(glm::vec3(0, 1, 1e-3f)),
         glm::normalize(glm::vec3(0, 1e-3f, -1))},
        {"nearly down",
         {0, -1, 1e-3f},
         k_y,
         glm::normalize(glm::vec3(0, -1, 1e-3f)),
         glm::normalize(glm::vec3(0, 1e-3f, 1))},
        {"along a z hint", k_z, k_z, k_z, k_y},
        {"against a z hint", -k_z, k_z, -k_z, k_y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::quat q = look_rotation(c.forward, c.hint);
        ASSERT_TRUE(finite(q));
        EXPECT_TRUE(near(forward(q), c.expected_forward));
        EXPECT_TRUE(near(up(q), c.expected_up));
    }
    // With the default hint, vertical directions match a pure pitch with no yaw or roll, so they
    // agree with the Euler convention.
    EXPECT_TRUE(same_rotation(look_rotation(-k_y), euler(90, 0, 0)));
    EXPECT_TRUE(same_rotation(look_rotation(k_y), euler(-90, 0, 0)));
}

TEST(MathAngleAxis, NormalisesTheAxis) {
    struct Case {
        float degrees;
        glm::vec3 axis, in, expected;
    };
    // Axes of length 5, 2 and 3 must turn exactly as unit ones do. The zero axis cannot be
    // normalised without dividing by zero, so it has to give the identity.
    const std::vector<Case> cases = {
        {90, {0, 5, 0}, k_z, k_x},
        {90, {2, 0, 0}, k_z, -k_y},
        {-90, {0, 0, 3}, k_x, -k_y},
        {30, k_zero, k_z, k_z},  // no axis, no turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.degrees) + " about " + str(c.axis));
        const glm::quat q = angle_axis(c.degrees, c.axis);
        ASSERT_TRUE(finite(q));
        EXPECT_TRUE(near(q * c.in, c.expected));
    }
}

// --- Angles -------------------------------------------------------------------------------------

TEST(MathAngles, DeltaAngleTakesTheShortWay) {
    struct Case {
        float current, target, expected;
    };
    // The difference is wrapped into (-180, 180]: 0 to 190 becomes -170, and an exact half turn is
    // +180 from either side, as in 0 to -180. In the last row both angles are whole numbers that a
    // float holds exactly, so any error would come from the wrapping.
    const std::vector<Case> cases = {
        {350, 10, 20},         {10, 350, -20}, {0, 0, 0},           {-10, 10, 20},
        {720, 10, 10},         {0, 190, -170}, {0, 179.5f, 179.5f}, {0, -179.5f, -179.5f},
        {0, 180, 180},         {180, 0, 180},  {0, -180, 180},      {90, 630, 180},
        {1e6f, 1e6f + 90, 90},  // far from zero, wraps without drift
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(delta_angle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
    }
    // Just over half a turn rounds to -180 in float; it must be reported as +180.
    EXPECT_EQ(delta_angle(-1e-9f, 180.0f), 180.0f);
}

TEST(MathAngles, LerpAngleSwingsThroughZero) {
    struct Case {
        float a, b, t, expected;
    };
    // Only the difference is wrapped, not the result: 350 to 10 is +20, so halfway is 360 and the
    // end is 370, and 0 to 270 goes backwards to -45. The rows with t of 2 and -1 show it clamped
    // to 0..1.
    const std::vector<Case> cases = {
        {350, 10, 0.5f, 360}, {350, 10, 0.25f, 355}, {10, 350, 0.5f, 0},
        {350, 10, 2, 370},    {350, 10, -1, 350},    {0, 270, 0.5f, -45},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(lerp_angle(c.a, c.b, c.t), c.expected, 1e-4f)
            << c.a << " -> " << c.b << " at " << c.t;
    }
}

TEST(MathAngles, MoveTowardsAngleTurnsTheShortWayAndArrivesOnTarget) {
    struct Case {
        float current, target, max_delta, expected;
    };
    // A step that falls short adds to current, so 350 moves to 355. One that covers the remaining
    // 20 degrees returns target itself, which is why the third row ends at 10 and not at 370.
    const std::vector<Case> cases = {
        {350, 10, 5, 355}, {10, 350, 5, 5},   {350, 10, 30, 10},
        {0, 90, 90, 90},   {0, 90, -10, -10},  // negative step turns away
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(move_towards_angle(c.current, c.target, c.max_delta), c.expected, 1e-4f)
            << c.current << " -> " << c.target << " by " << c.max_delta;
    }
    EXPECT_EQ(move_towards_angle(355.0f, 10.0f, 20.0f), 10.0f);  // exact, not 370
}

// --- Scalars ------------------------------------------------------------------------------------

TEST(MathScalars, LerpClampsAndLerpUnclampedExtrapolates) {
    struct Case {
        float a, b, t, clamped, unclamped;
    };
    // The second and third rows separate the two functions: at t = 2 the clamped one stops at 10
    // while the other runs on to 20.
    const std::vector<Case> cases = {
        {0, 10, 0.5f, 5, 5},
        {0, 10, 2, 10, 20},
        {0, 10, -1, 0, -10},
        {10, 0, 0.25f, 7.5f, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " -> " + std::to_string(c.b) + " at " +
                     std::to_string(c.t));
        EXPECT_FLOAT_EQ(lerp(c.a, c.b, c.t), c.clamped);
        EXPECT_FLOAT_EQ(lerp_unclamped(c.a, c.b, c.t), c.unclamped);
    }
    // a + (b - a) * t misses the end by an ulp for these.
    EXPECT_EQ(lerp(-7.3f, 0.2f, 5.0f), 0.2f);
    // Without any clamping, t = 1 must still return b to the bit, so the end needs handling beyond
    // the plain formula.
    EXPECT_EQ(lerp_unclamped(-7.3f, 0.2f, 1.0f), 0.2f);
    EXPECT_EQ(clamp01(-0.5f), 0.0f);
    EXPECT_EQ(clamp01(0.5f), 0.5f);
    EXPECT_EQ(clamp01(1.5f), 1.0f);
}

TEST(MathScalars, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, max_delta, expected;
    };
    // A negative step moves away from the target without limit: from 10 with target 0, -3 gives
    // 13. On target the direction counts as positive, in line with sign(0) being 1, so 5 becomes
    // 4. The vector overload stays put in that case.
    const std::vector<Case> cases = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7},   {10, 0, 20, 0}, {5, 5, 1, 5},
        {0, 10, 0, 0}, {0, 10, -3, -3}, {10, 0, -3, 13}, {5, 5, -1, 4},  // on target, a negative
                                                                         // step goes down
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(move_towards(c.current, c.target, c.max_delta), c.expected)
            << c.current << " -> " << c.target << " by " << c.max_delta;
    }
}

TEST(MathScalars, RepeatWrapsIntoRange) {
    struct Case {
        float t, length, expected;
    };
    // Negative input wraps upward, unlike std::fmod, which keeps the sign: -10 in 360 gives 350,
    // and -0.5 in 2 gives 1.5.
    const std::vector<Case> cases = {
        {370, 360, 10},  {-10, 360, 350},  {720, 360, 0},    {0, 360, 0},
        {5.5f, 2, 1.5f}, {-0.5f, 2, 1.5f}, {-1e-6f, 360, 0},  // 360 - 1e-6 rounds to 360, which is
                                                              // out of range
    };
    for (const Case& c : cases) {
        const float r = repeat(c.t, c.length);
        EXPECT_FLOAT_EQ(r, c.expected) << c.t << " mod " << c.length;
        // The range is half open. These bounds are exact, while EXPECT_FLOAT_EQ above lets a
        // result stray by a few ulps.
        EXPECT_GE(r, 0.0f);
        EXPECT_LT(r, c.length);
    }
}

TEST(MathScalars, SignCountsZeroAsPositive) {
    struct Case {
        float v, expected;
    };
    // Negative zero counts as positive even though its sign bit is set, so a result taken from
    // that bit would fail. The tiny values show that there is no dead band around zero.
    const std::vector<Case> cases = {
        {0.0f, 1},   {-0.0f, 1},    {3.0f, 1},
        {-2.0f, -1}, {-1e-30f, -1}, {std::numeric_limits<float>::denorm_min(), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sign(c.v), c.expected) << c.v;
    }
}

// --- Vectors ------------------------------------------------------------------------------------

TEST(MathVectors, ApproxEqualAtTheSquaredThreshold) {
    // Each component is a short sum of powers of two and so exact in float; the only rounding is
    // in adding the offset, and that is smaller than the 1% margin the cases leave.
    const glm::vec3 base{0.75f, -0.5f, 0.625f};
    struct Case {
        std::string name;
        glm::vec3 offset;
        bool equal;
    };
    // The test is on distance, not on each component: three offsets of 0.6e-5 make about 1.04e-5,
    // over the 1e-5 limit, while three of 0.56e-5 make about 0.97e-5.
    const std::vector<Case> cases = {
        {"same point", k_zero, true},
        {"just inside on x", {0.99e-5f, 0, 0}, true},
        {"just outside on x", {1.01e-5f, 0, 0}, false},
        {"just outside on z", {0, 0, -1.01e-5f}, false},
        // Each component is inside on its own; together they are not.
        {"outside diagonally", {0.6e-5f, 0.6e-5f, 0.6e-5f}, false},
        {"inside diagonally", {0.56e-5f, 0.56e-5f, 0.56e-5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(approx_equal(base, base + c.offset), c.equal);
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(approx_equal(base + c.offset, base), c.equal);
    }
}

TEST(MathVectors, MoveTowardsStopsOnTarget) {
    const glm::vec3 a{0, 0, 0};
    const glm::vec3 b{3, 4, 0};
    struct Case {
        glm::vec3 current, target;
        float max_distance;
        glm::vec3 expected;
    };
    // The points are 5 apart, so a step of 2 covers two fifths of (3, 4), which is (1.2, 1.6). A
    // step of 5 or more stops at the target, and when both points coincide, even a negative step
    // has to leave the point where it is, without dividing by a zero length.
    const std::vector<Case> cases = {
        {a, b, 2, {1.2f, 1.6f, 0}},
        {a, b, 5, b},
        {a, b, 10, b},
        {b, a, 2, {1.8f, 2.4f, 0}},
        {a, b, -2, {-1.2f, -1.6f, 0}},  // negative moves away
        {b, b, -2, b},                  // no direction to move away along
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(str(c.current) + " -> " + str(c.target) + " by " +
                     std::to_string(c.max_distance));
        EXPECT_TRUE(near(move_towards(c.current, c.target, c.max_distance), c.expected));
    }
}

TEST(MathVectors, LerpClampsPerComponent) {
    const glm::vec3 a{-7.3f, 0, 10};
    const glm::vec3 b{0.2f, 4, 0};
    EXPECT_TRUE(near(lerp(a, b, 0.5f), {-3.55f, 2, 5}));
    // Exact equality, since x uses the same ends as the scalar test, where the plain formula
    // misses by an ulp.
    EXPECT_EQ(lerp(a, b, 3.0f), b);
    EXPECT_EQ(lerp(a, b, -1.0f), a);
}

// --- Quaternions --------------------------------------------------------------------------------

TEST(MathQuaternions, SlerpIsClampedAndGoesTheShortWay) {
    const glm::quat yaw90 = euler(0, 90, 0);
    struct Case {
        std::string name;
        glm::quat a, b;
        float t;
        glm::quat expected;
    };
    // -yaw90 is the same rotation as yaw90 with its sign flipped; blending toward it as given
    // would take the long way round, so the sign has to be dealt with first. The nearly equal pair
    // guards the case where the usual division by the sine of the angle breaks down.
    const std::vector<Case> cases = {
        {"halfway", glm::quat(1, 0, 0, 0), yaw90, 0.5f, euler(0, 45, 0)},
        {"quarter", glm::quat(1, 0, 0, 0), yaw90, 0.25f, euler(0, 22.5f, 0)},
        {"clamped above", glm::quat(1, 0, 0, 0), yaw90, 2.0f, yaw90},
        {"clamped below", glm::quat(1, 0, 0, 0), yaw90, -1.0f, glm::quat(1, 0, 0, 0)},
        {"across zero heading", euler(0, 10, 0), euler(0, 350, 0), 0.5f, euler(0, 0, 0)},
        {"negated end", glm::quat(1, 0, 0, 0), -yaw90, 0.5f, euler(0, 45, 0)},
        {"nearly equal", euler(0, 0, 0), euler(0, 1e-4f, 0), 0.5f, euler(0, 0.5e-4f, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::quat q = slerp(c.a, c.b, c.t);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(same_rotation(q, c.expected));
    }
}

TEST(MathQuaternions, AngleBetweenIsTheShortestTurn) {
    struct Case {
        std::string name;
        glm::quat a, b;
        float expected;
    };
    const glm::quat q = euler(30, 45, 10);
    // Negation must not count as a turn, and the 25 degree row applies its roll on top of q, so
    // only the difference between the two may be measured. For 0.01 degrees the dot product is
    // about 1 - 4e-9, which a float rounds to 1.
    const std::vector<Case> cases = {
        {"same", q, q, 0},
        {"negated", q, -q, 0},
        {"yaw 90", glm::quat(1, 0, 0, 0), euler(0, 90, 0), 90},
        {"across zero heading", euler(0, 10, 0), euler(0, 350, 0), 20},
        {"half turn", glm::quat(1, 0, 0, 0), euler(0, 0, 180), 180},
        {"relative, not absolute", q, q * euler(0, 0, 25), 25},
        // acos of a float dot product would read 0 here.
        {"tiny", glm::quat(1, 0, 0, 0), euler(0, 0.01f, 0), 0.01f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(angle_between(c.a, c.b), c.expected, 1e-4f) << c.name;
    }
}

}  // namespace
}  // namespace engine::math
