/*
 * Does two independent jobs: it adds lava to the level node, offset by the board's position, and
 * sends the strategy's bad character away. A missing background or board skips only the lava, and
 * a missing bad character skips only the second job.
 */
#include "levels/executors/AddLavaExecutor.h"

#include "board/GameController.h"
#include "board/background/BackgroundLayer.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/Character.h"
#include "engine/SceneDirector.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "ui/TessavonLayerBase.h"

void AddLavaExecutor::execute(GameEventType /*event*/, GameScene* scene, RefCounted* /*data*/,
                              ConditionActionPair* /*rule*/, ConditionEvaluationResponse* /*response*/) {
    SceneNode* level = levelNodeOf(scene);
    // A null scene ends here too, because its cast gives null, so scene can be used freely below.
    if (level == nullptr) return;
    SceneNode* parent = scene->getParent();
    auto* background =
        parent != nullptr ? parent->getChildByTagAs<BackgroundLayer>(TessavonLayerBase::kBackgroundTag) : nullptr;
    GameController* board = scene->getRealGameController();
    if (background != nullptr && board != nullptr) background->addLavaToParentWithPositionOffset(level, board->getPosition());

    BasePlayStrategy* strategy = scene->getPlayStrategy();
    Character* bad = strategy != nullptr ? strategy->getBadCharacter() : nullptr;
    if (bad == nullptr) return;
    const float height = SceneDirector::getInstance()->getWinSize().height;
    // Hidden at once, before the steps run; ShowStep makes it visible again after 0.1 + 7.9 = 8 s.
    bad->setVisible(false);
    // The lava lasts 8 s: the bad character drops out of sight for as long.
    bad->runAction(SequenceStep::create(
        {MoveByStep::create(0.1f, PointF(0.0f, -height)), DelayStep::create(7.9f), ShowStep::create()}));
    if (SceneNode* root = bad->getRootNode()) root->setLocalZOrder(0);
}
