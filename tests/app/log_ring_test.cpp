// The log's capture is a ring; the scenario runner's `expect log` must
// still find "a line at or after the last line matched" once older lines
// have dropped out of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log/log.h"
#include "support/run_command.h"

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

    const test::ScratchDir dir("gm_log_ring");
    const auto file = dir.path() / "ring.gms";
    std::ofstream(file) << script;
    const test::CommandRun r = test::run_command(
        std::string(GM_GRAVELMOOR_EXE) + " --headless --script " + file.string() + " 2>/dev/null");
    EXPECT_EQ(r.exit_code, 0) << r.output;
}

}  // namespace
