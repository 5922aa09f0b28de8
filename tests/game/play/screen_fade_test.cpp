// A recovery is seen as a fade: the full-screen shade darkens to black
// while the vehicle is moved and clears again, and is off the screen the
// rest of the time.
#include <gtest/gtest.h>

#include "app/session.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/play/screen_fade.h"
#include "game/play/vehicle_recovery.h"

namespace {

// Both level keys are set, so the same set-up serves either scene, and each scene gets a session
// of its own.
TEST(ScreenFade, TheShadeFollowsARecoveryOutToBlackAndBackToClear) {
    for (const char* scene : {"GamePlayNight", "GamePlaySnow"}) {
        SCOPED_TRACE(scene);
        app::Session session(app::Session::Config{});
        session.store().set_int("Level", 1);
        session.store().set_int("Levelsnow", 1);
        session.store().set_int("Vehicle", 1);
        ASSERT_TRUE(session.engine().scenes().load_now(scene));
        session.engine().run_frame(1.0 / 60.0);
        engine::World& world = session.engine().world();
        auto* recovery = world.find_component<game::VehicleRecovery>();
        auto* fade = world.find_component<game::ScreenFade>();
        ASSERT_NE(recovery, nullptr);
        ASSERT_NE(fade, nullptr);
        engine::Image* shade = fade->shade.get();
        ASSERT_NE(shade, nullptr);
        // At rest the object itself is inactive, not merely transparent.
        EXPECT_FALSE(shade->game_object().active_self());

        recovery->Recover();
        float darkest = 0.0f;
        bool followed = true;
        // The f == 0 test lets the first frame run whether or not Recover() has already raised the
        // flag. The cap of 120 frames, two seconds, ends the loop if the recovery never finishes,
        // and the check after it then fails.
        for (int f = 0; f < 120 && (f == 0 || recovery->recovering); ++f) {
            session.engine().run_frame(1.0 / 60.0);
            // An inactive shade counts as opacity 0, whatever alpha its colour still holds.
            const float alpha = shade->game_object().active_self() ? shade->color.a : 0.0f;
            followed = followed && std::abs(alpha - recovery->fade) < 1e-4f;
            darkest = std::max(darkest, alpha);
        }
        EXPECT_FALSE(recovery->recovering);
        EXPECT_TRUE(followed) << "the shade's opacity is not the recovery's fade";
        EXPECT_GT(darkest, 0.9f);
        // The shade gets one more frame after the recovery ends before it has to be off.
        session.engine().run_frame(1.0 / 60.0);
        EXPECT_FALSE(shade->game_object().active_self());
    }
}

}  // namespace
