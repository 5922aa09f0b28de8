/*
 * Gives each event type the fixed word that messages use, such as those from AdNetwork::raise().
 */
#include "services/ads_sdk/ad_event.h"

namespace ads_sdk {

const char* event_name(AdEventType type) {
    switch (type) {
        case AdEventType::loaded:
            return "loaded";
        case AdEventType::failed_to_load:
            return "failed-to-load";
        case AdEventType::opened:
            return "opened";
        case AdEventType::closed:
            return "closed";
        case AdEventType::earned:
            return "earned";
        case AdEventType::failed_to_show:
            return "failed-to-show";
    }
    // Reached only by a value outside the enum, since the switch covers all six enumerators.
    return "loaded";
}

}  // namespace ads_sdk
