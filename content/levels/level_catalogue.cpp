/*
 * Turns a level's JSON text into a LevelRecordData, or refuses it with a message for each fault
 * found. A Reader wraps each JSON object, and readers of nested objects append to the same fault
 * list, so one bad field does not stop the others from being checked. Whether that list has grown
 * decides if the level is returned. Loading for play stops there and logs the faults; the checking
 * functions go on to test whether points lie on drivable ground, which relies on a record that
 * parsed without faults.
 */
#include "content/levels/level_catalogue.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include <nlohmann/json.hpp>

#include "content/embedded_data.h"
#include "content/json_document.h"
#include "engine/log/log.h"

namespace content {

namespace {

using nlohmann::json;

// Anything farther from the start than this is a typing slip, not a course.
constexpr float k_max_coordinate = 5000.0f;
// Caps the medal times as well as levelTime.
constexpr float k_max_level_time = 3600.0f;   // seconds
// Also bounds the width of a ground strip and of the finish line.
constexpr float k_max_piece_extent = 200.0f;  // metres, any one size of a piece

// Pairs a kind with the word a level file uses for it, so the table's order need not follow the
// enum's.
struct PieceKindName {
    CoursePiece::Kind kind;
    const char* name;
};
// A new kind needs a row here, its name in read_piece's message and a case in the switch there;
// without the row, files using it are refused.
constexpr PieceKindName k_piece_kinds[] = {
    {CoursePiece::Kind::ramp, "ramp"},       {CoursePiece::Kind::rock, "rock"},
    {CoursePiece::Kind::log, "log"},         {CoursePiece::Kind::bridge, "bridge"},
    {CoursePiece::Kind::water, "water"},     {CoursePiece::Kind::lift, "lift"},
    {CoursePiece::Kind::shaking, "shaking"}, {CoursePiece::Kind::crash, "crash"},
    {CoursePiece::Kind::wall, "wall"},
};

// Reads the fields of one JSON object, noting each fault as
// "FILE: FIELD: REASON" with FIELD the full path ("pieces[3].width").
class Reader {
  public:
    // Copies the file name and path but only refers to the object and the fault list, so both must
    // outlive the reader. The value must be a JSON object: callers test is_object() first, because
    // only() asks its iterator for keys.
    Reader(const json& object, std::string file, std::string path, std::vector<std::string>& errors)
        : object_(object), file_(std::move(file)), path_(std::move(path)), errors_(errors) {}

    // At the top level path_ is empty and the key stands alone, as in "levelTime"; inside a strip,
    // "ground[2]" and "width" give "ground[2].width".
    std::string field(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    // Takes the complete path, not a bare key, so callers pass field(key) or a path they built
    // themselves; path_ is not added here.
    void fault(const std::string& field_path, const std::string& reason) const {
        errors_.push_back(file_ + ": " + field_path + ": " + reason);
    }

    // The pointer refers into the parsed document and lasts only as long as that does. A key whose
    // value is JSON null is still found, and then fails the type check of whoever reads it.
    const json* find(const char* key) const {
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }
    const json* require(const char* key) const {
        const json* v = find(key);
        if (!v) {
            fault(field(key), "missing");
        }
        return v;
    }

    // A number within [lo, hi]; `required` makes its absence a fault.
    void number(const char* key, float& out, float lo, float hi, bool required = false) const {
        // On a fault, or when an optional field is absent, `out` is left alone, so the struct's
        // default stands.
        const json* v = required ? require(key) : find(key);
        if (!v) {
            return;
        }
        if (!v->is_number()) {
            fault(field(key), "expected a number");
            return;
        }
        // The range is tested on the double, and the value is stored as a float only after it has
        // passed.
        const double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi) {
            fault(field(key), "must lie between " + text(lo) + " and " + text(hi) + ", got " +
                                  text(static_cast<float>(d)));
            return;
        }
        out = static_cast<float>(d);
    }
    void text_field(const char* key, std::string& out) const {
        if (const json* v = find(key)) {
            if (v->is_string()) {
                out = v->get<std::string>();
            } else {
                fault(field(key), "expected text");
            }
        }
    }
    bool vec3_value(const json& v, const std::string& where, glm::vec3& out) const {
        // The array and size tests come first, because the elements may be indexed only once three
        // are known to exist.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() ||
            !v[2].is_number()) {
            fault(where, "expected [x, y, z]");
            return false;
        }
        const glm::vec3 p(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        if (!in_range(p.x) || !in_range(p.y) || !in_range(p.z)) {
            fault(where, "a coordinate is beyond " + text(k_max_coordinate) + " m");
            return false;
        }
        // Written only when all three coordinates pass, so `out` is never half filled.
        out = p;
        return true;
    }
    // The second element is world z, held in the vec2's y.
    bool vec2_value(const json& v, const std::string& where, glm::vec2& out) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            fault(where, "expected [x, z]");
            return false;
        }
        const glm::vec2 p(v[0].get<float>(), v[1].get<float>());
        if (!in_range(p.x) || !in_range(p.y)) {
            fault(where, "a coordinate is beyond " + text(k_max_coordinate) + " m");
            return false;
        }
        out = p;
        return true;
    }
    // Builds the path from a key. List elements have no key, so their callers use vec3_value
    // directly with an indexed path such as "lamps[4]".
    void vec3(const char* key, glm::vec3& out, bool required = false) const {
        const json* v = required ? require(key) : find(key);
        if (v) {
            vec3_value(*v, field(key), out);
        }
    }
    void vec2(const char* key, glm::vec2& out, bool required = false) const {
        const json* v = required ? require(key) : find(key);
        if (v) {
            vec2_value(*v, field(key), out);
        }
    }
    // Every key the object holds must be one of `known`.
    void only(std::initializer_list<const char*> known) const {
        // Catches a misspelt optional field, which would otherwise go unnoticed while the real one
        // kept its default.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            bool ok = false;
            for (const char* k : known) {
                ok = ok || it.key() == k;
            }
            if (!ok) {
                fault(field(it.key()), "unknown field");
            }
        }
    }

    // These two let a reader for a nested object report under the same file name into the same
    // list.
    const std::string& file() const { return file_; }
    std::vector<std::string>& errors() const { return errors_; }

    // %g keeps the messages short: 200 prints as "200", where std::to_string would give
    // "200.000000".
    static std::string text(float v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
        return buf;
    }

  private:
    // The limit holds for each axis on its own and in both directions: -5000 passes, 5001 does
    // not.
    static bool in_range(float v) { return std::isfinite(v) && std::abs(v) <= k_max_coordinate; }

    const json& object_;
    std::string file_;
    std::string path_;
    std::vector<std::string>& errors_;
};

// Fills `out`, which the caller has already default-constructed. An entry given up early keeps
// those defaults, but the fault it adds makes parse_level_record refuse the whole level.
void read_piece(const json& v, const Reader& parent, std::size_t index, CoursePiece& out) {
    const std::string path = "pieces[" + std::to_string(index) + "]";
    if (!v.is_object()) {
        parent.fault(path, "expected an object");
        return;
    }
    Reader r(v, parent.file(), path, parent.errors());
    const json* kind = r.require("kind");
    if (!kind) {
        return;
    }
    bool known = false;
    // A kind that is not text skips the search and ends in the same message as an unknown word.
    if (kind->is_string()) {
        for (const PieceKindName& k : k_piece_kinds) {
            if (kind->get<std::string>() == k.name) {
                out.kind = k.kind;
                known = true;
            }
        }
    }
    if (!known) {
        r.fault(r.field("kind"),
                "expected one of ramp, rock, log, bridge, water, lift, shaking, "
                "crash, wall");
        // Without a kind there is no telling which fields belong, so the rest of the entry goes
        // unread.
        return;
    }
    r.vec3("position", out.position, true);
    r.number("yaw", out.yaw, -360.0f, 360.0f);
    const float e = k_max_piece_extent;
    using K = CoursePiece::Kind;
    // Each case names the fields its kind accepts, so one that belongs to another kind, such as
    // diameter on a rock, is faulted as unknown. A number read without the final `true` may be
    // left out and keeps the CoursePiece default: a ramp without deck gets 4, without down 6.
    switch (out.kind) {
        case K::ramp:
            r.only({"kind", "position", "yaw", "width", "rise", "up", "deck", "down"});
            r.number("width", out.width, 1.0f, e, true);
            r.number("rise", out.rise, 0.1f, 20.0f, true);
            r.number("up", out.up, 1.0f, e, true);
            r.number("deck", out.deck, 0.0f, e);
            r.number("down", out.down, 1.0f, e);
            break;
        case K::rock:
            r.only({"kind", "position", "yaw", "size"});
            r.number("size", out.size, 0.1f, 10.0f, true);
            break;
        case K::log:
            r.only({"kind", "position", "yaw", "length", "diameter"});
            r.number("length", out.length, 0.5f, e, true);
            r.number("diameter", out.diameter, 0.05f, 3.0f, true);
            break;
        case K::bridge:
        case K::water:
            r.only({"kind", "position", "yaw", "width", "length"});
            r.number("width", out.width, 1.0f, e, true);
            r.number("length", out.length, 1.0f, e, true);
            break;
        case K::lift:
            r.only({"kind", "position", "yaw", "width", "length", "height", "plate"});
            r.number("width", out.width, 1.0f, e, true);
            r.number("length", out.length, 1.0f, e, true);
            r.number("height", out.height, 0.1f, 20.0f, true);
            // Required because the default is the origin, where the vehicle starts, and a plate
            // left there by omission would go unnoticed.
            r.vec3("plate", out.plate, true);
            break;
        case K::shaking:
            r.only({"kind", "position", "yaw", "width", "length", "height", "speed", "phase",
                    "plate"});
            r.number("width", out.width, 1.0f, e, true);
            r.number("length", out.length, 1.0f, e, true);
            r.number("height", out.height, 0.01f, 10.0f, true);
            r.number("speed", out.speed, 0.01f, 10.0f, true);
            r.number("phase", out.phase, 0.0f, 1.0f);
            r.vec3("plate", out.plate, true);
            break;
        case K::crash:
        case K::wall:
            r.only({"kind", "position", "yaw", "width", "length", "height"});
            r.number("width", out.width, 0.1f, e, true);
            r.number("length", out.length, 0.1f, e, true);
            r.number("height", out.height, 0.1f, 50.0f, true);
            break;
    }
}

// The medal times: each within the time limit's range, gold faster than
// silver faster than bronze, and bronze reachable within the level's time
// limit (when it has one), so every medal can be won. A file without them
// reads (its level awards no medal); check_all_levels() requires them of
// every level the game ships.
void read_medals(const Reader& r, LevelRecordData& level) {
    const json* medals = r.find("medals");
    if (!medals) {
        return;
    }
    if (!medals->is_object()) {
        r.fault("medals", "expected an object with gold, silver and bronze");
        return;
    }
    Reader m(*medals, r.file(), "medals", r.errors());
    m.only({"gold", "silver", "bronze"});
    // Counted after only(), so an unknown field does not hold back the order checks below, while a
    // missing or out-of-range time does: comparing its default would add a misleading second
    // message.
    const std::size_t before = r.errors().size();
    game::MedalTimes t;
    m.number("gold", t.gold, 1.0f, k_max_level_time, true);
    m.number("silver", t.silver, 1.0f, k_max_level_time, true);
    m.number("bronze", t.bronze, 1.0f, k_max_level_time, true);
    if (r.errors().size() != before) {
        return;
    }
    // Equal times fail too: gold 60 with silver 60 is faulted. Only the first broken step is
    // reported.
    if (!(t.gold < t.silver)) {
        m.fault("medals.silver", "must be longer than gold (" + Reader::text(t.gold) + " s)");
    } else if (!(t.silver < t.bronze)) {
        m.fault("medals.bronze", "must be longer than silver (" + Reader::text(t.silver) + " s)");
    } else if (level.level_time > 0.0f && t.bronze > level.level_time) {
        m.fault("medals.bronze",
                "must lie within the time limit (" + Reader::text(level.level_time) + " s)");
    }
    // Reached after an order fault as well; the fault already noted keeps such a level from being
    // returned.
    level.medals = t;
}

// Whether a point (x, z) lies on something a vehicle can drive on: a
// ground strip, or the deck of a bridge, a lift or a shaking platform.
bool on_course(const LevelRecordData& level, glm::vec2 p) {
    for (const GroundStrip& s : level.ground) {
        const glm::vec2 ab = s.to - s.from;
        const float len = glm::length(ab);
        // len is not zero for a parsed level, since parse_level_record refuses strips shorter than
        // 1 m. A record filled in any other way must keep to that.
        const glm::vec2 dir = ab / len;
        const glm::vec2 d = p - s.from;
        const float along = glm::dot(d, dir);
        // The cross product with the unit direction gives the sideways distance. For a strip from
        // (0, 0) to (0, 100), 20 wide, the point (8, 105) has along 105 and across 8. It counts as
        // on the strip, because along may run from -10 to 110 and across up to 10.
        const float across = std::abs(dir.x * d.y - dir.y * d.x);
        // A strip reaches half its width past each end, where strips meet at bends.
        if (along >= -0.5f * s.width && along <= len + 0.5f * s.width && across <= 0.5f * s.width) {
            return true;
        }
    }
    using K = CoursePiece::Kind;
    for (const CoursePiece& piece : level.pieces) {
        if (piece.kind != K::bridge && piece.kind != K::lift && piece.kind != K::shaking) {
            continue;
        }
        const float yaw = glm::radians(piece.yaw);
        // The piece's +z axis after its turn, as (x, z): yaw 0 gives (0, 1) and yaw 90 gives (1,
        // 0).
        const glm::vec2 fwd(std::sin(yaw), std::cos(yaw));
        const glm::vec2 d = p - glm::vec2(piece.position.x, piece.position.z);
        const float along = glm::dot(d, fwd);
        const float across = std::abs(fwd.x * d.y - fwd.y * d.x);
        // Measured from the piece's middle, hence the halves. The ends get 1 m to spare and the
        // sides none: a bridge 10 m long and 4 m wide accepts points up to 6 m along and 2 m
        // across.
        if (std::abs(along) <= 0.5f * piece.length + 1.0f && across <= 0.5f * piece.width) {
            return true;
        }
    }
    return false;
}

// Faults a well-formed file can still have: a checkpoint, the finish or a
// pressure plate out over a gap or off the course.
void check_course(const LevelRecordData& level, const std::string& file,
                  std::vector<std::string>& faults) {
    // Height is dropped, so a point high above a strip still counts as over it.
    const auto off = [&](glm::vec3 p) { return !on_course(level, glm::vec2(p.x, p.z)); };
    // The indices match the file's, because this runs only on a level without faults, from which
    // no checkpoint was dropped.
    for (std::size_t i = 0; i < level.checkpoints.size(); ++i) {
        if (off(level.checkpoints[i])) {
            faults.push_back(file + ": checkpoints[" + std::to_string(i) +
                             "]: not over any ground, bridge or platform");
        }
    }
    if (off(level.finish)) {
        faults.push_back(file + ": finish.position: not over any ground, bridge or platform");
    }
    for (std::size_t i = 0; i < level.pieces.size(); ++i) {
        const CoursePiece& piece = level.pieces[i];
        // Other kinds leave plate at its default, so testing theirs would mean nothing.
        const bool plated =
            piece.kind == CoursePiece::Kind::lift || piece.kind == CoursePiece::Kind::shaking;
        if (plated && !on_course(level, glm::vec2(piece.plate.x, piece.plate.z))) {
            faults.push_back(file + ": pieces[" + std::to_string(i) +
                             "].plate: not on any ground, where no vehicle can press it");
        }
    }
}

}  // namespace

const char* course_set_name(CourseSet set) {
    // These words are also the folder names in level_data_path, so changing one changes where the
    // data files are looked up.
    return set == CourseSet::night ? "night" : "snow";
}

std::string level_template_name(CourseSet set, int number) {
    return (set == CourseSet::night ? "Level" : "Levelsnow") + std::to_string(number);
}

std::string level_data_path(CourseSet set, int number) {
    char buf[48];
    // Padded to two digits, unlike the template name: snow level 7 is "levels/snow/level07.json"
    // here but "Levelsnow7" there.
    std::snprintf(buf, sizeof buf, "levels/%s/level%02d.json", course_set_name(set), number);
    return buf;
}

std::optional<LevelRecordData> parse_level_record(std::string_view text, std::string_view file,
                                                  std::vector<std::string>* errors) {
    // Used when the caller wants no messages, since faults must still be counted to decide the
    // result.
    std::vector<std::string> local;
    std::vector<std::string>& out_errors = errors ? *errors : local;
    // The caller's list may already hold messages from earlier files, so success is judged by
    // whether it grows, not by whether it is empty.
    const std::size_t before = out_errors.size();
    const std::string name(file);

    std::string fault;
    const std::optional<json> read = read_json_document(text, fault);
    if (!read) {
        out_errors.push_back(name + ": (file): not valid JSON");
        return std::nullopt;
    }
    // Refers into `read`, which has to stay alive while the readers below use it.
    const json& doc = *read;
    if (!doc.is_object()) {
        out_errors.push_back(name + ": (file): expected an object at the top");
        return std::nullopt;
    }
    LevelRecordData level;
    Reader r(doc, name, "", out_errors);
    r.only({"$schema", "name", "levelTime", "medals", "checkpoints", "finish", "ground", "lamps",
            "pieces"});
    r.text_field("name", level.name);
    // Read before the medals, whose bronze time is compared with it. If this field is faulty it
    // stays 0, and that comparison is skipped.
    r.number("levelTime", level.level_time, 0.0f, k_max_level_time, true);
    read_medals(r, level);

    if (const json* cps = r.require("checkpoints")) {
        if (!cps->is_array()) {
            r.fault("checkpoints", "expected a list of [x, y, z]");
        } else {
            // An empty list passes, giving a course with only a finish.
            for (std::size_t i = 0; i < cps->size(); ++i) {
                glm::vec3 p{0.0f};
                if (r.vec3_value((*cps)[i], "checkpoints[" + std::to_string(i) + "]", p)) {
                    level.checkpoints.push_back(p);
                }
            }
        }
    }

    if (const json* fin = r.require("finish")) {
        if (!fin->is_object()) {
            r.fault("finish", "expected an object with position, width and yaw");
        } else {
            Reader f(*fin, name, "finish", out_errors);
            f.only({"position", "width", "yaw"});
            f.vec3("position", level.finish, true);
            f.number("width", level.finish_width, 2.0f, k_max_piece_extent);
            f.number("yaw", level.finish_yaw, -360.0f, 360.0f);
        }
    }

    if (const json* ground = r.require("ground")) {
        if (!ground->is_array() || ground->empty()) {
            r.fault("ground", "expected a list of at least one strip");
        } else {
            for (std::size_t i = 0; i < ground->size(); ++i) {
                const std::string path = "ground[" + std::to_string(i) + "]";
                const json& s = (*ground)[i];
                if (!s.is_object()) {
                    r.fault(path, "expected an object with from, to and width");
                    continue;
                }
                Reader g(s, name, path, out_errors);
                g.only({"from", "to", "width"});
                GroundStrip strip;
                g.vec2("from", strip.from, true);
                g.vec2("to", strip.to, true);
                g.number("width", strip.width, 1.0f, k_max_piece_extent, true);
                // The least length also keeps on_course from dividing by zero when it works out
                // the strip's direction. An end that could not be read takes part with its
                // default, (0, 0) or (0, 100).
                if (glm::distance(strip.from, strip.to) < 1.0f) {
                    g.fault(path, "from and to must lie at least 1 m apart");
                }
                level.ground.push_back(strip);
            }
        }
    }

    // Lamps and pieces may both be absent, and their lists then stay empty.
    if (const json* lamps = r.find("lamps")) {
        if (!lamps->is_array()) {
            r.fault("lamps", "expected a list of [x, y, z]");
        } else {
            for (std::size_t i = 0; i < lamps->size(); ++i) {
                glm::vec3 p{0.0f};
                if (r.vec3_value((*lamps)[i], "lamps[" + std::to_string(i) + "]", p)) {
                    level.lamps.push_back(p);
                }
            }
        }
    }

    if (const json* pieces = r.find("pieces")) {
        if (!pieces->is_array()) {
            r.fault("pieces", "expected a list of objects");
        } else {
            // Sized up front so that each entry is filled in place at its index in the file.
            level.pieces.resize(pieces->size());
            for (std::size_t i = 0; i < pieces->size(); ++i) {
                read_piece((*pieces)[i], r, i, level.pieces[i]);
            }
        }
    }

    if (out_errors.size() != before) {
        return std::nullopt;
    }
    return level;
}

std::optional<LevelRecordData> load_level_record(CourseSet set, int number) {
    const std::string path = level_data_path(set, number);
    // The path is built before this test because the message names it, but the embedded data is
    // looked up only for a number in range.
    if (number < 1 || number > k_levels_per_set) {
        engine::log_error(path + ": (file): there is no level " + std::to_string(number) +
                          " (levels run from 1 to " + std::to_string(k_levels_per_set) + ")");
        return std::nullopt;
    }
    const std::optional<std::string_view> text = embedded_data(path);
    if (!text) {
        engine::log_error(path + ": (file): missing");
        return std::nullopt;
    }
    std::vector<std::string> errors;
    std::optional<LevelRecordData> level = parse_level_record(*text, path, &errors);
    for (const std::string& e : errors) {
        engine::log_error(e);
    }
    return level;
}

std::vector<std::string> check_level_text(std::string_view text, std::string_view file) {
    std::vector<std::string> faults;
    // The course is examined only when the text parsed whole, since the geometry tests need every
    // strip and piece to be complete.
    if (const auto level = parse_level_record(text, file, &faults)) {
        check_course(*level, std::string(file), faults);
    }
    return faults;
}

std::vector<std::string> check_all_levels() {
    std::vector<std::string> faults;
    for (CourseSet set : {CourseSet::night, CourseSet::snow}) {
        for (int n = 1; n <= k_levels_per_set; ++n) {
            const std::string path = level_data_path(set, n);
            const std::optional<std::string_view> text = embedded_data(path);
            if (!text) {
                faults.push_back(path + ": (file): missing");
                continue;
            }
            const std::vector<std::string> found = check_level_text(*text, path);
            faults.insert(faults.end(), found.begin(), found.end());
            // Parsed a second time just to see the medals; the faults were gathered above, so no
            // list is passed. The demand for medals sits here and not in check_level_text, which
            // therefore accepts a single file without them.
            const auto level = parse_level_record(*text, path);
            if (level && !level->medals.valid()) {
                faults.push_back(path + ": medals: missing (every level of the game has gold, " +
                                 "silver and bronze times)");
            }
        }
    }
    return faults;
}

}  // namespace content
