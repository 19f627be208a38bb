// Character events: who hears an event raised on a character and in which
// order, the propagation switch, callbacks carried along an event chain, the
// character opposite in a context, and cell conversions between a board
// layer and a level's strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "app/RefVec2.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

using charactertest::RecordingPower;

namespace {

// On its trigger type, raises each listed type on the event's own target.
class RaisingPower : public BaseEventHandler {
public:
    // The trigger is the one type this power registers for, so the types it raises do not set it
    // off again unless the trigger is among them.
    static RaisingPower* create(EventType trigger, std::vector<EventType> raises) {
        RaisingPower* power = makeAutoreleased<RaisingPower>();
        power->addApplicableEvent(trigger);
        power->raises_ = std::move(raises);
        return power;
    }
    void applyOnEventWithContext(TessavonEvent* event, EventContext* context) override {
        // The answered event is handed on with each raise, which is how a callback set on the
        // first event can travel down a chain of these powers.
        for (EventType type : raises_) raiseEvent(type, event, context);
    }
    // Attaches another power to its character while it answers.
    BaseEventHandler* attachWhileAnswering = nullptr;

private:
    std::vector<EventType> raises_;
};

// Adds another power to its own character in the middle of a dispatch, to test that the list of
// listeners may grow while it is being walked.
class AttachingPower : public BaseEventHandler {
public:
    static AttachingPower* create(EventType trigger, BaseEventHandler* late) {
        AttachingPower* power = makeAutoreleased<AttachingPower>();
        power->addApplicableEvent(trigger);
        power->late_ = late;
        return power;
    }
    void applyOnEventWithContext(TessavonEvent*, EventContext*) override {
        // This runs on every answer, not just the first. The cast result is used directly, so the
        // power belongs on a SkeletonCharacter.
        dynamic_cast<SkeletonCharacter*>(getCharacter())->addPower(late_.get());
    }

private:
    // Holds a reference because the late power arrives autoreleased and must survive until the
    // trigger is heard.
    RefPtr<BaseEventHandler> late_;
};

// The callback target of a chain: it writes down every call.
class ChainListener : public RefCounted {
public:
    // The argument is expected to be an array with the event at 0 and the context at 1. A missing
    // event is noted as -1 and a missing array as a null context, so both lists grow by one on
    // every call.
    void onSwap(RefCounted* argument) {
        auto* pair = dynamic_cast<RefArray*>(argument);
        auto* event = pair != nullptr ? pair->atAs<TessavonEvent>(0) : nullptr;
        calls.push_back(event != nullptr ? static_cast<int>(event->getType()) : -1);
        contexts.push_back(pair != nullptr ? pair->at(1) : nullptr);
    }
    std::vector<int> calls;
    // Plain pointers without a reference, meant for comparing identity and not for use after the
    // context is gone.
    std::vector<RefCounted*> contexts;
};

// Adds one log to the shared fixture. Powers on both sides write to it, so its order shows the
// order of the whole dispatch.
class CharacterEvents : public CharacterFixture {
protected:
    // A bare event with no data, callback target or selector; kNoEvent fills the callback type.
    BaseEvent* eventOn(SkeletonCharacter* target, EventType type) {
        return BaseEvent::createEvent(type, nullptr, target, nullptr, nullptr, kNoEvent);
    }
    std::vector<std::string> log;
};

// The event is raised on the hero, so the monster hears it as the opposite character and goes
// first. "bad deaf" lists another type and stays silent, and "hero second" writes once although it
// lists two types.
TEST_F(CharacterEvents, TheBadCharactersOtherCharacterPowersHearFirstThenTheHerosInAttachmentOrder) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    SkeletonCharacter* bad = monster(PointF(3, 2));
    doze->addPower(RecordingPower::create("hero first", {kPunchRequested}, &log));
    doze->addPower(RecordingPower::create("hero second", {kPunchRequested, kStingNow}, &log));
    bad->addPower(RecordingPower::create("bad", {kPunchRequested}, &log));
    bad->addPower(RecordingPower::create("bad deaf", {kStingNow}, &log));

    doze->performActionsOnEventWithContext(eventOn(doze, kPunchRequested), context(doze, bad));

    EXPECT_EQ(log, (std::vector<std::string>{"bad other 25", "hero first 25", "hero second 25"}));
}

// Hop is 4 and attack is 5 here. The hero hears 4 as the opposite character, then the monster's
// first power raises 5, which runs through hero and monster in full. Only then does the monster's
// second power get 4, so "bad 4" comes last.
TEST_F(CharacterEvents, APowerThatRaisesRunsTheWholeNestedDispatchBeforeTheNextPower) {
    SkeletonCharacter* bad = monster(PointF(3, 2));
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    bad->addPower(RaisingPower::create(kHopNow, {kAttackNow}));
    bad->addPower(RecordingPower::create("bad", {kHopNow, kAttackNow}, &log));
    doze->addPower(RecordingPower::create("hero", {kHopNow, kAttackNow}, &log));

    bad->performActionsOnEventWithContext(eventOn(bad, kHopNow), context(doze, bad));

    EXPECT_EQ(log, (std::vector<std::string>{"hero other 4", "hero other 5", "bad 5", "bad 4"}));
}

// The switch on the target stops the opposite character too, even though that one would have heard
// the event first.
TEST_F(CharacterEvents, PropagationOffOnTheTargetReachesNobodyAndLogsOnce) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    SkeletonCharacter* bad = monster(PointF(3, 2));
    doze->addPower(RecordingPower::create("hero", {kPunchRequested}, &log));
    bad->addPower(RecordingPower::create("bad", {kPunchRequested}, &log));
    doze->setIsEventPropogationEnabled(false);

    doze->performActionsOnEventWithContext(eventOn(doze, kPunchRequested), context(doze, bad));

    EXPECT_TRUE(log.empty());
    EXPECT_EQ(logLinesContaining("Event propogation is stopped!"), 1);
}

// Here the switch is off on the opposite character, so the target's own powers still hear the
// event and no message is logged.
TEST_F(CharacterEvents, PropagationOffOnTheOtherCharacterOnlySkipsIt) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    SkeletonCharacter* bad = monster(PointF(3, 2));
    doze->addPower(RecordingPower::create("hero", {kPunchRequested}, &log));
    bad->addPower(RecordingPower::create("bad", {kPunchRequested}, &log));
    bad->setIsEventPropogationEnabled(false);

    doze->performActionsOnEventWithContext(eventOn(doze, kPunchRequested), context(doze, bad));

    EXPECT_EQ(log, std::vector<std::string>{"hero 25"});
    EXPECT_EQ(logLinesContaining("Event propogation is stopped!"), 0);
}

// The second dispatch attaches the late power once more, and that attachment is not heard in the
// same dispatch either, so the log holds one entry and not two.
TEST_F(CharacterEvents, APowerAttachedDuringADispatchDoesNotHearThatEvent) {
    SkeletonCharacter* bad = monster(PointF(3, 2));
    bad->addPower(AttachingPower::create(kHopNow, RecordingPower::create("late", {kHopNow}, &log)));

    bad->performActionsOnEventWithContext(eventOn(bad, kHopNow), context(nullptr, bad));
    EXPECT_TRUE(log.empty());
    bad->performActionsOnEventWithContext(eventOn(bad, kHopNow), context(nullptr, bad));
    EXPECT_EQ(log, std::vector<std::string>{"late 4"});
}

TEST_F(CharacterEvents, AChainsCallbackRunsOneFrameAfterTheRaiseOfItsTypeAndOnlyForIt) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    SkeletonCharacter* magician = monster(PointF(5, 0));
    // Count-down -> kAfterAppear (no callback) -> kSwapBadCharacter (the callback's type).
    magician->addPower(RaisingPower::create(kCountDown, {kAfterAppear}));
    magician->addPower(RaisingPower::create(kAfterAppear, {kSwapBadCharacter}));
    RefPtr<ChainListener> strategy(new ChainListener());
    // Drops the reference that came with new, leaving the RefPtr as the owner.
    strategy->release();
    BaseEventContext* ctx = context(doze, magician);
    // The callback is set on the count-down event but names kSwapBadCharacter as its type, so it
    // has to be carried through two raises before it becomes due.
    magician->performActionsOnEventWithContext(
        BaseEvent::createEvent(kCountDown, BoxedInteger::create(59), magician, strategy.get(),
                               selector_object(ChainListener::onSwap), kSwapBadCharacter),
        ctx);

    EXPECT_TRUE(strategy->calls.empty()) << "not inside the dispatch";
    // One frame later the listener is called with the swap event, not the count-down that began
    // the chain, and with the very context object the dispatch was given.
    tick();
    EXPECT_EQ(strategy->calls, std::vector<int>{kSwapBadCharacter});
    EXPECT_EQ(strategy->contexts, std::vector<RefCounted*>{ctx});
    // Further frames show that the callback was scheduled once and does not repeat.
    tick(3);
    EXPECT_EQ(strategy->calls.size(), 1u);
}

// The raise matches the callback's type at once, so the lack of a root node is what keeps the
// callback from running. Two frames are more than the single frame of delay a scheduled one needs.
TEST_F(CharacterEvents, ACallbackWhoseCharacterHasNoRootNodeIsNotScheduled) {
    SkeletonCharacter* magician = monster(PointF(5, 0));
    magician->addPower(RaisingPower::create(kCountDown, {kSwapBadCharacter}));
    RefPtr<ChainListener> strategy(new ChainListener());
    strategy->release();
    magician->onReleaseReferences();  // the root node is gone
    magician->performActionsOnEventWithContext(
        BaseEvent::createEvent(kCountDown, nullptr, magician, strategy.get(), selector_object(ChainListener::onSwap),
                               kSwapBadCharacter),
        context(nullptr, magician));
    tick(2);
    EXPECT_TRUE(strategy->calls.empty());
}

// Covers both ways a context is built: from a hero and a bad character, or from a list of players
// where the opposite one is chosen by distance.
TEST_F(CharacterEvents, TheCharacterOppositeInAContext) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    SkeletonCharacter* near = monster(PointF(1, 0));
    SkeletonCharacter* far = monster(PointF(5, 3));
    SkeletonCharacter* nearest = monster(PointF(0, 1));
    SkeletonCharacter* dead = monster(PointF(0, 0));
    // This one stands on the hero's own cell at distance 0, so it would win on distance alone if
    // death were not checked.
    dead->setIsDead(true);

    BaseEventContext* withBad = context(doze, far);
    EXPECT_EQ(withBad->getOtherCharacter(doze), far);
    EXPECT_EQ(withBad->getOtherCharacter(far), doze);
    EXPECT_EQ(withBad->getOtherCharacter(near), doze) << "anyone but the hero faces the hero";
    EXPECT_EQ(withBad->getBadCharacter(), far);

    // Players: the first is the reference, later ones win only when strictly
    // closer to it (a cell up is 175 points, one across 227) and alive.
    BaseEventContext* twoPlayer = BaseEventContext::createContext(
        board_->getLandGrid(), doze, RefArray::createWith({doze, far, near, dead, nearest}), board_);
    // From the hero at (0, 0), far is about 1250 points away and is taken first. Near at 227
    // replaces it, the dead one at 0 is passed over, and nearest at 175 beats 227.
    EXPECT_EQ(twoPlayer->getOtherCharacter(doze), nearest);
    EXPECT_EQ(twoPlayer->getOtherPlayerCharacter(), nearest);
    EXPECT_EQ(twoPlayer->getBadCharacter(), nearest);
    BaseEventContext* deadFirst = BaseEventContext::createContext(
        board_->getLandGrid(), doze, RefArray::createWith({doze, dead, far}), board_);
    // The dead player now comes second in the list and is taken as the starting choice. At
    // distance 0 nothing can be strictly closer, so far does not replace it.
    EXPECT_EQ(deadFirst->getOtherCharacter(doze), dead) << "the second player is taken without a death test";

    BaseEventContext* alone =
        BaseEventContext::createContext(board_->getLandGrid(), doze, RefArray::createWith({doze}), board_);
    // With the reference player alone in the list there is no one to choose, and both queries give
    // null.
    EXPECT_EQ(alone->getOtherPlayerCharacter(), nullptr);
    EXPECT_EQ(alone->getOtherCharacter(doze), nullptr);

    BaseEventContext* bare = context(doze, nullptr);
    EXPECT_EQ(bare->getOtherCharacter(doze), nullptr) << "neither bad character nor players";
    EXPECT_EQ(bare->getBadCharacter(), nullptr);
}

// With an offset of 8 rows, a cell on the layer gains 8 on the way to the level and passes
// unchanged towards the layer. A cell off the layer does the reverse: (2, 3) becomes (2, 11) for
// the level, while (6, 1) becomes (6, -7) for the layer.
TEST_F(CharacterEvents, CellsOffTheBoardLayerPassOneWayAndConvertTheOther) {
    board_->levelOffset = PointF(0, 8);
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    RefPtr<RecordingPower> power(RecordingPower::create("p", {}, &log));
    doze->addPower(power.get());
    BaseEventContext* ctx = context(doze, nullptr);
    struct Case {
        PointF cell;
        PointF toLevel;
        PointF toLayer;
    };
    // The first cell is on the board; the other four lie just past one edge each: right, left, row
    // 4 and row -1.
    for (const Case& c : {Case{{2, 3}, {2, 11}, {2, 3}}, Case{{6, 1}, {6, 1}, {6, -7}}, Case{{-1, 0}, {-1, 0}, {-1, -8}},
                          Case{{3, 4}, {3, 4}, {3, -4}}, Case{{0, -1}, {0, -1}, {0, -9}}}) {
        EXPECT_EQ(power->convertToLevelFromLayerPosn(ctx, c.cell), c.toLevel) << c.cell.x << "," << c.cell.y;
        EXPECT_EQ(power->convertToLayerFromLevelPosn(ctx, c.cell), c.toLayer) << c.cell.x << "," << c.cell.y;
    }
    // The hero stands on layer cell (0, 0), which the offset turns into (0, 8).
    EXPECT_EQ(power->getGridPositionWithContext(doze, ctx), PointF(0, 8)) << "a character's cell is a level cell";
    EXPECT_FALSE(power->autoRewindIfRequired(eventOn(doze, kBurnt), ctx));
}

// Two of the four types are listed and two are not, so both answers are checked. The power with an
// empty list must refuse them all, which shows that no types does not mean every type.
TEST_F(CharacterEvents, APowerAnswersExactlyTheTypesItLists) {
    RefPtr<RecordingPower> power(RecordingPower::create("p", {kMoveTo, kStung}, &log));
    RefPtr<RecordingPower> deaf(RecordingPower::create("deaf", {}, &log));
    for (EventType type : {kMoveTo, kCountDown, kStung, kConsumeCandyAt}) {
        // The question depends on the event's type, so the event can go without a target.
        BaseEvent* event = eventOn(nullptr, type);
        EXPECT_EQ(power->canApplyForEvent(event), type == kMoveTo || type == kStung) << type;
        EXPECT_FALSE(deaf->canApplyForEvent(event)) << type;
    }
}

}  // namespace
