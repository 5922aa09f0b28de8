#pragma once

#include <memory>

namespace engine {

// The renderer's side of a texture (GPU objects). Declared here so a texture
// can own it without the engine's other layers seeing the graphics API.
class DeviceTexture {
  public:
    virtual ~DeviceTexture() = default;
};

// A texture a material can name (a render texture, a generated image). The
// renderer owns the GPU side; this is the handle content and game code hold.
class Texture {
  public:
    virtual ~Texture() = default;
    int width = 0;
    int height = 0;
    // Made by the renderer when it first draws with or into the texture, and
    // freed with the texture.
    std::unique_ptr<DeviceTexture> device;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
