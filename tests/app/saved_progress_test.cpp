#include "app/saved_progress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/log/log.h"
#include "engine/store/sqlite_store.h"
#include "engine/store_fixture.h"

namespace app {
namespace {

using engine::store_testing::QuietLog;
using engine::store_testing::TempDir;
using engine::store_testing::write_bytes;
using ::testing::HasSubstr;

// The save file opened on its own thread while the window starts: what its
// opening says reaches the log on the taking thread, and the store is the
// same as one opened in place.
TEST(SavedProgressOpening, ADamagedSaveIsToldWhenTakenAndPlaysOnFromAFreshOne) {
    QuietLog quiet;
    TempDir dir;
    write_bytes(dir.path() / engine::SqliteStore::k_file_name, "not a save file at all");
    Options options;
    options.data_dir = dir.path().string();
    {
        SavedProgressOpening opening(options);
        EXPECT_EQ(opening.dir(), dir.path());
        // The opener thread logs into its hold, never into the log itself.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (const engine::LogLine& line : engine::log().captured()) {
            EXPECT_THAT(line.text, ::testing::Not(HasSubstr("damaged")));
        }
        SavedProgress saved = opening.take();
        ASSERT_TRUE(saved.store);
        int damaged = 0;
        for (const engine::LogLine& line : engine::log().captured()) {
            damaged += line.text.find("is damaged") != std::string::npos ? 1 : 0;
        }
        EXPECT_EQ(damaged, 1) << "told once, by the taking thread";
        saved.store->set_int("Level", 3);
        EXPECT_EQ(saved.store->get_int("Level"), 3);
    }
    engine::log().close_file();
    // What the fresh save holds is on disk for the next start.
    auto again = engine::SqliteStore::open(dir.path() / engine::SqliteStore::k_file_name);
    EXPECT_EQ(again->get_int("Level"), 3);
}

TEST(SavedProgressOpening, GoingAwayUntakenWaitsForTheOpener) {
    QuietLog quiet;
    TempDir dir;
    Options options;
    options.data_dir = dir.path().string();
    { SavedProgressOpening opening(options); }
    engine::log().close_file();
    auto store = engine::SqliteStore::open(dir.path() / engine::SqliteStore::k_file_name);
    store->set_int("Cash", 1);
    EXPECT_EQ(store->get_int("Cash"), 1) << "the file was left whole and unlocked";
}

}  // namespace
}  // namespace app
