// Installs the store listing from content/data/game_config.json when the
// game assembles itself (after the log is open, so a fault in the file
// reaches gravelmoor.log), so the share text, the rate link and the menus' store links come from
// one place a release can change without touching code.
#include "content/config/store_listing_data.h"

#include <nlohmann/json.hpp>

#include "content/embedded_data.h"
#include "content/json_document.h"
#include "engine/log/log.h"

namespace content {

namespace {

constexpr const char* k_config_file = "game_config.json";

// A package name as the store accepts it: dot-separated words of letters,
// digits and underscores, each starting with a letter. It becomes part of a
// link, so nothing else may pass.
bool is_package_name(const std::string& id) {
    bool word_start = true;
    int words = 0;
    for (char ch : id) {
        const bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
        const bool digit = ch >= '0' && ch <= '9';
        if (ch == '.') {
            if (word_start) {
                return false;
            }
            word_start = true;
            continue;
        }
        if (word_start ? !letter : !(letter || digit || ch == '_')) {
            return false;
        }
        if (word_start) {
            ++words;
        }
        word_start = false;
    }
    return !word_start && words >= 2;
}

}  // namespace

void install_store_listing() {
    game::StoreListing listing;
    const auto text = embedded_data(k_config_file);
    if (!text) {
        engine::log_error(std::string(k_config_file) +
                          ": missing; the shipped store listing holds");
        return;
    }
    for (const std::string& problem : parse_store_listing(*text, listing)) {
        engine::log_error(std::string(k_config_file) + ": " + problem);
    }
    game::set_store_listing(std::move(listing));
}

std::vector<std::string> parse_store_listing(std::string_view json, game::StoreListing& out) {
    std::vector<std::string> problems;
    std::string fault;
    const std::optional<nlohmann::json> read = read_json_document(json, fault);
    if (!read || !read->is_object()) {
        problems.emplace_back("not a JSON object");
        return problems;
    }
    const nlohmann::json& doc = *read;
    const auto store = doc.find("store");
    if (store == doc.end()) {
        return problems;  // every shipped value holds
    }
    if (!store->is_object()) {
        problems.emplace_back("store: not an object");
        return problems;
    }
    for (const auto& [key, value] : store->items()) {
        std::string* field = key == "title"            ? &out.title
                             : key == "application_id" ? &out.application_id
                             : key == "web_link"       ? &out.web_link
                                                       : nullptr;
        if (!field) {
            problems.push_back("store." + key + ": not a known key");
            continue;
        }
        if (!value.is_string() || value.get<std::string>().empty()) {
            problems.push_back("store." + key + ": not a non-empty string");
            continue;
        }
        const std::string v = value.get<std::string>();
        if (key == "application_id" && !is_package_name(v)) {
            problems.push_back("store.application_id: \"" + v + "\" is not a package name");
            continue;
        }
        if (key == "web_link" && !v.starts_with("https://")) {
            problems.push_back("store.web_link: not an https link");
            continue;
        }
        *field = v;
    }
    return problems;
}

}  // namespace content
