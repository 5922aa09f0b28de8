// The log's capture is a ring; the scenario runner's `expect log` must
// still find "a line at or after the last line matched" once older lines
// have dropped out of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"

namespace {

std::string repeat(const std::string& line, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
        out += line;
    }
    return out;
}

TEST(LogRing, ExpectLogCountsLinesSinceTheScriptBegan) {
    // One log line per call; the last match sits past the ring's size and
    // more than the ring's size of lines follow it.
    const std::string flood = "call AdsPluginScript.ShowRewardedAd\n";
    const std::size_t ring = engine::Log::k_default_capture_limit;
    const std::string script =
        "load AdsTest\nframes 1\nads fill off\n" + repeat(flood, ring / 2) +
        "call AdsPluginScript.RequestInterstitial\nframes 1\n"
        "expect log \"HandleInterstitialFailedToLoad event received with message: No fill.\"\n" +
        repeat(flood, ring / 10) + "ads interstitial loaded\nframes 1\n" + repeat(flood, ring / 2) +
        "expect log \"HandleInterstitialLoaded event received\"\n"
        "expect no-log \"HandleInterstitialFailedToLoad event received with message: No fill.\"\n"
        "expect log \"Rewarded ad is not ready yet\"\n";

    const auto dir =
        std::filesystem::temp_directory_path() / ("gm_log_ring_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "ring.gms";
    std::ofstream(file) << script;
    const std::string cmd =
        std::string(GM_GRAVELMOOR_EXE) + " --headless --script " + file.string() + " 2>/dev/null";
    std::string output;
    int status = -1;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p)) {
            output += buf;
        }
        status = ::pclose(p);
    }
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
}

}  // namespace
