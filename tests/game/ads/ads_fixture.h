#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/log.h"
#include "game/ads/ads_plugin_script.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "services/ads_sdk/ad_network.h"
#include "services/android/call_activity.h"
#include "services/android/java_runtime.h"
#include "support/engine_fixture.h"

namespace test {

// An engine with the simulated ads network and Android side attached, on a
// clock the test moves, and the ad manager's and bridge's static state reset.
class AdsFixture : public EngineFixture {
  protected:
    AdsFixture()
        : network(ads_sdk::AdNetworkSettings{}, [this] { return now; }),
          activity(runtime, [this] { return now; }) {
        attach(network);
        attach(runtime);
        game::AdsPluginScript::userConsent = false;
        game::AdsPluginScript::SetInstance(nullptr);
        reset_bridge_statics();
        engine::log().clear_capture();
    }
    ~AdsFixture() override {
        drop_engine();  // while the network and the Android side still exist
        reset_bridge_statics();
    }

    static void reset_bridge_statics() {
        using Bridge = game::AndroidDialogAndToastBinding;
        Bridge::jo = {};
        Bridge::jc = {};
        Bridge::instance = nullptr;
        Bridge::pressedPositiveEvent.remove_all_listeners();
        Bridge::pressedNegativeEvent.remove_all_listeners();
        Bridge::pressedNeutralEvent.remove_all_listeners();
    }

    // An ad manager on its own object, as a scene would make it.
    game::AdsPluginScript& make_ad_manager(const char* name = "AdsManager") {
        // The consent start-up flow has its own tests; these drive the ad
        // operations directly, as a scene that turned the flow off does.
        engine::World::ConstructionScope scope(world());
        auto& ads = world().create(name).add_component<game::AdsPluginScript>();
        ads.runStartUpFlow = false;
        return ads;
    }
    // A bridge that has been set up (its first frame has run).
    game::AndroidDialogAndToastBinding& make_bridge(const char* name = "AndroidBridge") {
        auto& b = world().create(name).add_component<game::AndroidDialogAndToastBinding>();
        frames(1);
        return b;
    }

    std::vector<std::string> log_lines() const {
        std::vector<std::string> out;
        for (const auto& l : engine::log().captured()) {
            out.push_back(l.text);
        }
        return out;
    }
    bool logged(const std::string& text) const {
        for (const auto& l : engine::log().captured()) {
            if (l.text == text) {
                return true;
            }
        }
        return false;
    }

    double now = 0.0;
    ads_sdk::AdNetwork network;
    android::JavaRuntime runtime;
    android::CallActivity activity;
};

}  // namespace test
