// The consent-dialog package: what it stores, when it calls back, how a
// sequence waits for it, and what its overlay lets the player press.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/scene/scene_manager.h"
#include "services/consent/consent_package.h"
#include "support/engine_fixture.h"
#include "support/log_lines.h"

namespace {

using consent::ConsentDialog;
using consent::ConsentPackage;
using consent::ConsentState;
using consent::TermsOfServiceDialog;

// One section whose id "Ads" becomes the key GDPR_Ads, and two links, which open_link addresses by
// position: 0 is the network's and 1 the game's.
ConsentDialog ads_dialog(bool default_on = true) {
    ConsentDialog d;
    d.add_section({"Ads", "Ads Personalization", "Relevant ads when on.", default_on});
    d.add_privacy_policy_links(
        {{"Network", "https://network.example/privacy"}, {"Game", "https://game.example/privacy"}});
    return d;
}

// Here link 0 is the terms of service and link 1 the privacy policy.
TermsOfServiceDialog terms_dialog() {
    TermsOfServiceDialog d;
    d.set_terms_of_service_link("https://game.example/terms")
        .set_privacy_policy_link("https://game.example/privacy");
    return d;
}

// Presses the button with the given label when it is drawn; records the rest.
class FakePainter final : public engine::OverlayPainter {
  public:
    // Stays set between drawings, so drawing again presses the same button again.
    std::string press;
    std::vector<std::string> buttons;
    std::vector<std::string> texts;
    std::vector<engine::Color> fills;

    // Keeps the colours in drawing order, since the tests look at opacity and at what lies beneath
    // what.
    void fill(const engine::Rect&, const engine::Color& c) override { fills.push_back(c); }
    void text(const engine::Rect&, std::string_view s, float, const engine::Color&,
              engine::TextAlign) override {
        texts.emplace_back(s);
    }
    bool button(const engine::Rect&, std::string_view label, engine::ButtonRole) override {
        buttons.emplace_back(label);
        return label == press;
    }
};

class ConsentPackageTest : public test::EngineFixture {
  protected:
    ConsentPackageTest() {
        engine::log().clear_capture();
        attach(package);
    }

    // Works on the fixture's own store, so tests can plant answers before a dialog opens and read
    // back what it saved.
    ConsentPackage package{store};
};

// The callback reads the store itself: finding 2 there proves that the answer was written before
// the game was told, so game code may rely on it at once.
TEST_F(ConsentPackageTest, AcceptingTheTermsStoresYesBeforeTheSingleCallback) {
    int calls = 0;
    int stored_at_call = -1;
    package.show(terms_dialog(), [&] {
        ++calls;
        stored_at_call = store.get_int("GDPR_Terms");
    });
    ASSERT_NE(package.open_terms_dialog(), nullptr);
    EXPECT_EQ(*package.top_dialog_title(), "Terms of Service");
    EXPECT_FALSE(package.terms_accepted());
    EXPECT_FALSE(store.find("GDPR_Terms")) << "showing stores nothing";
    frames(30);
    EXPECT_EQ(calls, 0) << "the dialog waits for the player";

    EXPECT_TRUE(package.accept_terms());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(stored_at_call, 2);
    EXPECT_TRUE(package.terms_accepted());
    EXPECT_FALSE(package.any_dialog_open());
    EXPECT_FALSE(package.accept_terms()) << "nothing left to accept";
    EXPECT_EQ(calls, 1);
}

// Only 1 and 2 are answers. 0, 7 and -3 all read as unknown, just like a missing value, so an
// unexpected number never counts as consent; for 7 an error is logged as well.
TEST_F(ConsentPackageTest, StoredAnswersReadAsTheirStates) {
    struct Case {
        int stored;  // -1: missing
        ConsentState expected;
    };
    const Case cases[] = {{-1, ConsentState::unknown}, {0, ConsentState::unknown},
                          {1, ConsentState::no},       {2, ConsentState::yes},
                          {7, ConsentState::unknown},  {-3, ConsentState::unknown}};
    for (const Case& c : cases) {
        engine::MemoryStore fresh;
        ConsentPackage p(fresh);
        // -1 is this table's mark for "store nothing", so the negative value tested is -3.
        if (c.stored != -1) {
            fresh.set_int("GDPR_Ads", c.stored);
            fresh.set_int("GDPR_Terms", c.stored);
        }
        EXPECT_EQ(p.consent_state("Ads"), c.expected) << "stored " << c.stored;
        EXPECT_EQ(p.terms_state(), c.expected) << "stored " << c.stored;
        EXPECT_EQ(p.terms_accepted(), c.expected == ConsentState::yes);
    }
    EXPECT_TRUE(test::logged_error_containing("GDPR_Ads holds 7"));
}

TEST_F(ConsentPackageTest, TogglesStartFromTheStoredAnswerElseTheDefault) {
    struct Case {
        int stored;  // -1: missing
        bool default_on;
        bool expected_on;
    };
    // A stored 1 or 2 beats the default, as in {1, true, false}. With 0 or 9, which are no valid
    // answers, the toggle follows the default in the same way as with nothing stored.
    const Case cases[] = {{-1, true, true}, {-1, false, false}, {1, true, false},
                          {2, false, true}, {0, false, false},  {9, true, true}};
    for (const Case& c : cases) {
        if (c.stored == -1) {
            // Closing the dialog at the end of each pass stores a number, so the key has to be
            // overwritten for the missing case; a text value there makes the number read as
            // absent.
            store.set_string("GDPR_Ads", "");  // the other type reads as missing
        } else {
            store.set_int("GDPR_Ads", c.stored);
        }
        package.show(ads_dialog(c.default_on));
        EXPECT_EQ(package.toggle("Ads"), c.expected_on)
            << "stored " << c.stored << ", default " << c.default_on;
        // Ends this pass's dialog, so that the next show reads its toggles afresh.
        ASSERT_TRUE(package.close_consent_dialog());
    }
}

// Toggles are held in the open dialog and reach the store only on closing, all of them before the
// callback runs. Ads goes from on to off and is stored as 1, Analytics from off to on and is
// stored as 2.
TEST_F(ConsentPackageTest, ClosingStoresEachToggleThenCallsBack) {
    ConsentDialog d = ads_dialog();
    d.add_section({"Analytics", "Analytics", "Usage statistics.", false});
    int ads_at_call = -1;
    package.show(std::move(d), [&] { ads_at_call = store.get_int("GDPR_Ads"); });
    EXPECT_EQ(package.toggle("Analytics"), false);
    EXPECT_TRUE(package.set_toggle("Ads", false));
    EXPECT_TRUE(package.set_toggle("Analytics", true));
    // An id that the dialog does not have is refused.
    EXPECT_FALSE(package.set_toggle("Nothing", true));
    EXPECT_FALSE(store.find("GDPR_Ads")) << "toggling alone stores nothing";

    EXPECT_TRUE(package.close_consent_dialog());
    EXPECT_EQ(store.get_int("GDPR_Ads"), 1);
    EXPECT_EQ(store.get_int("GDPR_Analytics"), 2);
    EXPECT_EQ(ads_at_call, 1);
    EXPECT_EQ(package.consent_state("Ads"), ConsentState::no);
    EXPECT_FALSE(store.find("GDPR_Terms")) << "the terms answer is not the dialog's";
    // With no dialog open, closing and setting toggles both report false.
    EXPECT_FALSE(package.close_consent_dialog());
    EXPECT_FALSE(package.set_all_toggles(true));
}

// Three sections are dropped: an empty id, the id whose key belongs to the terms answer, and a
// repeat of "Ads". Of the repeated pair the first is kept, as the remaining title shows.
TEST_F(ConsentPackageTest, SectionsWithUnusableIdsAreLeftOutAndLogged) {
    ConsentDialog d = ads_dialog();
    d.add_section({"", "No id", "", true});
    d.add_section({"Terms", "Clash", "", false});
    d.add_section({"Ads", "Twice", "", false});
    // Planted so that damage would show: had the "Terms" section been kept, closing with all
    // toggles off would have stored 1 over this 2.
    store.set_int("GDPR_Terms", 2);
    package.show(std::move(d));
    ASSERT_NE(package.open_consent_dialog(), nullptr);
    ASSERT_EQ(package.open_consent_dialog()->sections.size(), 1u);
    EXPECT_EQ(package.open_consent_dialog()->sections[0].title, "Ads Personalization");
    EXPECT_TRUE(test::logged_error_containing("is empty"));
    EXPECT_TRUE(test::logged_error_containing("reserved for the terms of service"));
    EXPECT_TRUE(test::logged_error_containing("is used twice"));

    package.set_all_toggles(false);
    package.close_consent_dialog();
    EXPECT_EQ(store.get_int("GDPR_Terms"), 2) << "a section cannot overwrite the terms answer";
    // The key an empty id would have produced.
    EXPECT_FALSE(store.find("GDPR_"));
    EXPECT_EQ(store.get_int("GDPR_Ads"), 1);
}

// A behaviour that asks for consent in a sequence and notes each step. `package` has to be set
// before the sequence is started, since ask() uses it at the first wait.
struct Asker : engine::Behaviour {
    ConsentPackage* package = nullptr;
    std::vector<std::string> steps;

    engine::Sequence ask() {
        steps.push_back("asking");
        // Suspends here until the dialog is closed. The answer is in the store by the time the
        // sequence goes on, so the next line can read it.
        co_await package->show_and_wait(ads_dialog());
        steps.push_back(package->consent_state("Ads") == ConsentState::yes ? "yes" : "no");
    }
};

// Closing only marks the wait as over; the sequence itself goes on in the next frame, so the code
// that closes a dialog never runs the waiting code inside its own call.
TEST_F(ConsentPackageTest, ASequenceWaitsUntilTheDialogIsClosed) {
    auto& asker = world().create("asker").add_component<Asker>();
    asker.package = &package;
    asker.start_sequence(asker.ask());
    frames(20);
    EXPECT_EQ(asker.steps, std::vector<std::string>{"asking"});
    package.set_toggle("Ads", false);
    package.close_consent_dialog();
    EXPECT_EQ(asker.steps.size(), 1u) << "resumed by the frame, not inside the close";
    frames(1);
    EXPECT_EQ(asker.steps, (std::vector<std::string>{"asking", "no"}));
    // The finished sequence is removed from the scheduler.
    EXPECT_EQ(world().sequences().running_count(), 0u);
}

// Dialogs belong to the package, not to the scene that opened them. The asker and its suspended
// sequence go with the old scene, yet both dialogs stay open and their answers are still stored.
TEST_F(ConsentPackageTest, ADialogOpenAcrossASceneChangeStillAppliesItsAnswer) {
    catalogue.add("From", [](engine::World& w) { w.create("asker").add_component<Asker>(); });
    catalogue.add("To", [](engine::World& w) { w.create("elsewhere"); });
    eng->scenes().load_now("From");
    // Valid only until the scene changes, so the test does not use it after that.
    auto* asker = world().find("asker")->get_component<Asker>();
    asker->package = &package;
    asker->start_sequence(asker->ask());
    bool called_back = false;
    package.show(terms_dialog(), [&] { called_back = true; });

    eng->scenes().load_scene("To");
    frames(3);
    ASSERT_EQ(eng->scenes().active_scene_name(), "To");
    EXPECT_EQ(world().find("asker"), nullptr);
    ASSERT_TRUE(package.any_dialog_open());

    EXPECT_TRUE(package.accept_terms());
    EXPECT_TRUE(called_back);
    package.set_toggle("Ads", false);
    EXPECT_TRUE(package.close_consent_dialog());
    // The frame in which the waiting sequence would have been resumed: with its owner gone,
    // nothing may be resumed.
    frames(1);
    EXPECT_EQ(store.get_int("GDPR_Terms"), 2);
    EXPECT_EQ(store.get_int("GDPR_Ads"), 1);
}

// The life token ties a callback to the listener. Once that object is destroyed the callback is
// skipped, but the player's answer is stored all the same.
TEST_F(ConsentPackageTest, ACallbackGuardedByAGoneObjectIsSkippedButTheAnswerKept) {
    auto& listener = world().create("listener");
    int terms_calls = 0;
    int consent_calls = 0;
    package.show(
        terms_dialog(), [&] { ++terms_calls; }, listener.life_token());
    package.show(
        ads_dialog(), [&] { ++consent_calls; }, listener.life_token());
    world().destroy(listener);
    // Lets the destruction finish before the dialogs are answered.
    frames(1);
    package.set_toggle("Ads", true);
    EXPECT_TRUE(package.close_consent_dialog());
    EXPECT_TRUE(package.accept_terms());
    EXPECT_EQ(terms_calls, 0);
    EXPECT_EQ(consent_calls, 0);
    EXPECT_EQ(store.get_int("GDPR_Terms"), 2);
    EXPECT_EQ(store.get_int("GDPR_Ads"), 2);
}

TEST_F(ConsentPackageTest, TheDialogShownLastIsOnTopAndItsLinksOpen) {
    package.show(terms_dialog(), [] {});
    // open_link counts within the dialog on top, so the same index opens a different address once
    // another dialog covers this one. An index past the last link is refused, as is any index when
    // no dialog is open.
    EXPECT_TRUE(package.open_link(1));
    EXPECT_EQ(eng->app().last_url(), "https://game.example/privacy");
    EXPECT_TRUE(package.open_link(0));
    EXPECT_EQ(eng->app().last_url(), "https://game.example/terms");
    EXPECT_FALSE(package.open_link(2));

    package.show(ads_dialog());
    EXPECT_EQ(*package.top_dialog_title(), "Privacy Settings");
    EXPECT_TRUE(package.open_link(0));
    EXPECT_EQ(eng->app().last_url(), "https://network.example/privacy");
    EXPECT_FALSE(package.open_link(2));

    package.close_consent_dialog();
    // The terms dialog was only covered, not closed, and comes back on top.
    EXPECT_EQ(*package.top_dialog_title(), "Terms of Service");
    package.accept_terms();
    EXPECT_EQ(package.top_dialog_title(), nullptr);
    EXPECT_FALSE(package.open_link(0));
}

// Presses that run game code or close a dialog are kept until the next frame, while a toggle moves
// during the drawing itself, so that it can show its new position at once.
TEST_F(ConsentPackageTest, OverlayPressesTakeEffectInTheNextFrame) {
    FakePainter painter;
    package.draw_overlay(painter);
    EXPECT_TRUE(painter.buttons.empty()) << "nothing is drawn while no dialog is open";

    bool accepted = false;
    package.show(terms_dialog(), [&] { accepted = true; });
    painter.press = "Privacy Policy";
    package.draw_overlay(painter);
    EXPECT_EQ(painter.buttons,
              (std::vector<std::string>{"Terms of Service", "Privacy Policy", "Accept"}));
    painter.press = "Accept";
    package.draw_overlay(painter);
    EXPECT_FALSE(accepted) << "no game code runs inside drawing";
    frames(1);
    EXPECT_TRUE(accepted);
    // The link was pressed in an earlier drawing than Accept; neither press replaced the other.
    EXPECT_EQ(eng->app().last_url(), "https://game.example/privacy");

    package.show(ads_dialog());
    // A fresh painter forgets the buttons and texts of the terms dialog.
    painter = FakePainter{};
    // "On" is the label of a toggle that is on, so pressing it switches Ads off; hence the 1
    // stored at the end.
    painter.press = "On";
    package.draw_overlay(painter);
    EXPECT_EQ(package.toggle("Ads"), false) << "a toggle press moves the toggle at once";
    EXPECT_NE(std::find(painter.texts.begin(), painter.texts.end(), "Ads Personalization"),
              painter.texts.end());
    painter.press = "Save and Close";
    package.draw_overlay(painter);
    package.draw_overlay(painter);  // pressed twice before the frame: closes once
    frames(1);
    EXPECT_FALSE(package.any_dialog_open());
    EXPECT_EQ(store.get_int("GDPR_Ads"), 1);
}

// The screen under a dialog is dimmed, and the dialog's own card hides it
// whole: the title of the screen behind must not show through the text.
TEST_F(ConsentPackageTest, EachDialogsCardIsOpaqueOverTheDimmedScreen) {
    package.show(terms_dialog(), [] {});
    package.show(ads_dialog());
    // Goes from the top down: the consent dialog was shown last and is drawn first. Closing it at
    // the end of the first pass uncovers the terms dialog for the second.
    for (const char* top : {"Privacy Settings", "Terms of Service"}) {
        SCOPED_TRACE(top);
        ASSERT_EQ(*package.top_dialog_title(), top);
        FakePainter painter;
        package.draw_overlay(painter);
        // The first fill covers the screen and the second is the card, so both must exist before
        // they are indexed.
        ASSERT_GE(painter.fills.size(), 2u);
        EXPECT_LT(painter.fills[0].a, 1.0f) << "the screen is dimmed, not hidden";
        EXPECT_EQ(painter.fills[1].a, 1.0f) << "the card";
        package.close_consent_dialog();
    }
}

// A newer package takes over as the current one while it lives, and the one before it becomes
// current again afterwards. With none left, current() is null, so callers have to check it.
TEST(ConsentPackageCurrent, TheLatestPackageIsCurrentUntilItGoes) {
    engine::MemoryStore store;
    EXPECT_EQ(ConsentPackage::current(), nullptr);
    {
        ConsentPackage outer(store);
        EXPECT_EQ(ConsentPackage::current(), &outer);
        {
            ConsentPackage inner(store);
            EXPECT_EQ(ConsentPackage::current(), &inner);
        }
        EXPECT_EQ(ConsentPackage::current(), &outer);
    }
    EXPECT_EQ(ConsentPackage::current(), nullptr);
}

}  // namespace
