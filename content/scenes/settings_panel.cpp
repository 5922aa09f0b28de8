// The settings panel, the same in the main menu and the pause menu:
//
//   SettingsPanel      full-screen shade
//     Card, Title
//     Volume, Effects, Engine: "-", value, "+"
//     Ghost: value, the switch
//     PRIVACY (the consent dialog), KEYS, BACK
//     Frames: the cap and the last frame's time, the switch
//     Camera: value, the switch; Touch: value, the switch
//     KEYS, opening KeysPanel: each driving key and CHANGE, RESET, DONE, and
//       PAD, opening PadPanel: each controller button and CHANGE, RESET, DONE
//     VIDEO, opening VideoPanel: shadows, scale, lighting, the frame time, DONE
#include "content/scenes/settings_panel.h"

#include <string>

#include "content/scenes/play_widgets.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/synth_clips.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "game/menus/settings_screen.h"
#include "services/touch_controls/key_bindings.h"
#include "services/touch_controls/pad_bindings.h"

namespace content {

namespace {

// The alpha of 0.75 leaves a quarter of the menu behind showing through. The card colour is
// opaque, which is what lets a page of the same size hide the rows it is laid over.
constexpr engine::Color k_shade{0.0f, 0.0f, 0.0f, 0.75f};
constexpr engine::Color k_card{0.11f, 0.12f, 0.14f, 1.0f};
constexpr engine::Color k_button{0.22f, 0.24f, 0.27f, 1.0f};
constexpr engine::Color k_primary{0.86f, 0.45f, 0.08f, 1.0f};
constexpr engine::Color k_accent{0.96f, 0.62f, 0.12f, 1.0f};

}  // namespace

namespace {

// A caption, a value and a button that changes it, on one row of a page.
engine::Ref<engine::GameObject> switch_row(engine::World& world, engine::GameObject& page,
                                           const std::string& name, const char* caption, float y,
                                           const char* button, game::SettingsScreen& screen,
                                           void (game::SettingsScreen::*press)(),
                                           float value_size = 34.0f) {
    // The caption's box runs from 600 to 880 and the value's from 850 to 1140, so they share 30
    // units. The value needs the width; a caption long enough to reach past 850 would run into it.
    widgets::label(world, &page, name + "Caption", {600.0f, y, 280.0f, 90.0f}, caption, 40.0f,
                   engine::colors::white, engine::TextAlign::left);
    // The value starts empty and is returned as a reference, which the caller stores in the
    // screen's matching field. A row whose result is dropped would leave the screen no way to
    // write its value.
    engine::GameObject& value =
        widgets::label(world, &page, name + "Txt", {850.0f, y, 290.0f, 90.0f}, "", value_size)
            .game_object();
    // The button is 80 high in a 90 high row, so y + 5 centres it. Its listener is bound to the
    // screen itself, which sits on the panel above every page.
    widgets::button(world, &page, name + "Switch", {1150.0f, y + 5.0f, 180.0f, 80.0f}, button,
                    k_button, 32.0f)
        .on_click.add_listener(&screen, press);
    return engine::Ref<engine::GameObject>(value);
}

// The controller's buttons, over the keys page: each action, its button
// and CHANGE, a note, RESET and DONE.
void build_pad_page(engine::World& world, engine::GameObject& keys, game::SettingsScreen& screen) {
    using touch_controls::PadBindings;
    // A child of the keys page with exactly the keys page's rectangle, so it hides that page while
    // open. It has to be the last child added there to lie over the page's own rows and buttons.
    engine::GameObject& pad =
        widgets::panel(world, &keys, "PadPanel", {560.0f, 50.0f, 800.0f, 980.0f}, k_card);
    widgets::label(world, &pad, "Title", {560.0f, 70.0f, 800.0f, 100.0f}, "CONTROLLER", 80.0f,
                   k_accent);
    // Rows are 100 apart from 190 down, so row 4 stands at 590 and ends at 680. The steering line
    // begins at 690: there is room for five bindings, and a sixth needs the lines below moved.
    for (std::size_t i = 0; i < PadBindings::k_count; ++i) {
        const float y = 190.0f + 100.0f * static_cast<float>(i);
        // The "Pad" prefix keeps these object names apart from those of the keys page, which are
        // built from its own binding names in the same way.
        const std::string name = std::string("Pad") + PadBindings::k_bindings[i].name;
        widgets::label(world, &pad, name + "Caption", {600.0f, y, 280.0f, 90.0f},
                       PadBindings::k_bindings[i].name, 40.0f, engine::colors::white,
                       engine::TextAlign::left);
        // Appended in table order, so element i is the value of k_bindings[i], the same i that the
        // row's CHANGE sends. Filling the list in another order would show a button against the
        // wrong action.
        screen.padTxts.emplace_back(
            widgets::label(world, &pad, name + "Button", {880.0f, y, 260.0f, 90.0f}, "", 34.0f)
                .game_object());
        // RebindPad takes the index as text. The listener holds its own copy because it runs long
        // after the loop has ended; the screen is held by reference and lives on an object above
        // this button.
        const std::string index = std::to_string(i);
        widgets::button(world, &pad, name + "Change", {1150.0f, y + 5.0f, 180.0f, 80.0f}, "CHANGE",
                        k_button, 32.0f)
            .on_click.add_listener([&screen, index] { screen.RebindPad(index); });
    }
    widgets::label(world, &pad, "Steering", {580.0f, 690.0f, 760.0f, 60.0f},
                   "The left stick steers; B goes back, START pauses", 28.0f,
                   engine::colors::white);
    // Empty until the screen writes to it through padNote; the fixed line about steering above is
    // a separate label for that reason.
    screen.padNote =
        widgets::label(world, &pad, "Note", {580.0f, 790.0f, 760.0f, 60.0f}, "", 28.0f, k_accent)
            .game_object();
    widgets::button(world, &pad, "ResetPad", {620.0f, 880.0f, 330.0f, 100.0f}, "RESET", k_button,
                    44.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::ResetPad);
    // DONE, not BACK, as on the keys page: B keeps the old button of a waiting row.
    widgets::button(world, &pad, "PadDone", {980.0f, 880.0f, 330.0f, 100.0f}, "DONE", k_primary,
                    48.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::ClosePad);
    // Switched off once its children are in place. The screen opens and closes the page through
    // padPanel, so the reference has to be set here along with the hidden state.
    pad.set_active(false);
    screen.padPanel = pad;
}

// The picture: shadows, render scale, lighting, and the last frame's time.
void build_video_page(engine::World& world, engine::GameObject& panel,
                      game::SettingsScreen& screen) {
    // Hangs from the panel rather than from the keys page, since its button is on the main card.
    // The rectangle is the card's own, so the opaque page covers the whole of it.
    engine::GameObject& video =
        widgets::panel(world, &panel, "VideoPanel", {560.0f, 50.0f, 800.0f, 980.0f}, k_card);
    widgets::label(world, &video, "Title", {560.0f, 70.0f, 800.0f, 100.0f}, "VIDEO", 80.0f,
                   k_accent);
    // Each of the three rows hands in the member function its SWITCH calls and gets back the value
    // label to store. Rows stand at 190, 290 and 390, leaving 490 for the frame time.
    screen.shadowsTxt = switch_row(world, video, "Shadows", "SHADOWS", 190.0f, "SWITCH", screen,
                                   &game::SettingsScreen::ToggleShadows);
    // The size drawn makes the longest value: "100 % (1920x1080)".
    screen.scaleTxt = switch_row(world, video, "Scale", "SCALE", 290.0f, "SWITCH", screen,
                                 &game::SettingsScreen::NextRenderScale, 28.0f);
    screen.lightingTxt = switch_row(world, video, "Lighting", "LIGHTING", 390.0f, "SWITCH", screen,
                                    &game::SettingsScreen::ToggleLighting);
    // Written out instead of going through switch_row because there is nothing to switch: the row
    // has a caption and a value, and no button.
    widgets::label(world, &video, "FrameTimeCaption", {600.0f, 490.0f, 280.0f, 90.0f}, "FRAME TIME",
                   40.0f, engine::colors::white, engine::TextAlign::left);
    screen.frameTimeTxt =
        widgets::label(world, &video, "FrameTimeTxt", {880.0f, 490.0f, 260.0f, 90.0f}, "", 34.0f)
            .game_object();
    widgets::label(world, &video, "Hint", {580.0f, 620.0f, 760.0f, 120.0f},
                   "A smaller scale or no shadows draws faster on a slow machine", 28.0f,
                   engine::colors::white);
    // No back role is given here, as with DONE on the other two pages; in the whole panel BACK
    // alone carries it.
    widgets::button(world, &video, "VideoDone", {800.0f, 880.0f, 330.0f, 100.0f}, "DONE", k_primary,
                    48.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::CloseVideo);
    video.set_active(false);
    screen.videoPanel = video;
}

}  // namespace

// Builds from the bottom layer up: shade, card, rows, then the pages that cover them. Labels that
// change are stored in the screen's fields as they are made, and each button is bound straight to
// a screen method, so the returned screen is ready to use but hidden.
game::SettingsScreen& build_settings_panel(engine::World& world, engine::GameObject* parent) {
    engine::GameObject& panel =
        widgets::panel(world, parent, "SettingsPanel", widgets::k_full_screen, k_shade);
    // Added before any row, because every listener below is bound to it. Sitting on the panel
    // object, above all the buttons, it shares their place in the scene.
    auto& screen = panel.add_component<game::SettingsScreen>();
    auto& voice = panel.add_component<engine::AudioSource>();
    // One clip serves both the screen's field and the audio source beside it; the source is set
    // from the field, so the two stay the same if the clip is changed here.
    screen.click = engine::synth_clip("ButtonClick");
    voice.clip = screen.click;
    screen.panel = panel;

    // The card is a sibling of the rows, not their parent, so it has to be made before them to lie
    // underneath.
    widgets::panel(world, &panel, "Card", {560.0f, 50.0f, 800.0f, 980.0f}, k_card);
    // Rectangles are in whole-screen units at every depth: this title at 560 and the one inside
    // the keys page, itself placed at 560, line up. A row moved to another parent keeps its
    // numbers.
    widgets::label(world, &panel, "Title", {560.0f, 70.0f, 800.0f, 100.0f}, "SETTINGS", 80.0f,
                   k_accent);

    // The four parts of the row meet edge to edge: caption 620 to 920, minus to 1030, value to
    // 1200, plus to 1310. group_row repeats these numbers for two more rows, so change them
    // together.
    widgets::label(world, &panel, "VolumeCaption", {620.0f, 190.0f, 300.0f, 100.0f}, "VOLUME",
                   46.0f, engine::colors::white, engine::TextAlign::left);
    widgets::button(world, &panel, "VolumeDown", {920.0f, 195.0f, 110.0f, 90.0f}, "-", k_button,
                    64.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::VolumeDown);
    screen.volumeTxt =
        widgets::label(world, &panel, "VolumeTxt", {1030.0f, 190.0f, 170.0f, 100.0f}, "", 46.0f)
            .game_object();
    widgets::button(world, &panel, "VolumeUp", {1200.0f, 195.0f, 110.0f, 90.0f}, "+", k_button,
                    64.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::VolumeUp);

    // Stands at 490, not at the next place down, because EFFECTS and ENGINE take 290 and 390
    // further on.
    widgets::label(world, &panel, "GhostCaption", {620.0f, 490.0f, 300.0f, 100.0f}, "GHOST", 46.0f,
                   engine::colors::white, engine::TextAlign::left);
    screen.ghostTxt =
        widgets::label(world, &panel, "GhostTxt", {920.0f, 490.0f, 150.0f, 100.0f}, "", 46.0f)
            .game_object();
    // Starts at 1090 and is 220 wide, ending at 1310 like the plus buttons, so the right-hand
    // edges agree.
    widgets::button(world, &panel, "GhostSwitch", {1090.0f, 495.0f, 220.0f, 90.0f}, "SWITCH",
                    k_button, 40.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::ToggleGhost);

    // First of four buttons along the bottom, each 180 wide, at 580, 773, 966 and 1160. That
    // leaves gaps of 13 or 14 between them and 20 to either side of the card, so a fifth needs all
    // of them resized.
    widgets::button(world, &panel, "PrivacyButton", {580.0f, 900.0f, 180.0f, 100.0f}, "PRIVACY",
                    k_button, 36.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::Privacy);
    auto& back = widgets::button(world, &panel, "BackButton", {1160.0f, 900.0f, 180.0f, 100.0f},
                                 "BACK", k_primary, 44.0f);
    // The role is what lets Escape and the controller's B press this button without a pointer.
    back.role = engine::ButtonRole::back;
    back.on_click.add_listener(&screen, &game::SettingsScreen::Close);

    // Added after Back, so the rows above keep their places among the
    // panel's children.
    widgets::label(world, &panel, "CameraCaption", {620.0f, 590.0f, 300.0f, 100.0f}, "CAMERA",
                   46.0f, engine::colors::white, engine::TextAlign::left);
    screen.cameraTxt =
        widgets::label(world, &panel, "CameraTxt", {920.0f, 590.0f, 150.0f, 100.0f}, "", 46.0f)
            .game_object();
    widgets::button(world, &panel, "CameraSwitch", {1090.0f, 595.0f, 220.0f, 90.0f}, "SWITCH",
                    k_button, 40.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::NextCamera);
    widgets::label(world, &panel, "TouchCaption", {620.0f, 690.0f, 300.0f, 100.0f}, "TOUCH", 46.0f,
                   engine::colors::white, engine::TextAlign::left);
    screen.touchTxt =
        widgets::label(world, &panel, "TouchTxt", {920.0f, 690.0f, 150.0f, 100.0f}, "", 46.0f)
            .game_object();
    widgets::button(world, &panel, "TouchSwitch", {1090.0f, 695.0f, 220.0f, 90.0f}, "SWITCH",
                    k_button, 40.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::NextTouchControls);

    // Makes a minus, value and plus row like VOLUME's and returns the value label. It captures by
    // reference, which holds because it is called only within this function; the listeners
    // themselves keep the screen and a method pointer.
    const auto group_row = [&](const char* name, const char* caption, float y,
                               void (game::SettingsScreen::*down)(),
                               void (game::SettingsScreen::*up)()) {
        const std::string n(name);
        widgets::label(world, &panel, n + "Caption", {620.0f, y, 300.0f, 100.0f}, caption, 46.0f,
                       engine::colors::white, engine::TextAlign::left);
        widgets::button(world, &panel, n + "Down", {920.0f, y + 5.0f, 110.0f, 90.0f}, "-", k_button,
                        64.0f)
            .on_click.add_listener(&screen, down);
        engine::GameObject& value =
            widgets::label(world, &panel, n + "Txt", {1030.0f, y, 170.0f, 100.0f}, "", 46.0f)
                .game_object();
        widgets::button(world, &panel, n + "Up", {1200.0f, y + 5.0f, 110.0f, 90.0f}, "+", k_button,
                        64.0f)
            .on_click.add_listener(&screen, up);
        return engine::Ref<engine::GameObject>(value);
    };
    // Shown between VOLUME and GHOST though created after both: the y alone sets where a row
    // appears, and the order of creation sets its place among the children.
    screen.effectsTxt = group_row("Effects", "EFFECTS", 290.0f, &game::SettingsScreen::EffectsDown,
                                  &game::SettingsScreen::EffectsUp);
    screen.engineTxt = group_row("Engine", "ENGINE", 390.0f, &game::SettingsScreen::EngineDown,
                                 &game::SettingsScreen::EngineUp);

    // The last row the card can take: it ends at 890, and the bottom buttons begin at 900.
    widgets::label(world, &panel, "FramesCaption", {620.0f, 790.0f, 300.0f, 100.0f}, "FRAMES",
                   46.0f, engine::colors::white, engine::TextAlign::left);
    // The box runs from 860 to 1080, 10 short of the switch, and uses text of 30 where the other
    // rows use 46, so that the cap and the time fit on one line.
    screen.framesTxt =
        widgets::label(world, &panel, "FramesTxt", {860.0f, 790.0f, 220.0f, 100.0f}, "", 30.0f)
            .game_object();
    // The same SWITCH as the rows above; the value ("AUTO (15.9 ms)") is the
    // widest of the panel, so it starts nearer the caption instead.
    widgets::button(world, &panel, "FramesSwitch", {1090.0f, 795.0f, 220.0f, 90.0f}, "SWITCH",
                    k_button, 40.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::NextFrameCap);

    widgets::button(world, &panel, "KeysButton", {773.0f, 900.0f, 180.0f, 100.0f}, "KEYS", k_button,
                    36.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::OpenKeys);
    widgets::button(world, &panel, "VideoButton", {966.0f, 900.0f, 180.0f, 100.0f}, "VIDEO",
                    k_button, 36.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::OpenVideo);

    // The keys page, over the rest of the panel.
    engine::GameObject& keys =
        widgets::panel(world, &panel, "KeysPanel", {560.0f, 50.0f, 800.0f, 980.0f}, k_card);
    widgets::label(world, &keys, "Title", {560.0f, 70.0f, 800.0f, 100.0f}, "KEYS", 80.0f, k_accent);
    const auto& bindings = touch_controls::KeyBindings::k_bindings;
    // The sixth row stands at 690 and ends at 780, just above the note at 790. A seventh binding
    // would be drawn over the note.
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        const float y = 190.0f + 100.0f * static_cast<float>(i);
        widgets::label(world, &keys, std::string(bindings[i].name) + "Caption",
                       {600.0f, y, 280.0f, 90.0f}, bindings[i].name, 40.0f, engine::colors::white,
                       engine::TextAlign::left);
        // Appended in table order, so that element i matches the index which this row's CHANGE
        // passes to Rebind.
        screen.keyTxts.emplace_back(widgets::label(world, &keys,
                                                   std::string(bindings[i].name) + "Key",
                                                   {880.0f, y, 260.0f, 90.0f}, "", 34.0f)
                                        .game_object());
        const std::string index = std::to_string(i);
        widgets::button(world, &keys, std::string(bindings[i].name) + "Change",
                        {1150.0f, y + 5.0f, 180.0f, 80.0f}, "CHANGE", k_button, 32.0f)
            .on_click.add_listener([&screen, index] { screen.Rebind(index); });
    }
    screen.keysNote =
        widgets::label(world, &keys, "Note", {580.0f, 790.0f, 760.0f, 60.0f}, "", 32.0f, k_accent)
            .game_object();
    // RESET, PAD and DONE are 220 wide at 600, 850 and 1100, which leaves 30 between them. PAD is
    // made last but stands in the middle.
    widgets::button(world, &keys, "ResetKeys", {600.0f, 880.0f, 220.0f, 100.0f}, "RESET", k_button,
                    44.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::ResetKeys);
    // DONE, not BACK: Escape (and the controller's B) press a screen's Back,
    // and on this page Escape only keeps the old key of the row waiting.
    widgets::button(world, &keys, "KeysDone", {1100.0f, 880.0f, 220.0f, 100.0f}, "DONE", k_primary,
                    48.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::CloseKeys);
    // PAD, after DONE so the page's first children keep their places.
    widgets::button(world, &keys, "PadButton", {850.0f, 880.0f, 220.0f, 100.0f}, "PAD", k_button,
                    44.0f)
        .on_click.add_listener(&screen, &game::SettingsScreen::OpenPad);
    // Each page is switched off by itself, this one here and the other two in their builders, so
    // that opening one does not depend on the state of another.
    keys.set_active(false);
    screen.keysPanel = keys;

    // The pages come after everything they must cover: the pad page after the keys page's last
    // button, the video page after all the rows and the keys page.
    build_pad_page(world, keys, screen);
    build_video_page(world, panel, screen);

    // Hidden last, with the whole tree and the screen's references complete; from here the
    // caller's button has to open it.
    panel.set_active(false);
    return screen;
}

}  // namespace content
