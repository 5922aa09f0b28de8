// Every input kept in the tree for a fuzz target -- its corpus and every
// crash the fuzzer ever found -- is fed to the same entry point in the
// default test run, so a fault once found stays fixed under this build's
// compiler and sanitizers too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/log/log.h"
#include "fuzz/fuzz_entries.h"

namespace {

namespace fs = std::filesystem;

struct Target {
    const char* name;
    int (*entry)(const std::uint8_t*, std::size_t);
};

const Target k_targets[] = {
    {"script_parser", fuzz::script_parser}, {"vehicle_settings", fuzz::vehicle_settings},
    {"level_file", fuzz::level_file},       {"save_file", fuzz::save_file},
    {"game_config", fuzz::game_config},
};

class CorpusReplay : public ::testing::TestWithParam<Target> {};

TEST_P(CorpusReplay, EveryKeptInputRunsCleanly) {
    const fs::path root = fs::path(GM_SOURCE_DIR) / "tests" / "fuzz";
    std::vector<fs::path> inputs;
    for (const char* kind : {"corpus", "crashes"}) {
        const fs::path dir = root / kind / GetParam().name;
        if (!fs::is_directory(dir)) {
            continue;
        }
        for (const auto& e : fs::directory_iterator(dir)) {
            if (e.is_regular_file() && e.path().filename() != "README") {
                inputs.push_back(e.path());
            }
        }
    }
    std::sort(inputs.begin(), inputs.end());
    ASSERT_FALSE(inputs.empty()) << "no corpus for " << GetParam().name;
    engine::log().set_stderr_enabled(false);
    for (const fs::path& p : inputs) {
        SCOPED_TRACE(p.string());
        std::ifstream in(p, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
        EXPECT_EQ(
            GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
    }
    engine::log().set_stderr_enabled(true);
    engine::log().clear_capture();
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(k_targets),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
