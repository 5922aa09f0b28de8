// Configurable events: binding order, removal by (object, member), and
// changes made while the event is being raised.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/event/event.h"
#include "support/engine_fixture.h"

namespace {

// Two methods on one object let a test tell a match on the object alone from a match on object and
// member.
struct Listener {
    std::vector<std::string>* out;
    std::string name;
    void a() { out->push_back(name + ".a"); }
    void b() { out->push_back(name + ".b"); }
};

TEST(Event, ListenersRunInBindingOrderAndRemoveByObjectAndMember) {
    std::vector<std::string> out;
    Listener x{&out, "x"};
    Listener y{&out, "y"};
    engine::Event<> e;
    e.add_listener(&x, &Listener::a);
    e.add_listener(&y, &Listener::a);
    e.add_listener(&x, &Listener::b);
    e.add_listener([&] { out.push_back("lambda"); });
    e.invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"x.a", "y.a", "x.b", "lambda"}));

    out.clear();
    // Only x's binding to a goes; x.b stays and keeps its place in the order. The next call
    // returns false although y is bound, because it is bound with a different member.
    EXPECT_TRUE(e.remove_listener(&x, &Listener::a));
    EXPECT_FALSE(e.remove_listener(&y, &Listener::b)) << "never bound";
    e.invoke();
    EXPECT_EQ(out, (std::vector<std::string>{"y.a", "x.b", "lambda"}));
}

TEST(Event, ChangesDuringARaiseApplyFromTheNextRaise) {
    std::vector<int> calls;
    engine::Event<int> e;
    struct SelfRemover {
        engine::Event<int>* e;
        std::vector<int>* calls;
        void on(int v) {
            calls->push_back(v);
            // Both changes happen while the event is still calling this listener, so the raise in
            // progress must survive its list being edited.
            e->remove_listener(this, &SelfRemover::on);
            e->add_listener([c = calls](int w) { c->push_back(100 + w); });
        }
    } r{&e, &calls};
    e.add_listener(&r, &SelfRemover::on);
    e.invoke(1);
    // A listener added and called within the same raise would have left 101 here as well.
    EXPECT_EQ(calls, std::vector<int>{1});
    e.invoke(2);
    // 102 is 100 + 2 from the new lambda. A plain 2 would mean the removed listener still ran.
    EXPECT_EQ(calls, (std::vector<int>{1, 102}));
}

class EventOnObjects : public test::EngineFixture {};

TEST_F(EventOnObjects, ListenerOfADestroyedComponentIsSkipped) {
    struct Counter : engine::Behaviour {
        int* n = nullptr;
        void bump() { ++*n; }
    };
    // The count lives in the test and not in the component, so it can be read after the component
    // is gone.
    int n = 0;
    engine::Event<> e;
    auto& c = world().create("c").add_component<Counter>();
    c.n = &n;
    e.add_listener(&c, &Counter::bump);
    e.invoke();
    world().destroy(c.game_object());
    // Destruction is queued, so a frame must end before the component is really deleted. The event
    // still has the binding and must notice that its target is gone.
    frames(1);
    e.invoke();
    EXPECT_EQ(n, 1);
}

}  // namespace
