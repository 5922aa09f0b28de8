#pragma once

#include <string>

namespace app {

// The F1 object browser's edit fields for numbers and text. ImGui reads a typed
// number with atof, so 1e39 in a float field becomes inf; and a text field
// edits a buffer of its own. Both would change a game value without a word:
// these refuse what is not finite and let text be as long as it is.

// Drags `count` floats in place. When an edit leaves any of them not
// finite, all keep what they held and `notice` says which field refused it.
bool drag_finite_floats(const char* label, float* values, int count, float speed,
                        std::string& notice);
// The same for one double.
bool drag_finite_double(const char* label, double* value, float speed, std::string& notice);

// Edits `text` in place, however long: the buffer grows with what is typed.
bool edit_text(const char* label, std::string& text);

// The check behind drag_finite_floats: false, with `values` set back from
// `before`, when any of them is not finite.
bool keep_finite(float* values, const float* before, int count);

}  // namespace app
