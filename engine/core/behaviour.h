#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/frame_phase.h"
#include "engine/core/life_token.h"
#include "engine/sequence/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// Base of every component: the game's behaviours and the engine's own
// (colliders, UI elements, audio sources...).
//
// Lifecycle contract — the one place it is written down:
//
//   awake()          once, when the object is first active in the hierarchy
//                    (at creation if it is created active). Runs even if the
//                    component itself is disabled.
//   on_enable()      each time the component becomes active-and-enabled:
//                    its object is active in the hierarchy and the component
//                    is enabled. Always after awake().
//   on_disable()     each time it stops being active-and-enabled, including
//                    just before on_destroy().
//   start()          once, before the first update(), at the start-up phase
//                    of the first frame in which it is active-and-enabled.
//   update()         each frame while active-and-enabled (for a class that
//                    lists it in frame_phases(), as every per-frame callback
//                    must be; see below).
//   late_update()    each frame after every update().
//   fixed_update()   each fixed step (0.02 s of game time) while
//                    active-and-enabled; time().delta_time() is the step.
//   on_trigger_enter / on_collision_enter
//                    after the physics step that began the overlap/contact.
//   on_gui()         each immediate-mode GUI pass while active-and-enabled.
//   on_destroy()     when the object is destroyed or its scene unloads,
//                    for components that were awoken.
//
// Order: within one phase, components are called in creation order (an
// object's components in the order added; parents are created before their
// children by the scene builders, so they come first). Objects built by a
// scene builder or instantiated from a template are activated together when
// the build finishes, so every field a builder sets is in place before
// awake() runs; the callbacks still run in creation order.
//
// Destruction goes through a queue flushed at the end of the frame. An object
// marked for destruction gets no callback after the mark but on_disable() and
// on_destroy(); a duplicate that destroys itself in awake() therefore never
// starts. Sequences of a component end when its object is deactivated or
// marked for destruction (a step that hides its own object runs on to its
// next wait, and the sequence ends there).
//
// What a callback may touch: anything in the world. Objects created during a
// phase join from the next phase that has not yet begun for them (they start
// in the next frame's start-up phase); destroyed objects leave at the end of
// the frame.
class Behaviour {
  public:
    Behaviour();
    virtual ~Behaviour();
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    const LifeTokenPtr& life_token() const { return token_; }

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const { return live_; }
    bool started() const { return started_; }

    // Runs the sequence at once until its first wait, then the frame resumes
    // it. It belongs to this component's object (see above).
    void start_sequence(Sequence sequence);
    void stop_all_sequences();

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    // Per-frame work is an opt-in the class states, not something the frame
    // guesses: a behaviour that overrides update(), late_update(),
    // fixed_update() or on_gui() lists that phase in its
    //
    //     static constexpr engine::FramePhase frame_phases() {
    //         return engine::FramePhase::update | engine::FramePhase::gui;
    //     }
    //
    // (a subclass inherits its base's list and widens it with
    // `Base::frame_phases() | ...`; a function rather than a constant so a
    // class local to a function can say it too). add_component() reads the
    // list when the behaviour is added, and refuses to build a class that
    // overrides a per-frame callback it does not list. The defaults below
    // do nothing and change nothing, so an override may call its base's
    // version freely.
    static constexpr FramePhase frame_phases() { return FramePhase::none; }
    virtual void update() {}
    virtual void late_update() {}
    virtual void fixed_update() {}
    virtual void on_trigger_enter(Collider& /*other*/) {}
    virtual void on_collision_enter(const Collision& /*collision*/) {}
    virtual void on_gui() {}
    virtual void on_destroy() {}
    // Brings state that only a picture or an inspector shows up to date,
    // for a behaviour that left it behind with World::defer_view() while
    // nothing drew the world. World::refresh_views() calls it.
    virtual void refresh_view() {}

  private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    FramePhase phases_ = FramePhase::none;  // the class's frame_phases(), set when added
    // Creation order, for finding one's place in a phase list rebuilt while
    // it is walked.
    std::uint64_t order_ = 0;
    LifeTokenPtr token_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // on_enable() delivered and on_disable() not yet
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
