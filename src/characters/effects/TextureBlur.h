#pragma once
#include <functional>
#include <string>

#include "engine/Geometry.h"

class ShaderProgramState;
class Texture;

// A two-pass Gaussian blur of a texture ("Assets/image/tessavon/Shaders/TextureBlur.fsh"):
// the texture is drawn with the blur program across, then the result down,
// each pass into a render texture of the texture's size. The kernel has
// radius / step weights (at most 64; a larger count is cut to 64 with one log line).
class TextureBlur {
public:
    static constexpr int kMostWeights = 64;
    static constexpr const char* kShaderFile = "Assets/image/tessavon/Shaders/TextureBlur.fsh";
    // Full path of the saved file and whether it was written.
    using SaveCallback = std::function<void(const std::string& fullPath, bool saved)>;

    // weights[0] is the centre; weights[i] the i-th neighbour on either side,
    // so the mirrored kernel sums to 1. `count` entries are written (at least one).
    static void calculateGaussianWeights(int count, float* weights);
    // The blur program with its uniforms set; null when the shader cannot be built.
    static ShaderProgramState* getBlurShader(const Vec2& pixelSize, const Vec2& direction, int radius,
                                             const float* weights);
    // The blurred image (autoreleased), or null when the texture is null or
    // empty or the shader cannot be built.
    static Texture* create(Texture* texture, int radius, int step);
    // The same blur written as a PNG under the writable folder; in the next
    // frame the passes are released and the callback comes. False when no blur
    // could be made (no callback) or the name is refused (the callback comes
    // with `saved` false).
    static bool create(Texture* texture, int radius, const std::string& fileName, SaveCallback callback, int step);
};
