/*
 * Picks a frame's executor by building a class name from its type and asking TessavonFactory for
 * an instance. The scene argument has no influence on the choice.
 */
#include "levels/story/SceneFrameExecutorBuilder.h"

#include "engine/BoxedString.h"
#include "levels/TessavonFactory.h"
#include "levels/story/FrameData.h"
#include "levels/story/frames/SceneFrameExecutor.h"

SceneFrameExecutorBuilder* SceneFrameExecutorBuilder::getSharedInstance() {
    static SceneFrameExecutorBuilder* shared = [] {
        auto* builder = new SceneFrameExecutorBuilder();
        builder->init();
        return builder;
    }();
    return shared;
}

SceneFrameExecutor* SceneFrameExecutorBuilder::buildForWithFrameData(StoryScene* /*scene*/, FrameData* frame) {
    BoxedString* type = frame ? frame->getType() : nullptr;
    if (type == nullptr) return nullptr;
    // The match is on the exact text: a type "Talk" asks for "TalkExecutor", so renaming an
    // executor class breaks the scene files that use it.
    return TessavonFactory::createSceneFrameExecutorInstance(type->text() + "Executor");
}
