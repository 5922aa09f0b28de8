#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/reflect/registry.h"
#include "engine/ui/text.h"

namespace engine {
struct LogLine;
}

namespace game {

// The feed of the developer's ad panel: the ad events as the ad manager logs
// them, the newest last, shown in `eventFeed`. The panel's buttons are scene
// content bound straight to the ad manager's operations.
class AdsPanel : public engine::Behaviour {
  public:
    static constexpr std::size_t k_feed_lines = 14;

    // The feed's text element, set in the scene.
    engine::Ref<engine::Text> eventFeed;

    void awake() override;
    void start() override;
    void on_destroy() override;

    // The feed's lines, oldest first, one a line.
    std::string feed_text() const;

  private:
    static void heard(void* self, const engine::LogLine& line);
    void show_feed();

    std::array<std::string, k_feed_lines> lines_{};
    std::size_t next_ = 0;   // where the next line goes
    std::size_t count_ = 0;  // lines held, at most k_feed_lines
    bool listening_ = false;
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<AdsPanel>& r);

}  // namespace game
