#pragma once

// The progress store: every key the game keeps between scenes and runs, in
// one table, with its type. Screens read and write progress only through
// these constants and the typed helpers below, so a key is never spelled
// twice and never put together at run time. Keys are case-sensitive:
// RateUs and Rateus are two different entries.
//
// A missing integer reads 0 and a missing string "" (as does a value stored
// with the other type).

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/app/services.h"
#include "engine/store/progress_store.h"

namespace game::keys {

struct IntKey {
    std::string_view name;
};
struct StringKey {
    std::string_view name;
};

// Night mode: the chosen level (1 to 20) and the highest unlocked one.
inline constexpr IntKey Level{"Level"};
inline constexpr IntKey UnlockedLevel{"UnlockedLevel"};
// Snow mode: the same pair, kept apart from night mode's.
inline constexpr IntKey Levelsnow{"Levelsnow"};
inline constexpr IntKey UnlockedLevelsnow{"UnlockedLevelsnow"};

// The chosen vehicle, 1-based (vehicle n is element n - 1 of every vehicle list).
inline constexpr IntKey Vehicle{"Vehicle"};
// Ownership of vehicle index 0 to 6: 1 when owned. Indexed, never composed.
inline constexpr std::array<IntKey, 7> VehicleOwned = {{
    {"Vehicle1"},
    {"Vehicle2"},
    {"Vehicle3"},
    {"Vehicle4"},
    {"Vehicle5"},
    {"Vehicle6"},
    {"Vehicle7"},
}};

// The cash balance shared by both modes, and what the last level paid into it.
inline constexpr IntKey TotalEarning{"TotalEarning"};
inline constexpr IntKey Earning{"Earning"};
// The time figure the results screen shows.
inline constexpr IntKey Time{"Time"};
// How the last level of each mode ended ("LevelComplete", "Crash", "TimeUp";
// snow: "LevelCompletesnow", "Crashsnow", "TimeUpsnow").
inline constexpr StringKey GameOver{"GameOver"};
inline constexpr StringKey GameOversnow{"GameOversnow"};

// 1 once the player chose to rate the game; while 0 the rate dialog returns.
inline constexpr IntKey RateUs{"RateUs"};
// 1 once the results screen has shown the rate dialog (nothing reads it).
inline constexpr IntKey Rateus{"Rateus"};
// 1 once the start-up terms-of-service dialog has been put on screen.
inline constexpr IntKey GDPRShown{"GDPRShown"};
// Mode hint of the night level selection; nothing writes it, so it reads 0.
inline constexpr IntKey Selectedmode{"Selectedmode"};
// List position of the vehicle last shown or confirmed (nothing reads it).
inline constexpr IntKey texture{"texture"};
// 1 once each mode's level-selection unlock button has been used.
inline constexpr IntKey unlockleveladd{"unlockleveladd"};
inline constexpr IntKey unlockleveladdsnow{"unlockleveladdsnow"};
// The level selections' first-visit marker, the string key "1" (set to "20").
inline constexpr StringKey FirstVisitMarker{"1"};

enum class KeyType { integer, string };

struct KeyInfo {
    std::string_view name;
    KeyType type;
};

// Every key above, for tools and checks that walk the whole store.
inline constexpr std::array<KeyInfo, 25> all = {{
    {Level.name, KeyType::integer},
    {Levelsnow.name, KeyType::integer},
    {UnlockedLevel.name, KeyType::integer},
    {UnlockedLevelsnow.name, KeyType::integer},
    {Vehicle.name, KeyType::integer},
    {VehicleOwned[0].name, KeyType::integer},
    {VehicleOwned[1].name, KeyType::integer},
    {VehicleOwned[2].name, KeyType::integer},
    {VehicleOwned[3].name, KeyType::integer},
    {VehicleOwned[4].name, KeyType::integer},
    {VehicleOwned[5].name, KeyType::integer},
    {VehicleOwned[6].name, KeyType::integer},
    {TotalEarning.name, KeyType::integer},
    {Earning.name, KeyType::integer},
    {Time.name, KeyType::integer},
    {GameOver.name, KeyType::string},
    {GameOversnow.name, KeyType::string},
    {RateUs.name, KeyType::integer},
    {Rateus.name, KeyType::integer},
    {GDPRShown.name, KeyType::integer},
    {Selectedmode.name, KeyType::integer},
    {texture.name, KeyType::integer},
    {unlockleveladd.name, KeyType::integer},
    {unlockleveladdsnow.name, KeyType::integer},
    {FirstVisitMarker.name, KeyType::string},
}};

// The running game's store. Each is one store operation; a read-modify-write
// is a get followed by a set of the same key in one game operation.
inline int get(IntKey key) {
    return engine::store().get_int(key.name);
}
inline void set(IntKey key, int value) {
    engine::store().set_int(key.name, value);
}
inline std::string get(StringKey key) {
    return engine::store().get_string(key.name);
}
inline void set(StringKey key, std::string_view value) {
    engine::store().set_string(key.name, value);
}

}  // namespace game::keys
