#pragma once

namespace ads_sdk {

// A banner view's size in density-independent pixels, as the ad network
// defines its formats.
struct AdSize {
    int width = 0;
    int height = 0;

    // The standard banner.
    static constexpr AdSize banner() { return {320, 50}; }
    // The medium rectangle (MREC).
    static constexpr AdSize medium_rectangle() { return {300, 250}; }

    friend constexpr bool operator==(const AdSize&, const AdSize&) = default;
};

}  // namespace ads_sdk
