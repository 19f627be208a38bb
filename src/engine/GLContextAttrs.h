#pragma once

// Bits per channel, depth and stencil bits and multisampling of the GL surface.
struct GLContextAttrs {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
    int multisamplingCount = 0;
};
