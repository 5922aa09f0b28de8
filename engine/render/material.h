#pragma once

#include <map>
#include <string>

#include "engine/render/texture.h"
#include "engine/ui/color.h"

namespace engine {

// What a mesh looks like: a shader by name with a colour and named texture
// properties ("_MainTex", "_HeightTex", ...). Unknown shader names draw with
// the standard lit shader, so content never renders invisible.
struct Material {
    std::string shader = "Standard";
    Color color = colors::white;
    Color emission = colors::clear;  // added light, e.g. headlight lenses, the moon
    float smoothness = 0.2f;
    // The surface takes imprints: its "_HeightTex" presses it down by up to
    // GlRenderer::k_imprint_depth, so it always casts a shadow and its bounds
    // reach that far below. Declared by whoever owns the imprint (the game's
    // ground); the renderer reads nothing else to decide it.
    bool imprintable = false;
    std::map<std::string, TexturePtr, std::less<>> textures;

    TexturePtr texture(const std::string& property) const {
        auto it = textures.find(property);
        return it == textures.end() ? nullptr : it->second;
    }
    void set_texture(const std::string& property, TexturePtr t) {
        textures[property] = std::move(t);
    }
    TexturePtr main_texture() const { return texture("_MainTex"); }
};

}  // namespace engine
