#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace android {

class JavaInstance;

// A value passed to or returned from the Java side: null, a boolean, an
// integer, a floating-point number, a string or an object.
class JavaValue {
  public:
    enum class Type { null, boolean, integer, floating, string, object };

    JavaValue() = default;
    JavaValue(bool b) : type_(Type::boolean), integer_(b ? 1 : 0) {}          // NOLINT
    JavaValue(int i) : type_(Type::integer), integer_(i) {}                   // NOLINT
    JavaValue(long long i) : type_(Type::integer), integer_(i) {}             // NOLINT
    JavaValue(double d) : type_(Type::floating), floating_(d) {}              // NOLINT
    JavaValue(const char* s) : type_(Type::string), string_(s ? s : "") {}    // NOLINT
    JavaValue(std::string s) : type_(Type::string), string_(std::move(s)) {}  // NOLINT
    JavaValue(std::string_view s) : type_(Type::string), string_(s) {}        // NOLINT
    JavaValue(std::shared_ptr<JavaInstance> object);                          // NOLINT

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::null; }
    bool is_string() const { return type_ == Type::string; }
    bool as_bool() const { return integer_ != 0; }
    long long as_integer() const { return integer_; }
    double as_double() const {
        return type_ == Type::floating ? floating_ : static_cast<double>(integer_);
    }
    // Empty unless a string.
    const std::string& as_string() const { return string_; }
    // Null unless an object.
    const std::shared_ptr<JavaInstance>& as_object() const { return object_; }

    // How call records show the value: strings as they are, numbers in their
    // shortest form, "true"/"false", "null", objects as Class@id.
    std::string to_string() const;

  private:
    Type type_ = Type::null;
    long long integer_ = 0;
    double floating_ = 0.0;
    std::string string_;
    std::shared_ptr<JavaInstance> object_;
};

}  // namespace android
