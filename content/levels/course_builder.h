#pragma once

#include <string>

#include <glm/glm.hpp>

#include "content/levels/level_catalogue.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/color.h"

namespace engine {
// Forward declarations are enough here because the class handles both types only by reference;
// code that calls into them needs their full headers.
class GameObject;
class World;
}  // namespace engine

namespace content {

// Builds one level's course under a template root from its record: ground
// strips, the pieces, lamps, markers along the edges, the finish arch and
// the look of the course set. The markers come from the strips themselves,
// so every course, however its file lays it out, shows where its edge runs.
class CourseBuilder {
  public:
    // Below the strips' top (y = 0): how far down the moor lies.
    static constexpr float k_moor_depth = 3.0f;
    // With the strips' top at y = 0 and the moor at -3, this level lies 1.6 below the driving
    // surface and 1.4 above the moor.
    static constexpr float k_water_level = -1.6f;  // in the gaps under bridges
    static constexpr const char* k_finish_tag = "FinishLine";

    CourseBuilder(engine::World& world, engine::GameObject& root, CourseSet set);

    void build(const LevelRecordData& level);
    void build_fallback();

  private:
    struct Palette {
        engine::Color ground, bank, moor, rock, wood, lamp_light, water;
    };

    void environment();
    void strip(const GroundStrip& s, int index);
    void moor(const LevelRecordData& level);
    void scenery(const LevelRecordData& level);
    void tree(glm::vec3 foot, float size);
    void snow_surface(engine::GameObject& strip, float width, float length, int index);
    void piece(const CoursePiece& p);
    void ramp(const CoursePiece& p);
    void rock(const CoursePiece& p);
    void log(const CoursePiece& p);
    void bridge(const CoursePiece& p);
    void water(const CoursePiece& p);
    void lift(const CoursePiece& p);
    void shaking(const CoursePiece& p);
    void crash(const CoursePiece& p);
    void wall(const CoursePiece& p);
    void lamp(glm::vec3 foot, int index);
    void edge_markers(const LevelRecordData& level);
    void edge_marker(glm::vec2 at, int index);
    void finish(const LevelRecordData& level);

    engine::GameObject& node(const std::string& name, engine::GameObject* parent,
                             glm::vec3 position, float yaw = 0.0f);
    engine::GameObject& solid_box(const std::string& name, engine::GameObject* parent,
                                  glm::vec3 centre, glm::vec3 size, engine::Color color,
                                  glm::vec3 euler = glm::vec3(0.0f));
    engine::GameObject& visual(const std::string& name, engine::GameObject* parent,
                               engine::MeshShape shape, glm::vec3 centre, glm::vec3 size,
                               engine::Color color, glm::vec3 euler = glm::vec3(0.0f));
    engine::GameObject& plate(const std::string& name, glm::vec3 at);

    // Held by reference, so the world and the root must outlive the builder. The reference members
    // also rule out assigning one builder to another.
    engine::World& world_;
    engine::GameObject& root_;
    CourseSet set_;
    Palette palette_;
    int piece_index_ = 0;
};

}  // namespace content
