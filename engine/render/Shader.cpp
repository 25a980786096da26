/*
 * Answers lookups with pointers into one fixed table, which callers do not own.
 */
#include "engine/render/Shader.h"

#include <array>

namespace engine {
namespace {
const std::array<Shader, 2>& Shaders() {
    // Built on the first call, so initialisers of other statics can use it too.
    static const std::array<Shader, 2> shaders{Shader("Sprites/Default", Shader::Look::Tinted),
                                               Shader("GUI/Text Shader", Shader::Look::Flat)};
    return shaders;
}
}  // namespace

const Shader* Shader::Find(std::string_view name) {
    for (const Shader& shader : Shaders())
        if (shader.name() == name) return &shader;
    return nullptr;
}

const Shader& Shader::Default() { return Shaders()[0]; }

}  // namespace engine
