// Monsters attacking on the real board: a solo board against TikTok played
// by touch, and where Dozorevu's punch shows its impact.
#include <gtest/gtest.h>

#include <string>

#include "BoardFixture.h"
#include "board/PindroScene.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/events/BaseEvent.h"
#include "characters/events/BaseEventContext.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedString.h"
#include "engine/AudioPlayer.h"
#include "engine/SceneNode.h"

namespace {

class BoardAttacks : public BoardFixture {
protected:
    // Null if the strategy has no bad character or one that is not a SkeletonCharacter.
    SkeletonCharacter* monster() const {
        return dynamic_cast<SkeletonCharacter*>(board()->getPlayStrategy()->getBadCharacter());
    }
    // Goes by the ground position, which is in content coordinates, and turns it into a column and
    // a row.
    PointF cellOf(Character* character) const {
        return board()->getLandGrid()->content2GridCoord(character->getGroundPosition());
    }
};

TEST_F(BoardAttacks, TheHeroWalkingUpToTikTokIsShockedDefeatedAndBackWhereHeStarted) {
    // The board against the computer draws its monster from the learner's levels: only TikTok's here.
    SqlDatabase::open(root_ + "/data/tessavon-db.sqlite")
        .execute("delete from StudentScenes where studentId = " + std::to_string(studentId_) +
                 " and sceneId in (select entityId from Scenes where type = 'GameLevel' and name <> 'TikTokLevel')");
    // The rows have to be gone before the board starts, since the monster is drawn then. One level
    // left means that the draw has a single candidate.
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
    // Read before the first step, to be compared with where he stands after his defeat.
    const PointF home = doze->getOriginPosition();

    // Walk to wherever TikTok stands until it strikes.
    const float shockedAfter = secondsUntil(
        [&] {
            // The condition is polled as the board runs: it ends the wait at the strike and
            // otherwise steers the hero.
            if (doze->getIsVictimOfOpponentsPower()) return true;
            dismissFlash();
            // Taps only while he stands still and is alive, so a walk under way is not redirected
            // at each poll.
            if (!doze->getIsMoving() && !doze->getIsDead()) {
                // Looked up again for the tap, because TikTok may have moved since the last one.
                const PointF target = cellOf(tiktok);
                tapCell(static_cast<int>(target.x), static_cast<int>(target.y));
            }
            return false;
        },
        60.0f);
    // secondsUntil gives a negative number when the time runs out, and without a shock nothing
    // below can be tested.
    ASSERT_GE(shockedAfter, 0.0f) << "TikTok never shocked the hero";
    EXPECT_EQ(cellOf(doze).y, cellOf(tiktok).y) << "on its row";
    // Kept to show at the end that he was struck away from home, so that finding him there means
    // he was moved back.
    const PointF shockedAt = doze->getPosition();

    EXPECT_GE(secondsUntil([&] { return played("sounds/zap"); }, 0.6f), 0.0f) << "the zap half a second in";

    // Sent in the middle of the shock; once he has faded, his cell shows that the tap did not lead
    // him there.
    tapCell(0, 3);
    EXPECT_GE(secondsUntil([&] { return doze->getRootNode()->getOpacity() == 0; }, 3.0f), 0.0f)
        << "defeated: the hero fades away";
    // The order matters: he fades where he was struck and is taken home only after that.
    EXPECT_NE(doze->getPosition(), home);
    EXPECT_NE(cellOf(doze), PointF(0, 3)) << "touches are ignored while he is a victim";
    EXPECT_TRUE(doze->getIsDead());

    // The end of the victim state marks the whole return, so place, opacity and life are checked
    // only from here.
    EXPECT_GE(secondsUntil([&] { return !doze->getIsVictimOfOpponentsPower(); }, 2.5f), 0.0f)
        << "reincarnated";
    EXPECT_EQ(doze->getPosition(), home);
    EXPECT_EQ(doze->getRootNode()->getOpacity(), 255);
    EXPECT_FALSE(doze->getIsDead());
    EXPECT_NE(shockedAt, home);
    EXPECT_FALSE(tiktok->getIsDead());
    EXPECT_FALSE(board()->isGameOver()) << "the game goes on";
}

TEST_F(BoardAttacks, DozorevusPunchShowsTheImpactOnTheHeroWhenTheSwingLands) {
    ASSERT_NE(startSoloBoard(), nullptr);
    PindroScene* layer = board();
    monster()->setIsEventPropogationEnabled(false);  // the board's own monster keeps out of it
    SkeletonCharacter* dozorevu = layer->getPlayStrategy()->addOtherPlayerAtXAtY(BoxedString::create("Dozorevu"), 2, 1);
    ASSERT_NE(dozorevu, nullptr);
    auto* doze = dynamic_cast<SkeletonCharacter*>(hero());
    // Puts the hero on the cell where Dozorevu was just added, within reach of the punch.
    doze->setPosition(layer->getLandGrid()->grid2ContentPoint(2, 1));
    // The board's picture of the impact is not shipped: a stand-in under its tag.
    SceneNode* impact = SceneNode::create();
    // Starts invisible, so an opacity of 255 can come only from the punch.
    impact->setOpacity(0);
    layer->addChild(impact, 50, PindroScene::kImpactTag);
    // Drops the sounds of the set-up, so the thuds counted below belong to this punch.
    AudioPlayer::getInstance()->clearCalls();

    dozorevu->performActionsOnEventWithContext(
        BaseEvent::createEvent(kPunchRequested, nullptr, dozorevu, nullptr, nullptr, kNoEvent),
        BaseEventContext::createContext(layer->getLandGrid(), doze, dozorevu, layer));
    // He becomes a victim with the request itself, before any time passes and before the swing
    // lands.
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower());
    const float landed = secondsUntil([&] { return impact->getOpacity() == 255; }, 1.0f);
    ASSERT_GE(landed, 0.0f) << "the impact flashes when the swing's event 26 is reached";
    // The event sits 0.3 s into "attack", which starts with the swing; its call comes a frame later.
    EXPECT_GT(landed, 0.3f);
    EXPECT_LT(landed, 0.45f);
    const PointF at = doze->getPosition();
    const float height = doze->getRootNode()->getBoundingBox().size.height;
    EXPECT_FLOAT_EQ(impact->getPosition().x, at.x);
    // The impact sits 70 percent of his height above his position: for a height of 100 that is 70
    // higher, give or take 1.
    EXPECT_NEAR(impact->getPosition().y, at.y + 0.7f * height, 1.0f) << "where the knocked hero is";
    int thuds = 0;
    for (const std::string& sound : playedSounds()) thuds += sound.find("sounds/thud") != std::string::npos ? 1 : 0;
    EXPECT_EQ(thuds, 2) << "the swing's and the impact's";
}

}  // namespace
