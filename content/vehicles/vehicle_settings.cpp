/*
 * Turns a vehicle's JSON data file into settings the vehicle can be built from, falling back to
 * built-in values wherever the data is unusable. Loading makes two passes over one
 * VehicleSettings: parsing copies in values of the right kind, then checking replaces those out of
 * range. While parsing, a Reader wraps one JSON object, remembers the keys asked for and reports
 * the others in finish(), which therefore has to come after the last read. Each pass collects its
 * messages through a Problems object, and its message count also decides whether a body or wheel
 * list is taken over whole or dropped.
 */
#include "content/vehicles/vehicle_settings.h"

#include <cmath>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/embedded_data.h"
#include "content/json_document.h"
#include "engine/log/log.h"
#include "game/vehicle/drive_measures.h"

namespace content {

namespace {

using nlohmann::json;
using Part = VehicleSettings::Part;

constexpr float k_max_extent = 20.0f;  // metres from the vehicle's origin anything may sit
// Half a wheel pair's fore-and-aft mismatch the rig can still join with one axle.
constexpr float k_axle_tolerance = 0.05f;

// Default stream formatting gives up to six significant digits, so a float such as 0.35f still
// prints as 0.35 after widening to double, and 1e7 prints as 1e+07. NaN and infinities print too,
// so a message can show them as rejected values.
std::string number_text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string vec_text(glm::vec3 v) {
    return "[" + number_text(v.x) + ", " + number_text(v.y) + ", " + number_text(v.z) + "]";
}

// Where the messages go, each prefixed with the file's name.
class Problems {
  public:
    // Keeps its own copy of the file name but only a reference to the message list, so the
    // caller's vector must outlive it.
    Problems(std::string_view file, std::vector<std::string>& out) : file_(file), out_(out) {}
    void say(const std::string& text) { out_.push_back(file_ + ": " + text); }
    // For text that continues the file name as one sentence and so brings its own leading space,
    // as in " must hold one JSON object".
    void say_whole(const std::string& text) { out_.push_back(file_ + text); }
    std::size_t count() const { return out_.size(); }

  private:
    std::string file_;
    std::vector<std::string>& out_;
};

// Reads the fields of one JSON object, noting what is wrong.
class Reader {
  public:
    // Holds references to the object and the Problems, so the parsed document must stay alive
    // while the Reader is in use. `where` is the path put before keys in messages, empty at the
    // top level.
    Reader(const json& object, std::string where, Problems& problems)
        : object_(object), where_(std::move(where)), problems_(problems) {}

    // A missing key leaves `out` alone without a message; a value of another kind, JSON null
    // included, is reported and leaves it alone too. Ranges are not judged here, as check() does
    // that later.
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
            if (v->is_array() && v->size() == 3 && (*v)[0].is_number() && (*v)[1].is_number() &&
                (*v)[2].is_number()) {
                out = glm::vec3((*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>());
            } else {
                wrong(key, "three numbers [x, y, z]");
            }
        }
    }
    // One of `names` (its index goes to out).
    template <class E, std::size_t N>
    void choice(const char* key, E& out, const char* const (&names)[N]) {
        if (const json* v = take(key)) {
            if (v->is_string()) {
                for (std::size_t i = 0; i < N; ++i) {
                    if (v->get<std::string>() == names[i]) {
                        out = static_cast<E>(i);
                        return;
                    }
                }
            }
            std::string expected = "one of";
            for (std::size_t i = 0; i < N; ++i) {
                expected += std::string(i == 0 ? " \"" : ", \"") + names[i] + "\"";
            }
            wrong(key, expected.c_str());
        }
    }
    // The object under key, or null (noted) when it is not one.
    const json* object(const char* key) {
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
    // Only looks: unlike take() it does not mark the key as read, so a key tested here must still
    // be read before finish() or it is reported as unknown.
    bool has(const char* key) const { return object_.contains(key); }
    std::string where(const char* key) const { return where_.empty() ? key : where_ + "." + key; }
    // Keys nobody read are likely typos of ones we know.
    void finish() {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool known = false;
            for (const std::string& k : read_) {
                known = known || k == it.key();
            }
            if (!known) {
                problems_.say("unknown key \"" + where(it.key().c_str()) + "\" (ignored)");
            }
        }
    }

  private:
    const json* take(const char* key) {
        // Noted before the lookup, and even when the value turns out to be of the wrong kind, so
        // finish() does not report such a key a second time as unknown.
        read_.emplace_back(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    void wrong(const char* key, const char* expected) {
        problems_.say("\"" + where(key) + "\" must be " + expected + "; using the default");
    }

    const json& object_;
    std::string where_;
    Problems& problems_;
    std::vector<std::string> read_;
};

// Both lists must follow the order of their enums, because choice() casts the index it finds:
// "glass" is entry 2 of the materials, and Material::glass has the value 2. A new enumerator needs
// its name at the same place.
constexpr const char* k_shape_names[] = {"box", "cylinder", "sphere"};
constexpr const char* k_material_names[] = {"paint", "trim", "glass", "dark", "metal", "lamp"};

// Reads a list of records with `read_one`; a list with any fault is dropped
// whole (the default stays), since half a body or half the wheels is worse
// than the built-in ones.
template <class T, class ReadOne>
void read_list(Reader& parent, const char* key, const char* what, std::vector<T>& out,
               Problems& problems, ReadOne read_one) {
    // An absent key is silent, and a value that is not a list is reported by array(); either way
    // `out` keeps what it had.
    const json* list = parent.array(key);
    if (!list) {
        return;
    }
    std::vector<T> items;
    bool all_ok = true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& item = (*list)[i];
        const std::string where = std::string(key) + "[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            problems.say("\"" + where + "\" must be an object");
            all_ok = false;
            continue;
        }
        // Faults inside the item show up as a higher count. finish() runs before the comparison,
        // so an unknown key in one item, such as a misspelt "colide", also drops the whole list.
        const std::size_t before = problems.count();
        // Starts from the type's own defaults, not from the built-in list's item at this index: a
        // part without "collide" does not collide.
        T value;
        Reader r(item, where, problems);
        const bool whole = read_one(r, value, where);
        r.finish();
        all_ok = all_ok && whole && problems.count() == before;
        items.push_back(value);
    }
    // An empty list has no faults and so replaces the default; check() then puts the built-in body
    // or wheels back, since nothing collides or pairs up.
    if (all_ok) {
        out = std::move(items);
    } else {
        problems.say(std::string("the ") + what + " list has errors; using the built-in " + what);
    }
}

// Keeps `value` when lo <= value <= hi (and finite), else restores `fallback`.
void in_range(Problems& problems, const char* name, float& value, float fallback, float lo,
              float hi, const char* unit) {
    // Both limits are allowed. A mass of 5 is instead reported as "mass must be between 10 and
    // 100000 kg, got 5; using 1800" and becomes 1800.
    if (std::isfinite(value) && value >= lo && value <= hi) {
        return;
    }
    problems.say(std::string(name) + " must be between " + number_text(lo) + " and " +
                 number_text(hi) + (*unit ? " " : "") + unit + ", got " + number_text(value) +
                 "; using " + number_text(fallback));
    value = fallback;
}

void in_range(Problems& problems, const char* name, float& value, float fallback,
              const engine::reflect::Measure& m) {
    const std::string unit(m.unit);
    in_range(problems, name, value, fallback, static_cast<float>(m.min), static_cast<float>(m.max),
             unit.c_str());
}

// Judges each axis by itself and includes the limit, so [20, 20, 20] passes a limit of 20: the
// reach is a cube, not a sphere. Only magnitudes count, which is why sizes get a separate lower
// bound.
bool finite_within(glm::vec3 v, float limit) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(v[i]) || std::abs(v[i]) > limit) {
            return false;
        }
    }
    return true;
}

void point_in_reach(Problems& problems, const std::string& name, glm::vec3& value,
                    glm::vec3 fallback) {
    if (finite_within(value, k_max_extent)) {
        return;
    }
    problems.say(name + " must lie within " + number_text(k_max_extent) +
                 " m of the vehicle's origin, got " + vec_text(value) + "; using " +
                 vec_text(fallback));
    value = fallback;
}

void colour_ok(Problems& problems, const char* name, glm::vec3& value, glm::vec3 fallback) {
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(value[i]) || value[i] < 0.0f || value[i] > 1.0f) {
            // One bad channel replaces the whole colour and ends the loop, so [2, 2, 0] gives one
            // message rather than two.
            problems.say(std::string(name) + " must be three numbers between 0 and 1, got " +
                         vec_text(value) + "; using " + vec_text(fallback));
            value = fallback;
            return;
        }
    }
}

// The rig joins each left and right wheel with one axle: wheels come in
// pairs, left (x < 0) then right, at one height and one fore-and-aft place.
bool wheels_pair_up(const std::vector<VehicleSettings::Wheel>& w) {
    // Testing the count first also makes w[0] and w[1] below valid, as an empty list ends here.
    if (w.size() != 4 && w.size() != 6) {
        return false;
    }
    for (std::size_t i = 0; i + 1 < w.size(); i += 2) {
        const glm::vec3 l = w[i].position;
        const glm::vec3 r = w[i + 1].position;
        // The !(a < b) form makes a NaN x fail too. Left must lie beyond -0.1 m and right beyond
        // 0.1 m, but their distances from the middle need not match: -1.1 and 0.9 pass.
        if (!(l.x < -0.1f) || !(r.x > 0.1f) || std::abs(l.z - r.z) > k_axle_tolerance ||
            std::abs(l.y - r.y) > k_axle_tolerance) {
            return false;
        }
    }
    // Front, rear, rear-rear: each pair behind the one before it.
    for (std::size_t i = 2; i < w.size(); i += 2) {
        // Comparing left wheels is enough, as each right one is already within k_axle_tolerance.
        // For the built-in wheels, -1.4 is less than 1.45 - 0.5 = 0.95, so the rear pair is far
        // enough back.
        if (!(w[i].position.z < w[i - 2].position.z - 0.5f)) {
            return false;
        }
    }
    // Steering flags on the other pairs are not judged.
    return w[0].steering && w[1].steering;
}

}  // namespace

// Writes into `out` as it goes and does not reset it, so the defaults its field messages speak of
// are whatever the caller passed in; load_vehicle_settings() passes a default-constructed value.
// Values are now right in kind but not yet in range, so check() has to follow.
std::vector<std::string> parse_vehicle_settings(std::string_view text, VehicleSettings& out,
                                                std::string_view file) {
    std::vector<std::string> errors;
    Problems problems(file, errors);
    std::string fault;
    const std::optional<json> read = read_json_document(text, fault);
    if (!read) {  // a syntax error, or a number out of range ("1e391")
        problems.say_whole(" is not valid JSON (" + fault +
                           "); the vehicle uses its built-in tuning");
        return errors;
    }
    const json& doc = *read;
    if (!doc.is_object()) {
        problems.say_whole(" must hold one JSON object; the vehicle uses its built-in tuning");
        return errors;
    }
    Reader r(doc, "", problems);
    r.number("mass", out.mass);
    r.vec3("centerOfMass", out.center_of_mass);
    r.number("drag", out.drag);
    r.number("angularDrag", out.angular_drag);
    r.vec3("paint", out.paint);
    r.vec3("trim", out.trim);
    read_list(r, "body", "body", out.body, problems,
              [](Reader& pr, Part& part, const std::string&) {
                  // A part must give its size and position, as the defaults for those would put a
                  // one-metre cube at the origin. The answer goes back to read_list() as `whole`;
                  // the other keys may be left out.
                  const bool whole = pr.has("size") && pr.has("position");
                  pr.vec3("size", part.size);
                  pr.vec3("position", part.position);
                  pr.vec3("euler", part.euler);
                  pr.choice("shape", part.shape, k_shape_names);
                  pr.choice("material", part.material, k_material_names);
                  pr.boolean("collide", part.collide);
                  return whole;
              });
    r.vec3("headlight", out.headlight);
    r.number("wheelRadius", out.wheel_radius);
    r.number("wheelWidth", out.wheel_width);
    if (const json* s = r.object("suspension")) {
        // A nested Reader carries the section's name, so a bad spring is reported as
        // "suspension.spring". It needs its own finish(), since the outer one sees only the key
        // "suspension".
        Reader sr(*s, "suspension", problems);
        sr.number("distance", out.suspension_distance);
        sr.number("spring", out.spring);
        sr.number("damper", out.damper);
        sr.finish();
    }
    r.number("tyreFriction", out.tyre_friction);
    r.number("rollInfluence", out.roll_influence);
    r.number("wheelDampingRate", out.wheel_damping_rate);
    read_list(r, "wheels", "wheels", out.wheels, problems,
              [&problems](Reader& wr, VehicleSettings::Wheel& wheel, const std::string& where) {
                  const bool has_position = wr.has("position");
                  wr.vec3("position", wheel.position);
                  wr.boolean("steering", wheel.steering);
                  if (!has_position) {
                      problems.say("\"" + where + ".position\" is missing");
                  }
                  return has_position;
              });
    if (const json* s = r.object("rig")) {
        Reader rr(*s, "rig", problems);
        rr.number("suspensionWidth", out.rig.suspension_width);
        rr.number("absorbersOffset", out.rig.absorbers_offset);
        rr.number("steeringSpeed", out.rig.steering_speed);
        rr.number("steeringWheelTurn", out.rig.steering_wheel_turn);
        rr.vec3("steeringWheel", out.rig.steering_wheel);
        rr.finish();
    }
    if (const json* h = r.object("handling")) {
        Reader hr(*h, "handling", problems);
        hr.number("steerAtTopSpeed", out.handling.steer_at_top_speed);
        hr.number("steerRate", out.handling.steer_rate);
        hr.number("centreRate", out.handling.centre_rate);
        hr.number("yawDamping", out.handling.yaw_damping);
        hr.number("rollDamping", out.handling.roll_damping);
        hr.number("snowGrip", out.handling.snow_grip);
        hr.finish();
    }
    r.number("MotorPower", out.MotorPower);
    r.number("SteeringAngle", out.SteeringAngle);
    r.number("BrakingTorque", out.BrakingTorque);
    r.number("MaxSpeed", out.MaxSpeed);
    r.finish();
    return errors;
}

// Repairs `s` in place; a value that already passes stays as it is. Some tests rely on earlier
// ones having repaired their inputs, so the order of the steps matters.
std::vector<std::string> check(VehicleSettings& s, std::string_view file) {
    const VehicleSettings d;
    std::vector<std::string> errors;
    Problems problems(file, errors);
    in_range(problems, "mass", s.mass, d.mass, 10.0f, 100000.0f, "kg");
    point_in_reach(problems, "centerOfMass", s.center_of_mass, d.center_of_mass);
    in_range(problems, "drag", s.drag, d.drag, 0.0f, 1.0f, "per second");
    in_range(problems, "angularDrag", s.angular_drag, d.angular_drag, 0.0f, 1.0f, "per second");
    colour_ok(problems, "paint", s.paint, d.paint);
    colour_ok(problems, "trim", s.trim, d.trim);
    bool collides = false;
    for (std::size_t i = 0; i < s.body.size(); ++i) {
        Part& part = s.body[i];
        const std::string name = "body[" + std::to_string(i) + "]";
        const bool size_ok = finite_within(part.size, k_max_extent) && part.size.x > 0.01f &&
                             part.size.y > 0.01f && part.size.z > 0.01f;
        if (!size_ok) {
            problems.say(name + ".size must be three lengths between 0.01 and " +
                         number_text(k_max_extent) + " m, got " + vec_text(part.size) +
                         "; using [1, 1, 1]");
            // An item read from a file has no built-in counterpart, so the replacement is a
            // neutral value rather than one from `d`.
            part.size = glm::vec3(1.0f);
        }
        point_in_reach(problems, name + ".position", part.position, glm::vec3(0.0f));
        if (!finite_within(part.euler, 360.0f)) {
            problems.say(name + ".euler must be three angles within 360 degrees, got " +
                         vec_text(part.euler) + "; using [0, 0, 0]");
            part.euler = glm::vec3(0.0f);
        }
        collides = collides || part.collide;
    }
    // A rigid body without a collider has no inertia to speak of: it would
    // spin at the slightest touch.
    if (!collides) {
        problems.say("no body part collides; using the built-in body");
        s.body = d.body;
    }
    point_in_reach(problems, "headlight", s.headlight, d.headlight);
    // The rig's tuning panel sets wheel sizes within these ranges (0.4 m per
    // unit of its "Wheels radius", 0.3 m per unit of its "Wheels width", 1 to
    // 3.5); a vehicle starting outside them would jump at the first touch.
    in_range(problems, "wheelRadius", s.wheel_radius, d.wheel_radius, 0.4f, 1.4f, "m");
    in_range(problems, "wheelWidth", s.wheel_width, d.wheel_width, 0.3f, 1.05f, "m");
    in_range(problems, "suspension.distance", s.suspension_distance, d.suspension_distance, 0.01f,
             2.0f, "m");
    in_range(problems, "suspension.spring", s.spring, d.spring, 100.0f, 1e7f, "N/m");
    in_range(problems, "suspension.damper", s.damper, d.damper, 0.0f, 1e6f, "N s/m");
    in_range(problems, "tyreFriction", s.tyre_friction, d.tyre_friction, 0.05f, 10.0f, "");
    in_range(problems, "rollInfluence", s.roll_influence, d.roll_influence, 0.0f, 1.0f, "");
    in_range(problems, "wheelDampingRate", s.wheel_damping_rate, d.wheel_damping_rate, 0.0f, 10.0f,
             "per second");
    bool wheels_ok = true;
    for (std::size_t i = 0; i < s.wheels.size(); ++i) {
        wheels_ok = wheels_ok && finite_within(s.wheels[i].position, k_max_extent);
    }
    // The reach test has to come first: it makes sure that wheels_pair_up() gets finite heights
    // and fore-and-aft places, because a NaN would not trip its > comparisons.
    if (!wheels_ok || !wheels_pair_up(s.wheels)) {
        problems.say("a vehicle needs 4 or 6 wheels within " + number_text(k_max_extent) +
                     " m, in left and right pairs from front to rear with the front pair "
                     "steering, got " +
                     std::to_string(s.wheels.size()) + " that are not; using the built-in wheels");
        s.wheels = d.wheels;
    }
    in_range(problems, "rig.suspensionWidth", s.rig.suspension_width, d.rig.suspension_width, 0.05f,
             0.3f, "m");
    in_range(problems, "rig.absorbersOffset", s.rig.absorbers_offset, d.rig.absorbers_offset, 0.0f,
             0.3f, "m");
    in_range(problems, "rig.steeringSpeed", s.rig.steering_speed, d.rig.steering_speed, 70.0f,
             200.0f, "degrees per second");
    in_range(problems, "rig.steeringWheelTurn", s.rig.steering_wheel_turn,
             d.rig.steering_wheel_turn, 0.0f, 30.0f, "");
    point_in_reach(problems, "rig.steeringWheel", s.rig.steering_wheel, d.rig.steering_wheel);
    // The axles start at the wheels: a track narrower than the rig's own
    // sideways shift would put the left half of an axle right of its middle.
    const float half_track = std::abs(s.wheels[0].position.x);
    // Wheels at x = -0.3 with a width of 0.2 leave only 0.1 m, so the width drops to 0.05, the
    // lowest its range allows, and 0.25 m remains.
    if (half_track - s.rig.suspension_width < 0.2f) {
        problems.say("rig.suspensionWidth must leave 0.2 m of the half track (" +
                     number_text(half_track) + " m), got " + number_text(s.rig.suspension_width) +
                     "; using 0.05");
        s.rig.suspension_width = 0.05f;
    }
    const VehicleSettings::Handling& dh = d.handling;
    VehicleSettings::Handling& h = s.handling;
    in_range(problems, "handling.steerAtTopSpeed", h.steer_at_top_speed, dh.steer_at_top_speed,
             0.05f, 1.0f, "");
    in_range(problems, "handling.steerRate", h.steer_rate, dh.steer_rate, 0.5f, 50.0f,
             "per second");
    in_range(problems, "handling.centreRate", h.centre_rate, dh.centre_rate, 0.5f, 50.0f,
             "per second");
    in_range(problems, "handling.yawDamping", h.yaw_damping, dh.yaw_damping, 0.0f, 50.0f,
             "per second");
    in_range(problems, "handling.rollDamping", h.roll_damping, dh.roll_damping, 0.0f, 50.0f,
             "per second");
    // No grip at all would leave a vehicle on snow unable to stop or turn.
    in_range(problems, "handling.snowGrip", h.snow_grip, dh.snow_grip, 0.2f, 1.0f, "");
    // The drive controller's own measures: a file may say what a script may set.
    in_range(problems, "MotorPower", s.MotorPower, d.MotorPower, game::k_motor_power_measure);
    in_range(problems, "SteeringAngle", s.SteeringAngle, d.SteeringAngle,
             game::k_steering_angle_measure);
    in_range(problems, "BrakingTorque", s.BrakingTorque, d.BrakingTorque,
             game::k_braking_torque_measure);
    in_range(problems, "MaxSpeed", s.MaxSpeed, d.MaxSpeed, game::k_max_speed_measure);
    return errors;
}

VehicleSettings load_vehicle_settings(std::string_view file) {
    VehicleSettings s;
    std::vector<std::string> errors;
    if (const auto text = embedded_data(file)) {
        errors = parse_vehicle_settings(*text, s, file);
    } else {
        errors.push_back(std::string(file) +
                         " is not built into the game; the vehicle uses its built-in tuning");
    }
    // check() also runs when the file was missing, so whatever is returned has been through it.
    // Its messages are added after the parser's, and the log shows them in that order.
    for (std::string& e : check(s, file)) {
        errors.push_back(std::move(e));
    }
    for (const std::string& e : errors) {
        engine::log_error(e);
    }
    return s;
}

}  // namespace content
