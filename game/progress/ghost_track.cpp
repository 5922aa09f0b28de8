/*
 * Turns a recorded run into bytes and back, and finds the pose at a given time. encode() appends
 * the fields through Writer and closes with a checksum; decode() takes them in the same order
 * through Reader, checking mark, version and checksum before it uses any other field. The two must
 * change together, with k_version, or saved files will be misread. pose_at() blends between the
 * samples that decode() has restored.
 */
#include "game/progress/ghost_track.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace game {

namespace {

constexpr char k_magic[8] = {'G', 'M', 'G', 'H', 'O', 'S', 'T', '\0'};
// Three 32-bit floats and four 16-bit integers, 20 bytes; decode() checks the file's length
// against this, so it must match what encode() writes per sample.
constexpr std::size_t k_sample_bytes = 3 * 4 + 4 * 2;
// Positions beyond this are no course of ours (the level files stop at 5 km).
constexpr float k_max_coordinate = 100000.0f;

std::uint32_t fnv1a(std::string_view bytes) {
    std::uint32_t h = 2166136261u;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and change the upper bits of the hash.
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return h;
}

class Writer {
  public:
    void u32(std::uint32_t v) {
        // Shifting puts the low byte first whatever the host's byte order: 1000 (0x3E8) is written
        // as E8 03 00 00.
        for (int i = 0; i < 4; ++i) {
            out_.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
        }
    }
    void u16(std::uint16_t v) {
        out_.push_back(static_cast<char>(v & 0xffu));
        out_.push_back(static_cast<char>((v >> 8) & 0xffu));
    }
    void f32(float v) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        u32(bits);
    }
    void bytes(std::string_view b) { out_.append(b); }
    std::string& out() { return out_; }

  private:
    std::string out_;
};

class Reader {
  public:
    explicit Reader(std::string_view in) : in_(in) {}
    bool u32(std::uint32_t& v) {
        // A read that does not fit fails without moving the position or touching v.
        if (left() < 4) {
            return false;
        }
        v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(
                     static_cast<std::uint8_t>(in_[at_ + static_cast<std::size_t>(i)]))
                 << (8 * i);
        }
        at_ += 4;
        return true;
    }
    bool u16(std::uint16_t& v) {
        if (left() < 2) {
            return false;
        }
        v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(in_[at_]) |
                                       (static_cast<std::uint8_t>(in_[at_ + 1]) << 8));
        at_ += 2;
        return true;
    }
    bool f32(float& v) {
        std::uint32_t bits = 0;
        if (!u32(bits)) {
            return false;
        }
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }
    bool bytes(std::size_t n, std::string_view& out) {
        if (left() < n) {
            return false;
        }
        out = in_.substr(at_, n);
        at_ += n;
        return true;
    }
    // Each read checks left() before it advances, so at_ never passes the size and this
    // subtraction cannot wrap.
    std::size_t left() const { return in_.size() - at_; }
    std::size_t at() const { return at_; }

  private:
    std::string_view in_;
    std::size_t at_ = 0;
};

std::int16_t pack_unit(float v) {
    // The clamp keeps the result within the 16-bit range. 0.5 gives 16383.5, stored as 16384 and
    // read back as about 0.50002.
    return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}
float unpack_unit(std::uint16_t raw) {
    // Going through int16_t brings the sign back: 0x8001 becomes -32767 and so -1.
    return static_cast<float>(static_cast<std::int16_t>(raw)) / 32767.0f;
}

}  // namespace

std::string GhostTrack::file_name(std::string_view level) {
    return std::string(level) + ".ghost";
}

std::string GhostTrack::encode() const {
    Writer w;
    w.bytes(std::string_view(k_magic, sizeof k_magic));
    w.u32(k_version);
    w.u32(static_cast<std::uint32_t>(std::lround(k_sample_interval * 1000.0f)));
    w.u32(static_cast<std::uint32_t>(time_ms));
    w.u32(static_cast<std::uint32_t>(vehicle));
    // Cut to 65535 bytes, the most the 16-bit length can state.
    const std::string_view name = std::string_view(level).substr(0, 0xffff);
    w.u16(static_cast<std::uint16_t>(name.size()));
    w.bytes(name);
    const std::size_t count = std::min<std::size_t>(samples.size(), k_max_samples);
    w.u32(static_cast<std::uint32_t>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const Sample& s = samples[i];
        w.f32(s.position.x);
        w.f32(s.position.y);
        w.f32(s.position.z);
        const glm::quat q = glm::normalize(s.rotation);
        for (const float c : {q.x, q.y, q.z, q.w}) {
            w.u16(static_cast<std::uint16_t>(pack_unit(c)));
        }
    }
    // The sum is worked out before u32() appends it, so it covers everything but itself.
    w.u32(fnv1a(w.out()));
    return std::move(w.out());
}

std::optional<GhostTrack> GhostTrack::decode(std::string_view bytes,
                                             std::string_view expected_level, std::string* why) {
    const auto fail = [why](const char* reason) {
        if (why) {
            *why = reason;
        }
        return std::nullopt;
    };
    Reader r(bytes);
    std::string_view magic;
    if (!r.bytes(sizeof k_magic, magic) || magic != std::string_view(k_magic, sizeof k_magic)) {
        return fail("not a ghost file");
    }
    std::uint32_t version = 0;
    if (!r.u32(version)) {
        return fail("cut short");
    }
    if (version != k_version) {
        return fail("a ghost file of another version");
    }
    // The checksum first: a damaged file says so rather than whatever
    // field the damage happened to hit.
    if (bytes.size() < sizeof k_magic + 8) {
        return fail("cut short");
    }
    std::uint32_t stored_sum = 0;
    // The size check above guarantees 16 bytes: mark, version and checksum. The subtraction
    // therefore cannot wrap, and the sum does not overlap the fields already read.
    Reader tail(bytes.substr(bytes.size() - 4));
    tail.u32(stored_sum);
    if (stored_sum != fnv1a(bytes.substr(0, bytes.size() - 4))) {
        return fail("damaged (its checksum does not match)");
    }
    std::uint32_t interval_ms = 0;
    std::uint32_t time = 0;
    std::uint32_t vehicle = 0;
    std::uint16_t name_length = 0;
    std::string_view name;
    std::uint32_t count = 0;
    if (!r.u32(interval_ms) || !r.u32(time) || !r.u32(vehicle) || !r.u16(name_length) ||
        !r.bytes(name_length, name) || !r.u32(count)) {
        return fail("cut short");
    }
    if (interval_ms != static_cast<std::uint32_t>(std::lround(k_sample_interval * 1000.0f))) {
        return fail("sampled at another rate");
    }
    // An empty expected_level accepts a track of any level.
    if (!expected_level.empty() && name != expected_level) {
        return fail("recorded on another level");
    }
    if (count == 0 || count > k_max_samples) {
        return fail("a sample count no recorder writes");
    }
    // The 4 is the checksum, still unread: two samples need exactly 44 bytes left. Checking before
    // the resize also means the sample reads below cannot run short, which is why their results
    // are ignored.
    if (r.left() != static_cast<std::size_t>(count) * k_sample_bytes + 4) {
        return fail("its length does not match its sample count");
    }
    if (time > 3600u * 1000u || vehicle < 1 || vehicle > 64) {
        return fail("a run time or vehicle no recorder writes");
    }
    GhostTrack track;
    track.level = std::string(name);
    track.vehicle = static_cast<int>(vehicle);
    track.time_ms = static_cast<int>(time);
    track.samples.resize(count);
    for (Sample& s : track.samples) {
        r.f32(s.position.x);
        r.f32(s.position.y);
        r.f32(s.position.z);
        std::uint16_t c[4] = {};
        for (std::uint16_t& v : c) {
            r.u16(v);
        }
        for (int i = 0; i < 3; ++i) {
            const float p = s.position[i];
            if (!std::isfinite(p) || std::abs(p) > k_max_coordinate) {
                return fail("a position no recorder writes");
            }
        }
        // The glm constructor takes w first while the file stores x, y, z, w, hence c[3] at the
        // front.
        const glm::quat q(unpack_unit(c[3]), unpack_unit(c[0]), unpack_unit(c[1]),
                          unpack_unit(c[2]));
        const float length = glm::length(q);
        // Packing leaves the length slightly off 1, so it is restored here. A quaternion of length
        // 0.5 or less, all zeros included, becomes no rotation instead of being divided by almost
        // nothing.
        s.rotation = length > 0.5f ? q / length : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return track;
}

float GhostTrack::duration() const {
    // Samples bound the intervals, so 11 of them last 1 s. The empty case is split off because
    // size() - 1 would wrap.
    return samples.empty() ? 0.0f : static_cast<float>(samples.size() - 1) * k_sample_interval;
}

GhostTrack::Sample GhostTrack::pose_at(float seconds) const {
    // Written as a negation so that NaN also lands here and gets the first sample.
    if (samples.size() < 2 || !(seconds > 0.0f)) {
        return samples.front();
    }
    const float at = seconds / k_sample_interval;
    const auto last = samples.size() - 1;
    // Tested before the cast to an index, so i + 1 below is at most last.
    if (at >= static_cast<float>(last)) {
        return samples[last];
    }
    const auto i = static_cast<std::size_t>(at);
    // At 0.25 s, at is about 2.5: the pose lies halfway between samples 2 and 3.
    const float f = at - static_cast<float>(i);
    const Sample& a = samples[i];
    const Sample& b = samples[i + 1];
    return {glm::mix(a.position, b.position, f), glm::slerp(a.rotation, b.rotation, f)};
}

}  // namespace game
