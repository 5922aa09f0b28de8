#pragma once

#include <string>
#include <utility>
#include <vector>

#include "services/ads_sdk/adapter_status.h"

namespace ads_sdk {

// What initialisation reports to its completion callback: one status per
// mediation adapter, by adapter class name, in the network's order.
class InitializationStatus {
  public:
    using Entry = std::pair<std::string, AdapterStatus>;

    explicit InitializationStatus(std::vector<Entry> adapters) : adapters_(std::move(adapters)) {}
    const std::vector<Entry>& adapter_status_map() const { return adapters_; }

  private:
    std::vector<Entry> adapters_;
};

}  // namespace ads_sdk
