#pragma once

#include <cstdint>

namespace engine {

// Where a retained element holds on when the window's shape is not the
// canvas's 16:9. Per axis: the element keeps its canvas distance (scaled as
// the canvas is) from the window's start edge (left, top), from its centre,
// or from its end edge (right, bottom); stretch keeps both distances, so a
// sidebar spans the window's height at 4:3. An element that says nothing
// (inherit) holds on as its nearest ancestor element does, so a panel's
// buttons and labels move with it; a child of a stretched panel centres on
// it. With no anchor anywhere up the tree an element holds on to the
// centre, where the whole canvas sits.
enum class AnchorSide : std::uint8_t { inherit, start, centre, end, stretch };

struct UiAnchor {
    AnchorSide x = AnchorSide::inherit;
    AnchorSide y = AnchorSide::inherit;

    static constexpr UiAnchor top_left() { return {AnchorSide::start, AnchorSide::start}; }
    static constexpr UiAnchor top_right() { return {AnchorSide::end, AnchorSide::start}; }
    static constexpr UiAnchor bottom_left() { return {AnchorSide::start, AnchorSide::end}; }
    static constexpr UiAnchor bottom_right() { return {AnchorSide::end, AnchorSide::end}; }
    static constexpr UiAnchor top() { return {AnchorSide::centre, AnchorSide::start}; }
    static constexpr UiAnchor bottom() { return {AnchorSide::centre, AnchorSide::end}; }
    static constexpr UiAnchor left() { return {AnchorSide::start, AnchorSide::centre}; }
    static constexpr UiAnchor right() { return {AnchorSide::end, AnchorSide::centre}; }
    static constexpr UiAnchor centre() { return {AnchorSide::centre, AnchorSide::centre}; }
};

}  // namespace engine
