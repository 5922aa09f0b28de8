#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/life_token.h"

namespace engine {

// A reference to a scene object or component that knows when its target is
// gone. Scene fields that point at other objects use it, so a destroyed
// target reads as unset instead of dangling.
//
// T must offer `const LifeTokenPtr& life_token() const`.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target)          // NOLINT(google-explicit-constructor)
        : ptr_(target), token_(target ? target->life_token() : nullptr) {}
    Ref(T& target) : Ref(&target) {}  // NOLINT(google-explicit-constructor)

    T* get() const { return (ptr_ && token_ && token_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    void reset() {
        ptr_ = nullptr;
        token_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<const LifeToken> token_;
};

}  // namespace engine
