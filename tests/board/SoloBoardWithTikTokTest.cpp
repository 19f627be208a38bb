// A solo board against TikTok played by touch: the hero walks up to the
// monster, is shocked, is out of play while he is defeated and comes back
// where he started.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "engine/SceneNode.h"

namespace {

// Plays one round of a solo board through touches and checks the hero's state after each turn of
// events. The learner's levels are cut down to TikTok's before the board starts, because the
// monster is drawn from them. The checks then follow the encounter in order: walk, shock, fade,
// return. They share one running board, so each stage starts from the state the one before it
// left.
class SoloBoardWithTikTok : public BoardFixture {
protected:
    SkeletonCharacter* monster() const {
        return dynamic_cast<SkeletonCharacter*>(board()->getPlayStrategy()->getBadCharacter());
    }
    PointF cellOf(Character* character) const {
        return board()->getLandGrid()->content2GridCoord(character->getGroundPosition());
    }
};

TEST_F(SoloBoardWithTikTok, TheHeroWalkingUpToTikTokIsShockedDefeatedAndBackWhereHeStarted) {
    // The board against the computer draws its monster from the learner's levels: only TikTok's here.
    SqlDatabase::open(root_ + "/data/tessavon-db.sqlite")
        .execute("delete from StudentScenes where studentId = " + std::to_string(studentId_) +
                 " and sceneId in (select entityId from Scenes where type = 'GameLevel' and name <> 'TikTokLevel')");
    // Proves the delete left TikTok's level in place. A count of 0 would mean the learner had no
    // row for it and the board had no such level to draw from.
    ASSERT_EQ(queryInt("select count(*) from StudentScenes ss join Scenes s on ss.sceneId = s.entityId where "
                       "s.type = 'GameLevel' and ss.studentId = " +
                       std::to_string(studentId_)),
              1);
    ASSERT_NE(startSoloBoard(), nullptr);
    SkeletonCharacter* tiktok = monster();
    ASSERT_NE(tiktok, nullptr);
    ASSERT_EQ(tiktok->className()->text(), "TikTok");
    auto* doze = dynamic_cast<SkeletonCharacter*>(hero());
    ASSERT_NE(doze, nullptr);
    const PointF home = doze->getOriginPosition();

    // Walk to wherever TikTok stands until it strikes.
    const float shockedAfter = secondsUntil(
        [&] {
            if (doze->getIsVictimOfOpponentsPower()) return true;
            dismissFlash();
            // A new tap waits until the hero stands still, so a walk under way is not redirected.
            // The target is read afresh each time because TikTok may have moved.
            if (!doze->getIsMoving() && !doze->getIsDead()) {
                const PointF target = cellOf(tiktok);
                tapCell(static_cast<int>(target.x), static_cast<int>(target.y));
            }
            return false;
        },
        60.0f);
    ASSERT_GE(shockedAfter, 0.0f) << "TikTok never shocked the hero";
    EXPECT_EQ(cellOf(doze).y, cellOf(tiktok).y) << "on its row";
    // Kept to show at the end that he was shocked away from home; otherwise finding him there
    // would prove no return.
    const PointF shockedAt = doze->getPosition();

    EXPECT_GE(secondsUntil([&] { return played("sounds/zap"); }, 0.6f), 0.0f) << "the zap half a second in";

    tapCell(0, 3);
    EXPECT_GE(secondsUntil([&] { return doze->getRootNode()->getOpacity() == 0; }, 3.0f), 0.0f)
        << "defeated: the hero fades away";
    // At zero opacity he is still away from home: the move back comes after the fade.
    EXPECT_NE(doze->getPosition(), home);
    EXPECT_NE(cellOf(doze), PointF(0, 3)) << "touches are ignored while he is a victim";
    EXPECT_TRUE(doze->getIsDead());

    EXPECT_GE(secondsUntil([&] { return !doze->getIsVictimOfOpponentsPower(); }, 2.5f), 0.0f)
        << "reincarnated";
    EXPECT_EQ(doze->getPosition(), home);
    EXPECT_EQ(doze->getRootNode()->getOpacity(), 255);
    EXPECT_FALSE(doze->getIsDead());
    EXPECT_NE(shockedAt, home);
    EXPECT_FALSE(tiktok->getIsDead());
    EXPECT_FALSE(board()->isGameOver()) << "the game goes on";
}

}  // namespace
