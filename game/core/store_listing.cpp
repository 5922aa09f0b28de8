#include "game/core/store_listing.h"

#include <utility>

namespace game {

namespace {
// Function-local, so content may install its values from a static
// initialiser in any order.
StoreListing& current() {
    static StoreListing listing;
    return listing;
}
}  // namespace

const StoreListing& store_listing() {
    return current();
}

void set_store_listing(StoreListing listing) {
    current() = std::move(listing);
}

}  // namespace game
