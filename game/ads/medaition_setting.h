#pragma once

#include <string>

namespace game {

// The ad configuration: the application id, the four ad unit ids and a test
// device id, in the ad network's documented forms. Fixed for the whole run.
// The application id reaches the SDK through the app's packaging, and no
// test device is registered, so those two are kept here for reference only.
class MedaitionSetting {
  public:
    MedaitionSetting() = delete;

    static inline const std::string admobApId = "ca-app-pub-6418250937714280~3958120746";
    static inline const std::string admobBannerAdId = "ca-app-pub-6418250937714280/1520384967";
    static inline const std::string admobIntertetitalAdId =
        "ca-app-pub-6418250937714280/8847302615";
    static inline const std::string admobRewardedAdId = "ca-app-pub-6418250937714280/5093716428";
    static inline const std::string admobRectangleAdId = "ca-app-pub-6418250937714280/2761938054";
    static inline const std::string testAdDeviceId = "3F9A1C6B0E7D24558B1A6C3E9D0F7B21";
};

}  // namespace game
