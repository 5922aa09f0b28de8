#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/reflect/type_info.h"
#include "engine/reflect/value.h"

namespace engine {
class World;
}

namespace engine::reflect {

// A public operation of a game class, callable with an optional text argument.
struct OpInfo {
    std::string name;
    bool takes_argument = false;
    // Returns false with a reason when the argument does not convert.
    std::function<bool(Behaviour&, std::string_view arg, std::string* error)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type{typeid(void)};
    TypeInfo fields;  // kind record
    std::vector<OpInfo> ops;
    void* (*self)(Behaviour&) = nullptr;  // the component as its own class

    const OpInfo* find_op(std::string_view op) const {
        for (const auto& o : ops) {
            if (o.name == op) {
                return &o;
            }
        }
        return nullptr;
    }
};

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class F>
    ClassBuilder& field(std::string name, F T::*member) {
        info_.fields.fields.push_back(
            FieldInfo{std::move(name), &type_of<F>,
                      [member](void* self) -> void* { return &(static_cast<T*>(self)->*member); }});
        return *this;
    }

    // A number with its unit and range: writes outside the range are refused.
    template <class F>
    ClassBuilder& field(std::string name, F T::*member, Measure measure) {
        static_assert(std::is_arithmetic_v<F>, "a measure belongs to a number");
        field(std::move(name), member);
        info_.fields.fields.back().measured = true;
        info_.fields.fields.back().measure = measure;
        return *this;
    }

    // A static member: every instance shows the one shared value.
    template <class F>
    ClassBuilder& field(std::string name, F* shared) {
        info_.fields.fields.push_back(
            FieldInfo{std::move(name), &type_of<F>, [shared](void*) -> void* { return shared; }});
        return *this;
    }

    ClassBuilder& op(std::string name, void (T::*fn)()) {
        info_.ops.push_back(
            OpInfo{std::move(name), false, [fn](Behaviour& b, std::string_view, std::string*) {
                       (static_cast<T&>(b).*fn)();
                       return true;
                   }});
        return *this;
    }
    template <class A>
    ClassBuilder& op(std::string name, void (T::*fn)(A)) {
        info_.ops.push_back(OpInfo{std::move(name), true,
                                   [fn](Behaviour& b, std::string_view arg, std::string* error) {
                                       std::decay_t<A> value{};
                                       if (!convert(arg, value, error)) {
                                           return false;
                                       }
                                       (static_cast<T&>(b).*fn)(value);
                                       return true;
                                   }});
        return *this;
    }

    // An operation that answers something (an availability query): a call
    // from a script or a button acts and the answer is dropped.
    template <class R>
    requires(!std::is_void_v<R>) ClassBuilder& op(std::string name, R (T::*fn)()) {
        info_.ops.push_back(
            OpInfo{std::move(name), false, [fn](Behaviour& b, std::string_view, std::string*) {
                       (void)(static_cast<T&>(b).*fn)();
                       return true;
                   }});
        return *this;
    }
    // An argument of the class's own kind (an enumeration), read by `parse`,
    // which explains a refusal in *error.
    template <class A>
    ClassBuilder& op(std::string name, void (T::*fn)(A),
                     bool (*parse)(std::string_view, std::decay_t<A>&, std::string*)) {
        info_.ops.push_back(
            OpInfo{std::move(name), true,
                   [fn, parse](Behaviour& b, std::string_view arg, std::string* error) {
                       std::decay_t<A> value{};
                       if (!parse(arg, value, error)) {
                           return false;
                       }
                       (static_cast<T&>(b).*fn)(value);
                       return true;
                   }});
        return *this;
    }

  private:
    static bool convert(std::string_view arg, std::string& out, std::string*) {
        out = std::string(arg);
        return true;
    }
    static bool convert(std::string_view arg, bool& out, std::string* error) {
        if (parse_bool(arg, out)) {
            return true;
        }
        *error = "expected yes or no, got '" + std::string(arg) + "'";
        return false;
    }
    template <class N>
    static bool convert(std::string_view arg, N& out, std::string* error) {
        static_assert(std::is_arithmetic_v<N>, "operation arguments are text, numbers or booleans");
        double d = 0;
        if (!parse_number(arg, d)) {
            *error = "expected a number, got '" + std::string(arg) + "'";
            return false;
        }
        if (!number_fits<N>(d)) {
            *error = std::string(arg) + " is out of range for this argument";
            return false;
        }
        out = static_cast<N>(d);
        return true;
    }

    ClassInfo& info_;
};

template <class R>
class RecordBuilder {
  public:
    explicit RecordBuilder(TypeInfo& info) : info_(info) {}
    template <class F>
    RecordBuilder& field(std::string name, F R::*member) {
        info_.fields.push_back(
            FieldInfo{std::move(name), &type_of<F>,
                      [member](void* self) -> void* { return &(static_cast<R*>(self)->*member); }});
        return *this;
    }

  private:
    TypeInfo& info_;
};

// Every class that scripts, the inspector or the Android side may reach by
// name. A class describes itself in its own file, next to its code:
//   void describe(engine::reflect::ClassBuilder<Door>& r) {
//       r.field("speed", &Door::speed);
//       r.op("restart", &Door::restart);
//   }
// and one inventory file per layer adds it, in order, when the program
// assembles itself: r.add_class<Door>("Door", &describe).
//
// The game's Registry belongs to the session that assembled it; its Engine
// shows it to the world (engine::classes()). There is no program-wide one.
class Registry {
  public:
    // Registering a class again replaces its description in place, so an
    // assembly that runs once per session (or a test that registers what it
    // needs in each case) never lists a class twice.
    template <class T>
    bool add_class(std::string name, void (*describe)(ClassBuilder<T>&)) {
        ClassInfo& info = class_slot(typeid(T));
        info.name = std::move(name);
        info.type = typeid(T);
        info.fields.kind = Kind::record;
        info.fields.name = info.name;
        info.self = [](Behaviour& b) -> void* { return static_cast<T*>(&b); };
        ClassBuilder<T> builder(info);
        describe(builder);
        return true;
    }

    template <class R>
    bool add_record(std::string name, void (*describe)(RecordBuilder<R>&)) {
        TypeInfo& info = record_slot(typeid(R));
        info = TypeInfo{};  // again: a fresh description, not a second copy of the fields
        info.kind = Kind::record;
        info.name = std::move(name);
        RecordBuilder<R> builder(info);
        describe(builder);
        return true;
    }

    // An enumeration's values, so its fields read and write by value name.
    template <class E>
    bool add_enum(std::string name, std::vector<std::pair<std::string, E>> values) {
        static_assert(std::is_enum_v<E> && sizeof(E) == sizeof(int),
                      "registered enumerations are int-sized");
        TypeInfo& info = record_slot(typeid(E));
        info = TypeInfo{};
        info.kind = Kind::enumeration;
        info.name = std::move(name);
        for (auto& [n, v] : values) {
            info.values.push_back(EnumValue{std::move(n), static_cast<int>(v)});
        }
        return true;
    }

    const ClassInfo* find(std::string_view name) const;
    // The class a component is registered as, by its exact dynamic type.
    const ClassInfo* class_of(const Behaviour& component) const;
    // Live instances (created, not destroyed, active or not) in creation order.
    std::vector<Behaviour*> instances(const World& world, const ClassInfo& cls) const;
    const std::deque<ClassInfo>& classes() const { return classes_; }

    // Calls the operation on the registered components of the first object
    // with that name (hidden ones included), as a callback addressed by
    // object name does. Returns false when no such object or operation exists.
    bool send_message(World& world, std::string_view object_name, std::string_view op,
                      std::string_view arg) const;

  private:
    // The entry for that exact type, emptied, or a new one at the end.
    ClassInfo& class_slot(std::type_index type);

    std::deque<ClassInfo> classes_;
};

}  // namespace engine::reflect
