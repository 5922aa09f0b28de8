/*
 * Builds the game's configuration by laying the embedded JSON over the defaults of a GameConfig,
 * then replacing values that are unusable. Parsing judges only shape (known key, right kind, right
 * list length), while check() judges meaning (link scheme, price range), so the loader runs them
 * in that order. Neither step stops the game: each problem becomes a message in a list, and the
 * value concerned stays at or returns to something usable. The nested Section readers share one
 * error list, so messages come out in reading order, and the loader logs them together at the end.
 */
#include "content/config/game_config.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "content/embedded_data.h"
#include "content/json_document.h"
#include "engine/log/log.h"

namespace content {

namespace {

using nlohmann::json;

constexpr const char* k_file = "game_config.json";

std::string problem(const std::string& text) {
    return std::string(k_file) + ": " + text;
}

// Reads the keys of one JSON object and reports the ones nobody asked for,
// which are most likely misspellings of keys we know.
class Section {
  public:
    Section(const json& object, std::string where, std::vector<std::string>& errors)
        : object_(object), where_(std::move(where)), errors_(errors) {}

    // Records the key even when it is absent or its value later proves to be of the wrong kind, so
    // finish() doesn't report the same key a second time as unknown. A JSON null still counts as
    // present and comes back as a pointer.
    const json* take(const std::string& key) {
        read_.push_back(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    // Null means either absent or of the wrong kind; only the second leaves a message. Callers can
    // skip the section in both cases.
    const json* object(const std::string& key) {
        const json* v = take(key);
        if (v && !v->is_object()) {
            wrong(key, "an object");
            return nullptr;
        }
        return v;
    }
    void text(const std::string& key, std::string& out) {
        if (const json* v = take(key)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else {
                wrong(key, "text");
            }
        }
    }
    // A whole number that fits an int; anything else keeps `out`.
    bool whole(const json& v, int& out) {
        // The test looks at how the number was parsed, so 500.0 is refused as a float although its
        // value is whole. 3000000000 is an integer but exceeds INT32_MAX, so it is refused too.
        if (v.is_number_integer()) {
            const auto n = v.get<std::int64_t>();
            if (n >= INT32_MIN && n <= INT32_MAX) {
                out = static_cast<int>(n);
                return true;
            }
        }
        return false;
    }
    void integer(const std::string& key, int& out) {
        if (const json* v = take(key)) {
            if (!whole(*v, out)) {
                wrong(key, "a whole number");
            }
        }
    }
    template <std::size_t N>
    void integers(const std::string& key, std::array<int, N>& out) {
        const json* v = take(key);
        if (!v) {
            return;
        }
        // Fills a copy so that a list is taken whole or not at all. With seven entries whose third
        // is text, the copy already has the first two when the loop stops, but `out` is untouched.
        // The size test comes first and keeps the index inside the JSON array.
        std::array<int, N> read = out;
        bool ok = v->is_array() && v->size() == N;
        for (std::size_t i = 0; ok && i < N; ++i) {
            ok = whole((*v)[i], read[i]);
        }
        if (ok) {
            out = read;
        } else {
            wrong(key, ("a list of " + std::to_string(N) + " whole numbers").c_str());
        }
    }
    // Gives the full path for messages: "Vehicle2Price" inside "garagePrices.charged" becomes
    // "garagePrices.charged.Vehicle2Price", while a top-level key stays bare.
    std::string where(const std::string& key) const {
        return where_.empty() ? key : where_ + "." + key;
    }
    // Must come after every take() on this object, since a key not yet taken would be reported as
    // unknown.
    void finish() {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const std::string& k : read_) {
                known = known || k == it.key();
            }
            if (!known) {
                errors_.push_back(problem("unknown key \"" + where(it.key()) + "\" (ignored)"));
            }
        }
    }

  private:
    void wrong(const std::string& key, const char* expected) {
        errors_.push_back(
            problem("\"" + where(key) + "\" must be " + expected + "; using the default"));
    }

    const json& object_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::vector<std::string> read_;
};

bool is_link(const std::string& url) {
    for (const char* scheme : {"https://", "http://", "market://"}) {
        const std::string s(scheme);
        if (url.size() > s.size() && url.rfind(s, 0) == 0) {
            return true;
        }
    }
    return false;
}

void link_ok(std::vector<std::string>& errors, const char* name, std::string& value,
             const std::string& fallback) {
    if (is_link(value)) {
        return;
    }
    errors.push_back(problem("menuLinks." + std::string(name) +
                             " must be a web or store address, got \"" + value + "\"; using " +
                             fallback));
    value = fallback;
}

// Both bounds are inclusive. A value of 0 passes when `lowest` is 0, as for shown prices, and is
// replaced when it is 1, as for charged ones.
void price_ok(std::vector<std::string>& errors, const std::string& name, int& value, int fallback,
              int lowest) {
    using Prices = GameConfig::GaragePrices;
    if (value >= lowest && value <= Prices::k_max_price) {
        return;
    }
    errors.push_back(problem("garagePrices." + name + " must be between " + std::to_string(lowest) +
                             " and " + std::to_string(Prices::k_max_price) + ", got " +
                             std::to_string(value) + "; using " + std::to_string(fallback)));
    value = fallback;
}

}  // namespace

// Both early returns leave `out` exactly as the caller passed it, so the "built-in configuration"
// in the messages holds when the caller passes a fresh GameConfig.
std::vector<std::string> parse_game_config(std::string_view text, GameConfig& out) {
    std::vector<std::string> errors;
    std::string fault;
    const std::optional<json> read = read_json_document(text, fault);
    if (!read) {
        errors.push_back(std::string(k_file) + " is not valid JSON (" + fault +
                         "); using the built-in configuration");
        return errors;
    }
    const json& doc = *read;
    if (!doc.is_object()) {
        errors.push_back(std::string(k_file) +
                         " must hold one JSON object; using the built-in configuration");
        return errors;
    }
    Section top(doc, "", errors);
    // The store listing's section has a loader of its own.
    top.take("store");
    if (const json* links = top.object("menuLinks")) {
        Section s(*links, "menuLinks", errors);
        s.text("storePage", out.menuLinks.storePage);
        s.text("developerPage", out.menuLinks.developerPage);
        s.text("promotedGame", out.menuLinks.promotedGame);
        s.text("socialPage", out.menuLinks.socialPage);
        s.finish();
    }
    if (const json* prices = top.object("garagePrices")) {
        Section s(*prices, "garagePrices", errors);
        s.integers("shown", out.garagePrices.shown);
        if (const json* charged = s.object("charged")) {
            Section c(*charged, "garagePrices.charged", errors);
            // Pairs names and prices by position: i = 0 reads "Vehicle2Price" into charged[0], the
            // price of vehicle index 1. Reordering either array alone would shift prices between
            // vehicles.
            for (std::size_t i = 0; i < k_charged_price_names.size(); ++i) {
                c.integer(std::string(k_charged_price_names[i]), out.garagePrices.charged[i]);
            }
            c.finish();
        }
        s.finish();
    }
    top.finish();
    return errors;
}

std::vector<std::string> check(GameConfig& config) {
    // A default-constructed config supplies the fallbacks, so they follow the initialisers in the
    // header and need no second copy here.
    const GameConfig d;
    std::vector<std::string> errors;
    link_ok(errors, "storePage", config.menuLinks.storePage, d.menuLinks.storePage);
    link_ok(errors, "developerPage", config.menuLinks.developerPage, d.menuLinks.developerPage);
    link_ok(errors, "promotedGame", config.menuLinks.promotedGame, d.menuLinks.promotedGame);
    link_ok(errors, "socialPage", config.menuLinks.socialPage, d.menuLinks.socialPage);
    GameConfig::GaragePrices& p = config.garagePrices;
    for (std::size_t i = 0; i < p.shown.size(); ++i) {
        price_ok(errors, "shown[" + std::to_string(i) + "]", p.shown[i], d.garagePrices.shown[i],
                 0);
    }
    // A charged price of 0 would put a vehicle on sale for nothing, which
    // the offer test (cash strictly above the price) would still refuse to
    // a player with no cash: a vehicle for sale always costs something.
    for (std::size_t i = 0; i < p.charged.size(); ++i) {
        price_ok(errors, "charged." + std::string(k_charged_price_names[i]), p.charged[i],
                 d.garagePrices.charged[i], 1);
    }
    return errors;
}

GameConfig load_game_config() {
    GameConfig config;
    std::vector<std::string> errors;
    if (const auto text = embedded_data(k_file)) {
        errors = parse_game_config(*text, config);
    } else {
        errors.push_back(std::string(k_file) +
                         " is not in this build; using the built-in configuration");
    }
    // Runs even when the file was absent or unreadable; the defaults then pass without a message.
    // For the same reason a value of the wrong kind is reported once, by the parser only.
    for (std::string& e : check(config)) {
        errors.push_back(std::move(e));
    }
    for (const std::string& e : errors) {
        engine::log_error(e);
    }
    return config;
}

}  // namespace content
