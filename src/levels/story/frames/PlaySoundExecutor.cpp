/*
 * Starts the frame's sound on the scene and returns the scene data unchanged, whether or not a
 * sound was started.
 */
#include "levels/story/frames/PlaySoundExecutor.h"

#include "levels/story/StoryScene.h"
#include "levels/story/views/SoundFrameData.h"

PlaySoundExecutor* PlaySoundExecutor::create() { return makeAutoreleased<PlaySoundExecutor>(); }

BaseSceneData* PlaySoundExecutor::executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                                      BaseSceneData* sceneData) {
    initPropertiesWithFrameDataWithSceneData(scene, frame, sceneData);
    SoundFrameData* view = SoundFrameData::create();
    // The view is needed only to build the file name, so it is not stored in the executor.
    if (view != nullptr && scene != nullptr && view->initWithFrameData(frame)) {
        scene->playSound(view->absoluteSoundFileName());
    }
    return sceneData;
}
