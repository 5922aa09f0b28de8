/*
 * Runs each sample id through all three form checks and compares every answer, so an id accepted
 * by the wrong check fails just like one that is wrongly refused.
 */
#include <gtest/gtest.h>

#include "services/ads_sdk/ad_ids.h"

namespace {

TEST(AdIds, OnlyTheDocumentedFormsPass) {
    struct Case {
        const char* id;
        bool app;
        bool unit;
        bool device;
    };
    // App and unit ids differ only in the separator, a tilde or a slash. The near misses change
    // one digit count or character, which pins the lengths at 16 and 10.
    const Case cases[] = {
        {"ca-app-pub-1234567890123456~1234567890", true, false, false},
        {"ca-app-pub-1234567890123456/1234567890", false, true, false},
        {"0123456789ABCDEF0123456789ABCDEF", false, false, true},
        {"0123456789abcdef0123456789abcdef", false, false, false},       // lower case
        {"ca-app-pub-123456789012345/1234567890", false, false, false},  // 15-digit account
        {"ca-app-pub-1234567890123456/123456789", false, false, false},  // 9-digit unit
        {"ca-app-pub-12345678901234x6/1234567890", false, false, false},
        {"ca-app-pub-1234567890123456/12345678901", false, false, false},
        {"", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ads_sdk::is_app_id(c.id), c.app);
        EXPECT_EQ(ads_sdk::is_ad_unit_id(c.id), c.unit);
        EXPECT_EQ(ads_sdk::is_test_device_id(c.id), c.device);
    }
}

}  // namespace
