#pragma once

namespace ads_sdk {

// Where an ad is in its life. Banner views stay `loaded` while displayed
// (whether one is on screen is its visibility); full-screen ads are
// `showing` from the show call until they close or fail to show.
enum class AdState { created, loading, loaded, showing, failed, closed, destroyed };

const char* state_name(AdState state);

}  // namespace ads_sdk
