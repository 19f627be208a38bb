#pragma once
#include <vector>

// Writes PNG files without a compression library: stored (uncompressed)
// deflate blocks, which every PNG reader accepts.
class PngWriter {
public:
    // An RGBA image of that size, every pixel transparent black.
    static std::vector<unsigned char> blankRgba(unsigned width, unsigned height);
};
