// The shelf of small files beside the save: whole-file replacement, and
// names that could reach outside it are refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/directory_shelf.h"
#include "engine/store/memory_shelf.h"

namespace {

std::filesystem::path fresh_dir(const char* name) {
    // The process id keeps test runs going on at the same time apart, and anything left under this
    // name is cleared. The directory is not created here: the path comes back with nothing at it.
    const auto dir = std::filesystem::temp_directory_path() /
                     (std::string("gm-shelf-") + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

TEST(FileShelf, EachBackendReplacesWholeFilesAndRefusesPathsOutside) {
    const auto dir = fresh_dir("both");
    // The shelf sits one level down, so a write to "../escape" that got through would land in dir,
    // where the check below looks for it.
    engine::DirectoryShelf on_disk(dir / "nested");
    engine::MemoryShelf in_memory;
    for (engine::FileShelf* shelf :
         {static_cast<engine::FileShelf*>(&on_disk), static_cast<engine::FileShelf*>(&in_memory)}) {
        EXPECT_FALSE(shelf->read("Level7.ghost").has_value());
        // The length is given because the text holds a zero byte: 5 + 1 + 5 = 11, where a plain
        // literal would end after "first".
        ASSERT_TRUE(shelf->write("Level7.ghost", std::string("first\0bytes", 11)));
        ASSERT_TRUE(shelf->write("Level7.ghost", "second"));
        // The second text is shorter than the first, so any bytes left over from the old file
        // would show.
        EXPECT_EQ(shelf->read("Level7.ghost"), "second");
        for (const char* bad : {"", ".", "..", "../escape", "a/b", ".hidden", "x\\y"}) {
            EXPECT_FALSE(shelf->write(bad, "x")) << bad;
            EXPECT_FALSE(shelf->read(bad).has_value()) << bad;
        }
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "escape"));
    std::size_t files = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir / "nested")) {
        EXPECT_EQ(e.path().filename(), "Level7.ghost") << "no temporary file is left behind";
        ++files;
    }
    EXPECT_EQ(files, 1u);
    std::filesystem::remove_all(dir);
}

TEST(FileShelf, AWriteThatCannotHappenLeavesTheOldFile) {
    const auto dir = fresh_dir("blocked");
    engine::DirectoryShelf shelf(dir);
    ASSERT_TRUE(shelf.write("Level1.ghost", "old"));
    // A directory where the temporary file would go makes the write fail.
    std::filesystem::create_directories(dir / "Level1.ghost.writing");
    // A file inside keeps the directory from being empty, so a plain remove cannot clear it out of
    // the way.
    std::ofstream(dir / "Level1.ghost.writing" / "inside") << "x";
    EXPECT_FALSE(shelf.write("Level1.ghost", "new"));
    EXPECT_EQ(shelf.read("Level1.ghost"), "old");
    std::filesystem::remove_all(dir);
}

}  // namespace
