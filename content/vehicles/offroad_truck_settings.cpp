/*
 * Turns the truck's JSON text into settings that stay usable whatever the text holds. Loading
 * starts from default settings, parsing overwrites the fields whose JSON type is right, and check
 * then replaces values outside their limits. The order matters, because the parser looks at types
 * and structure but not at ranges. Both steps collect readable messages instead of failing, and
 * the loader logs them all at the end.
 */
#include "content/vehicles/offroad_truck_settings.h"

#include <cmath>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log/log.h"

namespace content {

namespace {

using nlohmann::json;

constexpr const char* k_file = "offroad_truck.json";
constexpr float k_max_extent = 20.0f;    // metres from the truck's origin anything may sit
constexpr std::size_t k_min_wheels = 3;  // fewer cannot stand
constexpr std::size_t k_max_wheels = 8;

// Streams print up to six significant digits without trailing zeros, so 0.05 reads "0.05" where
// std::to_string would give "0.050000". Large limits switch to exponents: 1e7 reads "1e+07".
std::string number_text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string vec_text(glm::vec3 v) {
    return "[" + number_text(v.x) + ", " + number_text(v.y) + ", " + number_text(v.z) + "]";
}

// Reads the fields of one JSON object, noting what is wrong.
class Reader {
  public:
    // Keeps references to the object and the error list, so both must outlive the reader. Nested
    // readers are given the same list, which keeps the messages in reading order.
    Reader(const json& object, std::string where, std::vector<std::string>& errors)
        : object_(object), where_(std::move(where)), errors_(errors) {}

    // A missing key leaves out as it was, without a message, and a wrong type leaves it as it was
    // with one. That is how defaults survive, so out must hold its default before the call. The
    // other typed reads work the same way.
    void number(const char* key, float& out) {
        if (const json* v = take(key)) {
            if (v->is_number()) {
                out = v->get<float>();
            } else {
                wrong(key, "a number");
            }
        }
    }
    void boolean(const char* key, bool& out) {
        if (const json* v = take(key)) {
            if (v->is_boolean()) {
                out = v->get<bool>();
            } else {
                wrong(key, "true or false");
            }
        }
    }
    void vec3(const char* key, glm::vec3& out) {
        if (const json* v = take(key)) {
            // All three elements are checked before out is written, so a bad list never leaves a
            // half-changed vector.
            if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() &&
                (*v)[2].is_number()) {
                out = glm::vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
            } else {
                wrong(key, "three numbers [x, y, z]");
            }
        }
    }
    // The object under key, or null (noted) when it is not one.
    const json* object(const char* key) {
        // An absent key also gives null but adds no message, so callers can treat null simply as
        // nothing to read.
        const json* v = take(key);
        if (v && !v->is_object()) {
            wrong(key, "an object");
            return nullptr;
        }
        return v;
    }
    const json* array(const char* key) {
        const json* v = take(key);
        if (v && !v->is_array()) {
            wrong(key, "a list");
            return nullptr;
        }
        return v;
    }
    // Builds the path shown in messages: "mass" at the top level, where where_ is empty, and
    // "suspension.spring" inside a nested object.
    std::string where(const char* key) const { return where_.empty() ? key : where_ + "." + key; }
    // Keys nobody read are likely typos of ones we know.
    void finish() {
        // Call this after the last read: a key that has not been asked for yet would be reported
        // as unknown.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const std::string& k : read_) {
                known = known || k == it.key();
            }
            if (!known) {
                errors_.push_back(std::string(k_file) + ": unknown key \"" +
                                  where(it.key().c_str()) + "\" (ignored)");
            }
        }
    }

  private:
    const json* take(const char* key) {
        // Recorded before the lookup and whatever the value's type, so a known key with a bad
        // value gets one message and is not reported as unknown too. The returned pointer refers
        // into the parsed document and is good only while that lives.
        read_.emplace_back(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void wrong(const char* key, const char* expected) {
        errors_.push_back(std::string(k_file) + ": \"" + where(key) + "\" must be " + expected +
                          "; using the default");
    }

    const json& object_;
    std::string where_;
    std::vector<std::string>& errors_;
    std::vector<std::string> read_;
};

// Size and position are read independently, so a file that gives only one of them keeps the
// default for the other.
void read_box(Reader& parent, const char* key, OffroadTruckSettings::Box& box,
              std::vector<std::string>& errors) {
    if (const json* o = parent.object(key)) {
        Reader r(*o, parent.where(key), errors);
        r.vec3("size", box.size);
        r.vec3("position", box.position);
        r.finish();
    }
}

// Keeps `value` when lo <= value <= hi (and finite), else restores `fallback`.
void in_range(std::vector<std::string>& errors, const char* name, float& value, float fallback,
              float lo, float hi, const char* unit) {
    // Both limits are allowed values. A mass of 10 passes, while 5 is reported and replaced by the
    // fallback.
    if (std::isfinite(value) && value >= lo && value <= hi) {
        return;
    }
    // The message quotes the rejected value, so it has to be built before the assignment below
    // overwrites it.
    errors.push_back(std::string(k_file) + ": " + name + " must be between " + number_text(lo) +
                     " and " + number_text(hi) + " " + unit + ", got " + number_text(value) +
                     "; using " + number_text(fallback));
    value = fallback;
}

// The limit applies to each axis separately, not to the distance: with a limit of 20, (20, 20, 20)
// passes although it is about 34.6 away. The isfinite test is needed because a NaN compares false
// with everything and would slip past the second condition.
bool finite_within(glm::vec3 v, float limit) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(v[i]) || std::abs(v[i]) > limit) {
            return false;
        }
    }
    return true;
}

void point_in_reach(std::vector<std::string>& errors, const std::string& name, glm::vec3& value,
                    glm::vec3 fallback) {
    if (finite_within(value, k_max_extent)) {
        return;
    }
    errors.push_back(std::string(k_file) + ": " + name + " must lie within " +
                     number_text(k_max_extent) + " m of the truck's origin, got " +
                     vec_text(value) + "; using " + vec_text(fallback));
    value = fallback;
}

void box_ok(std::vector<std::string>& errors, const char* name, OffroadTruckSettings::Box& box,
            const OffroadTruckSettings::Box& fallback) {
    // Each side must be strictly above 0.05, which also rules out zero and negative lengths that
    // the absolute limit would let through; a side of exactly 20 passes.
    const bool size_ok = finite_within(box.size, k_max_extent) && box.size.x > 0.05f &&
                         box.size.y > 0.05f && box.size.z > 0.05f;
    if (!size_ok) {
        errors.push_back(std::string(k_file) + ": " + name +
                         ".size must be three lengths between 0.05 and " +
                         number_text(k_max_extent) + " m, got " + vec_text(box.size) + "; using " +
                         vec_text(fallback.size));
        box.size = fallback.size;
    }
    // Checked whether or not the size passed, so one bad half of a box does not discard the other.
    point_in_reach(errors, std::string(name) + ".position", box.position, fallback.position);
}

}  // namespace

// Overwrites only what the text supplies correctly, so out should arrive holding the defaults. The
// result lists the problems and is empty when there were none; values out of range are not among
// them, as check handles those.
std::vector<std::string> parse_offroad_truck_settings(std::string_view text,
                                                      OffroadTruckSettings& out) {
    std::vector<std::string> errors;
    json doc;
    // An empty text is not valid JSON either, so missing data ends up here too, and out is
    // returned untouched.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        errors.push_back(std::string(k_file) + " is not valid JSON (" + e.what() +
                         "); the truck uses its built-in tuning");
        return errors;
    }
    if (!doc.is_object()) {
        errors.push_back(std::string(k_file) +
                         " must hold one JSON object; the truck uses its built-in tuning");
        return errors;
    }
    Reader r(doc, "", errors);
    r.number("mass", out.mass);
    r.vec3("centerOfMass", out.center_of_mass);
    r.number("drag", out.drag);
    r.number("angularDrag", out.angular_drag);
    read_box(r, "chassis", out.chassis, errors);
    read_box(r, "cabin", out.cabin, errors);
    r.number("wheelRadius", out.wheel_radius);
    r.number("wheelWidth", out.wheel_width);
    // The nested reader does its own finish, since the outer one only sees the key "suspension"
    // and not what lies inside it.
    if (const json* s = r.object("suspension")) {
        Reader sr(*s, "suspension", errors);
        sr.number("distance", out.suspension_distance);
        sr.number("spring", out.spring);
        sr.number("damper", out.damper);
        sr.finish();
    }
    r.number("tyreFriction", out.tyre_friction);
    r.number("rollInfluence", out.roll_influence);
    r.number("wheelDampingRate", out.wheel_damping_rate);
    // The list is taken whole or not at all: wheels are gathered in a local vector, and one faulty
    // entry leaves out.wheels unchanged.
    if (const json* list = r.array("wheels")) {
        std::vector<OffroadTruckSettings::Wheel> wheels;
        bool all_ok = true;
        for (std::size_t i = 0; i < list->size(); ++i) {
            const json& w = (*list)[i];
            const std::string where = "wheels[" + std::to_string(i) + "]";
            if (!w.is_object()) {
                errors.push_back(std::string(k_file) + ": \"" + where + "\" must be an object");
                all_ok = false;
                // Goes on to the next entry instead of stopping, so one run reports the faults of
                // the whole list.
                continue;
            }
            // Comparing the count before and after catches whatever the reader reports for this
            // wheel. That includes an unknown key, which elsewhere is only noted but here rejects
            // the list.
            const std::size_t before = errors.size();
            OffroadTruckSettings::Wheel wheel;
            // Asked separately because vec3 says nothing about an absent key; steering, by
            // contrast, may be left out.
            bool has_position = w.contains("position");
            Reader wr(w, where, errors);
            wr.vec3("position", wheel.position);
            wr.boolean("steering", wheel.steering);
            wr.finish();
            if (!has_position) {
                errors.push_back(std::string(k_file) + ": \"" + where + ".position\" is missing");
            }
            all_ok = all_ok && has_position && errors.size() == before;
            wheels.push_back(wheel);
        }
        // An empty list has no faulty entry and so replaces the wheels with none; check then finds
        // 0 wheels, below the minimum of 3, and restores the built-in ones.
        if (all_ok) {
            out.wheels = std::move(wheels);
        } else {
            errors.push_back(std::string(k_file) +
                             ": the wheel list has errors; using the built-in wheels");
        }
    }
    r.number("MotorPower", out.MotorPower);
    r.number("SteeringAngle", out.SteeringAngle);
    r.number("BrakingTorque", out.BrakingTorque);
    r.number("MaxSpeed", out.MaxSpeed);
    // Comes after every top-level read, since keys are only known once they have been asked for.
    r.finish();
    return errors;
}

// Corrects s in place and returns a message for each replacement. Fallbacks come from freshly
// constructed settings, not from earlier values of s, and are not checked themselves, so the
// built-in defaults must lie within these limits. When a limit changes, compare it with the
// default.
std::vector<std::string> check(OffroadTruckSettings& s) {
    const OffroadTruckSettings d;
    std::vector<std::string> errors;
    in_range(errors, "mass", s.mass, d.mass, 10.0f, 100000.0f, "kg");
    point_in_reach(errors, "centerOfMass", s.center_of_mass, d.center_of_mass);
    in_range(errors, "drag", s.drag, d.drag, 0.0f, 1.0f, "per second");
    in_range(errors, "angularDrag", s.angular_drag, d.angular_drag, 0.0f, 1.0f, "per second");
    box_ok(errors, "chassis", s.chassis, d.chassis);
    box_ok(errors, "cabin", s.cabin, d.cabin);
    in_range(errors, "wheelRadius", s.wheel_radius, d.wheel_radius, 0.05f, 3.0f, "m");
    in_range(errors, "wheelWidth", s.wheel_width, d.wheel_width, 0.01f, 3.0f, "m");
    in_range(errors, "suspension.distance", s.suspension_distance, d.suspension_distance, 0.01f,
             2.0f, "m");
    in_range(errors, "suspension.spring", s.spring, d.spring, 100.0f, 1e7f, "N/m");
    in_range(errors, "suspension.damper", s.damper, d.damper, 0.0f, 1e6f, "N s/m");
    in_range(errors, "tyreFriction", s.tyre_friction, d.tyre_friction, 0.05f, 10.0f, "");
    in_range(errors, "rollInfluence", s.roll_influence, d.roll_influence, 0.0f, 1.0f, "");
    in_range(errors, "wheelDampingRate", s.wheel_damping_rate, d.wheel_damping_rate, 0.0f, 10.0f,
             "per second");
    // The count is settled before the positions, so the loop below runs over the list that will
    // really be used.
    if (s.wheels.size() < k_min_wheels || s.wheels.size() > k_max_wheels) {
        errors.push_back(std::string(k_file) + ": a truck needs " + std::to_string(k_min_wheels) +
                         " to " + std::to_string(k_max_wheels) + " wheels, got " +
                         std::to_string(s.wheels.size()) + "; using the built-in wheels");
        s.wheels = d.wheels;
    }
    for (std::size_t i = 0; i < s.wheels.size(); ++i) {
        // A wheel beyond the built-in list has no counterpart to copy, so a bad position there
        // falls back to the truck's origin and the wheel itself is kept.
        point_in_reach(errors, "wheels[" + std::to_string(i) + "].position", s.wheels[i].position,
                       i < d.wheels.size() ? d.wheels[i].position : glm::vec3(0.0f));
    }
    in_range(errors, "MotorPower", s.MotorPower, d.MotorPower, 0.0f, 100000.0f, "N m");
    in_range(errors, "SteeringAngle", s.SteeringAngle, d.SteeringAngle, 0.0f, 80.0f, "degrees");
    in_range(errors, "BrakingTorque", s.BrakingTorque, d.BrakingTorque, 0.0f, 1e6f, "N m");
    // MaxSpeed divides the speed in the drive controller: it must be positive.
    in_range(errors, "MaxSpeed", s.MaxSpeed, d.MaxSpeed, 0.1f, 200.0f, "m/s");
    return errors;
}

// Always returns settings, even when the text could not be parsed; in that case check simply runs
// over the defaults. Messages from parsing are logged ahead of those about ranges.
OffroadTruckSettings load_offroad_truck_settings() {
    OffroadTruckSettings s;
    std::vector<std::string> errors = parse_offroad_truck_settings(offroad_truck_data(), s);
    // The loop keeps the returned vector alive while it runs, so its strings can be moved out
    // instead of copied.
    for (std::string& e : check(s)) {
        errors.push_back(std::move(e));
    }
    for (const std::string& e : errors) {
        engine::log_error(e);
    }
    return s;
}

}  // namespace content
