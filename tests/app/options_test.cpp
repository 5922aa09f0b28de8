// The command line's picture quality: read as written, refused otherwise.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/options.h"

namespace {

// A refused value and a missing one give the same message, so a trailing --quality is reported
// like --quality low.
TEST(Options, QualityIsFullOrFast) {
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        bool fast;
    };
    const std::vector<Case> cases = {
        {{}, true, false},
        {{"--quality", "full"}, true, false},
        {{"--quality", "fast"}, true, true},
        {{"--quality", "low"}, false, false},
        {{"--quality"}, false, false},
    };
    for (const Case& c : cases) {
        // Options is new for each row, so the empty command line shows the default, which is full,
        // and not a flag left by an earlier row.
        app::Options o;
        const std::optional<std::string> error = app::parse_options(c.args, o);
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        EXPECT_EQ(!error.has_value(), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(o.fast_quality, c.fast);
        } else {
            EXPECT_EQ(*error, "--quality takes full or fast");
        }
    }
}

}  // namespace
