/*
 * Builds a level in slices by letting one stage schedule the next, so that frames can be drawn in
 * between. No pointer to the level is kept: once doTheConversion() has added it, later stages look
 * it up by tag through levelBeside(), and a stage that does not find it schedules nothing, which
 * ends the chain. Seven waits of 0.1 s add up to 0.7 s before the level starts and 1.2 s before
 * this layer goes, plus the time of the work itself. The hero is retained from addHeroTapping()
 * until onExit().
 */
#include "screens/loading/LoadingScene.h"

#include "app/CLSLOG.h"
#include "characters/CharacterContext.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "levels/GameLevel.h"
#include "levels/TessavonFactory.h"
#include "ui/LayerBaseNeighbours.h"

Scene* LoadingScene::scene(BoxedString* levelName) {
    Scene* scene = Scene::create();
    if (LoadingScene* layer = create()) {
        // The name carries the level's name to doTheConversion(), which builds from getName(), so
        // it must be set before the delayed build runs. A null argument becomes an empty name.
        layer->setName(levelName != nullptr ? levelName->text() : std::string());
        scene->addChild(layer, kLoadingZ, kLoadingTag);
    }
    return scene;
}

LoadingScene* LoadingScene::create() { return makeAutoreleased<LoadingScene>(); }

LoadingScene::~LoadingScene() { assignRetained(hero_, static_cast<SkeletonCharacter*>(nullptr)); }

void LoadingScene::onEnter() {
    TessavonLayerBase::onEnter();
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion_back), kStageDelay);
    setUserInteractionEnabled(true);
}

void LoadingScene::doTheConversion_back() {
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion), 0.0f);
}
void LoadingScene::doTheConversion1_back() {
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion1), 0.0f);
}
void LoadingScene::doTheConversion2_back() {
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion2), 0.0f);
}
void LoadingScene::doTheConversion2_1_back() {
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion2_1), 0.0f);
}
void LoadingScene::doTheConversion3_back() {
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion3), 0.0f);
}
void LoadingScene::doTheConversion3_1_back() {
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion3_1), 0.0f);
}
void LoadingScene::removeSelf_back() {
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::removeSelf), 0.0f);
}

void LoadingScene::doTheConversion() {
    SceneNode* parent = getParent();
    GameLevel* level = parent != nullptr ? GameLevel::buildLevelFor(BoxedString::create(getName())) : nullptr;
    // A missing parent and a failed build both end here. Returning without scheduling a further
    // stage stops the chain.
    if (level == nullptr) {
        CLSLOG("The level %s could not be built: going back", getName().c_str());
        goBack();
        return;
    }
    // No tag is passed, so the level must already bear GameLevel::kLevelTag; otherwise
    // levelBeside() would not find it and the next stage would end the chain.
    parent->addChild(level, kLevelZ);
    addHeroTapping(level->getHeroName());
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion1_back), kStageDelay);
}

void LoadingScene::doTheConversion1() {
    runStage(&GameLevel::addParentComponents, selector_void(LoadingScene::doTheConversion2_back));
}
void LoadingScene::doTheConversion2() {
    runStage(&GameLevel::setupComponents, selector_void(LoadingScene::doTheConversion2_1_back));
}
void LoadingScene::doTheConversion2_1() {
    runStage(&GameLevel::setupComponents0_1, selector_void(LoadingScene::doTheConversion3_back));
}
void LoadingScene::doTheConversion3() {
    runStage(&GameLevel::setupComponents1, selector_void(LoadingScene::doTheConversion3_1_back));
}
void LoadingScene::doTheConversion3_1() {
    runStage(&GameLevel::setupComponents0_2, selector_void(LoadingScene::removeSelf_back));
}

void LoadingScene::removeSelf() {
    GameLevel* level = levelBeside();
    if (level == nullptr) return;
    level->setUserInteractionEnabled(true);
    level->startLevel();
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::removeAndCleanup_back), kRemoveDelay);
}

void LoadingScene::removeAndCleanup_back() { removeFromParent(true); }

GameLevel* LoadingScene::levelBeside() const {
    SceneNode* parent = getParent();
    return parent != nullptr ? parent->getChildByTagAs<GameLevel>(GameLevel::kLevelTag) : nullptr;
}

void LoadingScene::runStage(void (GameLevel::*step)(), SelectorVoid next) {
    GameLevel* level = levelBeside();
    if (level == nullptr) return;
    // Holds the level for the length of the step, even if the step takes it out of the scene.
    RefPtr<GameLevel> keep(level);
    (level->*step)();
    performSelectorWithObjectAfterDelay(next, kStageDelay);
}

// An empty loading screen would swallow every touch: leave it.
void LoadingScene::goBack() {
    SceneDirector* director = SceneDirector::getInstance();
    // From depth 2 on there is a scene below to return to. At depth 1 a pop would leave nothing to
    // show, so the home scene replaces this one if it can be built.
    if (director->getStackDepth() >= 2) {
        director->popScene();
        return;
    }
    if (Scene* home = LayerBaseNeighbours::buildHomeScene()) director->replaceScene(home);
}

void LoadingScene::addHeroTapping(BoxedString* characterName) {
    SkeletonCharacter* hero =
        characterName != nullptr ? TessavonFactory::createCharacterInstance(characterName->text()) : nullptr;
    if (hero == nullptr) return;
    assignRetained(hero_, hero);
    hero->initCharacter();
    hero->adjustScaleFor(kSceneContext);
    SkeletonAnimator* node = hero->getCharacterNode();
    // Doubles whatever adjustScaleFor() chose, for example 0.4 to 0.8. This has to precede the
    // measuring below, since the bounding box includes the scale.
    if (node != nullptr) node->setScale(node->getScaleX() * 2, node->getScaleY() * 2);
    const SizeF win = getSzWin();
    const float height = node != nullptr ? node->getBoundingBox().size.height : 0.0f;
    // Half the figure's height is taken off the middle of the window: at 1024 by 768 a hero 300
    // high goes to (512, 234). Without a node the height counts as 0.
    hero->setPosition(PointF(win.width / 2, win.height / 2 - height / 2));
    hero->addToParentZ(this, kHeroZ);
    hero->setIdleAnimations(false);
    if (BoxedString* loop = hero->getLoadingAnimation()) {
        if (!loop->text().empty()) hero->playAnimationLoop(loop->text(), true);
    }
}

void LoadingScene::onExit() {
    TessavonLayerBase::onExit();
    stopAllActions();
    // Must come before the release, which may destroy the hero. hero_ is null when no hero could
    // be created.
    if (hero_ != nullptr) hero_->onBeforeExit();
    assignRetained(hero_, static_cast<SkeletonCharacter*>(nullptr));
}
