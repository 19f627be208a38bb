/*
 * Blurs a texture by drawing it twice through render textures with a Gaussian shader, horizontally
 * and then vertically. `runPasses` checks the texture, turns radius and step into a weight count
 * and a sample offset, and chains two `blurPass` calls, the second reading the target of the
 * first. `BlurPasses` holds the sprites and targets of both. One `create` overload returns the
 * result's texture, the other keeps the passes alive for the file save.
 */
#include "characters/effects/TextureBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "app/CLSLOG.h"
#include "engine/FileAccess.h"
#include "engine/RenderTexture.h"
#include "engine/ShaderProgram.h"
#include "engine/ShaderProgramState.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// The two passes of one blur; `result` is the second render texture.
struct BlurPasses {
    RefPtr<Sprite> across, down;
    RefPtr<RenderTexture> first, result;
};

// Integer division: radius 10 with step 3 gives 3 weights. Step 0 and negative quotients give 0,
// and the cap matches the size of the weights array in `runPasses`.
int weightCount(int radius, int step) {
    int n = step == 0 ? 0 : radius / step;
    if (n < 0) n = 0;
    if (n > TextureBlur::kMostWeights) {
        CLSLOG("TextureBlur: %d weights asked for, %d used", n, TextureBlur::kMostWeights);
        n = TextureBlur::kMostWeights;
    }
    return n;
}

// Draws `image` centred, flipped as GL stores it, with the blur in `direction`, into a new render texture.
bool blurPass(Texture* image, const SizeF& size, const Vec2& pixelSize, const Vec2& direction, int count,
              const float* weights, RefPtr<Sprite>& sprite, RefPtr<RenderTexture>& target) {
    ShaderProgramState* blur = TextureBlur::getBlurShader(pixelSize, direction, count, weights);
    sprite.reset(Sprite::createWithTexture(image));
    target.reset(RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height)));
    // On failure the caller's references may hold half a pass; they are released together with its
    // `BlurPasses`.
    if (blur == nullptr || !sprite || !target) return false;
    sprite->setPosition(PointF(size.width / 2.0f, size.height / 2.0f));
    sprite->setFlippedY(true);
    sprite->setProgramState(blur);
    // The visit has to sit between `begin` and `end`, so that the sprite is drawn into the target
    // and not onto the screen.
    target->begin();
    sprite->visit();
    target->end();
    return true;
}

bool runPasses(Texture* texture, int radius, int step, BlurPasses& passes) {
    if (texture == nullptr) {
        CLSLOG("TextureBlur: no texture");
        return false;
    }
    const SizeF size = texture->getContentSize();
    // A side below 1 would truncate to a render texture of 0 pixels, and both sides are divisors
    // for `pixelSize` below.
    if (size.width < 1.0f || size.height < 1.0f) {
        CLSLOG("TextureBlur: the texture %s is empty", texture->getName().c_str());
        return false;
    }
    const int count = weightCount(radius, step);
    std::array<float, TextureBlur::kMostWeights> weights{};
    TextureBlur::calculateGaussianWeights(count, weights.data());
    // The step as a fraction of each side: step 2 on a 200 x 100 texture gives (0.01, 0.02).
    const Vec2 pixelSize(static_cast<float>(step) / size.width, static_cast<float>(step) / size.height);
    // The short circuit matters: the second pass dereferences `passes.first`, which is certain to
    // exist only once the first pass has returned true.
    return blurPass(texture, size, pixelSize, Vec2(1, 0), count, weights.data(), passes.across, passes.first) &&
           blurPass(passes.first->getTexture(), size, pixelSize, Vec2(0, 1), count, weights.data(), passes.down,
                    passes.result);
}

}  // namespace

// The neighbours follow a bell curve and the centre takes what is left. With count 3, weights 1
// and 2 are about 0.1295 and 0.0044, so the centre is 1 - 2 x 0.134 = 0.732. For a count of 1 or
// less the loop is skipped, which avoids dividing by count - 1 = 0, and the centre stays 1.
void TextureBlur::calculateGaussianWeights(int count, float* weights) {
    weights[0] = 1.0f;
    for (int i = 1; i < count; ++i) {
        const float x = static_cast<float>(i) / static_cast<float>(count - 1);
        weights[i] = std::exp(-4.4999995f * x * x) / (static_cast<float>(count) * 0.8355428f);
        weights[0] -= 2.0f * weights[i];
    }
}

ShaderProgramState* TextureBlur::getBlurShader(const Vec2& pixelSize, const Vec2& direction, int radius,
                                               const float* weights) {
    const std::string source = FileAccess::getInstance()->getStringFromFile(kShaderFile);
    if (source.empty()) {
        CLSLOG("TextureBlur: shader file not found: %s", kShaderFile);
        return nullptr;
    }
    ShaderProgram* program = ShaderProgram::createWithSources(ShaderProgram::kPositionTextureColorVertex, source);
    ShaderProgramState* state = program != nullptr ? ShaderProgramState::create(program) : nullptr;
    if (state == nullptr) {
        CLSLOG("TextureBlur: the shader %s does not build", kShaderFile);
        return nullptr;
    }
    state->setUniformVec2("pixelSize", pixelSize);
    state->setUniformVec2("direction", direction);
    state->setUniformInt("radius", radius);
    // The clamp keeps a negative radius from turning into a huge unsigned length.
    state->setUniformFloatv("weights", static_cast<std::size_t>(std::max(radius, 0)), weights);
    return state;
}

Texture* TextureBlur::create(Texture* texture, int radius, int step) {
    BlurPasses passes;
    if (!runPasses(texture, radius, step, passes)) return nullptr;
    Texture* blurred = passes.result->getTexture();
    blurred->retain();
    blurred->autorelease();  // outlives the passes until the caller keeps it
    return blurred;
}

bool TextureBlur::create(Texture* texture, int radius, const std::string& fileName, SaveCallback callback, int step) {
    // Shared ownership lets the save's lambda hold the passes after this function has returned.
    auto passes = std::make_shared<BlurPasses>();
    if (!runPasses(texture, radius, step, *passes)) return false;
    // The passes live until the file is written.
    return passes->result->saveToFile(fileName, [passes, callback](RenderTexture*, const std::string& path,
                                                                  bool saved) mutable {
        // Gives up this lambda's hold on the passes before the caller's code runs; changing the
        // captured pointer is why the lambda is mutable.
        passes.reset();
        if (callback) callback(path, saved);
    });
}
