/*
 * Turns a text path into a Location and reads or writes the value it leads to. resolve picks a
 * live component by class name, then walks the rest of the path step by step, with follow crossing
 * references and object_of finding the object whose children a step asks for. read and write then
 * work from the Location alone, choosing by its kind and the field's type. A Location holds raw
 * pointers into live objects and class descriptions, so it is good only while those stay in place.
 * Failures come back as false with a message in error.
 */
#include "engine/reflect/path.h"

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/core/world.h"
#include "engine/reflect/property.h"

namespace engine::reflect {

namespace {

// All of t must be an unsigned decimal number. from_chars stops at the first other character, so
// the end test refuses "12x"; a sign, a leading space or an overflow fails too. After "12x" out
// already holds 12, so use it only when this returns true.
bool parse_index(std::string_view t, std::size_t& out) {
    if (t.empty()) {
        return false;
    }
    auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), out);
    return ec == std::errc() && ptr == t.data() + t.size();
}

// Follows a reference field to the object or component behind it.
bool follow(const Registry& classes, Location& loc, std::string& error, std::string_view where) {
    // Only a field can hold a reference. Other kinds, and fields that are not references, pass
    // through unchanged with true, so the caller must still check what it now stands on.
    if (loc.kind != Location::Kind::field) {
        return true;
    }
    if (loc.type->kind == Kind::object) {
        GameObject* o = loc.type->deref_object(loc.address);
        if (!o) {
            error = std::string(where) + " is unset";
            return false;
        }
        loc = Location{Location::Kind::object, nullptr, nullptr, o};
        return true;
    }
    if (loc.type->kind == Kind::component) {
        Behaviour* c = loc.type->deref_component(loc.address);
        if (!c) {
            error = std::string(where) + " is unset";
            return false;
        }
        // class_of gives null for a component whose class is not registered. cls is then null too,
        // and a `.NAME` step can find only an engine property on it.
        loc = Location{Location::Kind::component, nullptr, nullptr,
                       &c->game_object(),         c,       classes.class_of(*c)};
        return true;
    }
    return true;
}

// A range's end as the refusal names it: "100000", "0.1".
std::string range_end(double n) {
    char buf[32];
    // %g keeps six significant digits, so 1234567 shows as 1.23457e+06. The longest result, such
    // as -1.79769e+308, has 13 characters and fits the buffer.
    std::snprintf(buf, sizeof buf, "%g", n);
    return buf;
}

// A value name, or a number the enumeration declares; anything else is
// refused with the names it could have been.
bool write_enum(const TypeInfo& type, std::string_view text, int& out, std::string& error) {
    for (const EnumValue& v : type.values) {
        if (v.name == text) {
            out = v.value;
            return true;
        }
    }
    double n = 0;
    if (parse_number(text, n)) {
        for (const EnumValue& v : type.values) {
            // Compared as doubles: with values 0 and 1, a parsed 1.5 equals neither, where a cast
            // to int would have turned it into 1.
            if (static_cast<double>(v.value) == n) {
                out = v.value;
                return true;
            }
        }
    }
    error = "'" + std::string(text) + "' is not a " + type.name + " (";
    // Builds a list such as "(off = 0, on = 1)", in declared order.
    for (std::size_t i = 0; i < type.values.size(); ++i) {
        error +=
            (i ? ", " : "") + type.values[i].name + " = " + std::to_string(type.values[i].value);
    }
    error += ")";
    return false;
}

// Tells only that the name is registered, not that it applies to a given object. The callback
// returns false to stop at the first hit.
bool property_exists(std::string_view name) {
    bool found = false;
    for_each_property(name, [&](const PropertyInfo&) {
        found = true;
        return false;
    });
    return found;
}

}  // namespace

bool resolve(const World& world, const Registry& classes, std::string_view path, Location& out,
             std::string& error) {
    // What a path reads is what the world would show if it were drawn.
    world.refresh_views();
    // "Door#2.speed" splits into head "Door#2" and rest ".speed". The separator stays at the front
    // of rest, because the loop below reads it to choose the kind of step.
    const std::size_t head_end = path.find_first_of(".[/");
    std::string_view head = path.substr(0, head_end);
    std::string_view rest = head_end == std::string_view::npos ? "" : path.substr(head_end);
    // Zero means that no #N was given, which is why a written #0 is refused.
    std::size_t nth = 0;
    if (const auto hash = head.find('#'); hash != std::string_view::npos) {
        if (!parse_index(head.substr(hash + 1), nth) || nth == 0) {
            error = "bad instance number in '" + std::string(head) + "' (CLASS#N counts from 1)";
            return false;
        }
        head = head.substr(0, hash);
    }
    const ClassInfo* cls = classes.find(head);
    if (!cls) {
        error = "no game class named '" + std::string(head) + "'";
        return false;
    }
    const auto live = classes.instances(world, *cls);
    if (live.empty()) {
        error = "no live " + std::string(head);
        return false;
    }
    // Without a number the class must have exactly one live instance; picking one of several
    // silently could read or write the wrong object.
    if (nth == 0 && live.size() > 1) {
        error = std::to_string(live.size()) + " live " + std::string(head) + " instances; say " +
                std::string(head) + "#N";
        return false;
    }
    if (nth > live.size()) {
        error = "only " + std::to_string(live.size()) + " live " + std::string(head);
        return false;
    }
    // The checks above keep this index in bounds: #2 of two instances takes live[1], and no number
    // takes live[0].
    Behaviour* c = live[nth == 0 ? 0 : nth - 1];
    Location loc{Location::Kind::component, nullptr, nullptr, &c->game_object(), c, cls};
    // The part of the path already taken, extended after each step so that an error can say where
    // the walk stopped.
    std::string walked(head);

    while (!rest.empty()) {
        const char sep = rest.front();
        rest.remove_prefix(1);
        if (sep == '[') {
            const auto close = rest.find(']');
            std::size_t i = 0;
            if (close == std::string_view::npos || !parse_index(rest.substr(0, close), i)) {
                error = "bad index after " + walked;
                return false;
            }
            rest.remove_prefix(close + 1);
            if (loc.kind != Location::Kind::field || loc.type->kind != Kind::array) {
                error = walked + " is not a list";
                return false;
            }
            const std::size_t n = loc.type->array_size(loc.address);
            // array_at indexes the vector without a check of its own, so this test must come
            // first. In an empty list even [0] is refused.
            if (i >= n) {
                error = walked + "[" + std::to_string(i) + "] is out of range (" +
                        std::to_string(n) + " elements)";
                return false;
            }
            // The address must move first: array_at belongs to the list's type, which the next
            // line replaces with the element's type.
            loc.address = loc.type->array_at(loc.address, i);
            loc.type = loc.type->element();
            walked += "[" + std::to_string(i) + "]";
            continue;
        }
        const std::size_t end = rest.find_first_of(".[/");
        const std::string_view token = rest.substr(0, end);
        rest = end == std::string_view::npos ? "" : rest.substr(end);
        if (sep == '/') {
            std::size_t i = 0;
            if (!parse_index(token, i)) {
                error = "bad child number after " + walked;
                return false;
            }
            if (!follow(classes, loc, error, walked)) {
                return false;
            }
            // follow has already crossed a reference. For any other field, such as a number or a
            // list, object_of gives null and the step is refused.
            GameObject* o = object_of(loc);
            if (!o || loc.kind == Location::Kind::property) {
                error = walked + " is not an object";
                return false;
            }
            if (i >= o->child_count()) {
                error = walked + " has " + std::to_string(o->child_count()) + " children, no /" +
                        std::to_string(i);
                return false;
            }
            // A child is reached as a bare object with no component, so a name after it can only
            // be an engine property.
            loc = Location{Location::Kind::object, nullptr, nullptr, &o->child(i)};
            walked += "/" + std::to_string(i);
            continue;
        }
        // '.NAME'
        if (token.empty()) {
            error = "empty name after " + walked;
            return false;
        }
        // A property's value comes from a getter and has no storage to step into, so it can only
        // end a path.
        if (loc.kind == Location::Kind::property) {
            error = walked + " is a property and has no fields";
            return false;
        }
        const TypeInfo* record = nullptr;
        void* base = nullptr;
        // Standing directly on a component or a record, its registered fields are tried before
        // engine properties, so a field hides a property of the same name.
        if (loc.kind == Location::Kind::component && loc.cls) {
            record = &loc.cls->fields;
            // The field accessors cast this void* back to the component's own class, so it must
            // come from self; the plain Behaviour address may differ when the class has several
            // bases.
            base = loc.cls->self(*loc.component);
        } else if (loc.kind == Location::Kind::field && loc.type->kind == Kind::record) {
            record = loc.type;
            base = loc.address;
        }
        if (record) {
            if (const FieldInfo* f = record->find_field(token)) {
                // base was taken from the old loc, which this replaces. info is set afterwards so
                // that write can check the field's range.
                loc = Location{Location::Kind::field, f->type(), f->address(base)};
                loc.info = f;
                walked += "." + std::string(token);
                continue;
            }
        }
        // A reference field arrives here because its own type has no fields; the name is then
        // looked up on its target. An unset reference ends the walk.
        if (!follow(classes, loc, error, walked)) {
            return false;
        }
        // Only the name is checked here. Whether the property applies to this object is found out
        // later, when read or write calls its getter.
        if ((loc.kind == Location::Kind::object || loc.kind == Location::Kind::component) &&
            property_exists(token)) {
            Location p;
            p.kind = Location::Kind::property;
            p.object = loc.object;
            p.component = loc.kind == Location::Kind::component ? loc.component : nullptr;
            p.property = std::string(token);
            loc = p;
            walked += "." + std::string(token);
            continue;
        }
        // A field of the component behind a reference.
        if (loc.kind == Location::Kind::component && loc.cls) {
            if (const FieldInfo* f = loc.cls->fields.find_field(token)) {
                loc = Location{Location::Kind::field, f->type(),
                               f->address(loc.cls->self(*loc.component))};
                loc.info = f;
                walked += "." + std::string(token);
                continue;
            }
        }
        error = walked + " has no field or property '" + std::string(token) + "'";
        return false;
    }
    // out is set only on success; a failed resolve leaves the caller's Location as it was.
    out = loc;
    return true;
}

GameObject* object_of(const Location& loc) {
    switch (loc.kind) {
        case Location::Kind::object:
        case Location::Kind::component:
            return loc.object;
        case Location::Kind::property:
            return nullptr;
        case Location::Kind::field:
            // The reference is followed at the time of the call, so the answer is its present
            // target.
            if (loc.type->kind == Kind::object) {
                return loc.type->deref_object(loc.address);
            }
            if (loc.type->kind == Kind::component) {
                Behaviour* c = loc.type->deref_component(loc.address);
                return c ? &c->game_object() : nullptr;
            }
            return nullptr;
    }
    return nullptr;
}

bool read(const Location& loc, Value& out, std::string& error) {
    switch (loc.kind) {
        case Location::Kind::object:
        case Location::Kind::component:
            out = Value::of_object(loc.object);
            return true;
        case Location::Kind::property: {
            bool got = false;
            // Several registrations may share a name. The first whose getter gives a value wins,
            // and one that gives nothing passes the turn to the next.
            for_each_property(loc.property, [&](const PropertyInfo& p) {
                if (auto v = p.get(*loc.object, loc.component)) {
                    out = *v;
                    got = true;
                    return false;
                }
                return true;
            });
            if (!got) {
                error = "'" + loc.property + "' does not apply to " + loc.object->name();
            }
            return got;
        }
        case Location::Kind::field:
            break;
    }
    const void* a = loc.address;
    switch (loc.type->kind) {
        case Kind::boolean:
            out = Value::of_bool(*static_cast<const bool*>(a));
            return true;
        case Kind::int32:
            out = Value::of_number(*static_cast<const int*>(a));
            return true;
        case Kind::float32:
            out = Value::of_number(*static_cast<const float*>(a));
            return true;
        case Kind::float64:
            out = Value::of_number(*static_cast<const double*>(a));
            return true;
        case Kind::text:
            out = Value::of_text(*static_cast<const std::string*>(a));
            return true;
        case Kind::vec3:
            out = Value::of_vec3(*static_cast<const glm::vec3*>(a));
            return true;
        case Kind::object:
        case Kind::component:
            // An unset reference still reads successfully, as a null object.
            out = Value::of_object(object_of(loc));
            return true;
        case Kind::array:
            // A list reads as its element count; the elements need an `[i]` step.
            out = Value::of_number(static_cast<double>(loc.type->array_size(a)));
            return true;
        case Kind::enumeration: {
            const int n = *static_cast<const int*>(a);
            const std::string* name = loc.type->enum_name(n);
            // A stored number that no registered value names is still readable, with an empty
            // name.
            out = Value::of_enum(n, name ? *name : std::string());
            return true;
        }
        case Kind::record:
        case Kind::opaque:
            break;
    }
    error = "this field (" + loc.type->name + ") has no value a script can read";
    return false;
}

bool write(const Location& loc, std::string_view text, std::string& error) {
    if (loc.kind == Location::Kind::property) {
        bool done = false;
        bool any_setter = false;
        // The getter serves as the test of whether a registration applies. The first one that has
        // a setter and applies takes the text, and its refusal is final: later ones are not tried.
        for_each_property(loc.property, [&](const PropertyInfo& p) {
            if (!p.set) {
                return true;
            }
            any_setter = true;
            if (!p.get(*loc.object, loc.component)) {
                return true;  // does not apply here
            }
            done = p.set(*loc.object, loc.component, text, &error);
            return false;
        });
        // A reason given by the setter is kept. error must be empty on entry, since text already
        // in it would be taken for that reason.
        if (!done && error.empty()) {
            error = any_setter ? "'" + loc.property + "' does not apply to " + loc.object->name()
                               : "'" + loc.property + "' is read-only";
        }
        return done;
    }
    if (loc.kind != Location::Kind::field) {
        error = "cannot assign to an object";
        return false;
    }
    void* a = loc.address;
    double n = 0;
    switch (loc.type->kind) {
        case Kind::boolean: {
            bool b = false;
            if (!parse_bool(text, b)) {
                error = "expected yes or no, got '" + std::string(text) + "'";
                return false;
            }
            *static_cast<bool*>(a) = b;
            return true;
        }
        case Kind::int32:
        case Kind::float32:
        case Kind::float64:
            if (!parse_number(text, n)) {
                error = "expected a number, got '" + std::string(text) + "'";
                return false;
            }
            // Must come before the casts below, because converting a double that the target type
            // cannot hold is undefined behaviour.
            if ((loc.type->kind == Kind::int32 && !number_fits<int>(n)) ||
                (loc.type->kind == Kind::float32 && !number_fits<float>(n))) {
                error = std::string(text) + " is out of range for " +
                        (loc.type->kind == Kind::int32 ? "an int" : "a float") + " field";
                return false;
            }
            // Both ends are allowed: with a range of 0..10, 10 is accepted and 10.5 refused.
            // Written as a negated test so that NaN, which fails every comparison, is refused too.
            if (loc.info && loc.info->measured &&
                !(n >= loc.info->measure.min && n <= loc.info->measure.max)) {
                const Measure& m = loc.info->measure;
                error = std::string(text) + " is outside " + loc.info->name + "'s range " +
                        range_end(m.min) + ".." + range_end(m.max) +
                        (m.unit.empty() ? "" : " " + std::string(m.unit));
                return false;
            }
            if (loc.type->kind == Kind::int32) {
                *static_cast<int*>(a) = static_cast<int>(n);
            } else if (loc.type->kind == Kind::float32) {
                *static_cast<float*>(a) = static_cast<float>(n);
            } else {
                *static_cast<double*>(a) = n;
            }
            return true;
        case Kind::text:
            *static_cast<std::string*>(a) = std::string(text);
            return true;
        case Kind::enumeration:
            // The cast to int is valid because registered enumerations are required to be
            // int-sized.
            return write_enum(*loc.type, text, *static_cast<int*>(a), error);
        case Kind::vec3: {
            glm::vec3 v;
            if (!parse_vec3(text, v)) {
                error = "expected x,y,z, got '" + std::string(text) + "'";
                return false;
            }
            *static_cast<glm::vec3*>(a) = v;
            return true;
        }
        // References, lists, records and opaque fields end here, as will any new Kind until it
        // gets a case of its own.
        default:
            error = "this field (" + loc.type->name + ") cannot be written from text";
            return false;
    }
}

}  // namespace engine::reflect
