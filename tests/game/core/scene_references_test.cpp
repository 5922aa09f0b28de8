// Every scene the game's code and content can ask for is in the catalogue, so
// a load can never leave a loading panel up waiting for a scene that does not
// exist. The scan reads the sources: a scene named by a literal in a load
// call, or by a game::scenes constant anywhere, must resolve.
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene_catalogue.h"
#include "game/core/scene_names.h"
#include "support/game_parts.h"

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every .h/.cpp below the game's code and content folders.
std::map<std::string, std::string> sources() {
    std::map<std::string, std::string> out;
    for (const char* dir : {"game", "content", "app"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(GM_SOURCE_DIR) / dir)) {
            const auto ext = e.path().extension();
            if (e.is_regular_file() && (ext == ".cpp" || ext == ".h")) {
                out[fs::relative(e.path(), GM_SOURCE_DIR).string()] = read_file(e.path());
            }
        }
    }
    return out;
}

// The constants game/core/scene_names.h declares, by name.
std::map<std::string, std::string> scene_constants() {
    const std::string header =
        read_file(fs::path(GM_SOURCE_DIR) / "game" / "core" / "scene_names.h");
    const std::regex decl(R"(constexpr\s+std::string_view\s+(\w+)\s*=\s*"([^"]*)\")");
    std::map<std::string, std::string> out;
    for (std::sregex_iterator it(header.begin(), header.end(), decl), end; it != end; ++it) {
        out[(*it)[1]] = (*it)[2];
    }
    return out;
}

TEST(SceneReferences, EverySceneConstantIsInTheCatalogue) {
    const auto constants = scene_constants();
    ASSERT_EQ(constants.size(), game::scenes::named.size())
        << "scene_names.h declares a scene that `named` does not list, or the scan missed one";
    for (const auto& [name, scene] : constants) {
        EXPECT_NE(test::game().scenes.find(scene), nullptr)
            << "game::scenes::" << name << " (\"" << scene << "\") is not in the catalogue";
    }
    EXPECT_NE(test::game().scenes.find(game::scenes::startup_build_index), nullptr);
    EXPECT_NE(test::game().scenes.find(game::scenes::splash_build_index), nullptr);
}

TEST(SceneReferences, EveryScenePassedToALoadResolves) {
    const auto constants = scene_constants();
    // A load call's first argument: a literal or a game::scenes constant.
    const std::regex call(
        R"(\b(delayed_scene_load|polled_scene_load|direct_async_load|immediate_load|wait_then_load|load_and_poll|load_scene_async|load_scene)\s*\(([^;]*))");
    const std::regex literal(R"re("([^"]+)")re");
    const std::regex constant(R"(scenes::(\w+))");
    int checked = 0;
    for (const auto& [file, text] : sources()) {
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
            const std::string args = (*it)[2];
            std::smatch m;
            if (std::regex_search(args, m, constant) && m.position(0) < 40) {
                ++checked;
                EXPECT_TRUE(constants.count(m[1]) || std::string(m[1]).ends_with("build_index"))
                    << file << ": scenes::" << m[1];
            } else if (std::regex_search(args, m, literal) && m.position(0) < 40) {
                ++checked;
                EXPECT_NE(test::game().scenes.find(std::string(m[1])), nullptr)
                    << file << " loads \"" << m[1] << "\", which is not in the catalogue";
            }
        }
        // Any other use of a scene constant must name one that exists.
        for (std::sregex_iterator it(text.begin(), text.end(), constant), end; it != end; ++it) {
            EXPECT_TRUE(constants.count((*it)[1]) ||
                        std::string((*it)[1]).ends_with("build_index") ||
                        std::string((*it)[1]) == "named")
                << file << ": scenes::" << (*it)[1];
        }
    }
    EXPECT_GT(checked, 0) << "the scan found no load call at all: its pattern is out of date";
}

}  // namespace
