/*
 * Turns one wall piece into a game object carrying a box mesh and a box collider, its size held in
 * the transform's scale.
 */
#include "content/levels/course_wall.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"

namespace content {

engine::GameObject& build_course_wall(engine::World& world, engine::GameObject* parent,
                                      const CoursePiece& p, engine::Color color) {
    engine::GameObject& o = world.create("Wall", parent);
    // Lifted by half its height: a 2 m wall on ground at y = 0 gets its middle at y = 1.
    o.transform().set_local_position(p.position + glm::vec3(0.0f, p.height * 0.5f, 0.0f));
    o.transform().set_local_euler_angles({0.0f, p.yaw, 0.0f});
    o.transform().set_local_scale({p.width, p.height, p.length});
    auto& m = o.add_component<engine::MeshRenderer>();
    m.shape = engine::MeshShape::box;
    m.material.color = color;
    o.add_component<engine::BoxCollider>();
    return o;
}

}  // namespace content
