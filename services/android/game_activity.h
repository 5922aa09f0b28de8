#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/overlay.h"
#include "services/android/java_instance.h"
#include "services/android/java_value.h"

namespace android {

class JavaRuntime;

// The game's own Android activity as the Java side sees it: the engine's
// player class "com.gravelmoor.engine.GamePlayer" holds it in its static
// field "currentActivity", and its "startActivity" takes an intent.
//
// On desktop a share chooser (an intent made by Intent.createChooser) opens
// a share sheet drawn over the game: the chooser's title, the shared
// subject and text, a button that copies the text to the clipboard and one
// that closes the sheet. Any other intent is logged and ignored; there is
// nothing on a desktop to start.
class GameActivity final : public engine::OverlayLayer {
  public:
    static constexpr std::string_view k_player_class = "com.gravelmoor.engine.GamePlayer";
    static constexpr std::string_view k_activity_class = "android.app.Activity";
    // The sheet sits with the native dialogs, below the toasts.
    static constexpr int k_overlay_order = 290;

    struct ShareSheet {
        std::string title;    // the chooser's title
        std::string subject;  // EXTRA_SUBJECT of the wrapped intent
        std::string text;     // EXTRA_TEXT of the wrapped intent
        std::string type;     // the wrapped intent's MIME type
    };

    explicit GameActivity(JavaRuntime& runtime);
    ~GameActivity() override;
    GameActivity(const GameActivity&) = delete;
    GameActivity& operator=(const GameActivity&) = delete;

    // The open share sheet, or null.
    const ShareSheet* share_sheet() const { return sheet_ ? &*sheet_ : nullptr; }
    int shares_started() const { return shares_started_; }

    // The sheet's buttons. copy_text() hands the text to the application's
    // clipboard and leaves the sheet open; both are false with no sheet.
    bool copy_text();
    bool close_sheet();

    // engine::OverlayLayer
    void draw_overlay(engine::OverlayPainter& painter) override;
    int overlay_order() const override { return k_overlay_order; }

  private:
    JavaValue start_activity(const std::vector<JavaValue>& args);

    JavaRuntime& runtime_;
    std::shared_ptr<JavaInstance> activity_;
    std::optional<ShareSheet> sheet_;
    int shares_started_ = 0;
};

}  // namespace android
