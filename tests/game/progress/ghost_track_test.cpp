// The ghost file: what the recorder writes reads back as it was, and every
// kind of damage or foreign file is refused with its reason.
#include <gtest/gtest.h>

#include <string>

#include "game/progress/ghost_track.h"

namespace {

// Every value grows evenly with the sample number: 0.5 in x, 2 in z and 3 degrees about the y axis
// per sample. The expected pose at any moment can therefore be worked out by hand.
game::GhostTrack sample_track() {
    game::GhostTrack t;
    t.level = "Level7";
    t.vehicle = 3;
    t.time_ms = 41230;
    for (int i = 0; i < 50; ++i) {
        const float f = static_cast<float>(i);
        t.samples.push_back({{0.5f * f, 1.0f, 2.0f * f},
                             glm::angleAxis(glm::radians(3.0f * f), glm::vec3(0, 1, 0))});
    }
    return t;
}

TEST(GhostTrack, WhatIsWrittenReadsBackToTheRecordersPrecision) {
    const game::GhostTrack t = sample_track();
    const std::string bytes = t.encode();
    // The 6 is the length of "Level7", so a longer level name makes a larger file. The sum is 36
    // bytes before the samples, 1000 for the 50 samples and 4 at the end: 1040.
    EXPECT_EQ(bytes.size(), 8u + 4 + 4 + 4 + 4 + 2 + 6 + 4 + 50u * 20 + 4)
        << "small: 20 bytes a sample";
    std::string why;
    const auto back = game::GhostTrack::decode(bytes, "Level7", &why);
    ASSERT_TRUE(back.has_value()) << why;
    EXPECT_EQ(back->level, "Level7");
    EXPECT_EQ(back->vehicle, 3);
    EXPECT_EQ(back->time_ms, 41230);
    ASSERT_EQ(back->samples.size(), t.samples.size());
    for (std::size_t i = 0; i < t.samples.size(); ++i) {
        EXPECT_EQ(back->samples[i].position, t.samples[i].position);
        // A quaternion and its negative are the same rotation, hence the absolute value. Rotations
        // need only come back nearly equal, while positions must match exactly.
        EXPECT_GT(std::abs(glm::dot(back->samples[i].rotation, t.samples[i].rotation)), 0.99999f);
    }
}

// Samples are a tenth of a second apart, so 50 of them span 49 gaps, 4.9 s. At 0.25 s the pose is
// 2.5 samples in: x is 1.25, z is 5 and the turn 7.5 degrees. Times outside the track hold the
// first or last pose.
TEST(GhostTrack, APoseBetweenSamplesLiesBetweenThemAndTheEndHolds) {
    const game::GhostTrack t = sample_track();
    EXPECT_NEAR(t.duration(), 4.9f, 1e-5f);
    const auto mid = t.pose_at(0.25f);  // halfway between samples 2 and 3
    EXPECT_NEAR(mid.position.x, 1.25f, 1e-4f);
    EXPECT_NEAR(mid.position.z, 5.0f, 1e-4f);
    EXPECT_NEAR(glm::degrees(glm::angle(mid.rotation)), 7.5f, 1e-2f);
    EXPECT_EQ(t.pose_at(-1.0f).position, t.samples.front().position);
    EXPECT_EQ(t.pose_at(60.0f).position, t.samples.back().position);
}

TEST(GhostTrack, DamagedOrForeignFilesAreRefusedWithTheirReason) {
    const std::string good = sample_track().encode();
    std::string flipped = good;
    flipped[40] = static_cast<char>(flipped[40] ^ 0x10);
    std::string other_version = good;
    // This edit spoils the checksum too, so the reason expected below requires the version to be
    // looked at first.
    other_version[8] = 2;
    game::GhostTrack empty = sample_track();
    // encode() writes this track and the far one without complaint and with a valid checksum, so
    // only decode's checks on the contents can refuse them.
    empty.samples.clear();
    game::GhostTrack far = sample_track();
    far.samples[4].position.x = 1e30f;
    struct Case {
        std::string bytes;
        std::string level;
        std::string why;
    };
    const Case cases[] = {
        {"", "Level7", "not a ghost file"},
        {"PNG\x0d\x0a\x1a\x0a and more bytes than a header", "Level7", "not a ghost file"},
        {good.substr(0, 30), "Level7", "damaged (its checksum does not match)"},
        {good.substr(0, 10), "Level7", "cut short"},
        {flipped, "Level7", "damaged (its checksum does not match)"},
        {other_version, "Level7", "a ghost file of another version"},
        {good, "Levelsnow7", "recorded on another level"},
        {empty.encode(), "Level7", "a sample count no recorder writes"},
        {far.encode(), "Level7", "a position no recorder writes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Declared anew for each case, so a reason left from the case before cannot pass.
        std::string why;
        EXPECT_FALSE(game::GhostTrack::decode(c.bytes, c.level, &why).has_value());
        EXPECT_EQ(why, c.why);
    }
}

}  // namespace
