/*
 * Builds a shader program state from a fragment shader file and restores it when the renderer is
 * recreated. The constructor subscribes to that event, initGLProgramState() creates the state and
 * keeps the source text, and rebuildProgram() compiles from that text without reading the file
 * again. Until a state exists, the event has no effect.
 */
#include "characters/effects/Effect.h"

#include "app/CLSLOG.h"
#include "engine/CustomEventListener.h"
#include "engine/EventDispatcher.h"
#include "engine/FileAccess.h"
#include "engine/Renderer.h"
#include "engine/SceneDirector.h"
#include "engine/ShaderProgram.h"
#include "engine/ShaderProgramState.h"

namespace effect {

Effect::Effect() {
    rendererRecreatedListener_ =
        CustomEventListener::create(Renderer::kEventRendererRecreated, [this](InputEvent*) { rebuildProgram(); });
    // The effect's own reference keeps the pointer valid for the destructor, whatever the
    // dispatcher does with its own.
    rendererRecreatedListener_->retain();
    SceneDirector::getInstance()->getEventDispatcher()->addListener(rendererRecreatedListener_, -1);
}

Effect::~Effect() {
    if (glProgramState_ != nullptr) glProgramState_->release();
    // The callback captures a bare pointer to this effect, so it must leave the dispatcher before
    // the effect is gone.
    SceneDirector::getInstance()->getEventDispatcher()->removeListener(rendererRecreatedListener_);
    rendererRecreatedListener_->release();
}

bool Effect::initGLProgramState(const std::string& fragmentFileName) {
    FileAccess* files = FileAccess::getInstance();
    const std::string path = files->fullPathForFilename(fragmentFileName);
    if (path.empty()) {
        CLSLOG("Effect: shader file not found: %s", fragmentFileName.c_str());
        return false;
    }
    const std::string source = files->getStringFromFile(path);
    ShaderProgram* program = ShaderProgram::createWithSources(ShaderProgram::kPositionTextureColorNoMvpVertex, source);
    if (program == nullptr) {
        CLSLOG("Effect: shader %s does not build", fragmentFileName.c_str());
        return false;
    }
    // Members change only from here on, so a missing file or a failed build leaves an earlier
    // state and source untouched.
    assignRetained(glProgramState_, ShaderProgramState::create(program));
    fragmentSource_ = source;
    return glProgramState_ != nullptr;
}

void Effect::rebuildProgram() {
    if (glProgramState_ == nullptr) return;
    ShaderProgram* program = glProgramState_->getProgram();
    // Copied before reset(), which comes before the text is needed again. The program object
    // itself stays the same, so the state's pointer to it remains valid.
    const std::string vertexSource = program->getVertexSource();
    program->reset();
    if (!program->initWithSources(vertexSource, fragmentSource_) ||
        !program->link()) {
        CLSLOG("Effect: the shader could not be rebuilt after the GL context was lost");
        return;
    }
    // GL uniform locations belong to one link of a program, so they are refreshed only after
    // link() has succeeded.
    program->updateUniforms();
}

}  // namespace effect
