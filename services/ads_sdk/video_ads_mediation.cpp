/*
 * Hands the player's consent to the current ad network as a partner setting.
 */
#include "services/ads_sdk/video_ads_mediation.h"

#include "engine/log/log.h"
#include "services/ads_sdk/ad_network.h"

namespace ads_sdk {

void VideoAdsMediation::SetGDPRConsentMetaData(bool consent) {
    AdNetwork* network = AdNetwork::current();
    if (!network) {
        engine::log_error("VideoAdsMediation: no ads network is running; consent not passed on");
        return;
    }
    // A repeated call overwrites the earlier value under the same key.
    network->set_partner_setting(k_consent_key, consent);
}

}  // namespace ads_sdk
