#pragma once

#include <utility>

namespace engine {

// Keeps something attached to a host (a system to the Engine, a listener to
// the scene manager, an input source, an overlay layer) for as long as it
// lives: destroying or resetting it detaches, so no owner unwinds by hand
// and nothing is left registered after it is gone. Move-only; it allocates
// nothing. It must not outlive its host.
class [[nodiscard]] Attachment {
  public:
    using Detach = void (*)(void* host, void* item);

    Attachment() = default;
    Attachment(Detach detach, void* host, void* item) : detach_(detach), host_(host), item_(item) {}
    ~Attachment() { reset(); }

    Attachment(Attachment&& other) noexcept
        : detach_(std::exchange(other.detach_, nullptr)), host_(other.host_), item_(other.item_) {}
    Attachment& operator=(Attachment&& other) noexcept {
        if (this != &other) {
            reset();
            detach_ = std::exchange(other.detach_, nullptr);
            host_ = other.host_;
            item_ = other.item_;
        }
        return *this;
    }
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

    bool attached() const { return detach_ != nullptr; }

    // Detaches now (nothing if already detached).
    void reset() {
        if (Detach d = std::exchange(detach_, nullptr)) {
            d(host_, item_);
        }
    }

  private:
    Detach detach_ = nullptr;
    void* host_ = nullptr;
    void* item_ = nullptr;
};

}  // namespace engine
