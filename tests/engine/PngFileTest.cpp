/*
 * Writes small images through the PNG writer and checks the outcome from outside it. One test
 * decodes the written file with stb_image, a separate decoder, and compares it with the pixels
 * that went in; the other checks the error text when the file cannot be created.
 */
#include "engine/render/PngFile.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Three by two pixels, every channel different, half-transparent ones among them, in rows
// padded past their width as a screen read gives them.
TEST(PngFile, ReadsBackAsWritten) {
    const engine::SizeI size{3, 2};
    const int stride = 16;
    std::vector<uint8_t> padded(static_cast<size_t>(stride * size.h), 0xEE);
    std::vector<uint8_t> expected;
    for (int y = 0; y < size.h; ++y)
        for (int x = 0; x < size.w; ++x)
            for (int c = 0; c < 4; ++c) {
                // Values run from 0 to 193 without a repeat: the last pixel's alpha is 40 + 24 + 9
                // + 120. A swapped channel, row or pixel, or a padding byte of 0xEE (238),
                // therefore shows up in the comparison.
                auto value = static_cast<uint8_t>(40 * y + 12 * x + 3 * c + (c == 3 ? 120 : 0));
                padded[static_cast<size_t>(y * stride + x * 4 + c)] = value;
                expected.push_back(value);
            }
    fs::path path = fs::temp_directory_path() / ("cutlass-png-" + std::to_string(::getpid()) + ".png");
    engine::WritePng(path.string(), size, padded.data(), stride);

    int w = 0;
    int h = 0;
    int channels = 0;
    std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> read(stbi_load(path.c_str(), &w, &h, &channels, 4),
                                                               &stbi_image_free);
    // Removed before the first ASSERT, which would return from the test and leave the file behind.
    fs::remove(path);
    ASSERT_NE(read, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, size.w);
    EXPECT_EQ(h, size.h);
    EXPECT_EQ(channels, 4);
    EXPECT_EQ(std::vector<uint8_t>(read.get(), read.get() + expected.size()), expected);
}

TEST(PngFile, AFolderThatIsMissingIsNamed) {
    uint8_t pixel[4] = {1, 2, 3, 4};
    fs::path path = fs::temp_directory_path() / "cutlass-no-such-folder" / "x.png";
    try {
        engine::WritePng(path.string(), {1, 1}, pixel, 4);
        FAIL() << "wrote into a missing folder";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "cannot write " + path.string() + ": No such file or directory");
    }
}

}  // namespace
