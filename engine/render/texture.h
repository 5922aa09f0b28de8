#pragma once

#include <memory>

namespace engine {

// A texture a material can name (a render texture, a generated image). The
// renderer owns the GPU side; this is the handle content and game code hold.
class Texture {
public:
    virtual ~Texture() = default;
    int width = 0;
    int height = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
