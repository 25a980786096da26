#pragma once

#include <string>
#include <string_view>

#include "engine/math/Vec2.h"

namespace engine {

// How a sprite's pixels become colour. Looked up by name, like the game's data does.
class Shader {
public:
    enum class Look {
        Tinted,  // "Sprites/Default": the sprite's pixels times the renderer's colour
        Flat,    // "GUI/Text Shader": the sprite's shape filled with the renderer's colour
    };

    // Null for an unknown name.
    static const Shader* Find(std::string_view name);
    static const Shader& Default();

    const std::string& name() const { return name_; }
    Look look() const { return look_; }

    Shader(std::string name, Look look) : name_(std::move(name)), look_(look) {}

private:
    std::string name_;
    Look look_;
};

// A shader with a main-texture offset; a repeating material tiles its sprite over the
// renderer's size and scrolls by the offset (in tiles).
struct Material {
    const Shader* shader = &Shader::Default();
    Vec2 mainTextureOffset;
    bool repeat = false;
};

}  // namespace engine
