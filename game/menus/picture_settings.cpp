/*
 * Turns the three stored picture integers into live application settings, and works out which
 * render scale is in play and which follows. Reading goes through one check that lets 0 through as
 * the default, so what load applies is a known setting or the default.
 */
#include "game/menus/picture_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/app/application.h"
#include "engine/log/log.h"
#include "engine/store/progress_store.h"
#include "game/progress/run_keys.h"

namespace game::picture_settings {

namespace {

// The stored integer, or 0 when missing; `ok` says whether it is one of `allowed`.
template <std::size_t N>
int read(const engine::ProgressStore& store, keys::IntKey key, const std::array<int, N>& allowed) {
    // Zero skips the check: a key never written is normal and must not be logged as damage.
    const int value = store.get_int(key.name);
    if (value != 0 && std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
        engine::log_error("picture settings: \"" + std::string(key.name) + "\" holds " +
                          std::to_string(value) + ", which no setting has; the default it is");
        return 0;
    }
    return value;
}

}  // namespace

void load(const engine::ProgressStore& store, engine::Application& app) {
    // The key stores "off", so a missing value leaves shadows on.
    app.shadows = read(store, run_keys::ShadowsOff, std::array<int, 1>{1}) != 1;
    const int scale = read(store, run_keys::RenderScale, k_scales);
    app.render_scale = scale == 0 ? 1.0f : static_cast<float>(scale) / 100.0f;
    app.fast_lighting = read(store, run_keys::FastLighting, std::array<int, 1>{1}) == 1;
}

// Ties keep the earlier entry, because the comparison is strict: 87.5 lies equally far from 100
// and 75 and gives 100.
int scale_percent(const engine::Application& app) {
    const float percent = app.render_scale * 100.0f;
    int best = k_scales[0];
    for (const int s : k_scales) {
        if (std::abs(static_cast<float>(s) - percent) <
            std::abs(static_cast<float>(best) - percent)) {
            best = s;
        }
    }
    return best;
}

int next_scale_percent(const engine::Application& app) {
    const int now = scale_percent(app);
    for (std::size_t i = 0; i < k_scales.size(); ++i) {
        if (k_scales[i] == now) {
            // The modulo wraps the end round: 75 gives 50, and 50 gives 100.
            return k_scales[(i + 1) % k_scales.size()];
        }
    }
    return k_scales[0];
}

}  // namespace game::picture_settings
