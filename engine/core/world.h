#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/sequence/sequence_scheduler.h"

namespace engine {

// Owns every object of the running game (the current scene's and those kept
// across loads) and delivers their lifecycle callbacks. The frame phases are
// run by Engine::run_frame; this class provides one call per phase.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Creates an active object. Inside a ConstructionScope its components are
    // activated when the scope closes; otherwise each component added to it
    // is awoken and enabled at once.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Marks the object and its subtree; they leave at flush_destroyed().
    void destroy(GameObject& object);
    // Keeps a root object (and its subtree) through every later scene load.
    void keep_across_loads(GameObject& object);

    // Frame phases.
    void run_start();
    void run_fixed_update();
    void run_update();
    void run_late_update();
    void run_gui();
    void flush_destroyed();
    // Destroys every object not kept across loads, at once (scene replacement).
    void unload_scene_objects();
    // Destroys everything, kept objects included (shutting the game down).
    void destroy_all();
    // Both of these tear objects down at once, so neither may run while the
    // world is being walked (a callback of a phase, of a sequence step or of
    // the physics step): that is a programmer error and stops the game.
    // Game code destroys through destroy(), which queues.
    bool walking() const { return walk_depth_ > 0; }

    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::vector<GameObject*> roots() const;

    // Every live component of type T, in creation order (active or not).
    template <class T>
    std::vector<T*> find_components() const {
        std::vector<T*> out;
        for (Behaviour* b : behaviours_) {
            if (b->destroyed_ || b->owner_->marked_for_destroy()) {
                continue;
            }
            if (auto* t = dynamic_cast<T*>(b)) {
                out.push_back(t);
            }
        }
        return out;
    }
    template <class T>
    T* find_component() const {
        for (Behaviour* b : behaviours_) {
            if (!b->destroyed_ && !b->owner_->marked_for_destroy()) {
                if (auto* t = dynamic_cast<T*>(b)) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    // All components created and not destroyed, in creation order.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    SequenceScheduler& sequences() { return sequences_; }

    // Whether something draws this world (the window does; headless runs
    // do not). Where nothing draws, a behaviour may leave what only a
    // picture shows (a suspension rig's visible parts) behind, and bring it
    // up to date when it is looked at. On by default: a world nobody
    // declared headless is posed every step as it always was.
    bool drawn() const { return drawn_; }
    void set_drawn(bool drawn) { drawn_ = drawn; }
    // `b`'s refresh_view() is due before anything reads what it shows.
    void defer_view(Behaviour& b);
    // Calls refresh_view() of every behaviour that deferred its view, in
    // the order they did: what inspects the world (a script's paths, the
    // inspector) calls this first. Refreshing changes nothing a frame
    // depends on, so it may be called on a world read as const.
    void refresh_views() const;

    // Marks the world as being walked while it lives: the frame holds one
    // around every phase that calls into game code.
    class WalkScope {
      public:
        explicit WalkScope(World& world) : world_(world) { ++world_.walk_depth_; }
        ~WalkScope() { --world_.walk_depth_; }
        WalkScope(const WalkScope&) = delete;
        WalkScope& operator=(const WalkScope&) = delete;

      private:
        World& world_;
    };

    // Batches activation of everything created inside it (scene builders,
    // template instantiation), so builders can set fields before awake().
    class ConstructionScope {
      public:
        explicit ConstructionScope(World& world);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        World& world_;
    };

  private:
    friend class GameObject;
    friend class Behaviour;

    void on_activation_changed(GameObject& object);
    void on_component_added(Behaviour& component);
    void sync_component(Behaviour& component);
    void sync_subtree(GameObject& object);
    void end_construction();
    void mark(GameObject& object);
    void tear_down(GameObject& object);

    // The behaviours that take part in one phase: live, started, and of a
    // class that lists the phase in its frame_phases(), in creation order.
    // Rebuilt from behaviours_ before a walk whenever a behaviour of that
    // phase came or went, so a steady frame walks only what has work (not
    // the garage's parked vehicles, not every collider four times).
    struct PhaseList {
        std::vector<Behaviour*> items;
        bool stale = true;
    };
    enum Phase { k_fixed_phase, k_update_phase, k_late_phase, k_gui_phase, k_phase_count };
    template <class Fn>
    void run_phase(Phase phase, Fn&& fn);
    void rebuild(Phase phase);
    void phase_lists_stale(FramePhase phases);
    void set_live(Behaviour& b, bool live);

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    PhaseList phases_[k_phase_count];
    // Some behaviour became live since the last start walk, so one may wait
    // for its start().
    bool start_pending_ = false;
    bool drawn_ = true;
    mutable std::vector<Behaviour*> deferred_views_;
    mutable std::vector<Behaviour*> refreshing_;
    std::vector<GameObject*> destroy_queue_;
    std::vector<GameObject*> destroy_batch_;
    std::vector<GameObject*> pending_activation_;
    int construction_depth_ = 0;
    int walk_depth_ = 0;
    std::uint64_t next_id_ = 1;
    std::uint64_t next_order_ = 1;
    SequenceScheduler sequences_;
};

}  // namespace engine
