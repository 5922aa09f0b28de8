/*
 * Listens to the engine log from awake() until on_destroy(), keeps the lines that match the ad
 * manager's wording in a fixed ring of strings, and rewrites the text element after each match.
 * start() draws once so the placeholder shows before anything has arrived.
 */
#include "game/dev/ads_panel.h"

#include <string_view>

#include "engine/log/log.h"
#include "engine/reflect/registry.h"

namespace game {

namespace {

// The ad manager's own lines: its event handlers, its not-ready notes and
// the adapter states it logs at initialisation.
bool is_ad_line(std::string_view text) {
    // Matching is case-sensitive and on exact wording, so a log message worded differently drops
    // out of the feed.
    return text.find("event received") != std::string_view::npos ||
           text.find("not ready yet") != std::string_view::npos ||
           text.find("Baner Loaded") != std::string_view::npos || text.starts_with("Adapter: ");
}

}  // namespace

void AdsPanel::awake() {
    engine::log().add_listener(&AdsPanel::heard, this);
    listening_ = true;
}

void AdsPanel::start() {
    show_feed();
}

void AdsPanel::on_destroy() {
    // The log was given a bare `this`, so the listener has to leave before the object does.
    if (listening_) {
        engine::log().remove_listener(&AdsPanel::heard, this);
        listening_ = false;
    }
}

void AdsPanel::heard(void* self, const engine::LogLine& line) {
    auto* panel = static_cast<AdsPanel*>(self);
    if (!is_ad_line(line.text)) {
        return;
    }
    // Once 14 lines are held, next_ points at the oldest, and the new line overwrites it.
    panel->lines_[panel->next_] = line.text;
    panel->next_ = (panel->next_ + 1) % k_feed_lines;
    panel->count_ = panel->count_ < k_feed_lines ? panel->count_ + 1 : k_feed_lines;
    panel->show_feed();
}

std::string AdsPanel::feed_text() const {
    std::string out;
    // Adding k_feed_lines before subtracting keeps the unsigned sum from wrapping: next_ 5 and
    // count_ 5 give slot 0, next_ 3 and count_ 14 give slot 3.
    const std::size_t first = (next_ + k_feed_lines - count_) % k_feed_lines;
    for (std::size_t i = 0; i < count_; ++i) {
        out += lines_[(first + i) % k_feed_lines];
        out += '\n';
    }
    return out;
}

void AdsPanel::show_feed() {
    if (engine::Text* text = eventFeed.get()) {
        text->text =
            count_ == 0 ? std::string("Ad events appear here as they arrive.") : feed_text();
    }
}

void describe([[maybe_unused]] engine::reflect::ClassBuilder<AdsPanel>& r) {
    r.field("eventFeed", &AdsPanel::eventFeed);
}

}  // namespace game
