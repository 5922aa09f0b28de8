#pragma once

namespace engine {

// What a control stands for to the keys, declared by whoever builds it: the
// engine never guesses it from a label, so a screen in any language, or a
// button whose word means something else, keeps its keys.
//   back:  Escape and the controller's B press it (the panel's Back, Close,
//          No, Resume);
//   pause: Escape and Start press it while a player drives.
enum class ButtonRole { none, back, pause };

}  // namespace engine
