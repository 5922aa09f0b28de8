// Attaches the simulated ads network to every session and owns the scenario
// commands that drive it (`ads ...`) and read it (`expect ad ...`,
// `expect ad-extra`, `expect child-directed`).
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/plugins/plugin_parts.h"
#include "app/scenario/command_row.h"
#include "app/scenario/command_table.h"
#include "app/scenario/runner.h"
#include "app/scenario/script_text.h"
#include "app/session.h"
#include "app/session_plugin.h"
#include "engine/app/services.h"
#include "game/menus/vehicle_selection.h"
#include "services/ads_sdk/ad_kind.h"
#include "services/ads_sdk/ad_network.h"
#include "services/ads_sdk/ad_position.h"
#include "services/ads_sdk/banner_view.h"

namespace app {

namespace {

using ads_sdk::Ad;
using ads_sdk::AdKind;
using ads_sdk::AdState;

using scenario::text_matches;

// Builds the text that failure messages show for one ad: kind, serial number and state, with the
// position added for the kinds that are not full-screen. A loaded banner at the top reads like
// "banner #3 at top (loaded, on screen)".
std::string describe(const Ad& ad) {
    std::string s = std::string(ads_sdk::kind_name(ad.kind())) + " #" + std::to_string(ad.serial());
    if (!ads_sdk::is_full_screen(ad.kind())) {
        // The cast relies on each kind that is not full-screen being a BannerView; a new kind that
        // breaks this rule needs its own branch.
        const auto& view = static_cast<const ads_sdk::BannerView&>(ad);
        s += std::string(" at ") + ads_sdk::position_name(view.position());
        s += std::string(" (") + ads_sdk::state_name(ad.state());
        if (ad.state() == AdState::loaded) {
            s += view.visible() ? ", on screen" : ", hidden";
        }
        return s + ")";
    }
    return s + " (" + ads_sdk::state_name(ad.state()) + ")";
}

// What a script sees of a kind: none, loading, loaded or showing, and the ad
// behind it. A banner is "showing" while on screen and counts as "loaded"
// then too; a full-screen ad is "showing" from its show until it closes.
struct Seen {
    std::string state = "none";
    const Ad* ad = nullptr;
    std::string problem;  // set when the kind cannot be described by one ad
};

// Reduces the network's ads of one kind to a single state. Seen holds a bare pointer, so the ad
// list is copied into the caller's keep, whose shared pointers must outlive the result.
// Full-screen kinds are judged by the ad being presented, or else the newest one; banner kinds
// need at most one live ad.
Seen look(const ads_sdk::AdNetwork& network, AdKind kind, std::vector<std::shared_ptr<Ad>>& keep) {
    Seen seen;
    keep = network.ads(kind);
    if (ads_sdk::is_full_screen(kind)) {
        // An ad on screen takes precedence over a newer one of the same kind that is still loading
        // or waiting.
        if (const Ad* on_screen = network.presenting(); on_screen && on_screen->kind() == kind) {
            seen.state = "showing";
            seen.ad = on_screen;
            return seen;
        }
        if (keep.empty()) {
            return seen;
        }
        const Ad& newest = *keep.back();
        seen.ad = &newest;
        // In other states, such as after a failure, the state stays "none" while seen.ad still
        // points at the newest ad. expect_ad() uses that pair to say what became of it.
        if (newest.state() == AdState::loading || newest.state() == AdState::loaded) {
            seen.state = ads_sdk::state_name(newest.state());
        }
        return seen;
    }
    // Ads that are neither loading nor loaded are left out, so a banner that failed earlier does
    // not count against the one that replaced it.
    std::vector<const Ad*> live;
    for (const auto& ad : keep) {
        if (ad->state() == AdState::loading || ad->state() == AdState::loaded) {
            live.push_back(ad.get());
        }
    }
    // Two live banners give no single state to compare, so the result carries a message listing
    // both and no ad.
    if (live.size() > 1) {
        seen.problem = std::to_string(live.size()) + " " + ads_sdk::kind_name(kind) + "s are up:";
        for (const Ad* ad : live) {
            seen.problem += " " + describe(*ad) + ";";
        }
        // Drops the semicolon after the last ad in the list.
        seen.problem.pop_back();
        return seen;
    }
    if (live.empty()) {
        return seen;
    }
    seen.ad = live.front();
    const auto& view = static_cast<const ads_sdk::BannerView&>(*seen.ad);
    // Only loading and loaded ads reached this point, so a view that is not loading must be
    // loaded, and being on screen tells the last two cases apart.
    seen.state = view.state() == AdState::loading ? "loading"
                 : view.on_screen()               ? "showing"
                                                  : "loaded";
    return seen;
}

// Owns the ad network for one session and answers the scenario commands from it. attach() builds
// the network and hooks it into the engine, detach() undoes both, and the methods between them
// need an attached network. The expect methods and raise() return false with the reason in failure
// when a line does not hold.
class AdsPlugin final : public SessionPlugin {
  public:
    void attach(Session& session) override {
        // Auto-close and the clock are changed only for a headless session. In a window the
        // network gets the default auto-close setting and an empty clock.
        ads_sdk::AdNetworkSettings settings;
        ads_sdk::AdNetwork::Clock clock;
        // The garage's button promises the cash a video pays; the test ad
        // says the same, not the ad unit's own reward.
        settings.reward_caption =
            "Reward granted: +" + std::to_string(game::VehicleSelection::k_reward_cash) + "$";
        if (session.headless()) {
            // Nobody can press close without a window, and runs must repeat
            // exactly: full-screen ads close by themselves, and the network
            // keeps the game's real-time clock (which stands still while an
            // ad suspends the game).
            settings.auto_close = true;
            // The clock keeps this pointer, so the network must not be used after the engine is
            // gone; detach() destroys the network along with its clock.
            engine::Engine* eng = &session.engine();
            clock = [eng] { return eng->time().unscaled_time; };
        }
        // Created before the two registrations below, because both are given its bare pointer.
        network_ = std::make_unique<ads_sdk::AdNetwork>(std::move(settings), std::move(clock));
        attached_.push_back(session.engine().add_system(network_.get()));
        attached_.push_back(engine::add_overlay_layer(network_.get()));
    }

    void detach(Session& /*session*/) override {
        // The attachments go first, so the engine and the overlay list no longer refer to the
        // network when it is destroyed.
        attached_.clear();
        network_.reset();
    }

    // Valid between attach() and detach(); outside that span there is no network to dereference.
    ads_sdk::AdNetwork& network() { return *network_; }

    bool expect_extra(const scenario::Command& c, std::string& failure) const {
        const auto& args = c.args;
        const auto* last = network_->last_request();
        if (!last) {
            failure = "no ad request has been made";
            return false;
        }
        // A missing key gives a null pointer, which the message reports as a bare none, while an
        // empty value is shown in quotes.
        const std::string* value = last->request.extra(args[0]);
        if (!value || !text_matches(*value, args[1])) {
            failure = "expected extra " + args[0] + " = " + scenario::quote(args[1]) +
                      " on the latest request (" + ads_sdk::kind_name(last->kind) + "), saw " +
                      (value ? scenario::quote(*value) : std::string("none"));
            return false;
        }
        return true;
    }

    bool expect_child_directed(const scenario::Command& c, std::string& failure) const {
        const bool tagged = network_->request_configuration().tag_for_child_directed_treatment ==
                            ads_sdk::TagForChildDirectedTreatment::yes;
        // Any tag other than yes counts as "no", so an unset tag also satisfies "expect
        // child-directed no".
        if (tagged != (c.args[0] == "yes")) {
            failure = std::string("expected child-directed ") + c.args[0] + ", saw " +
                      (tagged ? "yes" : "no");
            return false;
        }
        return true;
    }

    // Builds an event by hand from a script line and passes it to the network, whose result and
    // failure text become the command's own. check_event() has already matched the argument count
    // to the event, so the indices used below exist.
    bool raise(const scenario::Command& c, std::string& failure) {
        const auto& args = c.args;  // KIND EVENT [ARGS]
        AdKind kind{};
        // The result is ignored because the command's KIND choice admits only the words in
        // k_kinds, which must therefore all be words parse_kind() knows.
        ads_sdk::parse_kind(args[0], kind);
        ads_sdk::AdEvent event;
        const std::string& name = args[1];
        if (name == "loaded") {
            event.type = ads_sdk::AdEventType::loaded;
        } else if (name == "failed-to-load") {
            event.type = ads_sdk::AdEventType::failed_to_load;
            event.error = {ads_sdk::AdError::k_internal_error, args[2]};
        } else if (name == "opened") {
            event.type = ads_sdk::AdEventType::opened;
        } else if (name == "closed") {
            event.type = ads_sdk::AdEventType::closed;
        } else if (name == "earned") {
            event.type = ads_sdk::AdEventType::earned;
            // check_event() has stored AMOUNT in c.number, so the text is not parsed again. For
            // "ads rewarded earned 50 coins", args[2] is "50", c.number is 50 and args[3] is
            // "coins".
            event.reward = {c.number, args[3]};
        } else {
            // Takes whatever name is left, which is failed-to-show. An event added to k_events
            // needs its own branch above, or it would be raised as this one.
            event.type = ads_sdk::AdEventType::failed_to_show;
            event.error = {ads_sdk::AdError::k_internal_error, args[2]};
        }
        return network_->raise(kind, std::move(event), failure);
    }

    // Compares the state first and the position afterwards, so a line with both wrong reports the
    // state.
    bool expect_ad(const scenario::Command& c, std::string& failure) {
        const auto& args = c.args;  // KIND STATE [POSITION]
        AdKind kind{};
        ads_sdk::parse_kind(args[0], kind);
        const std::string& want = args[1];
        // Must live as long as seen, whose ad pointer may refer to an ad owned by this list.
        std::vector<std::shared_ptr<Ad>> keep;
        const Seen seen = look(*network_, kind, keep);
        if (!seen.problem.empty()) {
            failure = "expected one " + args[0] + " " + want + ", but " + seen.problem;
            return false;
        }
        // A banner on screen satisfies both "showing" and "loaded", but a full-screen ad on screen
        // satisfies only "showing".
        const bool state_ok = seen.state == want || (want == "loaded" && seen.state == "showing" &&
                                                     !ads_sdk::is_full_screen(kind));
        // Gives the describing text for an ad in a known state, the newest ad's fate when the
        // state is "none", and plain none when there was no ad.
        const auto saw = [&] {
            return seen.ad && seen.state != "none" ? describe(*seen.ad)
                   : seen.ad ? "none (the newest is " + describe(*seen.ad) + ")"
                             : std::string("none");
        };
        if (!state_ok) {
            failure = "expected " + args[0] + " " + want + ", saw " + saw();
            return false;
        }
        if (args.size() < 3) {
            return true;
        }
        if (ads_sdk::is_full_screen(kind)) {
            failure = args[0] + " ads have no position";
            return false;
        }
        ads_sdk::AdPosition position{};
        if (!ads_sdk::parse_position(args[2], position)) {
            failure = "unknown position '" + args[2] +
                      "' (top, bottom, top-left, top-right, bottom-left, bottom-right, center)";
            return false;
        }
        // The pointer is null when "none" was expected and no banner is live. The cast keeps it
        // null, so naming a position together with "none" fails here.
        const auto* view = static_cast<const ads_sdk::BannerView*>(seen.ad);
        if (!view || view->position() != position) {
            failure = "expected " + args[0] + " " + want + " at " + args[2] + ", saw " + saw();
            return false;
        }
        return true;
    }

  private:
    std::unique_ptr<ads_sdk::AdNetwork> network_;
    // Declared after network_ so that it is destroyed first, giving the same order as detach() if
    // the plug-in goes without it.
    std::vector<engine::Attachment> attached_;
};

// Looks the plug-in up through the runner's session on each call, so no command handler keeps a
// reference of its own. The session must have this plug-in attached.
AdsPlugin& ads(scenario::Runner& run) {
    return *run.session().plugin<AdsPlugin>();
}

struct EventForm {
    std::string_view name;
    std::string_view usage;
    std::size_t extra;  // arguments after EVENT
};

// One table feeds both the EVENT choice, through event_names(), and the argument counts in
// check_event().
constexpr EventForm k_events[] = {
    {"loaded", "ads KIND loaded", 0},
    {"failed-to-load", "ads KIND failed-to-load MSG", 1},
    {"opened", "ads KIND opened", 0},
    {"closed", "ads KIND closed", 0},
    {"earned", "ads KIND earned AMOUNT TYPE", 2},
    {"failed-to-show", "ads KIND failed-to-show MSG", 1},
};

// Each EVENT has its own arguments; `earned` carries a finite AMOUNT.
std::string check_event(scenario::Command& c, scenario::ParseState&) {
    for (const EventForm& event : k_events) {
        if (c.args[1] != event.name) {
            continue;
        }
        // Takes off KIND and EVENT, so "ads banner failed-to-load no fill" gives 2 where 1 is
        // expected. The hint about quotes is added for such surplus arguments, as an unquoted
        // message splits into words.
        const std::size_t extra = c.args.size() - 2;
        if (extra != event.extra) {
            std::string message = "wrong number of arguments for 'ads " + c.args[0] + " " +
                                  c.args[1] + "' (got " + std::to_string(extra) +
                                  "); usage: " + std::string(event.usage);
            return extra > event.extra ? message + " (quote arguments that contain spaces)"
                                       : message;
        }
        if (event.name == "earned") {
            const std::string& amount = c.args[2];
            char* end = nullptr;
            c.number = std::strtod(amount.c_str(), &end);
            // strtod() stops at the first character it cannot use, so "12abc" leaves end at the a.
            // An empty text leaves end at the terminator and needs its own test, and the finite
            // check refuses "inf", "nan" and overflowing values such as "1e999".
            if (amount.empty() || *end != '\0' || !std::isfinite(c.number)) {
                return "'ads event' needs a number for AMOUNT, got '" + amount + "'";
            }
        }
        return {};
    }
    return {};  // the EVENT choice has already refused other words
}

// "loaded|failed-to-load|...", the EVENT words a line may use.
const std::string& event_names() {
    // Built once on first use and kept for the rest of the program, so a view of the text stays
    // valid.
    static const std::string names = [] {
        std::string all;
        for (const EventForm& event : k_events) {
            all += (all.empty() ? "" : "|") + std::string(event.name);
        }
        return all;
    }();
    return names;
}

constexpr std::string_view k_kinds = "banner|rectangle|interstitial|rewarded";

}  // namespace

// Registers the commands with handlers that find the session's plug-in when they run, so the table
// can be filled before a session exists. Handlers that only change a setting return true; the
// others pass on the plug-in's verdict and failure text.
void add_ads_commands(scenario::CommandTable& table) {
    table.add({
        {
            .verb = "ads fill",
            .usage = "ads fill on|off",
            .help = "network fill",
            .section = scenario::Section::services,
            .args = {{"MODE", scenario::Arg::choice, "on|off"}},
            .run =
                [](scenario::Runner& run, const scenario::Command& c, std::string&) {
                    // The choice admits just on and off, so testing for "on" settles both.
                    ads(run).network().settings().fill = c.args[0] == "on";
                    return true;
                },
        },
        {
            .verb = "ads auto-close",
            .usage = "ads auto-close on|off",
            .help = "full-screen ads close by themselves",
            .section = scenario::Section::services,
            .args = {{"MODE", scenario::Arg::choice, "on|off"}},
            .run =
                [](scenario::Runner& run, const scenario::Command& c, std::string&) {
                    ads(run).network().settings().auto_close = c.args[0] == "on";
                    return true;
                },
        },
        {
            .verb = "ads rewarded-outcome",
            .usage = "ads rewarded-outcome earn|skip|fail-show",
            .help = "what the next shown rewarded ad does",
            .section = scenario::Section::services,
            .args = {{"OUTCOME", scenario::Arg::choice, "earn|skip|fail-show"}},
            .run =
                [](scenario::Runner& run, const scenario::Command& c, std::string&) {
                    // The last arm stands for fail-show, the one word of the choice not tested by
                    // name.
                    ads(run).network().set_next_rewarded_outcome(
                        c.args[0] == "earn"   ? ads_sdk::RewardedOutcome::earn
                        : c.args[0] == "skip" ? ads_sdk::RewardedOutcome::skip
                                              : ads_sdk::RewardedOutcome::fail_show);
                    return true;
                },
        },
        {
            .verb = "ads",
            .usage = "ads KIND EVENT [ARGS]",
            .help = "KIND: banner rectangle interstitial rewarded;\n"
                    "EVENT: loaded, failed-to-load MSG, opened, closed,\n"
                    "earned AMOUNT TYPE, failed-to-show MSG",
            .section = scenario::Section::services,
            .args = {{"KIND", scenario::Arg::choice, k_kinds},
                     {"EVENT", scenario::Arg::choice, event_names()},
                     {"ARGS", scenario::Arg::text, {}, scenario::Need::any_more}},
            .check = check_event,
            .run = [](scenario::Runner& run, const scenario::Command& c,
                      std::string& failure) { return ads(run).raise(c, failure); },
        },
        {
            .verb = "expect ad",
            .usage = "expect ad KIND none|loading|loaded|showing [POSITION]",
            .help = "the state of a kind of ad (and a banner's place)",
            .section = scenario::Section::expect,
            .args = {{"KIND", scenario::Arg::choice, k_kinds},
                     {"STATE", scenario::Arg::choice, "none|loading|loaded|showing"},
                     {"POSITION", scenario::Arg::text, {}, scenario::Need::optional}},
            .run = [](scenario::Runner& run, const scenario::Command& c,
                      std::string& failure) { return ads(run).expect_ad(c, failure); },
        },
        {
            .verb = "expect ad-extra",
            .usage = "expect ad-extra KEY VALUE",
            .help = "an extra of the most recent ad request",
            .section = scenario::Section::expect,
            .args = {{"KEY", scenario::Arg::name}, {"VALUE"}},
            .run = [](scenario::Runner& run, const scenario::Command& c,
                      std::string& failure) { return ads(run).expect_extra(c, failure); },
        },
        {
            .verb = "expect child-directed",
            .usage = "expect child-directed yes|no",
            .help = "the SDK's global request configuration",
            .section = scenario::Section::expect,
            .args = {{"STATE", scenario::Arg::choice, "yes|no"}},
            .run = [](scenario::Runner& run, const scenario::Command& c,
                      std::string& failure) { return ads(run).expect_child_directed(c, failure); },
        },
    });
}

// Returns a plug-in without a network; attach() creates that.
std::unique_ptr<SessionPlugin> make_ads_plugin() {
    return std::make_unique<AdsPlugin>();
}

}  // namespace app
