#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"
#include "engine/sequence/sequence.h"

namespace game {

// Share and rate buttons: shares the game's title and store link through the
// platform's share sheet, and opens the game's page in the store app. No
// game code calls these; scenes bind them to buttons.
//
// The share sequence waits for the end of the frame (the sheet opens over a
// picture that has been drawn), then builds a plain-text SEND intent with
// the subject and text extras, wraps it in a chooser titled "Share Via" and
// starts it from the game's current activity. Nothing reports whether the
// player shared anything.
class ShareAndRate : public engine::Behaviour {
  public:
    std::string subject;  // the game's title
    std::string body;     // the store page's web link

    ShareAndRate();

    void OnAndroidTextSharingClick();
    // There is no iOS build; the button does nothing.
    void OniOSTextSharingClick();
    void RateUs();

  private:
    engine::Sequence ShareTextInAndroid();
};

// What scripts, the inspector and the Android side reach of it by name.
void describe(engine::reflect::ClassBuilder<ShareAndRate>& r);

}  // namespace game
