#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/reflect/measure.h"

namespace engine::reflect {

// How a registered field is laid out, so the harness and the inspector can
// read and write it without knowing its C++ type.
enum class Kind {
    boolean,
    int32,
    float32,
    float64,
    text,
    vec3,
    object,
    component,
    record,
    array,
    enumeration,  // stored as an int; read and written by value name or number
    opaque
};

struct TypeInfo;
using TypeFn = const TypeInfo* (*)();

struct FieldInfo {
    std::string name;
    TypeFn type;
    std::function<void*(void*)> address;  // from the owner's address to the field's
    // A number's unit and range (see Measure); none when not registered.
    bool measured = false;
    Measure measure{};
};

// One named value of an enumeration.
struct EnumValue {
    std::string name;
    int value;
};

struct TypeInfo {
    Kind kind = Kind::opaque;
    std::string name;
    std::vector<EnumValue> values;  // enumerations, in declared order
    std::vector<FieldInfo> fields;  // records and classes
    TypeFn element = nullptr;       // arrays
    std::size_t (*array_size)(const void*) = nullptr;
    void* (*array_at)(void*, std::size_t) = nullptr;
    GameObject* (*deref_object)(const void*) = nullptr;    // object references
    Behaviour* (*deref_component)(const void*) = nullptr;  // component references

    const FieldInfo* find_field(std::string_view field_name) const {
        for (const auto& f : fields) {
            if (f.name == field_name) {
                return &f;
            }
        }
        return nullptr;
    }
    // An enumeration's value's name, or nullptr for a number it does not name.
    const std::string* enum_name(int value) const {
        for (const auto& v : values) {
            if (v.value == value) {
                return &v.name;
            }
        }
        return nullptr;
    }
};

// Records (plain structs inside components) register their fields, and
// enumerations their values; looked up by type when first needed, so
// registration order does not matter.
const TypeInfo* record_type(std::type_index type);
TypeInfo& record_slot(std::type_index type);

template <class T>
struct TypeOf;

template <class T>
const TypeInfo* type_of() {
    return TypeOf<T>::get();
}

namespace detail {
template <Kind K>
const TypeInfo* scalar(const char* name) {
    static const TypeInfo t{K, name};
    return &t;
}
template <class T>
inline constexpr bool is_component_v = std::is_base_of_v<Behaviour, T>;
}  // namespace detail

template <class T>
struct TypeOf {
    static const TypeInfo* get() {
        if constexpr (std::is_enum_v<T>) {
            // Fields are read and written through an int.
            static_assert(sizeof(T) == sizeof(int), "registered enumerations are int-sized");
            if (const TypeInfo* r = record_type(typeid(T))) {
                return r;
            }
        }
        if constexpr (std::is_class_v<T>) {
            if (const TypeInfo* r = record_type(typeid(T))) {
                return r;
            }
        }
        static const TypeInfo t{Kind::opaque, "opaque"};
        return &t;
    }
};
template <>
struct TypeOf<bool> {
    static const TypeInfo* get() { return detail::scalar<Kind::boolean>("bool"); }
};
template <>
struct TypeOf<int> {
    static const TypeInfo* get() { return detail::scalar<Kind::int32>("int"); }
};
template <>
struct TypeOf<float> {
    static const TypeInfo* get() { return detail::scalar<Kind::float32>("float"); }
};
template <>
struct TypeOf<double> {
    static const TypeInfo* get() { return detail::scalar<Kind::float64>("double"); }
};
template <>
struct TypeOf<std::string> {
    static const TypeInfo* get() { return detail::scalar<Kind::text>("string"); }
};
template <>
struct TypeOf<glm::vec3> {
    static const TypeInfo* get() { return detail::scalar<Kind::vec3>("vec3"); }
};

template <class T>
struct TypeOf<Ref<T>> {
    static const TypeInfo* get() {
        static const TypeInfo t = [] {
            TypeInfo i;
            if constexpr (std::is_same_v<T, GameObject>) {
                i.kind = Kind::object;
                i.name = "GameObject";
                i.deref_object = [](const void* p) { return static_cast<const Ref<T>*>(p)->get(); };
            } else if constexpr (std::is_same_v<T, Transform>) {
                i.kind = Kind::object;
                i.name = "Transform";
                i.deref_object = [](const void* p) -> GameObject* {
                    Transform* tr = static_cast<const Ref<T>*>(p)->get();
                    return tr ? &tr->game_object() : nullptr;
                };
            } else {
                static_assert(detail::is_component_v<T>,
                              "Ref fields point at objects or components");
                i.kind = Kind::component;
                i.name = "component";
                i.deref_component = [](const void* p) -> Behaviour* {
                    return static_cast<const Ref<T>*>(p)->get();
                };
            }
            return i;
        }();
        return &t;
    }
};

template <class E>
struct TypeOf<std::vector<E>> {
    static_assert(!std::is_same_v<E, bool>, "vector<bool> has no addressable elements");
    static const TypeInfo* get() {
        static const TypeInfo t = [] {
            TypeInfo i;
            i.kind = Kind::array;
            i.name = "array";
            i.element = &type_of<E>;
            i.array_size = [](const void* p) {
                return static_cast<const std::vector<E>*>(p)->size();
            };
            i.array_at = [](void* p, std::size_t n) -> void* {
                return &(*static_cast<std::vector<E>*>(p))[n];
            };
            return i;
        }();
        return &t;
    }
};

}  // namespace engine::reflect
