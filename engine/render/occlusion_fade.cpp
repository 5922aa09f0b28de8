/*
 * Fades meshes that come between a camera and its target, by testing two segments per frame
 * against each candidate mesh's box. late_update first rebuilds blocking_ with this frame's hits,
 * then merges them into faded_, then steps the fade of everything in faded_ toward its goal.
 * faded_ is the state that lasts between frames: a mesh stays there after it stops blocking, until
 * it is opaque again. on_disable empties that list and restores the meshes still in it.
 */
#include "engine/render/occlusion_fade.h"
#include "engine/core/player_avatar.h"

#include <algorithm>
#include <cmath>

#include "engine/app/application.h"
#include "engine/app/services.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/time/time.h"

namespace engine {

namespace {

// Half the size of each primitive before its transform's scale.
glm::vec3 half_extent(MeshShape shape) {
    // The capsule is two units tall, hence the 1.0 in y. Planes and heightfields have no fitting
    // value here; late_update skips them before testing.
    return shape == MeshShape::capsule ? glm::vec3(0.5f, 1.0f, 0.5f) : glm::vec3(0.5f);
}

// Whether the segment a..b passes through the mesh's box, grown by `grow`
// metres: the slab test in the mesh's own space.
bool segment_hits(const MeshRenderer& mr, glm::vec3 a, glm::vec3 b, float grow) {
    const glm::mat4 to_world = mr.transform().local_to_world();
    // The matrix columns are the mesh's axes in world space, so their lengths give the scale
    // whatever the rotation.
    const glm::vec3 scale(glm::length(glm::vec3(to_world[0])), glm::length(glm::vec3(to_world[1])),
                          glm::length(glm::vec3(to_world[2])));
    // A zero scale would divide by zero just below and leave the matrix without an inverse.
    if (scale.x <= 0.0f || scale.y <= 0.0f || scale.z <= 0.0f) {
        return false;
    }
    // Dividing by scale turns metres into local units: at scale 2, a grow of 0.15 adds 0.075 to
    // 0.5, and 0.575 local is 1.15 m in the world.
    const glm::vec3 half = half_extent(mr.shape) + glm::vec3(grow) / scale;
    // A quick miss: the segment's distance from the box's centre exceeds its reach.
    const glm::vec3 centre(to_world[3]);
    const float reach = glm::length(half * scale);
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Clamping keeps the nearest point on the segment; a zero-length segment is tested as the
    // point a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(centre - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    if (glm::length(a + ab * t - centre) > reach) {
        return false;
    }
    const glm::mat4 to_local = glm::inverse(to_world);
    const glm::vec3 p = glm::vec3(to_local * glm::vec4(a, 1.0f));
    const glm::vec3 q = glm::vec3(to_local * glm::vec4(b, 1.0f));
    const glm::vec3 d = q - p;
    // Starting from 0 and 1 limits hits to the segment itself. With p.x = -2, d.x = 4 and half
    // 0.5, the x slab narrows this to 0.375..0.625.
    float enter = 0.0f;
    float leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces, the segment is either outside them for its whole length
        // or not limited by them, and dividing by d would be meaningless.
        if (std::abs(d[i]) < 1e-8f) {
            if (std::abs(p[i]) > half[i]) {
                return false;
            }
            continue;
        }
        float t0 = (-half[i] - p[i]) / d[i];
        float t1 = (half[i] - p[i]) / d[i];
        if (t0 > t1) {
            std::swap(t0, t1);
        }
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) {
            return false;
        }
    }
    return true;
}

bool within(const GameObject& o, const GameObject& root) {
    // Starts at o itself, so root counts as within root.
    for (const GameObject* p = &o; p; p = p->parent()) {
        if (p == &root) {
            return true;
        }
    }
    return false;
}

}  // namespace

int OcclusionFade::attach_to_cameras_tagged(World& world, std::string_view tag) {
    std::vector<GameObject*> cameras;
    for (Behaviour* b : world.behaviours()) {
        if (auto* cam = dynamic_cast<Camera*>(b)) {
            GameObject& o = cam->game_object();
            // Skipping objects that already have the component lets a repeated call add nothing to
            // them.
            if (o.tag() == tag && !o.marked_for_destroy() && !o.get_component<OcclusionFade>()) {
                cameras.push_back(&o);
            }
        }
    }
    // Added after the walk: a new component joins the list being walked.
    for (GameObject* o : cameras) {
        o->add_component<OcclusionFade>();
    }
    return static_cast<int>(cameras.size());
}

Transform* OcclusionFade::find_target() {
    if (Transform* t = target.get()) {
        return t;
    }
    // Looked up afresh on each call, so a change of active player is followed on the next frame.
    const World* w = services().world;
    GameObject* player = w ? PlayerAvatar::find_active(*w) : nullptr;
    return player ? &player->transform() : nullptr;
}

void OcclusionFade::late_update() {
    const Time* time = services().time;
    const World* world = services().world;
    // Capping the delta at 0.1 s limits a long frame to a step of 0.6 at the default rate. Without
    // a Time the step is 0 and fades hold.
    const float step =
        fade_per_second * static_cast<float>(time ? std::min(time->unscaled_delta, 0.1) : 0.0);
    // These raw pointers are valid only for the current frame. With no target the list stays
    // empty, so faded meshes return to opaque.
    blocking_.clear();
    Transform* t = find_target();
    if (t && world) {
        const glm::vec3 eye = transform().position();
        // The lines stop short of the vehicle, so what it stands on or
        // brushes against (a ramp under its wheels) stays as it is.
        const auto short_of = [&](glm::vec3 p) {
            const glm::vec3 d = p - eye;
            const float len = glm::length(d);
            // At 10 m with stop_short 1.5 the line ends at 0.85 of the way. When the target is too
            // near, it shrinks to the eye, and only boxes around the eye can hit.
            return len > stop_short + 0.01f ? eye + d * ((len - stop_short) / len) : eye;
        };
        const glm::vec3 middle = short_of(t->position());
        const glm::vec3 roof = short_of(t->position() + glm::vec3(0.0f, roof_height, 0.0f));
        const GameObject& vehicle = t->game_object();
        for (Behaviour* b : world->behaviours()) {
            auto* mr = dynamic_cast<MeshRenderer*>(b);
            if (!mr || !mr->is_active_and_enabled() || mr->shape == MeshShape::heightfield ||
                mr->shape == MeshShape::plane || within(mr->game_object(), vehicle)) {
                continue;
            }
            if (segment_hits(*mr, eye, middle, clearance) ||
                segment_hits(*mr, eye, roof, clearance)) {
                blocking_.push_back(mr);
            }
        }
    }
    for (MeshRenderer* mr : blocking_) {
        // One entry per mesh: a duplicate would step its fade twice a frame.
        if (std::none_of(faded_.begin(), faded_.end(),
                         [mr](const Ref<MeshRenderer>& r) { return r.get() == mr; })) {
            faded_.emplace_back(mr);
        }
    }
    for (auto it = faded_.begin(); it != faded_.end();) {
        MeshRenderer* mr = it->get();
        if (!mr) {
            it = faded_.erase(it);
            continue;
        }
        const bool in_way = std::find(blocking_.begin(), blocking_.end(), mr) != blocking_.end();
        const float goal = in_way ? faded_alpha : 1.0f;
        // max and min stop the step at the goal: with a step of 0.1, 0.3 goes to 0.25, not 0.2.
        mr->fade =
            goal < mr->fade ? std::max(goal, mr->fade - step) : std::min(goal, mr->fade + step);
        if (!in_way && mr->fade >= 1.0f) {
            mr->fade = 1.0f;
            it = faded_.erase(it);
        } else {
            ++it;
        }
    }
}

void OcclusionFade::on_disable() {
    // Restored in one go, since the gradual return happens only in late_update.
    for (const Ref<MeshRenderer>& r : faded_) {
        if (MeshRenderer* mr = r.get()) {
            mr->fade = 1.0f;
        }
    }
    faded_.clear();
}

}  // namespace engine
