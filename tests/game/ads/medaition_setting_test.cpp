/*
 * Checks two sets of constants: the ad ids, held to the format checks of the ads SDK and to one
 * another, and the table of progress keys, held to unique names and a fixed vehicle order. Both
 * tests only read these constants and call checks on them, so no engine or fixture is set up.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/ads/medaition_setting.h"
#include "game/core/progress_keys.h"
#include "services/ads_sdk/ad_ids.h"

namespace {

using game::MedaitionSetting;

TEST(MedaitionSetting, EveryIdHasTheNetworksDocumentedForm) {
    EXPECT_TRUE(ads_sdk::is_app_id(MedaitionSetting::admobApId));
    for (const std::string* unit :
         {&MedaitionSetting::admobBannerAdId, &MedaitionSetting::admobIntertetitalAdId,
          &MedaitionSetting::admobRewardedAdId, &MedaitionSetting::admobRectangleAdId}) {
        SCOPED_TRACE(*unit);
        EXPECT_TRUE(ads_sdk::is_ad_unit_id(*unit));
        // Units belong to the application's account.
        EXPECT_EQ(unit->substr(0, 27), MedaitionSetting::admobApId.substr(0, 27));
    }
    EXPECT_TRUE(ads_sdk::is_test_device_id(MedaitionSetting::testAdDeviceId));
    const std::set<std::string> units{
        MedaitionSetting::admobBannerAdId, MedaitionSetting::admobIntertetitalAdId,
        MedaitionSetting::admobRewardedAdId, MedaitionSetting::admobRectangleAdId};
    // The set drops repeats, so a size of 4 means no two formats share a unit id.
    EXPECT_EQ(units.size(), 4u);
}

TEST(ProgressKeys, TheTableHoldsEachKeyOnceAndTheOwnershipKeysInVehicleOrder) {
    std::set<std::string_view> names;
    for (const auto& k : game::keys::all) {
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
    }
    // Case matters: these are two keys.
    EXPECT_TRUE(names.contains("RateUs"));
    EXPECT_TRUE(names.contains("Rateus"));
    // The array counts from 0 and the names from 1, so index 0 must hold "Vehicle1".
    for (std::size_t i = 0; i < game::keys::VehicleOwned.size(); ++i) {
        EXPECT_EQ(game::keys::VehicleOwned[i].name, "Vehicle" + std::to_string(i + 1));
    }
}

}  // namespace
