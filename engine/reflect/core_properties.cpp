// The engine properties every object has, reachable at the end of a path.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/reflect/property.h"
#include "engine/ui/text.h"

namespace engine::reflect {
namespace {

using Getter = std::optional<Value> (*)(Transform&);
using Setter = void (*)(Transform&, glm::vec3);

// Builds one vector property from two plain function pointers. They are captured by value, so the
// closures stored in the table stay valid after this call returns. Text that does not parse fills
// error, which must then not be null, and leaves the transform as it was.
void vec3_property(std::vector<PropertyInfo>& out, const char* name, Getter get, Setter set) {
    PropertyInfo p;
    p.name = name;
    p.get = [get](GameObject& o, Behaviour*) { return get(o.transform()); };
    p.set = [set](GameObject& o, Behaviour*, std::string_view text, std::string* error) {
        glm::vec3 v;
        if (!parse_vec3(text, v)) {
            *error = "expected x,y,z, got '" + std::string(text) + "'";
            return false;
        }
        set(o.transform(), v);
        return true;
    };
    out.push_back(std::move(p));
}

}  // namespace

// Called once, before any other registration, by the property table itself:
// a static initialiser in this library could be dropped by the linker.
void add_core_properties(std::vector<PropertyInfo>& out) {
    out.push_back(PropertyInfo{
        "active",
        [](GameObject& o, Behaviour*) { return std::optional(Value::of_bool(o.active_self())); },
        [](GameObject& o, Behaviour*, std::string_view text, std::string* error) {
            bool b = false;
            // On bad text the setter returns before set_active, so the object keeps its state and
            // b's initial value is not used.
            if (!parse_bool(text, b)) {
                *error = "expected yes or no, got '" + std::string(text) + "'";
                return false;
            }
            o.set_active(b);
            return true;
        }});
    out.push_back(
        PropertyInfo{"enabled",
                     [](GameObject&, Behaviour* c) -> std::optional<Value> {
                         // This property belongs to a component; a path that names only the object
                         // has none, and gets no value instead of a false one.
                         if (!c) {
                             return std::nullopt;
                         }
                         return Value::of_bool(c->enabled());
                     },
                     [](GameObject&, Behaviour* c, std::string_view text, std::string* error) {
                         bool b = false;
                         if (!parse_bool(text, b)) {
                             *error = "expected yes or no, got '" + std::string(text) + "'";
                             return false;
                         }
                         c->set_enabled(b);
                         return true;
                     }});
    out.push_back(PropertyInfo{
        "name", [](GameObject& o, Behaviour*) { return std::optional(Value::of_text(o.name())); },
        [](GameObject& o, Behaviour*, std::string_view text, std::string*) {
            // The text is taken as it is, without parsing, so this setter reports no failure and
            // leaves error alone.
            o.set_name(std::string(text));
            return true;
        }});
    // The empty last field leaves the property without a setter: it can be read but not written,
    // and code that sets must look for that before calling.
    out.push_back(PropertyInfo{
        "tag",
        [](GameObject& o, Behaviour*) { return std::optional(Value::of_text(o.tag())); },
        {}});
    // Counted anew at each read and, like tag, registered without a setter.
    out.push_back(PropertyInfo{"children",
                               [](GameObject& o, Behaviour*) {
                                   return std::optional(
                                       Value::of_number(static_cast<double>(o.child_count())));
                               },
                               {}});
    // These lambdas capture nothing, which is what lets them convert to Getter and Setter. Text
    // such as 1,2,3 reaches set_position as the vector (1, 2, 3).
    vec3_property(
        out, "position", [](Transform& t) { return std::optional(Value::of_vec3(t.position())); },
        [](Transform& t, glm::vec3 v) { t.set_position(v); });
    vec3_property(
        out, "local_position",
        [](Transform& t) { return std::optional(Value::of_vec3(t.local_position())); },
        [](Transform& t, glm::vec3 v) { t.set_local_position(v); });
    vec3_property(
        out, "euler", [](Transform& t) { return std::optional(Value::of_vec3(t.euler_angles())); },
        [](Transform& t, glm::vec3 v) { t.set_euler_angles(v); });
    vec3_property(
        out, "local_euler",
        [](Transform& t) { return std::optional(Value::of_vec3(t.local_euler_angles())); },
        [](Transform& t, glm::vec3 v) { t.set_local_euler_angles(v); });
    vec3_property(
        out, "local_scale",
        [](Transform& t) { return std::optional(Value::of_vec3(t.local_scale())); },
        [](Transform& t, glm::vec3 v) { t.set_local_scale(v); });
    out.push_back(
        PropertyInfo{"text",
                     [](GameObject& o, Behaviour* c) -> std::optional<Value> {
                         // A path may end on a component that is not a Text; the cast then gives
                         // null and the lookup falls back to a Text on the same object.
                         Text* t = c ? dynamic_cast<Text*>(c) : nullptr;
                         if (!t) {
                             t = o.get_component<Text>();
                         }
                         if (!t) {
                             // No value, so that an object without a Text is told apart from one
                             // whose text is empty.
                             return std::nullopt;
                         }
                         return Value::of_text(t->text);
                     },
                     [](GameObject& o, Behaviour* c, std::string_view text, std::string*) {
                         // The same order of lookup as in the getter, so a read after a write on
                         // the same path meets the component that was written.
                         Text* t = c ? dynamic_cast<Text*>(c) : nullptr;
                         if (!t) {
                             t = o.get_component<Text>();
                         }
                         t->text = std::string(text);
                         return true;
                     }});
}

}  // namespace engine::reflect
