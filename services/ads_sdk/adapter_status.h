#pragma once

#include <string>

namespace ads_sdk {

enum class AdapterState { not_ready, ready };

// How one mediation adapter came out of initialisation.
struct AdapterStatus {
    AdapterState state = AdapterState::not_ready;
    std::string description;
    int latency_ms = 0;
};

}  // namespace ads_sdk
