// Gives every game session its physics: one PhysicsWorld, stepped by the
// frame and told about scene loads so each scene gets a fresh Bullet world.
#include <memory>

#include "app/session.h"
#include "app/session_plugin.h"
#include "engine/physics/physics_world.h"

namespace app {

namespace {

class PhysicsPlugin final : public SessionPlugin {
  public:
    void attach(Session& session) override {
        physics_ = std::make_unique<engine::PhysicsWorld>();
        session.engine().add_system(physics_.get());
        session.engine().scenes().add_listener(physics_.get());
    }

    void detach(Session& session) override {
        session.engine().scenes().remove_listener(physics_.get());
        session.engine().remove_system(physics_.get());
        physics_.reset();
    }

  private:
    std::unique_ptr<engine::PhysicsWorld> physics_;
};

}  // namespace

GM_REGISTER_SESSION_PLUGIN(PhysicsPlugin);

}  // namespace app
