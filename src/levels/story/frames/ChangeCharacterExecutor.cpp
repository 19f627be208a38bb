/*
 * Swaps a character of the running scene for a fresh one of the same type in another state.
 * Executing the frame stores a view of it, picks the type by the view's character name, and passes
 * it to replaceCharacter. That method reads the view and the scene data back from the executor, so
 * both must be set before it is called.
 */
#include "levels/story/frames/ChangeCharacterExecutor.h"

#include "characters/CharacterContext.h"
#include "characters/SkeletonCharacter.h"
#include "levels/TessavonFactory.h"
#include "levels/story/BaseSceneData.h"
#include "levels/story/views/ChangeCharacterFrameData.h"

ChangeCharacterExecutor* ChangeCharacterExecutor::create() { return makeAutoreleased<ChangeCharacterExecutor>(); }

ChangeCharacterExecutor::~ChangeCharacterExecutor() {
    if (changeCharacterFrameData_) changeCharacterFrameData_->release();
}

void ChangeCharacterExecutor::setChangeCharacterFrameData(ChangeCharacterFrameData* view) {
    assignRetained(changeCharacterFrameData_, view);
}

BaseSceneData* ChangeCharacterExecutor::executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                                            BaseSceneData* sceneData) {
    initPropertiesWithFrameDataWithSceneData(scene, frame, sceneData);
    ChangeCharacterFrameData* view = ChangeCharacterFrameData::create();
    if (view == nullptr) return sceneData;
    view->initWithFrameData(frame);
    setChangeCharacterFrameData(view);
    const std::string name = view->getCharacterName();
    if (name == "Doze") {
        changeCharacterDoze();
    } else if (name == "Zavuvu") {
        changeCharacterZavuvu();
    }
    return sceneData;
}

void ChangeCharacterExecutor::changeCharacterDoze() { replaceCharacter("Doze", 0); }

void ChangeCharacterExecutor::changeCharacterZavuvu() { replaceCharacter("Zavuvu", 2); }

void ChangeCharacterExecutor::replaceCharacter(const std::string& type, int iconSize) {
    ChangeCharacterFrameData* view = changeCharacterFrameData_;
    const int state = view->getState();
    SkeletonCharacter* old = view->getCharacter(getSceneData());
    // A missing scene data or an unknown name ends here, before a new character is made.
    if (old == nullptr) return;
    // The old character comes from the scene data, which is about to file the new one under the
    // same name. This reference keeps the old one alive until the method returns.
    RefPtr<SkeletonCharacter> keepOld(old);
    SkeletonCharacter* fresh = TessavonFactory::createCharacterInstance(type);
    if (fresh == nullptr) return;
    // A state name outside the view's table arrives here as -1.
    fresh->initCharacter(state);
    fresh->replaceThisIconSizeContext(old, iconSize, kSceneContext);
    // Stored last, so that the scene data gets the new character only once it has its state and
    // has taken over from the old one.
    view->updateCharacterInSceneData(fresh, getSceneData());
}
