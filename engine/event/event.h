#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/life_token.h"

namespace engine {

// A configurable event: button clicks, the ad manager's reward event, the
// native bridge's static events. Listeners run in binding order. A member
// function listener can be removed by (object, member). Listeners bound or
// removed while the event is being raised take effect from the next raise,
// as a raise works on the list it started with. A listener whose object has
// a life token (scene objects and components) is skipped once that object
// is gone, so a forgotten removal cannot call into a destroyed object.
template <class... Args>
class Event {
  public:
    template <class T>
    void add_listener(T* object, void (T::*member)(Args...)) {
        Listener l;
        l.object = object;
        store_member(l, member);
        if constexpr (requires { object->life_token(); }) {
            l.token = object->life_token();
        }
        l.fn = std::make_shared<const std::function<void(Args...)>>(
            [object, member](Args... args) { (object->*member)(args...); });
        listeners_.push_back(std::move(l));
    }

    // Anonymous listener; removable only by remove_all_listeners().
    void add_listener(std::function<void(Args...)> fn) {
        Listener l;
        l.fn = std::make_shared<const std::function<void(Args...)>>(std::move(fn));
        listeners_.push_back(std::move(l));
    }

    // Removes the first binding of (object, member), like unsubscribing one delegate.
    template <class T>
    bool remove_listener(T* object, void (T::*member)(Args...)) {
        Listener probe;
        store_member(probe, member);
        for (auto& l : listeners_) {
            if (!l.removed && l.object == object && l.member_size == probe.member_size &&
                std::memcmp(l.member.data(), probe.member.data(), probe.member_size) == 0) {
                l.removed = true;
                compact();
                return true;
            }
        }
        return false;
    }

    void remove_all_listeners() {
        for (auto& l : listeners_) {
            l.removed = true;
        }
        compact();
    }

    void invoke(Args... args) {
        ++raising_;
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            // Held by a second owner while it runs: a listener may add others
            // and reallocate the list. A shared owner, so a raise allocates
            // nothing (a copy of the function itself would).
            if (listeners_[i].removed) {
                continue;
            }
            if (listeners_[i].object && listeners_[i].token && !listeners_[i].token->alive) {
                continue;
            }
            const auto fn = listeners_[i].fn;
            (*fn)(args...);
        }
        --raising_;
        compact();
    }

    std::size_t listener_count() const {
        std::size_t n = 0;
        for (const auto& l : listeners_) {
            n += l.removed ? 0 : 1;
        }
        return n;
    }

  private:
    struct Listener {
        const void* object = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> member{};
        std::size_t member_size = 0;
        std::shared_ptr<const LifeToken> token;
        std::shared_ptr<const std::function<void(Args...)>> fn;
        bool removed = false;
    };

    template <class M>
    static void store_member(Listener& l, M member) {
        static_assert(sizeof(M) <= sizeof(l.member), "member pointer larger than expected");
        std::memcpy(l.member.data(), &member, sizeof(M));
        l.member_size = sizeof(M);
    }

    void compact() {
        if (raising_ > 0) {
            return;
        }
        std::erase_if(listeners_, [](const Listener& l) { return l.removed; });
    }

    std::vector<Listener> listeners_;
    int raising_ = 0;
};

}  // namespace engine
