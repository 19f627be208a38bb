/*
 * Passes the scene data through unchanged.
 */
#include "levels/story/frames/UnlockAchievementExecutor.h"

#include "levels/story/views/BattleFrameData.h"

UnlockAchievementExecutor* UnlockAchievementExecutor::create() { return makeAutoreleased<UnlockAchievementExecutor>(); }

BaseSceneData* UnlockAchievementExecutor::executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                                              BaseSceneData* sceneData) {
    initPropertiesWithFrameDataWithSceneData(scene, frame, sceneData);
    // Initialising the view only stores the frame pointer. No key is read, so a frame without
    // "achievement" raises no error here.
    if (BattleFrameData* view = BattleFrameData::create()) view->initWithFrameData(frame);
    return sceneData;
}
