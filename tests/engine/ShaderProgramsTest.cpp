// GL programs from sources, the uniform values a program state records, the
// draw queue, and the rebuild after the GL context is lost.
#include <gtest/gtest.h>

#include "NodeTestScene.h"
#include "engine/CustomEventListener.h"
#include "engine/Renderer.h"
#include "engine/ShaderProgram.h"
#include "engine/ShaderProgramState.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"

namespace {

// The source mixes the declaration forms the uniform lookup must cope with: array sizes, a
// precision qualifier, two names in one statement, a trailing comment, and one uniform inside a
// block comment that must not count.
const char* kLightsFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec2 v_texCoord;
uniform sampler2D u_normals;
uniform vec3 u_lightColor[100];   // one per light
uniform lowp vec3 u_ambientColor;
uniform float u_brightness[100], u_halfRadius[100];
uniform vec2 u_contentSize;
uniform int u_lightsNumber;
/* uniform float u_commentedOut; */
void main() { gl_FragColor = vec4(u_ambientColor, 1.0); }
)";

class ShaderPrograms : public NodeTestScene {
protected:
    // Every call builds a separate program, and a failed build comes back as null. A test that
    // needs its program to last retains it.
    ShaderProgram* lightsProgram() {
        return ShaderProgram::createWithSources(ShaderProgram::kPositionTextureColorNoMvpVertex, kLightsFragment);
    }
};

TEST_F(ShaderPrograms, AProgramKnowsTheUniformsItsSourcesDeclare) {
    ShaderProgram* program = lightsProgram();
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isLinked());
    EXPECT_TRUE(program->isValid());
    // createWithSources() already links once; the rebuild test below counts on from this 1.
    EXPECT_EQ(program->getLinkCount(), 1);
    // The comparison is exact: arrays appear by bare name without their [100], both names of the
    // shared float statement are there, and u_commentedOut is not.
    EXPECT_EQ(program->getUniformNames(),
              (std::set<std::string, std::less<>>{"u_normals", "u_lightColor", "u_ambientColor", "u_brightness",
                                                  "u_halfRadius", "u_contentSize", "u_lightsNumber"}));
}

TEST_F(ShaderPrograms, SourcesThatCannotBuildGiveNoProgram) {
    struct Case {
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    // The last two rows need more than a text search for "main": "mainly" must not match as a
    // word, and a main inside a comment does not count.
    const Case cases[] = {
        {"empty fragment", ShaderProgram::kPositionTextureColorNoMvpVertex, ""},
        {"blank vertex", "  \n\t", kLightsFragment},
        {"no main", ShaderProgram::kPositionTextureColorNoMvpVertex, "uniform float x; void mainly() {}"},
        {"main only in a comment", ShaderProgram::kPositionTextureColorNoMvpVertex, "// void main() {}\n"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the single line counted below belongs to this build alone.
        AndroidLog::clear();
        EXPECT_EQ(ShaderProgram::createWithSources(c.vertex, c.fragment), nullptr) << c.name;
        EXPECT_EQ(logLinesTagged("ShaderProgram"), 1u) << c.name;
    }
}

TEST_F(ShaderPrograms, AProgramStateRecordsEachUniformAsAValue) {
    ShaderProgramState* state = ShaderProgramState::create(lightsProgram());
    ASSERT_NE(state, nullptr);
    const Vec3 colours[2] = {Vec3(1, 0.5f, 0), Vec3(0, 0, 1)};
    const float brightness[3] = {2, 1.4f, 0};
    image("normals.png", SizeF(32, 32));
    state->setUniformVec3v("u_lightColor", 2, colours);
    state->setUniformVec3("u_ambientColor", Vec3(0.2f, 0.2f, 0.2f));
    state->setUniformFloatv("u_brightness", 3, brightness);
    state->setUniformVec2("u_contentSize", Vec2(120, 80));
    state->setUniformInt("u_lightsNumber", 2);
    state->setUniformTexture("u_normals", Texture::create("normals.png", SizeF(32, 32)));

    using T = ShaderProgramState::Type;
    const auto* lights = state->getUniform("u_lightColor");
    ASSERT_NE(lights, nullptr);
    EXPECT_EQ(lights->type, T::Vec3Array);
    // count() is in elements, not floats: two Vec3 are stored as six floats in a flat list. It is
    // the number passed in, not the 100 the shader declares.
    EXPECT_EQ(lights->count(), 2u);
    EXPECT_EQ(lights->values, (std::vector<float>{1, 0.5f, 0, 0, 0, 1}));
    EXPECT_EQ(state->getUniform("u_ambientColor")->values, (std::vector<float>{0.2f, 0.2f, 0.2f}));
    EXPECT_EQ(state->getUniform("u_brightness")->count(), 3u);
    EXPECT_EQ(state->getUniform("u_contentSize")->values, (std::vector<float>{120, 80}));
    EXPECT_EQ(state->getUniform("u_lightsNumber")->intValue, 2);
    EXPECT_EQ(state->getUniform("u_normals")->texture, "normals.png");
    EXPECT_EQ(state->getUniform("u_halfRadius"), nullptr) << "never set";

    state->setUniformFloatv("u_brightness", 1, brightness);  // a new value replaces the old
    // The whole value is replaced, so the earlier 1.4 and 0 do not linger behind the new single
    // element.
    EXPECT_EQ(state->getUniform("u_brightness")->values, (std::vector<float>{2}));
}

TEST_F(ShaderPrograms, AnUndeclaredUniformIsIgnoredWithOneLogLine) {
    ShaderProgramState* state = ShaderProgramState::create(lightsProgram());
    for (int frame = 0; frame < 5; ++frame) state->setUniformVec2("u_spriteOffset", Vec2(1, 2));
    EXPECT_EQ(state->getUniform("u_spriteOffset"), nullptr);
    EXPECT_EQ(state->getUniformCount(), 0u);
    // Five refused calls leave one line, so a uniform set on every frame cannot flood the log.
    EXPECT_EQ(logLinesTagged("ShaderProgramState"), 1u);
}

TEST_F(ShaderPrograms, ARebuiltContextInvalidatesProgramsUntilTheyAreBuiltAgainFromTheirSources) {
    ShaderProgram* program = lightsProgram();
    // The listener and the checks after the context loss both use this program, so the test holds
    // its own reference until the release at the end.
    program->retain();
    int heard = 0;
    // What an effect does: listen at -1 and rebuild from the kept sources.
    auto* listener = CustomEventListener::create(Renderer::kEventRendererRecreated, [&](InputEvent*) {
        ++heard;
        // Programs are already marked invalid when the event arrives, so a listener can rebuild
        // straight away.
        EXPECT_FALSE(program->isValid());
        // Copied out before reset(), so the rebuild does not depend on what reset() leaves in the
        // program.
        std::string vertex = program->getVertexSource(), fragment = program->getFragmentSource();
        program->reset();
        // A failing ASSERT here leaves only the lambda; the checks after recreateContext() still
        // run.
        ASSERT_TRUE(program->initWithSources(vertex, fragment));
        ASSERT_TRUE(program->link());
        program->updateUniforms();
    });
    director()->getEventDispatcher()->addListener(listener, -1);
    ShaderProgram* untouched = lightsProgram();
    director()->getRenderer()->recreateContext();
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(program->isValid());
    // The count survives reset(): one link from creation and one from the listener.
    EXPECT_EQ(program->getLinkCount(), 2);
    EXPECT_TRUE(program->hasUniform("u_lightColor"));
    EXPECT_FALSE(untouched->isValid()) << "a program nobody rebuilt stays lost";
    // isLinked() stays true after the loss, so only isValid() tells whether the program can still
    // be used.
    EXPECT_TRUE(untouched->isLinked());
    program->release();
}

TEST_F(ShaderPrograms, VisibleSpritesQueueOneCommandEachAndTheFrameFlushesThem) {
    image("a.png", SizeF(10, 10));
    Renderer* renderer = director()->getRenderer();
    for (int i = 0; i < 3; ++i) scene_->addChild(Sprite::create("a.png"));
    Sprite* hidden = Sprite::create("a.png");
    hidden->setVisible(false);
    scene_->addChild(hidden);
    // Both counters run on across frames, so the test compares differences: one flush and three
    // commands, with the hidden sprite adding none.
    std::uint64_t flushes = renderer->getFlushCount(), flushed = renderer->getFlushedCommandCount();
    tick(1);
    EXPECT_EQ(renderer->getFlushCount(), flushes + 1);
    EXPECT_EQ(renderer->getFlushedCommandCount(), flushed + 3);
    EXPECT_EQ(renderer->getQueuedCommandCount(), 0u);

    ShaderProgramState* state = ShaderProgramState::create(lightsProgram());
    hidden->setProgramState(state);
    EXPECT_EQ(hidden->getProgramState(), state);
    // The second reference is the one left from create(); no frame runs between creation and this
    // check.
    EXPECT_EQ(state->getReferenceCount(), 2u) << "the sprite retains it";
}

}  // namespace
