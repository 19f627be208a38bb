// Every shipped level gives its hero back to the learner: after a wrong
// answer, after its monsters' attacks on the walking layer and on the board,
// and after its board refills, the hero walks where a tap sends him.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ShippedLevelFixture.h"
#include "board/PindroScene.h"
#include "board/pathfinding/PlayerDistancePair.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "levels/GameLevel.h"

namespace {

constexpr int kFirstLayer = 0;
constexpr int kBoardLayer = 2;

class HeroBackInHand : public ShippedLevelFixture, public ::testing::WithParamInterface<std::string> {
protected:
    SkeletonCharacter* heroOf() { return level_->getHero(); }

    PindroScene* board() {
        return dynamic_cast<PindroScene*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + kBoardLayer));
    }

    PointF cellOn(int layer, Character* character) {
        return level_->getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(
            level_->getAnyGridCoordinatesFromAnyContentCoordinates(character->getPosition()), layer);
    }

    BaseConsumable* candyOn(int layer, const PointF& cell) {
        BaseConsumable* candy =
            level_->findTileForLocation(level_->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(cell, layer));
        return candy != nullptr && candy->isVisible() && candy->getTag() != BaseConsumable::kEatenTag ? candy : nullptr;
    }

    // A tap on the middle of a layer's cell, as the view shows it now.
    void tapCell(int layer, const PointF& cell) {
        const PointF point = cellPoint(layer, cell);
        const PointF view = level_->getCurrentPosition();
        tap(PointF(point.x + view.x, kPhoneHeight - (point.y + view.y + 20.0f)));
    }

    // The layer's living monsters.
    std::vector<RefPtr<SkeletonCharacter>> monstersOn(int layer) {
        std::vector<RefPtr<SkeletonCharacter>> found;
        for (RefCounted* entry : *level_->getEnemiesOrderByDistance(heroOf()->getPosition())) {
            auto* pair = static_cast<PlayerDistancePair*>(entry);
            if (pair->getScreenIndex() == layer) found.emplace_back(pair->getPlayer());
        }
        return found;
    }

    bool isFree(SkeletonCharacter* hero) {
        return !hero->getIsVictimOfOpponentsPower() && !hero->getIsDead() && !director()->isPaused();
    }

    // Until the hero is free again (a flash tapped away as the learner
    // does); false past the limit.
    bool playToTheEnd(float limit) {
        for (float t = 0.0f; t < limit; t += 0.1f) {
            if (director()->isPaused()) tap(PointF(kPhoneWidth / 2.0f, kPhoneHeight / 2.0f));
            advance(0.1f);
            SkeletonCharacter* hero = heroOf();
            if (hero != nullptr && isFree(hero) && !hero->getIsMoving()) return true;
        }
        return false;
    }

    // A tap on a bare cell of the layer, off every monster's row, and the hero
    // walks there. The walk is tried again after an attack on the way.
    void walkByTouch(int layer) {
        SkeletonCharacter* hero = heroOf();
        ASSERT_NE(hero, nullptr);
        std::vector<float> monsterRows;
        for (const RefPtr<SkeletonCharacter>& monster : monstersOn(layer)) {
            monsterRows.push_back(cellOn(layer, monster.get()).y);
        }
        const PointF from = cellOn(layer, hero);
        PointF target(-1, -1);
        for (int row = 0; row < 4 && target.x < 0; ++row) {
            if (std::find(monsterRows.begin(), monsterRows.end(), static_cast<float>(row)) != monsterRows.end()) continue;
            for (int column = 5; column >= 0; --column) {
                const PointF cell(column, row);
                if (cell != from && std::abs(column - from.x) >= 2 && candyOn(layer, cell) == nullptr) {
                    target = cell;
                    break;
                }
            }
        }
        ASSERT_GE(target.x, 0.0f) << "a bare cell to walk to";
        for (int attempt = 0; attempt < 3; ++attempt) {
            ASSERT_TRUE(playToTheEnd(15.0f)) << "free to walk";
            tapCell(layer, target);
            for (float t = 0.0f; t < 6.0f && cellOn(layer, heroOf()) != target && isFree(heroOf()); t += 0.1f) {
                advance(0.1f);
            }
            if (cellOn(layer, heroOf()) == target) return;
        }
        ADD_FAILURE() << "the hero never walked to the tapped cell " << target.x << "," << target.y;
    }

    // The hero beside a candy of the kind on the layer, then a tap eats it.
    bool eatOn(int layer, bool correct) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 6; ++column) {
                BaseConsumable* candy = candyOn(layer, PointF(column, row));
                if (candy == nullptr || (candy->getTag() == BaseConsumable::kCorrectTag) != correct) continue;
                for (int side : {-1, 1}) {
                    const PointF next(column + side, row);
                    if (next.x < 0 || next.x > 5 || candyOn(layer, next) != nullptr) continue;
                    heroOf()->setPosition(cellPoint(layer, next));
                    advance(0.1f);
                    tapCell(layer, PointF(column, row));
                    advance(2.0f);
                    return candy->getTag() == BaseConsumable::kEatenTag || !candy->isVisible();
                }
            }
        }
        return false;
    }

    // The hero walked into the layer's monster until it struck (or its
    // attacks never reach him); true when an attack made him a victim.
    bool provokeAnAttackOn(int layer) {
        std::vector<RefPtr<SkeletonCharacter>> monsters = monstersOn(layer);
        if (monsters.empty()) return false;
        RefPtr<SkeletonCharacter> monster = monsters.front();
        for (float t = 0.0f; t < 30.0f; t += 0.25f) {
            SkeletonCharacter* hero = heroOf();
            if (hero->getIsVictimOfOpponentsPower()) return true;
            if (monster->getRootNode()->getParent() == nullptr || monster->getIsDead()) return false;
            if (director()->isPaused()) tap(PointF(kPhoneWidth / 2.0f, kPhoneHeight / 2.0f));
            if (isFree(hero) && !hero->getIsMoving()) tapCell(layer, cellOn(layer, monster.get()));
            advance(0.25f);
        }
        return false;
    }
};

TEST_P(HeroBackInHand, AfterAWrongAnswerAnAttackAndARefillTheHeroWalksWhereHeIsSent) {
    ASSERT_NE(stage(GetParam()), nullptr);
    advance(4.5f);  // the view glides back to the hero

    // A wrong answer on the walking layer: the flash, the defeat, the return.
    ASSERT_TRUE(eatOn(kFirstLayer, false)) << "a wrong candy eaten";
    walkByTouch(kFirstLayer);

    // The walking layer's monster strikes.
    const bool struck = provokeAnAttackOn(kFirstLayer);
    walkByTouch(kFirstLayer);

    // On the board: a wrong answer, its monster's attack, and a refill once
    // no correct candy is left.
    ASSERT_TRUE(playToTheEnd(15.0f));
    // The walking layers' monsters beaten, as the learner's shots beat them:
    // the level does not rewind a hero who could not have got past them.
    for (int layer = 0; layer < kBoardLayer; ++layer) {
        for (const RefPtr<SkeletonCharacter>& monster : monstersOn(layer)) {
            monster->onShotHitWithImpact(monster->getShotsCount());
            level_->removePlayer(monster.get());
        }
    }
    // Whatever step he took has landed before he is put on the board.
    for (float t = 0.0f; t < 5.0f && heroOf()->getRootNode()->getNumberOfRunningActions() > 0; t += 0.1f) {
        advance(0.1f);
    }
    heroOf()->setPosition(cellPoint(kBoardLayer, PointF(0, 1)));
    ASSERT_NE(board(), nullptr);
    for (float t = 0.0f; t < 8.0f && !board()->isGameStarted(); t += 0.1f) advance(0.1f);

    ASSERT_TRUE(board()->isGameStarted());
    advance(2.0f);
    ASSERT_TRUE(eatOn(kBoardLayer, false)) << "a wrong candy eaten on the board";
    walkByTouch(kBoardLayer);
    const bool struckOnBoard = provokeAnAttackOn(kBoardLayer);
    walkByTouch(kBoardLayer);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            BaseConsumable* candy = candyOn(kBoardLayer, PointF(column, row));
            if (candy != nullptr && candy->getTag() == BaseConsumable::kCorrectTag) {
                candy->updateAndTagAndIsVisible(BoxedString::create(""), BaseConsumable::kEatenTag, false);
            }
        }
    }
    advance(4.0f);
    bool refilled = false;
    for (int row = 0; row < 4 && !refilled; ++row) {
        for (int column = 0; column < 6 && !refilled; ++column) {
            BaseConsumable* candy = candyOn(kBoardLayer, PointF(column, row));
            refilled = candy != nullptr && candy->getTag() == BaseConsumable::kCorrectTag;
        }
    }
    EXPECT_TRUE(refilled) << "the board refilled";
    walkByTouch(kBoardLayer);
    // A boss strikes on its own time and may spare a walking hero; every
    // level's monsters struck him somewhere.
    EXPECT_TRUE(struck || struckOnBoard) << "an attack was played to its end";
}

std::vector<std::string> shippedLevels() {
    return {"TikTokLevel", "DozorevuLevel", "RivuzidiLevel", "VidavirLevel", "SecretsRevealedLevel",
            "RodaruvLevel", "HypnoLevel", "DarkagonLevel", "DarkFlyLevel", "PlatosLevel",
            "RazurozadLevel", "PyromancerLevel", "PartyFigLevel", "SnagonLevel", "FireBossLevel",
            "DarkBlobLevel", "FireFlyLevel", "GeckoLevel", "DJBoothLevel", "LightBossLevel"};
}

INSTANTIATE_TEST_SUITE_P(EveryShippedLevel, HeroBackInHand, ::testing::ValuesIn(shippedLevels()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
