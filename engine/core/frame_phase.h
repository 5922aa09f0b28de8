#pragma once

namespace engine {

// The per-frame callbacks of a behaviour, as bits: a class lists the ones it
// overrides in its frame_phases() (see behaviour.h), and the world walks each
// phase over only the live behaviours that listed it.
enum class FramePhase : unsigned char {
    none = 0,
    fixed_update = 1,
    update = 2,
    late_update = 4,
    gui = 8,
};

constexpr FramePhase operator|(FramePhase a, FramePhase b) {
    return static_cast<FramePhase>(static_cast<unsigned char>(a) | static_cast<unsigned char>(b));
}

constexpr bool has_phase(FramePhase set, FramePhase phase) {
    return (static_cast<unsigned char>(set) & static_cast<unsigned char>(phase)) != 0;
}

}  // namespace engine
