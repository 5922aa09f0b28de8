#pragma once

#include <string>

namespace game {

// The game's page on the Android app store: its title, the page's web link
// (what the share sheet sends) and the application id (what the store's
// deep link names). The values come from the game's configuration file,
// which content installs with set_store_listing() at start-up; until then,
// and for any value the file leaves out, the shipped values below hold.
struct StoreListing {
    std::string title = "Gravelmoor Rally";
    std::string application_id = "com.kestrune.gravelmoorrally";
    std::string web_link =
        "https://play.google.com/store/apps/details?id=com.kestrune.gravelmoorrally";

    // The store app's details page for the application id.
    std::string details_deep_link() const { return "market://details?id=" + application_id; }
};

const StoreListing& store_listing();
void set_store_listing(StoreListing listing);

}  // namespace game
