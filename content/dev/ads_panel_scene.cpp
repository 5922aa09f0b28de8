// Development scene "AdsPanel" (`gravelmoor --scene AdsPanel`): the
// developer's ad panel. Its buttons drive the ad manager as the game's
// screens do (banners at each position, the rectangle ad, interstitial,
// rewarded and the consent dialog), and the feed on the right shows the ad
// events as they arrive. Entered from the boot chain it uses the ad manager
// already running (the scene's own removes itself); entered directly it
// starts its own, without the terms dialog, and Initialize starts the SDK.
//
//   AdsManager       AdsPluginScript
//     AndroidBridge  AndroidDialogAndToastBinding (the no-video toast)
//   Panel            AdsPanel; one button per operation, and the feed
//
// There is no rectangle-ad holder: it would show its ad at once, over the
// buttons; the panel's own buttons request, show and hide the rectangle.
#include <string>

#include "content/content_parts.h"
#include "engine/core/world.h"
#include "engine/scene/scene_catalogue.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_element.h"
#include "game/ads/ads_plugin_script.h"
#include "game/ads/android_dialog_and_toast_binding.h"
#include "game/dev/ads_panel.h"

namespace {

using game::AdsPluginScript;

struct PanelButton {
    const char* name;
    const char* label;
    void (*act)(AdsPluginScript&);
};

// Column by column, top to bottom.
constexpr PanelButton k_buttons[] = {
    {"Initialize", "Initialize SDK", [](AdsPluginScript& a) { a.InitializeMobileAds(); }},
    {"BannerTop", "Banner Top", [](AdsPluginScript& a) { a.RequestBannerTop(); }},
    {"BannerBottom", "Banner Bottom", [](AdsPluginScript& a) { a.RequestBannerBottom(); }},
    {"BannerTopLeft", "Banner Top Left", [](AdsPluginScript& a) { a.RequestBannerTopLeft(); }},
    {"BannerTopRight", "Banner Top Right", [](AdsPluginScript& a) { a.RequestBannerTopRight(); }},
    {"BannerBottomLeft", "Banner Bottom Left",
     [](AdsPluginScript& a) { a.RequestBannerBottomLeft(); }},
    {"BannerBottomRight", "Banner Bottom Right",
     [](AdsPluginScript& a) { a.RequestBannerBottomRight(); }},
    {"ShowBanner", "Show Banner", [](AdsPluginScript& a) { a.ShowBanner(); }},
    {"HideBanner", "Hide Banner", [](AdsPluginScript& a) { a.HideBanner(); }},
    {"RectangleTop", "Rectangle Top",
     [](AdsPluginScript& a) { a.RequestRectangle(ads_sdk::AdPosition::top); }},
    {"RectangleBottom", "Rectangle Bottom",
     [](AdsPluginScript& a) { a.RequestRectangle(ads_sdk::AdPosition::bottom); }},
    {"ShowRectangle", "Show Rectangle", [](AdsPluginScript& a) { a.ShowRectangleAd(); }},
    {"HideRectangle", "Hide Rectangle", [](AdsPluginScript& a) { a.HideRectangleAd(); }},
    {"LoadInterstitial", "Load Interstitial", [](AdsPluginScript& a) { a.RequestInterstitial(); }},
    {"ShowInterstitial", "Show Interstitial", [](AdsPluginScript& a) { a.ShowInterstitial(); }},
    {"LoadRewarded", "Load Rewarded", [](AdsPluginScript& a) { a.CreateAndLoadRewardedAd(); }},
    {"ShowRewarded", "Show Rewarded", [](AdsPluginScript& a) { a.ShowRewardedAd(); }},
    {"ConsentDialog", "Consent Dialog", [](AdsPluginScript& a) { a.ShowPrivacyDialog(); }},
};

void build_ads_panel(engine::World& w) {
    auto& manager = w.create("AdsManager");
    auto& ads = manager.add_component<AdsPluginScript>();
    ads.privacyPolicyLink = "https://www.kestrune.com/gravelmoor/privacy";
    ads.termAndServicesLink = "https://www.kestrune.com/gravelmoor/terms";
    ads.runStartUpFlow = false;  // a bench, not a start: no terms dialog over it
    w.create("AndroidBridge", &manager).add_component<game::AndroidDialogAndToastBinding>();

    auto& background = w.create("Background").add_component<engine::Image>();
    background.rect = engine::k_canvas_rect;
    background.color = {0.10f, 0.12f, 0.15f, 1.0f};

    auto& panel_object = w.create("Panel");
    auto& panel = panel_object.add_component<game::AdsPanel>();

    // Two columns of buttons in the middle band, clear of banners at the
    // top and bottom edges; the feed on the right.
    constexpr float left = 60.0f;
    constexpr float top = 150.0f;
    constexpr float width = 380.0f;
    constexpr float height = 72.0f;
    constexpr float pitch = 84.0f;
    constexpr int per_column = 9;
    int i = 0;
    for (const PanelButton& b : k_buttons) {
        const float x = left + static_cast<float>(i / per_column) * (width + 30.0f);
        const float y = top + static_cast<float>(i % per_column) * pitch;
        auto& o = w.create(b.name, &panel_object);
        auto& button = o.add_component<engine::Button>();
        button.rect = {x, y, width, height};
        auto& text = o.add_component<engine::Text>();
        text.rect = button.rect;
        text.text = b.label;
        text.font_size = 28.0f;
        button.on_click.add_listener([act = b.act] {
            if (AdsPluginScript* a = AdsPluginScript::Instance()) {
                act(*a);
            }
        });
        ++i;
    }

    auto& title_object = w.create("EventFeedTitle", &panel_object);
    auto& title = title_object.add_component<engine::Text>();
    title.rect = {900.0f, 90.0f, 960.0f, 50.0f};
    title.font_size = 30.0f;
    title.align = engine::TextAlign::left;
    title.text = "Ad events, newest last";
    auto& feed_object = w.create("EventFeed", &panel_object);
    auto& feed = feed_object.add_component<engine::Text>();
    // Tall enough for every line the feed keeps (about 30 canvas pixels each).
    feed.rect = {900.0f, 150.0f, 960.0f, 440.0f};
    feed.font_size = 24.0f;
    feed.align = engine::TextAlign::left;
    panel.eventFeed = feed;
    // A bench read from its top left corner: at 4:3 the buttons and the
    // feed start under the top banner, not in the band the canvas leaves.
    engine::anchor_tree(panel_object, engine::UiAnchor::top_left());
}
}  // namespace

namespace content {

void add_ads_panel_scene(engine::SceneCatalogue& scenes) {
    scenes.add("AdsPanel", build_ads_panel);
}

}  // namespace content
