/*
 * Plays the answer highlight as one timed action sequence on the prompt label. Executing the tip
 * stores the board through the base class and schedules highlightEquationResult, which moves the
 * label onto the overlay and starts the sequence; its callbacks light the answer, report the tip
 * as executed and finally put the label back. The label and overlay are looked up through the
 * board each time, so once the tip has left the board the helpers find nothing and do nothing.
 */
#include "levels/tips/EquationResultAnimateExecutor.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "board/PindroScene.h"
#include "board/strategies/BasePlayStrategy.h"
#include "engine/TextLabel.h"
#include "engine/actions/Actions.h"
#include "engine/Sprite.h"
#include "levels/tips/TipData.h"
#include "ui/actions/TessavonFadeTo.h"

EquationResultAnimateExecutor* EquationResultAnimateExecutor::create() {
    return makeAutoreleased<EquationResultAnimateExecutor>();
}

EquationResultAnimateExecutor::~EquationResultAnimateExecutor() = default;

void EquationResultAnimateExecutor::executeForAndSceneStrategyAndParametersForStudent(PindroScene* board,
                                                                                      SceneStrategy* sceneStrategy,
                                                                                      RefDictionary* parameters,
                                                                                      StudentModel* learner) {
    // The base call stores the board that the delayed step later fetches with getScene(), so it
    // has to come before the scheduling.
    BaseTipExecutor::executeForAndSceneStrategyAndParametersForStudent(board, sceneStrategy, parameters, learner);
    tipExecuted_ = false;
    runAfterDurationOn(board, selector_void(EquationResultAnimateExecutor::playVoicesAndAnimateResult));
}

void EquationResultAnimateExecutor::playVoicesAndAnimateResult() { highlightEquationResult(); }

SceneNode* EquationResultAnimateExecutor::promptLabel() const {
    PindroScene* board = getScene();
    return board ? board->promptLabel() : nullptr;
}

// Null as soon as the board, its play strategy or the overlay itself is missing.
SceneNode* EquationResultAnimateExecutor::overlay() const {
    PindroScene* board = getScene();
    BasePlayStrategy* strategy = board ? board->getPlayStrategy() : nullptr;
    return strategy ? strategy->getOverlay() : nullptr;
}

void EquationResultAnimateExecutor::markExecuted() {
    // The flag is set before the board is told, so a board that asks isTipExecuted() from inside
    // the call gets true.
    tipExecuted_ = true;
    if (PindroScene* board = getScene()) board->onDynamicTipExecuted();
}

void EquationResultAnimateExecutor::highlightEquationResult() {
    // These references keep the three nodes alive while the label has no parent, and the final
    // callback holds copies of them until the sequence ends.
    RefPtr<SceneNode> label(promptLabel());
    RefPtr<SceneNode> parent(label ? label->getParent() : nullptr);
    RefPtr<SceneNode> cover(overlay());
    if (!label || !parent || !cover) {
        // Nothing to show: the board must not stay held by this tip.
        CLSLOG("EquationResultAnimateExecutor: no prompt label or overlay to show the answer on");
        markExecuted();
        return;
    }
    // Taken before the move, in the old parent's units, both for the conversion below and for
    // putting the label back at the end.
    const PointF position = label->getPosition();
    const float scaleX = label->getScaleX();
    const float scaleY = label->getScaleY();
    const int z = label->getLocalZOrder();
    label->removeFromParent(false);  // its running actions go on
    // Converts from the parent's units to the overlay's: with a parent scale of 2 and an overlay
    // scale of 1, x = 100 becomes 200. Only the scales enter, not the positions of the two
    // parents.
    label->setPosition(PointF(position.x * parent->getScaleX() / cover->getScaleX(),
                              position.y * parent->getScaleY() / cover->getScaleY()));
    label->setScale(scaleX * parent->getScaleX() / cover->getScaleX(),
                    scaleY * parent->getScaleY() / cover->getScaleY());
    cover->addChild(label.get(), kLabelOnOverlayZ);

    float wait = 3.0f;
    if (!TessavonUtil::getSharedInstance()->isSoundAndSwitchEnabled()) {
        // The board cannot be null here, since promptLabel() has just found the label through it.
        BasePlayStrategy* strategy = getScene()->getPlayStrategy();
        wait = strategy ? strategy->getDefaultDelayBeforeGameStart() : 0.0f;
    }
    // The callbacks hold this reference, so the tip outlives its owner's release until the
    // sequence is done.
    RefPtr<EquationResultAnimateExecutor> self(this);
    // With a wait of 3 s the growth ends at 3.5 s and the shrinking at 4.5 s. The factors cancel
    // out, as 1.5 times 0.6666667 is about 1, and the steps inside a ParallelStep start together.
    label->runAction(SequenceStep::create(
        {DelayStep::create(wait),
         ParallelStep::create({CallStep::create([self] { self->showWaitingHUD(); }), TessavonFadeTo::create(0.5f, 1.0f),
                               ScaleByStep::create(0.5f, 1.5f)}),
         ParallelStep::create({CallStep::create([self] {
                                   // If the board makes the tip drop its scene during this call,
                                   // the lookups in the next one return null and its fades are
                                   // skipped.
                                   self->markExecuted();
                                   self->bringBackEverythingElse();
                               }),
                               ScaleByStep::create(1.0f, 0.6666667f), TessavonFadeTo::create(1.0f, 0.35f)}),
         CallStep::create([self, label, parent, cover, position, scaleX, scaleY, z] {
             label->removeFromParent(true);
             // Back where it came from (the controls layer keeps its prompt).
             if (self->getScene() != nullptr) {
                 // The saved values are written back instead of converted ones, so rounding in the
                 // scale steps leaves no trace.
                 label->setPosition(position);
                 label->setScale(scaleX, scaleY);
                 parent->addChild(label.get(), z);
             }
             // The overlay goes in either case, even when the label is not put back.
             cover->removeFromParent(true);
         })}));
}

void EquationResultAnimateExecutor::showWaitingHUD() {
    SceneNode* label = promptLabel();
    // Only the child with the answer's tag is faded here; the label's own fade runs beside this
    // call in the same parallel step.
    if (SceneNode* answer = label ? label->getChildByTag(kAnswerNodeTag) : nullptr) {
        answer->runAction(TessavonFadeTo::create(0.5f, 1.0f));
    }
}

void EquationResultAnimateExecutor::bringBackEverythingElse() {
    SceneNode* label = promptLabel();
    if (SceneNode* answer = label ? label->getChildByTag(kAnswerNodeTag) : nullptr) {
        answer->runAction(TessavonFadeTo::create(1.0f, 0.35f));
    }
    // A prompt that is not a TextLabel casts to null, which the callee accepts.
    resetLastLetterOpacityOfHeaderLabel(dynamic_cast<TextLabel*>(label));
    if (SceneNode* cover = overlay()) cover->runAction(TessavonFadeTo::create(1.0f, 0.0f));
}

void EquationResultAnimateExecutor::resetLastLetterOpacityOfHeaderLabel(TextLabel* label) {
    // Without a letter, the index count - 1 would fall outside the label.
    if (label == nullptr || label->getLetterCount() < 1) return;
    if (Sprite* letter = label->getLetter(label->getLetterCount() - 1)) letter->setOpacity(255);
}

void EquationResultAnimateExecutor::ready() {
    if (PindroScene* board = getScene()) board->setupHudWithMessage(NSLocalizedString2("Ready.."));
}

void EquationResultAnimateExecutor::set() {
    if (PindroScene* board = getScene()) board->setupHudWithMessage(NSLocalizedString2("Set.."));
}

void EquationResultAnimateExecutor::go() {
    if (PindroScene* board = getScene()) board->setupHudWithMessage(NSLocalizedString2("Go!"));
}

void EquationResultAnimateExecutor::removeWaitingHUD() {
    if (PindroScene* board = getScene()) board->hideHud();
}

void EquationResultAnimateExecutor::fadeEverythingElse() {
    // Takes the overlay to 0.7 opacity in half a second; bringBackEverythingElse takes it to 0.
    if (SceneNode* cover = overlay()) cover->runAction(TessavonFadeTo::create(0.5f, 0.7f));
}
