// Sound as the player hears it, rendered through the recording backend's
// mixer: loops follow their pitch and volume, the master volume scales
// everything, the vehicle's engine rises in pitch with the wheels' rpm and
// the throttle, and each mode's scene gets its bed.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/ambience.h"
#include "engine/audio/audio_backend.h"
#include "engine/audio/mixer.h"
#include "engine/audio/synth_clips.h"
#include "engine/audio/vehicle_sound.h"
#include "engine/audio/vehicle_sound_attacher.h"
#include "engine/core/game_object.h"
#include "engine/frame/engine.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/environment.h"
#include "engine/store/memory_store.h"

namespace {

// Upward zero crossings a second of the left channel: the fundamental of a
// tone, and a fair stand-in for "how high it sounds" for the engine.
float crossings_per_second(const std::vector<float>& stereo, int rate) {
    int n = 0;
    // The raw first sample decides whether the opening rise counts: a buffer that starts above
    // zero is already up, while one that starts at exactly zero and climbs counts its first rise.
    float prev = stereo.empty() ? 0.0f : stereo[0];
    // A light low-pass first, so the engine's harmonics do not count.
    float lp = 0.0f;
    // The samples are interleaved left and right, so a step of 2 stays on the left channel.
    for (std::size_t i = 0; i < stereo.size(); i += 2) {
        // Each sample closes 2% of the distance to the input, which at 48 kHz puts the corner near
        // 150 Hz. The factor is per sample, so the corner moves with the rate. A pure tone above
        // it gets quieter but keeps its number of crossings.
        lp += (stereo[i] - lp) * 0.02f;
        if (prev <= 0.0f && lp > 0.0f) {
            ++n;
        }
        prev = lp;
    }
    // Two floats make one frame: 96000 floats at 48000 Hz are one second. The buffer must hold at
    // least one frame, or this would divide by zero seconds.
    const float seconds = static_cast<float>(stereo.size() / 2) / static_cast<float>(rate);
    return static_cast<float>(n) / seconds;
}

// Takes in both channels, and adds up in double so that a long buffer of small squares does not
// lose them to rounding. A steady sine of amplitude 0.5 gives about 0.354, and an empty buffer
// gives 0.
float rms(const std::vector<float>& stereo) {
    double sum = 0.0;
    for (float v : stereo) {
        sum += static_cast<double>(v) * v;
    }
    return stereo.empty() ? 0.0f
                          : static_cast<float>(std::sqrt(sum / static_cast<double>(stereo.size())));
}

// Loops made from this need a whole number of cycles to join cleanly: 100 Hz for 1 s holds 100
// cycles and 50 Hz for 0.1 s holds 5, so the wrap adds no crossing or click of its own.
engine::AudioClipPtr sine(float hz, int rate, float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = "sine";
    c->sample_rate = rate;
    const int n = static_cast<int>(seconds * static_cast<float>(rate));
    for (int i = 0; i < n; ++i) {
        c->samples.push_back(
            0.5f * std::sin(6.2831853f * hz * static_cast<float>(i) / static_cast<float>(rate)));
    }
    return c;
}

TEST(MixerRate, AVoiceStartedBeforeTheDeviceGaveItsRateKeepsItsPitch) {
    // Asked for 48 kHz, given 24 kHz once the device opened: a 100-sample
    // clip at 48 kHz then lasts 50 device frames, not 100.
    engine::Mixer m(48000);
    engine::AudioClip clip{"tone", 48000, std::vector<float>(100, 0.5f)};
    m.play(clip, 1.0f);
    m.set_sample_rate(24000);
    EXPECT_EQ(m.sample_rate(), 24000);
    std::vector<float> out(60 * 2);
    m.mix(out.data(), 60);
    // Index 2 * 48 is the left sample of frame 48, just inside the 50 the clip lasts, and 2 * 51
    // lies just past its end. A voice that kept its old step would still be sounding there.
    EXPECT_NEAR(out[2 * 48], 0.5f, 1e-6f);
    EXPECT_EQ(out[2 * 51], 0.0f) << "over after 50 frames";
    EXPECT_EQ(m.voices_playing(), 0);
    m.set_sample_rate(0);
    EXPECT_EQ(m.sample_rate(), 24000) << "a rate of 0 is no rate";
}

TEST(MixerLoops, PitchVolumeMasterAndStopActOnWhatIsHeard) {
    engine::Mixer m(48000);
    const int id = m.start_loop(sine(100.0f, 48000, 1.0f), 1.0f, 1.0f);
    ASSERT_GE(id, 0);
    std::vector<float> out(48000 * 2);
    m.mix(out.data(), 48000);
    EXPECT_NEAR(crossings_per_second(out, 48000), 100.0f, 3.0f);
    // This level at volume 1 is the yardstick for the checks below. It still holds after the pitch
    // is doubled, because a sine's rms does not depend on its frequency.
    const float loud = rms(out);

    m.set_loop(id, 1.0f, 2.0f);
    m.mix(out.data(), 48000);
    EXPECT_NEAR(crossings_per_second(out, 48000), 200.0f, 5.0f) << "pitch 2 is an octave up";

    m.set_master_volume(0.5f);
    m.mix(out.data(), 48000);
    EXPECT_NEAR(rms(out), loud * 0.5f, loud * 0.02f) << "the master volume halves it";
    // Back to full, since the held and released loops below are compared with the unscaled level.
    m.set_master_volume(1.0f);

    std::vector<float> tenth(4800 * 2);
    m.set_loops_held(true);  // behind an ad
    // Each pass overwrites the same tenth of a second, so only the last one, from 0.2 s to 0.3 s
    // after the hold, is measured and the fade itself is left out.
    for (int i = 0; i < 3; ++i) {
        m.mix(tenth.data(), 4800);  // it glides out over a few hundredths of a second
    }
    EXPECT_LT(rms(tenth), loud * 0.01f) << "held loops fall silent";
    m.set_loops_held(false);
    // The first block takes the glide back up; the second is the one measured.
    m.mix(tenth.data(), 4800);
    m.mix(tenth.data(), 4800);
    EXPECT_NEAR(rms(tenth), loud, loud * 0.05f) << "and come back";

    // The volume is NaN and the pitch infinite. Either would spread through every sample it
    // touched if the mixer used it as given.
    m.set_loop(id, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    m.mix(out.data(), 4800);
    for (float v : out) {
        ASSERT_TRUE(std::isfinite(v)) << "a broken setting never poisons the mix";
    }

    EXPECT_TRUE(m.stop_loop(id) != nullptr);
    EXPECT_FALSE(m.loop_playing(id));
    m.mix(out.data(), 480);
    // 480 frames fill only the first 960 floats, and the rest of the buffer still holds older
    // sound, so just that part is measured.
    EXPECT_EQ(rms(std::vector<float>(out.begin(), out.begin() + 960)), 0.0f);

    // All k_loops starts can succeed only because the loop above was stopped and gave its slot
    // back; one more start must then be refused with -1.
    for (int i = 0; i < engine::Mixer::k_loops; ++i) {
        EXPECT_GE(m.start_loop(sine(50.0f, 48000, 0.1f), 0.1f, 1.0f), 0);
    }
    EXPECT_EQ(m.start_loop(sine(50.0f, 48000, 0.1f), 0.1f, 1.0f), -1) << "all slots taken";
    EXPECT_EQ(m.start_loop(nullptr, 1.0f, 1.0f), -1);
}

class GameSound : public ::testing::Test {
  protected:
    GameSound() {
        engine::Engine::Config c;
        c.store = &store;
        c.audio = &audio;
        eng = std::make_unique<engine::Engine>(c);
    }
    // The engine was given pointers to the store and the audio, so it is taken down first, while
    // both still exist.
    ~GameSound() override { eng.reset(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng->run_frame(1.0 / 60.0);
        }
    }
    // A vehicle with four wheels at the given rpm and motor torque.
    engine::VehicleSound& vehicle() {
        engine::World::ConstructionScope scope(eng->world());
        auto& root = eng->world().create("Truck");
        auto& sound = root.add_component<engine::VehicleSound>();
        for (int i = 0; i < 4; ++i) {
            // The world owns the wheels and the fixture only borrows them, so these pointers are
            // good only while the engine lives. drive() reaches the wheels through this list and
            // does nothing until vehicle() has filled it.
            wheels.push_back(
                &eng->world().create("Wheel", &root).add_component<engine::WheelCollider>());
        }
        return sound;
    }
    void drive(float rpm, float torque) {
        for (engine::WheelCollider* w : wheels) {
            w->set_rpm(rpm);
            w->motor_torque = torque;
        }
    }
    // What the engine sounds like after a second at this rpm and torque.
    float heard_pitch(float rpm, float torque) {
        // The order matters: the wheels are set, the frames let the vehicle's sound pick the new
        // values up, and a first render is thrown away so that the measured one holds the settled
        // pitch and not the slide towards it.
        drive(rpm, torque);
        frames(90);
        audio.render(24000);  // the glide settles
        return crossings_per_second(audio.render(48000), audio.mixer().sample_rate());
    }

    engine::MemoryStore store;
    engine::RecordingAudio audio;
    std::unique_ptr<engine::Engine> eng;
    std::vector<engine::WheelCollider*> wheels;
};

TEST_F(GameSound, TheEnginesPitchRisesWithTheWheelsRpmAndTheThrottle) {
    engine::VehicleSound& sound = vehicle();
    drive(0.0f, 1500.0f);
    frames(2);  // full throttle once, so it knows what full is
    ASSERT_EQ(audio.mixer().loops_playing(), 3) << "engine, tyres and gravel";

    const float idle = heard_pitch(0.0f, 0.0f);
    EXPECT_NEAR(sound.engine_rpm(), sound.idle_rpm, 5.0f);
    EXPECT_GT(idle, engine::k_engine_loop_hz * 0.7f);
    const float cruising = heard_pitch(400.0f, 0.0f);
    const float flat_out = heard_pitch(800.0f, 0.0f);
    // The margins chain: cruising must be over 1.5 times idle and flat out over 1.2 times
    // cruising, so flat out is over 1.8 times idle.
    EXPECT_GT(cruising, idle * 1.5f) << idle << " -> " << cruising;
    EXPECT_GT(flat_out, cruising * 1.2f) << cruising << " -> " << flat_out;
    // The rpm is the same 400 as when cruising, so whatever rises here comes from the torque
    // alone.
    const float pulling = heard_pitch(400.0f, 1500.0f);
    EXPECT_GT(pulling, cruising * 1.1f) << "the throttle revs it";
    // 1500 is also the torque of the opening burst, so it counts as full throttle: 1500 / 1500 =
    // 1.
    EXPECT_FLOAT_EQ(sound.throttle(), 1.0f);

    eng->time().time_scale = 0.0;
    // The pause reaches the loops through the frames, so some must run before the sound is
    // rendered and its fade thrown away.
    frames(2);
    audio.render(24000);
    EXPECT_LT(rms(audio.render(4800)), 1e-4f) << "paused: silent";
    eng->time().time_scale = 1.0;

    // Time runs again before the vehicle is hidden, and no frame follows, so the count of 0 shows
    // that hiding it stops the loops at once.
    sound.game_object().set_active(false);
    EXPECT_EQ(audio.mixer().loops_playing(), 0) << "a hidden vehicle stops its loops";
}

TEST_F(GameSound, AHardHitThudsAndAGentleTouchDoesNot) {
    engine::VehicleSound& sound = vehicle();
    frames(1);
    engine::Collision touch;
    touch.normal = {0.0f, 1.0f, 0.0f};
    touch.relative_velocity = {0.0f, -1.0f, 0.0f};
    sound.on_collision_enter(touch);
    EXPECT_TRUE(audio.played().empty());
    // Against the upward normal this is 9 units a second into the surface and 3 along it, where
    // the touch before had only 1 into it.
    touch.relative_velocity = {3.0f, -9.0f, 0.0f};
    sound.on_collision_enter(touch);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "Impact");
    EXPECT_EQ(audio.played()[0].object, "Truck");
    EXPECT_GT(rms(audio.render(4800)), 0.01f) << "and it is heard";
}

// The settings' group volumes: a thud plays at the effects volume's share,
// the engine loop goes silent with the engine volume at 0, and the tyres
// and gravel do not follow the engine's volume.
TEST_F(GameSound, TheEffectsAndEngineVolumesScaleOnlyTheirOwnSounds) {
    engine::VehicleSound& sound = vehicle();
    frames(1);
    engine::Collision hit;
    hit.normal = {0.0f, 1.0f, 0.0f};
    hit.relative_velocity = {3.0f, -9.0f, 0.0f};
    sound.on_collision_enter(hit);
    ASSERT_EQ(audio.played().size(), 1u);
    const float full = audio.played()[0].volume;
    audio.effects_gain = 0.25f;
    frames(30);  // past the thud's own pause between hits
    sound.on_collision_enter(hit);
    ASSERT_EQ(audio.played().size(), 2u);
    // The recorded volume already has the effects gain in it, so the same hit at a gain of 0.25 is
    // logged at a quarter of the first.
    EXPECT_FLOAT_EQ(audio.played()[1].volume, full * 0.25f);

    drive(600.0f, 1500.0f);
    frames(60);
    audio.render(24000);
    const float engine_heard = rms(audio.render(4800));
    EXPECT_GT(engine_heard, 0.01f);
    audio.engine_gain = 0.0f;
    frames(30);
    audio.render(24000);
    // Silence would be the wrong thing to expect: the tyres and gravel keep sounding, so the total
    // only has to fall below 0.8 of what it was.
    EXPECT_LT(rms(audio.render(4800)), engine_heard * 0.8f) << "the engine loop is gone";
}

TEST_F(GameSound, EveryDeclaredVehicleGetsItsSoundWithoutItsTemplateAsking) {
    engine::World& w = eng->world();
    {
        engine::World::ConstructionScope scope(w);
        auto& truck = w.create("Truck");
        truck.add_component<engine::Rigidbody>().vehicle_sound = true;
        auto& axle = w.create("Axle", &truck);
        // This wheel hangs under an axle and not directly under the truck, so the search for
        // wheels has to go deeper than the body's own children.
        w.create("Wheel", &axle).add_component<engine::WheelCollider>();
        w.create("Crate").add_component<engine::Rigidbody>();  // not a vehicle: no engine
        auto& trailer = w.create("Trailer");                   // wheels, but undeclared: silent
        trailer.add_component<engine::Rigidbody>();
        w.create("Wheel", &trailer).add_component<engine::WheelCollider>();
        auto& parked = w.create("Parked");
        parked.add_component<engine::Rigidbody>().vehicle_sound = true;
        w.create("Wheel", &parked).add_component<engine::WheelCollider>();
        parked.set_active(false);
    }
    EXPECT_EQ(engine::attach_vehicle_sounds(w), 2) << "hidden vehicles too";
    EXPECT_NE(w.find("Truck")->get_component<engine::VehicleSound>(), nullptr);
    EXPECT_EQ(w.find("Crate")->get_component<engine::VehicleSound>(), nullptr);
    EXPECT_EQ(w.find("Trailer")->get_component<engine::VehicleSound>(), nullptr);
    EXPECT_EQ(engine::attach_vehicle_sounds(w), 0) << "once each";
    frames(2);
    // One vehicle brings three loops; had the hidden one sounded too, there would be six.
    EXPECT_EQ(audio.mixer().loops_playing(), 3) << "only the shown vehicle sounds";
}

TEST_F(GameSound, EachModesSkyBringsItsBed) {
    engine::Ambience ambience;
    // The attachment is declared after the ambience and so is destroyed before it, and both go
    // before the fixture's engine does.
    const engine::Attachment attached = eng->add_system(&ambience);
    engine::Environment* env = nullptr;
    {
        engine::World::ConstructionScope scope(eng->world());
        env = &eng->world().create("Sky").add_component<engine::Environment>();
    }
    frames(20);
    EXPECT_STREQ(ambience.bed(), "") << "a clear day has none";
    env->moon = true;
    frames(20);
    EXPECT_STREQ(ambience.bed(), "NightWind");
    EXPECT_GT(rms(audio.render(48000)), 0.01f);
    // The moon is still set, so this also shows that snowfall wins when both are on.
    env->snowfall = true;
    frames(20);
    EXPECT_STREQ(ambience.bed(), "SnowBed");
    EXPECT_EQ(audio.mixer().loops_playing(), 1) << "one bed at a time";
}

TEST(SynthLoops, EveryLoopJoinsItsStartWithoutAClick) {
    for (const char* name : {"EngineLoop", "TyreSkid", "GravelRoll", "NightWind", "SnowBed"}) {
        const engine::AudioClipPtr c = engine::synth_clip(name);
        ASSERT_TRUE(c) << name;
        const auto& s = c->samples;
        float largest_step = 0.0f;
        // The loop's own steepest step sets the scale for the join, so a noisy bed is allowed a
        // larger jump than a smooth one. With a largest step of 0.02 the ends may differ by 0.031.
        for (std::size_t i = 1; i < s.size(); ++i) {
            largest_step = std::max(largest_step, std::abs(s[i] - s[i - 1]));
        }
        EXPECT_LE(std::abs(s.front() - s.back()), largest_step * 1.5f + 1e-3f)
            << name << ": the join is no bigger a step than the loop's own";
    }
    EXPECT_TRUE(engine::synth_clip("Impact"));
}

}  // namespace
