/*
 * Switches the scene's background music when the frame is executed, then hands the scene data on
 * unchanged. The frame is wrapped in a sound view, whose command chooses between stopping the
 * music and starting a file.
 */
#include "levels/story/frames/ChangeBackgroundMusicExecutor.h"

#include "engine/BoxedString.h"
#include "levels/story/StoryScene.h"
#include "levels/story/views/SoundFrameData.h"

ChangeBackgroundMusicExecutor* ChangeBackgroundMusicExecutor::create() {
    return makeAutoreleased<ChangeBackgroundMusicExecutor>();
}

ChangeBackgroundMusicExecutor::~ChangeBackgroundMusicExecutor() {
    if (changeBackgroundMusicFrameData_) changeBackgroundMusicFrameData_->release();
}

void ChangeBackgroundMusicExecutor::setChangeBackgroundMusicFrameData(SoundFrameData* view) {
    assignRetained(changeBackgroundMusicFrameData_, view);
}

BaseSceneData* ChangeBackgroundMusicExecutor::executeForWithFrameDataWithSceneData(StoryScene* scene,
                                                                                  FrameData* frame,
                                                                                  BaseSceneData* sceneData) {
    initPropertiesWithFrameDataWithSceneData(scene, frame, sceneData);
    SoundFrameData* view = SoundFrameData::create();
    // Without a scene there is nothing to play on, so the view is dropped before it is stored.
    if (view == nullptr || scene == nullptr) return sceneData;
    view->initWithFrameData(frame);
    setChangeBackgroundMusicFrameData(view);
    // A frame without a command compares as false and so takes the branch that plays a file.
    if (view->isCommandEqualTo(BoxedString::create("none"))) {
        scene->playBackgroundMusic(nullptr);
    } else {
        // The class-qualified call bypasses virtual dispatch, so the TessavonLayerBase version
        // runs whatever a derived scene overrides.
        scene->TessavonLayerBase::playBackgroundMusicImmediate(view->absoluteMusicFileName(), false);
    }
    return sceneData;
}
