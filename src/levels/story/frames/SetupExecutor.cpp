/*
 * Opens and closes a scene's cast. A frame without a command builds new scene data and adds the
 * listed characters one by one, each placed on the scene and filed in that data. Every add method
 * relies on the scene and scene data held by the base, so the base properties are set first. The
 * scene data returned here is what the next frame receives.
 */
#include "levels/story/frames/SetupExecutor.h"

#include "app/TessavonUtil.h"
#include "board/grid/LandGrid.h"
#include "characters/CharacterContext.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "levels/TessavonFactory.h"
#include "levels/story/BaseSceneData.h"
#include "levels/story/FrameData.h"
#include "levels/story/StoryScene.h"

namespace {
constexpr int kCharacterZ = 3;
}

SetupExecutor* SetupExecutor::create() { return makeAutoreleased<SetupExecutor>(); }

BaseSceneData* SetupExecutor::executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                                  BaseSceneData* sceneData) {
    initPropertiesWithFrameDataWithSceneData(scene, frame, sceneData);
    BoxedString* command = frame ? frame->getCommand() : nullptr;
    // No command means the opening frame; the scene data passed in is then replaced by a new one.
    if (command == nullptr) return initialize();
    if (command->equals("Terminate")) return terminate();
    return nullptr;
}

BaseSceneData* SetupExecutor::initialize() {
    // Set before the loop, because addCharacterName files each character in the scene data it
    // finds here.
    setSceneData(BaseSceneData::create());
    // The JSON is held in a local for the whole loop, which walks an array reached through it.
    const json::value frame = getFrameData()->getData();
    for (const json::value& character : frame["characters"].as_array()) {
        const std::string name = character["name"].as_string();
        if (name == "Doze") {
            addDoze(character);
        } else if (name == "Zavuvu") {
            addZavuvu();
        } else if (name == "DarkMagician") {
            addDarkMagician();
        }
    }
    return getSceneData();
}

SkeletonCharacter* SetupExecutor::addCharacterName(const std::string& type, const std::string& name) {
    SkeletonCharacter* character = TessavonFactory::createCharacterInstance(type);
    StoryScene* scene = getScene();
    // Checked before the character is touched, so a failure leaves both the scene and the scene
    // data as they were.
    if (character == nullptr || scene == nullptr) return nullptr;
    character->initCharacter();
    character->adjustScaleFor(kSceneContext);
    character->setIsSoundEffectDisabled(true);
    character->addToParentZ(static_cast<SceneNode*>(scene), kCharacterZ);
    // Without scene data the character still stands on the scene and is returned, but is not filed
    // under a name.
    if (BaseSceneData* sceneData = getSceneData()) sceneData->addCharacterWithName(character, name);
    return character;
}

void SetupExecutor::addCharacterWithNameAtGridXAndGridY(const std::string& type, const std::string& name, float x,
                                                        float y) {
    // An existing character of this name is neither moved nor added to the new scene data by this
    // call.
    if (TessavonUtil::getSharedInstance()->getCharacterWithName(BoxedString::create(name)) != nullptr) return;
    SkeletonCharacter* character = addCharacterName(type, name);
    LandGrid* land = getScene() ? getScene()->getLand() : nullptr;
    // Without a land the character stays on the scene at the position it already has.
    if (character != nullptr && land != nullptr) character->setPosition(land->grid2ContentPoint(x, y));
}

void SetupExecutor::addDoze(const json::value& character) {
    addCharacterWithNameAtGridXAndGridY("Doze", "Doze", static_cast<float>(character["positionX"].as_double()),
                                        static_cast<float>(character["positionY"].as_double()));
}

void SetupExecutor::addZavuvu() { addCharacterWithNameAtGridXAndGridY("Zavuvu", "Zavuvu", 5.0f, 3.0f); }

// Calls addCharacterName directly, so the app-wide name check made for Doze and Zavuvu does not
// apply here.
void SetupExecutor::addDarkMagician() {
    SkeletonCharacter* character = addCharacterName("DarkMagician", "DarkMagician");
    SceneNode* root = character ? character->getRootNode() : nullptr;
    if (root == nullptr) return;
    // Measured after addCharacterName has fitted the scale to the scene. The start point uses the
    // same sum as the target in DisappearToRightAnimationExecutor.
    const RectF box = root->getBoundingBox();
    const SizeF win = getSzWin();
    character->setPosition(PointF(win.width + box.size.width, win.height + box.size.height));
}
