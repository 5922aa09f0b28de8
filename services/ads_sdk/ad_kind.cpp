/*
 * Turns ad kinds into words and back, with kind_name() as the one source of the words.
 */
#include "services/ads_sdk/ad_kind.h"

namespace ads_sdk {

const char* kind_name(AdKind kind) {
    switch (kind) {
        case AdKind::banner:
            return "banner";
        case AdKind::rectangle:
            return "rectangle";
        case AdKind::interstitial:
            return "interstitial";
        case AdKind::rewarded:
            return "rewarded";
    }
    return "banner";
}

// The match is exact, case included; when nothing matches, out keeps its earlier value.
bool parse_kind(std::string_view text, AdKind& out) {
    for (AdKind k : {AdKind::banner, AdKind::rectangle, AdKind::interstitial, AdKind::rewarded}) {
        if (text == kind_name(k)) {
            out = k;
            return true;
        }
    }
    return false;
}

}  // namespace ads_sdk
