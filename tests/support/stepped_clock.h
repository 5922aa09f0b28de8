#pragma once

#include "services/ads_sdk/ad_network.h"

namespace test {

// A clock that moves only when the test steps it, one frame time a frame.
// The ads network runs on the machine's steady clock in the window, so a
// test ad's countdown would end after a stretch of real time that a busy
// machine or a fast one turns into any number of frames; on this clock it
// ends after the same number of frames everywhere.
class SteppedClock {
  public:
    // Puts `network` on this clock; the clock must outlive the network's use.
    void drive(ads_sdk::AdNetwork& network) {
        network.set_clock([this] { return seconds_; });
    }
    void step(double dt) { seconds_ += dt; }

  private:
    double seconds_ = 0.0;
};

}  // namespace test
