#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class StoreValueType { integer, string };

// One saved value. Only the member matching `type` is meaningful; the other
// stays at its default.
struct StoreEntry {
    std::string key;
    StoreValueType type;
    int int_value = 0;
    std::string string_value;

    friend bool operator==(const StoreEntry&, const StoreEntry&) = default;
};

// Player progress: unlocked tracks, best times, settings, prompts already
// shown. Keys are case-sensitive and each holds one value of one type;
// setting a key with the other type replaces the value.
class ProgressStore {
  public:
    virtual ~ProgressStore() = default;
    // Missing key, or a value stored with the other type, reads as 0 / "".
    virtual int get_int(std::string_view key) const = 0;
    virtual void set_int(std::string_view key, int value) = 0;
    virtual std::string get_string(std::string_view key) const = 0;
    virtual void set_string(std::string_view key, std::string_view value) = 0;
    // Diagnostics for the test harness ("expect missing", "print store"); the game never calls
    // these.
    virtual std::optional<StoreEntry> find(std::string_view key) const = 0;
    virtual std::vector<StoreEntry> entries() const = 0;  // sorted by key
};

}  // namespace engine
