#include "engine/core/world.h"

#include <algorithm>

#include "engine/core/check.h"
#include "engine/gui/gui.h"

namespace engine {

World::World() {
    behaviours_.reserve(4096);
    for (PhaseList& list : phases_) {
        list.items.reserve(4096);
    }
    objects_.reserve(4096);
    destroy_queue_.reserve(256);
    deferred_views_.reserve(64);
    refreshing_.reserve(64);
    destroy_batch_.reserve(256);
}

World::~World() {
    // Done in the body, while the members still exist for on_disable() and on_destroy() to use.
    destroy_all();
}

void World::destroy_all() {
    GM_CHECK(!walking(), "destroy_all() called while the world is being walked");
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // Roots suffice, since marking and teardown both descend into children.
        if (!o.parent_ && !o.marked_for_destroy_) {
            destroy(o);
        }
    }
    flush_destroyed();
}

GameObject& World::create(std::string name, GameObject* parent) {
    // Each object has its own allocation, so references to it survive growth of objects_.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name), next_id_++));
    GameObject& o = *objects_.back();
    if (construction_depth_ > 0) {
        // While this is set, syncing the object does nothing, so no awake() runs before the scope
        // closes.
        o.pending_activation_ = true;
        pending_activation_.push_back(&o);
    }
    if (parent) {
        o.set_parent(parent);
    }
    return o;
}

void World::mark(GameObject& object) {
    if (object.marked_for_destroy_) {
        return;
    }
    // Set before the recursion and the cancelling, so a repeated destroy() of this object returns
    // at once.
    object.marked_for_destroy_ = true;
    sequences_.cancel_owned_by(object);
    for (GameObject* c : object.children_) {
        mark(*c);
    }
}

void World::destroy(GameObject& object) {
    if (object.marked_for_destroy_) {
        return;
    }
    mark(object);
    // Just the top of the subtree is queued; tear_down() reaches the rest.
    destroy_queue_.push_back(&object);
}

void World::keep_across_loads(GameObject& object) {
    // Only a root can be kept: a kept child of an unloaded parent would be
    // destroyed with it anyway.
    GameObject* root = &object;
    while (root->parent_) {
        root = root->parent_;
    }
    root->kept_ = true;
}

void World::tear_down(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour& c = *object.components_[i];
        if (c.live_) {
            set_live(c, false);
            c.on_disable();
        }
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Behaviour& c = *object.components_[i];
        if (c.awoken_ && !c.destroyed_) {
            c.on_destroy();
        }
        c.destroyed_ = true;
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        tear_down(*object.children_[i]);
    }
}

void World::flush_destroyed() {
    GM_CHECK(!walking(), "destroyed objects flushed while the world is being walked");
    if (destroy_queue_.empty()) {
        return;  // the usual frame: nothing marked, nothing to sweep
    }
    // on_disable() and on_destroy() run in here: the world is walked too.
    const WalkScope walk(*this);
    while (!destroy_queue_.empty()) {
        destroy_batch_.swap(destroy_queue_);
        for (GameObject* o : destroy_batch_) {
            tear_down(*o);
        }
        for (GameObject* o : destroy_batch_) {
            if (o->parent_ && !o->parent_->marked_for_destroy_) {
                auto& siblings = o->parent_->children_;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
                o->parent_ = nullptr;
            }
        }
        destroy_batch_.clear();
    }
    std::erase_if(deferred_views_, [](const Behaviour* b) { return b->destroyed_; });
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(),
                                     [](const Behaviour* b) { return b->destroyed_; }),
                      behaviours_.end());
    // Tokens die with the objects (GameObject's destructor), so handles held
    // anywhere read as unset from here on.
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(),
                       [](const std::unique_ptr<GameObject>& o) { return o->marked_for_destroy_; }),
        objects_.end());
}

void World::unload_scene_objects() {
    GM_CHECK(!walking(), "a scene unload began while the world is being walked");
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // Children are not examined, so everything under a kept root stays even without its own
        // kept_ flag.
        if (!o.parent_ && !o.kept_ && !o.marked_for_destroy_) {
            destroy(o);
        }
    }
    flush_destroyed();
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->parent_ && !o->marked_for_destroy_) {
            out.push_back(o.get());
        }
    }
    return out;
}

GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_) {
        // Inactive objects are not found; among equal names the earliest created wins.
        if (!o->marked_for_destroy_ && o->name_ == name && o->active_in_hierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    for (const auto& o : objects_) {
        if (!o->marked_for_destroy_ && o->tag_ == tag && o->active_in_hierarchy()) {
            return o.get();
        }
    }
    return nullptr;
}

void World::defer_view(Behaviour& b) {
    // A behaviour that defers twice keeps its first place and is refreshed once.
    if (std::find(deferred_views_.begin(), deferred_views_.end(), &b) == deferred_views_.end()) {
        deferred_views_.push_back(&b);
    }
}

void World::refresh_views() const {
    // Swapped out first: a refresh that defers again joins the next round.
    refreshing_.swap(deferred_views_);
    for (Behaviour* b : refreshing_) {
        if (!b->destroyed_) {
            b->refresh_view();
        }
    }
    refreshing_.clear();
}

namespace {

constexpr FramePhase k_phase_bits[] = {FramePhase::fixed_update, FramePhase::update,
                                       FramePhase::late_update, FramePhase::gui};

}  // namespace

void World::phase_lists_stale(FramePhase phases) {
    for (int p = 0; p < k_phase_count; ++p) {
        if (has_phase(phases, k_phase_bits[p])) {
            phases_[p].stale = true;
        }
    }
}

void World::set_live(Behaviour& b, bool live) {
    b.live_ = live;
    // Only a started behaviour is in a list, so going live before start()
    // changes none; run_start() marks them when it starts it.
    if (b.started_) {
        phase_lists_stale(b.phases_);
    }
}

void World::on_component_added(Behaviour& component) {
    component.order_ = next_order_++;
    behaviours_.push_back(&component);
    sync_component(component);
}

void World::sync_component(Behaviour& c) {
    GameObject& o = *c.owner_;
    if (c.destroyed_ || o.marked_for_destroy_ || o.pending_activation_) {
        return;
    }
    if (!c.awoken_ && o.active_in_hierarchy()) {
        c.awoken_ = true;
        c.awake();
        if (c.destroyed_ || o.marked_for_destroy_) {
            return;
        }
    }
    const bool want = c.awoken_ && c.enabled_ && o.active_in_hierarchy();
    if (want && !c.live_) {
        set_live(c, true);
        start_pending_ = start_pending_ || !c.started_;
        c.on_enable();
    } else if (!want && c.live_) {
        set_live(c, false);
        c.on_disable();
    }
}

void World::sync_subtree(GameObject& o) {
    if (o.marked_for_destroy_ || o.pending_activation_) {
        return;
    }
    if (!o.active_in_hierarchy()) {
        sequences_.cancel_owned_by(o);
    }
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        sync_component(*o.components_[i]);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i) {
        sync_subtree(*o.children_[i]);
    }
}

void World::on_activation_changed(GameObject& object) {
    sync_subtree(object);
}

World::ConstructionScope::ConstructionScope(World& world) : world_(world) {
    ++world_.construction_depth_;
}

World::ConstructionScope::~ConstructionScope() {
    world_.end_construction();
}

void World::end_construction() {
    // With nested scopes, closing the inner one takes the depth from 2 to 1 and activates nothing;
    // the outermost releases the batch.
    if (--construction_depth_ > 0) {
        return;
    }
    std::vector<GameObject*> batch;
    // Moved to a local list because an awake() may open a new scope and fill pending_activation_
    // again.
    batch.swap(pending_activation_);
    // All flags are cleared before any callback, so one object's awake() can activate another in
    // the batch.
    for (GameObject* o : batch) {
        o->pending_activation_ = false;
    }
    for (GameObject* o : batch) {
        if (o->marked_for_destroy_) {
            continue;
        }
        if (!o->active_in_hierarchy()) {
            sequences_.cancel_owned_by(*o);
        }
        // No descent into children: those created in the scope have their own entries in the
        // batch.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            sync_component(*o->components_[i]);
        }
    }
}

void World::run_start() {
    if (!start_pending_) {
        return;
    }
    // Cleared before the walk: whatever becomes live during it (a start()
    // enabling an earlier behaviour) is walked for in the next frame, as it
    // always was.
    start_pending_ = false;
    const WalkScope walk(*this);
    for (std::size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour& b = *behaviours_[i];
        if (b.live_ && !b.started_ && !b.owner_->marked_for_destroy_) {
            b.started_ = true;
            phase_lists_stale(b.phases_);
            b.start();
        }
    }
}

void World::rebuild(Phase phase) {
    PhaseList& list = phases_[phase];
    const FramePhase bit = k_phase_bits[phase];
    list.items.clear();
    for (Behaviour* b : behaviours_) {
        if (b->live_ && b->started_ && has_phase(b->phases_, bit)) {
            list.items.push_back(b);
        }
    }
    list.stale = false;
}

// A callback may enable, disable, create or destroy behaviours. Those
// created are not started, so they wait for the next frame as always. One
// that joins the phase during the walk is called in it if it comes later in
// creation order than the behaviour being called, as a walk over every
// behaviour would: the list is rebuilt and the walk goes on after the
// current one's place. Those that leave stay in the list until then and are
// skipped by the check below.
template <class Fn>
void World::run_phase(Phase phase, Fn&& fn) {
    const WalkScope walk(*this);
    PhaseList& list = phases_[phase];
    if (list.stale) {
        rebuild(phase);
    }
    for (std::size_t i = 0; i < list.items.size();) {
        Behaviour* b = list.items[i];
        if (b->live_ && !b->owner_->marked_for_destroy()) {
            fn(*b);
        }
        if (list.stale) {
            const std::uint64_t done = b->order_;
            rebuild(phase);
            const auto next = std::upper_bound(
                list.items.begin(), list.items.end(), done,
                [](std::uint64_t order, const Behaviour* item) { return order < item->order_; });
            i = static_cast<std::size_t>(next - list.items.begin());
        } else {
            ++i;
        }
    }
}

void World::run_fixed_update() {
    run_phase(k_fixed_phase, [](Behaviour& b) { b.fixed_update(); });
}
void World::run_update() {
    run_phase(k_update_phase, [](Behaviour& b) { b.update(); });
}
void World::run_late_update() {
    run_phase(k_late_phase, [](Behaviour& b) { b.late_update(); });
}
void World::run_gui() {
    // The changed flag belongs to one behaviour's controls: cleared before
    // each on_gui(), so a panel never acts on another panel's change.
    run_phase(k_gui_phase, [](Behaviour& b) {
        gui::set_changed(false);
        b.on_gui();
    });
}

}  // namespace engine
