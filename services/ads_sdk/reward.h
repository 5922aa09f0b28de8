#pragma once

#include <string>

namespace ads_sdk {

// What a rewarded ad grants once watched: an amount of a type of item, both
// set up for the ad unit on the network's side.
struct Reward {
    double amount = 0.0;
    std::string type;
};

}  // namespace ads_sdk
