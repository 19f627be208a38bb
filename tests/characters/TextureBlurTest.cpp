// The two-pass Gaussian blur: its kernel, its program and its passes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EffectsFixture.h"
#include "characters/effects/TextureBlur.h"
#include "engine/ShaderProgram.h"
#include "engine/ShaderProgramState.h"
#include "engine/Texture.h"

namespace {

using TextureBlurs = EffectsFixture;

// One weight is a case of its own: the general formula divides the position by count - 1, which
// would be zero here, so the centre must take the whole sum of 1.
TEST_F(TextureBlurs, TheWeightsOfRadiusOneAndTwo) {
    float one[1] = {0};
    TextureBlur::calculateGaussianWeights(1, one);
    EXPECT_EQ(one[0], 1.0f);

    float two[2] = {0, 0};
    TextureBlur::calculateGaussianWeights(2, two);
    // The divisor is 2 * 0.8355428, the count times the constant of the general formula. exp(-4.5)
    // is about 0.01111, which gives 0.00665 for the side, and the centre keeps 1 - 2 * 0.00665 =
    // 0.98670.
    EXPECT_NEAR(two[1], std::exp(-4.4999995) / 1.6710856, 1e-7);
    EXPECT_NEAR(two[1], 0.00665, 1e-5);
    EXPECT_NEAR(two[0], 0.98670, 1e-5);
}

TEST_F(TextureBlurs, EveryKernelIsABellThatSumsToOne) {
    for (int count = 2; count <= TextureBlur::kMostWeights; ++count) {
        SCOPED_TRACE(count);
        std::vector<float> w(static_cast<std::size_t>(count));
        TextureBlur::calculateGaussianWeights(count, w.data());
        double sum = w[0];
        for (int i = 1; i < count; ++i) {
            // Positions are scaled so that the last weight sits at x = 1 for any count. With count
            // 3, w[1] is exp(-1.125) / 2.50663 = 0.1295, w[2] is 0.0044 and the centre is left
            // with about 0.732.
            const double x = static_cast<double>(i) / (count - 1);
            EXPECT_NEAR(w[static_cast<std::size_t>(i)], std::exp(-4.4999995 * x * x) / (count * 0.8355428), 1e-6);
            EXPECT_LT(w[static_cast<std::size_t>(i)], w[static_cast<std::size_t>(i - 1)]) << "falls away from the centre";
            // Only half of the symmetric kernel is stored, so each weight beside the centre counts
            // twice.
            sum += 2.0 * w[static_cast<std::size_t>(i)];
        }
        EXPECT_NEAR(sum, 1.0, 1e-5);
        EXPECT_GT(w[0], 0.0f);
    }
}

TEST_F(TextureBlurs, TheBlurProgramCarriesItsUniforms) {
    const float weights[3] = {0.5f, 0.2f, 0.05f};
    ShaderProgramState* blur = TextureBlur::getBlurShader(Vec2(0.01f, 0.02f), Vec2(0, 1), 3, weights);
    ASSERT_NE(blur, nullptr);
    EXPECT_TRUE(blur->getProgram()->isValid());
    EXPECT_EQ(blur->getUniform("pixelSize")->values, (std::vector<float>{0.01f, 0.02f}));
    EXPECT_EQ(blur->getUniform("direction")->values, (std::vector<float>{0, 1}));
    EXPECT_EQ(blur->getUniform("radius")->intValue, 3);
    EXPECT_EQ(blur->getUniform("weights")->values, (std::vector<float>{0.5f, 0.2f, 0.05f}));
    EXPECT_EQ(blur->getUniformCount(), 4u) << "the shipped shader declares every one";

    // After the reset the shader file can't be found, so this step has to stay last: the call
    // gives null and logs the path once.
    FileAccess::getInstance()->reset();
    EXPECT_EQ(TextureBlur::getBlurShader(Vec2(), Vec2(1, 0), 1, weights), nullptr);
    EXPECT_EQ(logLinesContaining("shader file not found: Assets/image/tessavon/Shaders/TextureBlur.fsh"), 1u);
}

TEST_F(TextureBlurs, ABlurredTextureHasTheSizeOfTheOriginal) {
    // The size is registered before the cache is asked for the image, because the comparisons
    // below need an original of 256 x 128.
    ImageSizeRegistry::getInstance()->registerImage("Assets/image/test/result.png", SizeF(256, 128));
    Texture* original = TextureCache::getInstance()->addImage("Assets/image/test/result.png");
    struct Case {
        int radius, step;
    };
    // Besides an ordinary blur, the cases cover a step of 0, a radius of 0 and a radius above the
    // 64 weights a kernel can hold. All four still give a new texture, and only the last one logs
    // that its count was cut.
    for (const Case& c : {Case{8, 2}, Case{5, 0}, Case{0, 1}, Case{200, 1}}) {
        SCOPED_TRACE(testing::Message() << c.radius << " over " << c.step);
        Texture* blurred = TextureBlur::create(original, c.radius, c.step);
        ASSERT_NE(blurred, nullptr);
        EXPECT_NE(blurred, original);
        EXPECT_EQ(blurred->getContentSize(), SizeF(256, 128));
    }
    EXPECT_EQ(logLinesContaining("200 weights asked for, 64 used"), 1u);

    EXPECT_EQ(TextureBlur::create(nullptr, 4, 1), nullptr);
    EXPECT_EQ(TextureBlur::create(Texture::create("empty.png", SizeF(0, 0)), 4, 1), nullptr);
    EXPECT_EQ(logLinesContaining("TextureBlur: no texture"), 1u);
    EXPECT_EQ(logLinesContaining("is empty"), 1u);
}

TEST_F(TextureBlurs, TheFileVariantSavesThePictureThenCallsBack) {
    ImageSizeRegistry::getInstance()->registerImage("Assets/image/test/small.png", SizeF(64, 32));
    Texture* original = TextureCache::getInstance()->addImage("Assets/image/test/small.png");
    std::vector<std::pair<std::string, bool>> calls;
    // The callback writes into calls by reference and runs in a later frame, so calls has to
    // outlive the tick.
    ASSERT_TRUE(TextureBlur::create(
        original, 4, "blurred.png", [&](const std::string& path, bool saved) { calls.emplace_back(path, saved); }, 1));
    EXPECT_TRUE(calls.empty()) << "not before the next frame";
    tick(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, FileAccess::getInstance()->getWritablePath() + "blurred.png");
    EXPECT_TRUE(calls[0].second);
    SizeF saved;
    std::string error;
    ASSERT_TRUE(ImageSizeRegistry::readPngSize(calls[0].first, saved, error)) << error;
    EXPECT_EQ(saved, SizeF(64, 32));

    calls.clear();
    // A path that climbs out of the writable folder is refused at once by the return value, yet
    // the callback still comes, once and with false.
    EXPECT_FALSE(TextureBlur::create(
        original, 4, "../outside.png", [&](const std::string& path, bool ok) { calls.emplace_back(path, ok); }, 1));
    tick(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].second);
    // Without an original there is no callback at all; the tick below gives a wrongly scheduled
    // one its chance to fail the test.
    EXPECT_FALSE(TextureBlur::create(nullptr, 4, "x.png", [&](const std::string&, bool) { FAIL(); }, 1));
    tick(1);
}

}  // namespace
