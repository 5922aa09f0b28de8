/*
 * Maps each stage of an ad's life to a fixed lowercase word.
 */
#include "services/ads_sdk/ad_state.h"

namespace ads_sdk {

const char* state_name(AdState state) {
    switch (state) {
        case AdState::created:
            return "created";
        case AdState::loading:
            return "loading";
        case AdState::loaded:
            return "loaded";
        case AdState::showing:
            return "showing";
        case AdState::failed:
            return "failed";
        case AdState::closed:
            return "closed";
        case AdState::destroyed:
            return "destroyed";
    }
    // Serves only values outside the enum; without a default label, compilers can warn when a new
    // state lacks a case.
    return "created";
}

}  // namespace ads_sdk
