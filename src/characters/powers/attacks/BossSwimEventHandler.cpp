/*
 * Decides, for an event that gets through, whether the boss swims or strikes, and supplies the
 * steps a strike is built from. applyOnEventWithContext filters by attacking_ and the tick
 * counter, then calls either swim or the subclass's attackOpponentWithEvent. prepareStrike has to
 * fill the Strike before anything moves, since the later steps go back to the positions it
 * records. The approach, the row's fall and return, and the retreat all work from that record.
 */
#include "characters/powers/attacks/BossSwimEventHandler.h"

#include "app/RefVec2.h"
#include "app/TessavonConfiguration.h"
#include "app/TessavonRandom.h"
#include "board/GameController.h"
#include "board/grid/LandGrid.h"
#include "board/grid/LandRow.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/EventContext.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powers/attacks/AttackScript.h"
#include "characters/powers/reactions/HeroReaction.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"

namespace {
// Columns run from 0 to 5; a strike comes in at one of these two ends.
constexpr int kColumns = 6;
// Upper bound of the draw made at each strike for the next one; the first draw, in init, uses
// firstAttackMax_ instead.
constexpr int kLastAttackAfter = 3;
// Marks the row's fall so that returnRow can stop it and leave the sprite's other actions alone.
constexpr int kRowFallTag = 0x524f5746;
}  // namespace

BossSwimEventHandler::BossSwimEventHandler(float swimLift, int firstAttackMax)
    : swimLift_(swimLift), firstAttackMax_(firstAttackMax) {}

bool BossSwimEventHandler::init() {
    if (!MoveEventHandler::init()) return false;
    addApplicableEvent(kCountDown);
    addApplicableEvent(kAttackNow);
    addApplicableEvent(kHaltMove);
    moveTickCounter_ = 0;
    moveIntervalLimit_ = TessavonConfiguration::getSharedInstance()->revedizMoveEvery() - 1;
    lastCell_ = PointF();
    ticksSinceLastAttack_ = 0;
    attackAfter_ = TessavonRandom::getSharedInstance()->randomBetweenAnd(2, firstAttackMax_);
    attacking_ = false;
    return true;
}

// The test comes before the increment, so a limit of 2 (revedizMoveEvery of 3) gives false while
// the counter goes 0, 1, 2, 3, and true on the fourth call, which sets it back to 0. Every call
// counts, so it must be asked once per event.
bool BossSwimEventHandler::canMoveNow() {
    if (moveTickCounter_ > moveIntervalLimit_) {
        moveTickCounter_ = 0;
        return true;
    }
    ++moveTickCounter_;
    return false;
}

// The current event is already counted when this is asked: with attackAfter_ at 2, the first event
// that gets through swims and the second strikes.
bool BossSwimEventHandler::shouldAttack() { return ticksSinceLastAttack_ >= attackAfter_; }

// Uses the same constant as buildJumpAction, so the time reported and the length of the glide
// agree.
float BossSwimEventHandler::getJumpTime(TessavonEvent*) { return kSwimTime; }

ActionStep* BossSwimEventHandler::buildJumpAction(TessavonEvent*, EventContext*) { return buildGlide(kSwimTime); }

void BossSwimEventHandler::raiseEvent(EventType type, TessavonEvent* event, EventContext* context) {
    MoveEventHandler::raiseEvent(type, event, context);
    raiseMoveEndedOnArrival(type, event, context);
}

void BossSwimEventHandler::applyOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr || attacking_) return;
    // Handled before canMoveNow, so a halt does not use up a tick.
    if (event->getType() == kHaltMove) {
        releaseCurrentJump();
        return;
    }
    // canMoveNow stands first on purpose of order: kAttackNow also advances or restarts the tick
    // counter, and only then passes regardless of the answer.
    if (!canMoveNow() && event->getType() != kAttackNow) return;
    ++ticksSinceLastAttack_;
    if (shouldAttack()) {
        ticksSinceLastAttack_ = 0;
        // Raised before the strike is started, so events that arrive during it are dropped. It
        // stays up until endStrike, the last step of buildRetreat; a strike that starts no retreat
        // has to call endStrike itself.
        attacking_ = true;
        moveTickCounter_ = 0;
        attackAfter_ = TessavonRandom::getSharedInstance()->randomBetweenAnd(2, kLastAttackAfter);
        attackOpponentWithEvent(context, event);
        return;
    }
    swim(event, context);
}

void BossSwimEventHandler::swim(TessavonEvent* event, EventContext* context) {
    Character* boss = event->getTarget();
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (boss == nullptr || land == nullptr || scene == nullptr) return;
    const PointF current = getGridPositionWithContext(boss, context);
    const float lastRow = static_cast<float>(land->getMaxPossibleRows() - 1);
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    PointF candidate;
    do {
        candidate = PointF(static_cast<float>(random->randomBetweenAnd(0, kColumns - 1)), lastRow);
    } while (candidate == lastCell_ || candidate == current);
    lastCell_ = current;
    // The column is drawn in layer coordinates, while the swim's target and the flip below use the
    // level cell.
    const PointF p = scene->getGridPtFromLayerToLevel(candidate);
    // Beyond the last row, off the board.
    event->setData(RefVec2::create(PointF(p.x, p.y + swimLift_)));
    boss->setFlipX(p.x > current.x);
    move(event, context);
}

// All four lookups are checked before anything is written, so on false both the record and the
// boss are unchanged.
bool BossSwimEventHandler::prepareStrike(EventContext* context, Strike& strike) {
    SkeletonCharacter* hero = context != nullptr ? context->getGoodCharacter() : nullptr;
    SkeletonCharacter* boss = context != nullptr ? context->getBadCharacter() : nullptr;
    LandGrid* land = context != nullptr ? context->getLand() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (hero == nullptr || boss == nullptr || land == nullptr || scene == nullptr) return false;
    strike.lastRow = land->getMaxPossibleRows() - 1;
    strike.heroRow = static_cast<int>(land->content2GridCoord(hero->getGroundPosition()).y);
    strike.odd = TessavonRandom::getSharedInstance()->randomBetweenAnd(0, 99) % 2 == 1;
    const PointF side = scene->getGridPtFromLayerToLevel(
        PointF(strike.odd ? static_cast<float>(kColumns - 1) : 0.0f, static_cast<float>(strike.lastRow)));
    // Only the left side is shifted: a converted x of 0 becomes -0.25, while the right side keeps
    // its x.
    strike.sideCell = PointF(side.x + (strike.odd ? 0.0f : -0.25f), side.y);
    strike.swimInX = land->grid2ContentPoint(strike.sideCell.x, strike.sideCell.y).x;
    // The swim-in point takes the boss's present height, so the first leg of the approach changes
    // only its x.
    strike.startY = boss->getPosition().y;
    // heroRow stays in layer numbering, which fallTest compares against; only the row lookup needs
    // the level number.
    const PointF heroRowCell = scene->getGridPtFromLayerToLevel(PointF(0.0f, static_cast<float>(strike.heroRow)));
    strike.row = land->getRowForGridPositionY(static_cast<int>(heroRowCell.y));
    if (Sprite* sprite = strike.row ? strike.row->getSprite() : nullptr) {
        // Has to be read before the row shakes or falls, or the row would be returned to the wrong
        // place. Without a sprite it keeps its default, and returnRow checks for the sprite again.
        strike.rowHome = sprite->getPosition();
    }
    strike.heroHome = hero->getOriginPosition();
    boss->setFlipX(strike.odd);
    return true;
}

// Takes 1.0 + 1.0 + 1.75 = 3.75 s; the strike point is reached at 2.0 s and the root node's order
// changes at 1.2 s.
ActionStep* BossSwimEventHandler::buildApproach(const Strike& strike, const PointF& strikePoint) {
    RefPtr<SkeletonCharacter> boss(dynamic_cast<SkeletonCharacter*>(getCharacter()));
    const bool odd = strike.odd;
    return SequenceStep::create({
        MoveToStep::create(1.0f, strike.swimIn()),
        CallStep::create([boss, odd]() {
            if (boss) boss->setFlipX(!odd);
        }),
        ParallelStep::create({MoveToStep::create(1.0f, strikePoint), setRootZ(0.2f, 3)}),
        DelayStep::create(1.75f),
    });
}

// The row and the hero run separate sequences with the same delay, so the hero is tested as the
// shake begins, by where he stands then. Without a hero the row still falls.
void BossSwimEventHandler::strikeRow(const Strike& strike, TessavonEvent* event, EventContext* context, float delay) {
    if (Sprite* sprite = strike.row ? strike.row->getSprite() : nullptr) sprite->runAction(buildRowFall(delay));
    SkeletonCharacter* hero = context != nullptr ? context->getGoodCharacter() : nullptr;
    if (hero == nullptr) return;
    // Copied out, because the delayed step may run after the caller's Strike is gone.
    const int heroRow = strike.heroRow;
    const PointF heroHome = strike.heroHome;
    if (delay <= 0.0f) {
        fallTest(event, context, heroRow, heroHome);
        return;
    }
    RefPtr<BossSwimEventHandler> self(this);
    hero->runAction(SequenceStep::create(
        {DelayStep::create(delay),
         HeroReaction::callKeeping(event, context, [self, heroRow, heroHome](TessavonEvent* e, EventContext* c) {
             self->fallTest(e, c, heroRow, heroHome);
         })}));
}

// The step itself takes no time: it starts the return on the row's sprite, and the steps after it
// do not wait for the row.
ActionStep* BossSwimEventHandler::buildRowReturn(const Strike& strike) {
    RefPtr<BossSwimEventHandler> self(this);
    RefPtr<LandRow> row(strike.row);
    const PointF home = strike.rowHome;
    return CallStep::create([self, row, home]() { self->returnRow(row.get(), home); });
}

// The strike ends after the full 1.0 s, once the boss is back at the swim-in point; the change of
// order at 0.5 s falls within that move.
ActionStep* BossSwimEventHandler::buildRetreat(const Strike& strike, TessavonEvent* event, EventContext* context) {
    RefPtr<BossSwimEventHandler> self(this);
    return SequenceStep::create({
        ParallelStep::create({MoveToStep::create(1.0f, strike.swimIn()), setRootZ(0.5f, 0)}),
        HeroReaction::callKeeping(event, context, [self](TessavonEvent*, EventContext*) { self->endStrike(); }),
    });
}

// The drop is twice the window's height, for example 1280 for a window 640 high. The tag sits on
// the whole sequence, so stopping it ends the delay, the shake or the drop, whichever is running.
ActionStep* BossSwimEventHandler::buildRowFall(float delay) {
    ActionStep* fall = SequenceStep::create({DelayStep::create(delay), AttackScript::shake(),
                                             MoveByStep::create(1.0f, PointF(0.0f, -2.0f * getSzWin().height))});
    fall->setTag(kRowFallTag);
    return fall;
}

void BossSwimEventHandler::returnRow(LandRow* row, const PointF& home) {
    Sprite* sprite = row != nullptr ? row->getSprite() : nullptr;
    if (sprite == nullptr) return;
    sprite->stopAllActionsByTag(kRowFallTag);
    // The row is moved while faded out, so its jump back is not seen. The move goes to an absolute
    // position and works from wherever the fall was stopped; the whole return takes 1.2 s.
    sprite->runAction(
        SequenceStep::create({FadeOutStep::create(0.1f), MoveToStep::create(0.1f, home), FadeInStep::create(1.0f)}));
}

ActionStep* BossSwimEventHandler::setRootZ(float delay, int z) {
    RefPtr<BossSwimEventHandler> self(this);
    return SequenceStep::create({DelayStep::create(delay), CallStep::create([self, z]() {
                                     // The boss and his root node are looked up when the delay has
                                     // passed, and the step does nothing if either is missing by
                                     // then.
                                     Character* boss = self->getCharacter();
                                     if (SceneNode* root = boss != nullptr ? boss->getRootNode() : nullptr) {
                                         root->setLocalZOrder(z);
                                     }
                                 })});
}

void BossSwimEventHandler::fallTest(TessavonEvent* event, EventContext* context, int heroRow, const PointF& heroHome) {
    SkeletonCharacter* hero = context != nullptr ? context->getGoodCharacter() : nullptr;
    GameController* scene = context != nullptr ? context->getScene() : nullptr;
    if (hero == nullptr || scene == nullptr) return;
    const PointF cell = scene->getGridPtFromLevelToLayer(getGridPositionPosition(context, hero->getPosition()));
    // A hero who has left the row is not harmed.
    if (static_cast<int>(cell.y) != heroRow) return;
    // Halted before the spin starts, so that a move under way does not compete with it.
    raiseEvent(kHaltMove, event, context, nullptr, hero);
    // Out of the learner's hands while he falls; his reincarnation gives him back.
    hero->setIsVictimOfOpponentsPower(true);
    hero->runAction(AttackScript::spinOffScreen(this, event, context, hero, heroHome));
}
