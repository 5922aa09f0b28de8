/*
 * Keeps typed values in an ordered map, one entry per key. Setters overwrite the entry whatever
 * its type, typed getters check the type first, and every read returns a copy that later writes do
 * not change.
 */
#include "engine/store/memory_store.h"

namespace engine {

int MemoryStore::get_int(std::string_view key) const {
    const auto it = values_.find(key);
    // After set_string("a", "5") this returns 0 for "a": text is not converted.
    if (it == values_.end() || it->second.type != StoreValueType::integer) {
        return 0;
    }
    return it->second.int_value;
}

void MemoryStore::set_int(std::string_view key, int value) {
    // Replaces the whole entry, so a string previously under this key is gone.
    StoreEntry entry{std::string(key), StoreValueType::integer, value, {}};
    // The key is held twice, in the map and in the entry, so copies from find() and entries()
    // carry their own key.
    values_.insert_or_assign(std::string(key), std::move(entry));
}

std::string MemoryStore::get_string(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end() || it->second.type != StoreValueType::string) {
        return {};
    }
    return it->second.string_value;
}

void MemoryStore::set_string(std::string_view key, std::string_view value) {
    StoreEntry entry{std::string(key), StoreValueType::string, 0, std::string(value)};
    values_.insert_or_assign(std::string(key), std::move(entry));
}

std::optional<StoreEntry> MemoryStore::find(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<StoreEntry> MemoryStore::entries() const {
    std::vector<StoreEntry> out;
    out.reserve(values_.size());
    // The map iterates in key order, which gives the sorted result without a separate sort.
    for (const auto& [key, entry] : values_) {
        out.push_back(entry);
    }
    return out;
}

}  // namespace engine
