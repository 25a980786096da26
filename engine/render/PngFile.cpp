#include "engine/render/PngFile.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

// Static: the writer's functions stay in this file, whatever else links the library.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

void WritePng(const std::string& path, SizeI size, const uint8_t* rgba, int stride) {
    errno = 0;
    if (stbi_write_png(path.c_str(), size.w, size.h, 4, rgba, stride) == 0) {
        const char* reason = errno ? std::strerror(errno) : "the PNG writer failed";
        throw std::runtime_error("cannot write " + path + ": " + reason);
    }
}

}  // namespace engine
