/*
 * Checks what the player is told when progress cannot be saved or came back from a damaged file,
 * and how long each notice stays up. The first test hands filled-in SaveStatus values to the two
 * text functions. The second opens real stores on one temporary file and draws their notices
 * through a painter that records text and answers buttons. Order matters there: the first store is
 * still open when the second opens the same file, and that is why the second is refused.
 */
#include "app/window/save_notice.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store_fixture.h"

namespace app {
namespace {

using engine::SaveProblem;
using engine::SaveStatus;
using engine::store_testing::QuietLog;
using engine::store_testing::TempDir;
using engine::store_testing::write_bytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Records what the notice draws and presses the button whose label is set.
class RecordingPainter final : public engine::OverlayPainter {
  public:
    void fill(const engine::Rect&, const engine::Color&) override {}
    void text(const engine::Rect&, std::string_view s, float, const engine::Color&,
              engine::TextAlign) override {
        // The view is copied into a string, because the text it points to need not outlive the
        // call.
        texts.emplace_back(s);
    }
    // The return value is the click: a label equal to press counts as pressed within the same draw
    // call.
    bool button(const engine::Rect&, std::string_view label, engine::ButtonRole) override {
        buttons.emplace_back(label);
        return label == press;
    }
    // Neither list is cleared between draws, so a check on exact contents belongs before the next
    // draw with the same painter.
    std::vector<std::string> texts;
    std::vector<std::string> buttons;
    std::string press;
};

TEST(SaveNoticeText, SaysWhyProgressCannotBeSaved) {
    struct Case {
        SaveProblem problem;
        const char* says;
    };
    const Case cases[] = {
        {SaveProblem::read_only, "the save folder or file is read-only"},
        {SaveProblem::disk_full, "the disk is full"},
        {SaveProblem::in_use, "another program is using the save file"},
        {SaveProblem::other_instance, "another copy of the game is running"},
        {SaveProblem::io_error, "the save file cannot be written"},
    };
    for (const Case& c : cases) {
        SaveStatus s;
        s.saving = false;
        s.problem = c.problem;
        const std::string text = SaveNotice::saving_text(s);
        EXPECT_THAT(text, HasSubstr("Progress cannot be saved: " + std::string(c.says)));
        // Only a second running copy gets the final wording; the other problems may pass, so their
        // text promises another try.
        EXPECT_THAT(text, HasSubstr(c.problem == SaveProblem::other_instance
                                        ? "will not be saved"
                                        : "saves again as soon as it can"));
    }
    // A status with nothing wrong gives an empty text.
    EXPECT_EQ(SaveNotice::saving_text(SaveStatus{}), "");

    // The total is the sum of both counts, 293 + 7 = 300, and the path is cut down to its file
    // name.
    SaveStatus damaged;
    damaged.set_aside = true;
    damaged.kept_as = "/data/progress.db.corrupt-1700000000";
    damaged.recovered = 293;
    damaged.unreadable = 7;
    EXPECT_EQ(SaveNotice::recovery_text(damaged),
              "Your saved progress was damaged: recovered 293 of 300 saved values. The damaged "
              "file is kept as progress.db.corrupt-1700000000.");
    // With both counts at 0 there is no total to quote, so the sentence changes.
    damaged.recovered = 0;
    damaged.unreadable = 0;
    EXPECT_THAT(SaveNotice::recovery_text(damaged), HasSubstr("none of it could be read"));
}

TEST(SaveNotice, ShowsTheRecoveryUntilOkAndTheSecondCopyForGood) {
    const TempDir dir;
    const QuietLog quiet;
    const auto file = dir.path() / engine::SqliteStore::k_file_name;
    // These bytes lack the header of an SQLite database, so opening the file finds it damaged with
    // nothing to recover.
    write_bytes(file, std::string(5000, 'z'));
    auto first = engine::SqliteStore::open(file);
    // The notices read this variable by reference as their clock, so the test moves time by
    // assigning to it, without sleeping.
    double now = 0.0;
    SaveNotice notice(*first, [&] { return now; });
    ASSERT_EQ(notice.lines().size(), 1u);
    EXPECT_THAT(notice.lines()[0], HasSubstr("none of it could be read"));

    RecordingPainter painter;
    notice.draw_overlay(painter);
    EXPECT_THAT(painter.buttons, ElementsAre("OK"));
    // Drawing again with the label set presses OK, and the recovery line is gone straight after
    // that draw.
    painter.press = "OK";
    notice.draw_overlay(painter);
    EXPECT_THAT(notice.lines(), IsEmpty());

    auto second = engine::SqliteStore::open(file);
    SaveNotice second_notice(*second, [&] { return now; });
    RecordingPainter second_painter;
    now = 10.0;  // past the retry interval: still refused, still shown
    second_notice.draw_overlay(second_painter);
    ASSERT_EQ(second_painter.texts.size(), 1u);
    EXPECT_THAT(second_painter.texts[0], HasSubstr("another copy of the game is running"));
    // No button is offered, so the player cannot dismiss this notice.
    EXPECT_TRUE(second_painter.buttons.empty());
}

}  // namespace
}  // namespace app
