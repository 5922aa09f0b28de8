#pragma once

#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace engine::reflect {

// A field or property value as the harness and the inspector see it.
struct Value {
    // An enumeration carries both its number and, when it names one, the
    // value's name: it matches either.
    enum class Type { none, boolean, number, text, vec3, object, enumeration };
    Type type = Type::none;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    glm::vec3 vec{0.0f};
    GameObject* object = nullptr;  // for references; nullptr = unset

    static Value of_bool(bool b);
    static Value of_number(double n);
    static Value of_text(std::string s);
    static Value of_vec3(glm::vec3 v);
    static Value of_object(GameObject* o);
    static Value of_enum(int number, std::string name);

    std::string to_string() const;
};

// Parses "yes"/"no"/"true"/"false"/"1"/"0".
bool parse_bool(std::string_view text, bool& out);
bool parse_number(std::string_view text, double& out);
// "x,y,z"
bool parse_vec3(std::string_view text, glm::vec3& out);

// Compares a value with the text a script expects: numbers and vectors
// within 1e-4, booleans by meaning, references by object name ("none" for
// unset), text exactly, or as a prefix when the expectation ends in '*'.
bool matches(const Value& actual, std::string_view expected);

}  // namespace engine::reflect
