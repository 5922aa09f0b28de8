// Gives every game session its physics: one PhysicsWorld, stepped by the
// frame and told about scene loads so each scene gets a fresh Bullet world.
#include <memory>
#include <vector>

#include "app/plugins/plugin_parts.h"
#include "app/session.h"
#include "app/session_plugin.h"
#include "engine/physics/physics_world.h"

namespace app {

namespace {

class PhysicsPlugin final : public SessionPlugin {
  public:
    void attach(Session& session) override {
        physics_ = std::make_unique<engine::PhysicsWorld>();
        attached_.push_back(session.engine().add_system(physics_.get()));
        attached_.push_back(session.engine().scenes().add_listener(physics_.get()));
    }

    void detach(Session& /*session*/) override {
        attached_.clear();
        physics_.reset();
    }

  private:
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::vector<engine::Attachment> attached_;
};

}  // namespace

std::unique_ptr<SessionPlugin> make_physics_plugin() {
    return std::make_unique<PhysicsPlugin>();
}

}  // namespace app
