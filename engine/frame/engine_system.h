#pragma once

namespace engine {

// A facility that takes part in the frame: the physics world, a service
// delivering queued events, the renderer. Each hook defaults to nothing;
// the frame calls them at the points its comment lists.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
    // Phase 2: deliver events queued since the last frame, in the order raised.
    virtual void deliver_events() {}
    // Phase 6, once per fixed step, after fixed_update(): advance and report
    // triggers and contacts.
    virtual void physics_step(double /*dt*/) {}
    // Phase 10, before the GUI pass.
    virtual void render() {}
    // True while the game must be suspended (a full-screen ad covers it).
    virtual bool suspends_game() const { return false; }
    // While suspended, the frame only delivers events and calls this.
    virtual void draw_suspended() {}
};

}  // namespace engine
