#include "screens/loading/LoadingScene.h"

#include "app/CLSLOG.h"
#include "characters/CharacterContext.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimator.h"
#include "engine/actions/Actions.h"
#include "levels/GameLevel.h"
#include "levels/TessavonFactory.h"

Scene* LoadingScene::scene(BoxedString* levelName) {
    Scene* scene = Scene::create();
    if (LoadingScene* layer = create()) {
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

void LoadingScene::doTheConversion() {
    SceneNode* parent = getParent();
    GameLevel* level = GameLevel::buildLevelFor(BoxedString::create(getName()));
    if (level == nullptr || parent == nullptr) {
        CLSLOG("The level %s could not be built: the loading screen stays", getName().c_str());
        return;
    }
    parent->addChild(level, kLevelZ);
    addHeroTapping(level->getHeroName());
    performSelectorWithObjectAfterDelay(selector_void(LoadingScene::doTheConversion1_back), kStageDelay);
}

void LoadingScene::doTheConversion1_back() {
    SceneNode* parent = getParent();
    auto* level = parent != nullptr ? parent->getChildByTagAs<GameLevel>(GameLevel::kLevelTag) : nullptr;
    if (level == nullptr) return;
    RefPtr<LoadingScene> self(this);
    // The stages run as actions of this layer, so leaving drops them.
    level->runStagesOn(this, [self] {
        self->runAction(SequenceStep::create(
            {DelayStep::create(kRemoveDelay), CallStep::create([self] { self->removeAndCleanup_back(); })}));
    });
}

void LoadingScene::removeAndCleanup_back() { removeFromParent(); }

void LoadingScene::addHeroTapping(BoxedString* characterName) {
    SkeletonCharacter* hero =
        characterName != nullptr ? TessavonFactory::createCharacterInstance(characterName->text()) : nullptr;
    if (hero == nullptr) return;
    assignRetained(hero_, hero);
    hero->initCharacter();
    hero->adjustScaleFor(kSceneContext);
    SkeletonAnimator* node = hero->getCharacterNode();
    if (node != nullptr) node->setScale(node->getScaleX() * 2, node->getScaleY() * 2);
    const SizeF win = getSzWin();
    const float height = node != nullptr ? node->getBoundingBox().size.height : 0.0f;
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
    if (hero_ != nullptr) hero_->onBeforeExit();
    assignRetained(hero_, static_cast<SkeletonCharacter*>(nullptr));
}
