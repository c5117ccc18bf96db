#pragma once
// A screenshot the driver wrote, decoded to RGBA for pixel checks.

#include <cstddef>
#include <string>
#include <vector>

#include <stb/stb_image.h>

namespace testing_support {

struct Screenshot {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    /// Empty (w = 0) when the file cannot be read.
    explicit Screenshot(const std::string& path) {
        int n = 0;
        unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
        if (!pixels) return;
        rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
        stbi_image_free(pixels);
    }
    /// The RGBA of a pixel, top-left origin.
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * w + x) * 4]; }
};

} // namespace testing_support
