#pragma once

#include "engine/ui/color.h"
#include "engine/ui/ui_element.h"

namespace engine {

// A coloured panel.
class Image : public UiElement {
  public:
    Color color = colors::white;
    // A full-screen dialog's shade: the ads' views on the screen (banners,
    // the rectangle) are drawn under it and what it holds, not over them.
    bool above_ad_views = false;
    // Off for a shade that only dims what lies under it (a recovery's fade):
    // the controls under it still take the pointer and the keys, where a
    // visible panel otherwise stops both.
    bool blocks_input = true;
};

}  // namespace engine
