#pragma once

#include <string>

namespace consent {

// One question of a consent dialog, answered with a toggle. Its answer is
// stored under "GDPR_" + id.
struct ConsentSection {
    std::string id;
    std::string title;
    std::string description;
    bool default_value = true;  // the toggle's position while nothing is stored
};

}  // namespace consent
