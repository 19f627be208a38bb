// A solo board that refills (the next board of the match replaces it) while a
// monster's attack is under way: nothing of the attack reaches the board or
// the hero it left, and the next board's hero walks where he is sent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "app/RefVec2.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"

namespace {

struct AttackCase {
    const char* monster;
    EventType trigger;  // raised on the monster
    int heroRowsBelow;  // where the hero stands, from the monster's cell
    bool heroIsVictim;  // the attack has made him a victim when the board goes
};

void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.monster; }

class BoardRefillDuringAttacks : public BoardFixture, public ::testing::WithParamInterface<AttackCase> {
protected:
    BasePlayStrategy* strategy() const { return board()->getPlayStrategy(); }
    SkeletonCharacter* monster() const {
        return dynamic_cast<SkeletonCharacter*>(strategy()->getBadCharacter());
    }
    LandGrid* land() const { return board()->getLandGrid(); }
    PointF cellOf(Character* character) const { return land()->content2GridCoord(character->getGroundPosition()); }

    // The board's monster replaced by one of the cast, as the magician's swap does.
    SkeletonCharacter* swapIn(const std::string& name, const PointF& cell) {
        BasePlayStrategy* play = strategy();
        auto* current = monster();
        BaseEvent* swap = BaseEvent::createEvent(
            kSwapBadCharacter, RefArray::createWith({BoxedString::create(name), RefVec2::create(cell)}), current,
            nullptr, nullptr, kNoEvent);
        play->changeBadCharacter(RefArray::createWith({swap, BaseEventContext::createContext(
                                                                 land(), dynamic_cast<SkeletonCharacter*>(hero()),
                                                                 play->getPlayers(), board())}));
        return monster();
    }
};

TEST_P(BoardRefillDuringAttacks, TheEndedBoardGoesWithItsAttackAndTheNextHeroWalksWhereHeIsSent) {
    const AttackCase& c = GetParam();
    ASSERT_NE(startSoloBoard(), nullptr);
    const PointF home(2, 0);
    SkeletonCharacter* attacker = swapIn(c.monster, home);
    ASSERT_NE(attacker, nullptr);
    ASSERT_EQ(attacker->className()->text(), c.monster);
    auto* doze = dynamic_cast<SkeletonCharacter*>(hero());
    ASSERT_NE(doze, nullptr);
    doze->setPosition(land()->grid2ContentPoint(home.x, home.y + static_cast<float>(c.heroRowsBelow)));
    const int depth = director()->getSceneCount();

    strategy()->raiseEventOnCharacterEventTypeData(attacker, c.trigger, RefVec2::create(home));
    advance(0.3f);
    EXPECT_EQ(doze->getIsVictimOfOpponentsPower(), c.heroIsVictim) << "the attack is under way";

    PindroScene* ended = board();
    ended->refreshBoard();
    ASSERT_GE(secondsUntil([&] { return board() != nullptr && board() != ended && monster() != nullptr; }, 3.0f), 0.0f)
        << "the next board";
    EXPECT_EQ(director()->getSceneCount(), depth) << "the next board's scene took the place of the ended one";
    // Its own monster stays out of the way.
    monster()->setIsEventPropogationEnabled(false);
    for (int second = 0; second < 8; ++second) {
        advance(1.0f);
        dismissFlash();
    }
    auto* next = dynamic_cast<SkeletonCharacter*>(hero());
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->getIsVictimOfOpponentsPower());
    const PointF from = cellOf(next);
    EXPECT_TRUE(walkTo(from.x < 3 ? 5 : 0, static_cast<int>(from.y), false)) << "the hero obeys the touches";
}

// Rows count from the top: a DarkFly stings a hero below it.
INSTANTIATE_TEST_SUITE_P(
    EveryMonster, BoardRefillDuringAttacks,
    ::testing::Values(AttackCase{"DarkFly", kFireSting, 2, false}, AttackCase{"TikTok", kTargetInReach, 0, true},
                      AttackCase{"Dozorevu", kPunchRequested, 0, true}, AttackCase{"Rivuzidi", kStingNow, 0, true},
                      AttackCase{"Vidavir", kAfterStep, 1, true}, AttackCase{"Rodaruv", kRodaruvAttackNow, 0, true},
                      AttackCase{"Hypno", kHypnotiseNow, 0, true}, AttackCase{"Darkagon", kAfterMove, 0, true},
                      AttackCase{"Platos", kAfterMove, 0, true}, AttackCase{"Razurozad", kExplodeNow, 0, true},
                      AttackCase{"Pyromancer", kPyroAttackNow, 0, true}, AttackCase{"PartyFig", kAfterMove, 0, true},
                      AttackCase{"Snagon", kAfterMove, 0, true}, AttackCase{"FireBoss", kAttackNow, 0, false},
                      AttackCase{"DarkBlob", kAfterMove, 0, true}, AttackCase{"FireFly", kAfterStep, 0, true},
                      AttackCase{"Gecko", kTargetInReach, 0, true}, AttackCase{"DJBooth", kAfterMove, 0, true},
                      AttackCase{"Photozenic", kAttackNow, 0, false}),
    [](const ::testing::TestParamInfo<AttackCase>& info) { return std::string(info.param.monster); });

}  // namespace
