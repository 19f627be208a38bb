// A walking layer built from its layer file: land, characters and candies
// carrying the level's equations, what a rewind rebuilds, and what the
// learner database holds of its candies.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LevelFixture.h"
#include "app/TessavonJson.h"
#include "board/GameBoardDetail.h"
#include "board/grid/LandGrid.h"
#include "board/records/LayerDetail.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "levels/GameLevel.h"
#include "levels/layers/StoryLayer.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"

namespace {

// A level whose equations are the test's own.
class LevelOfGivenEquations : public GameLevel {
public:
    // Ignores the count and hands out the same response at every call, so all layers draw on one
    // set of equations. The result is null until given is set.
    EquationGeneratorResponse* generateEquations(int /*count*/) override { return given.get(); }
    // Holds a reference of its own, which keeps the response alive for as long as the level. It
    // has to be set before the walking layers are built.
    RefPtr<EquationGeneratorResponse> given;
};

// Reads the candies of a built layer and can swap them for others, so a test can try several layer
// entries on one staged level. The index passed to the helpers has to be that of a walking layer,
// because the result of walking is used without a null check.
class WalkingLayer : public LevelFixture {
protected:
    StoryLayer* walking(int index) const {
        // The qualified call runs the lookup of SceneNode itself, whatever GameLevel declares
        // under that name. The cast gives null for a missing child and for a layer of another
        // class.
        return dynamic_cast<StoryLayer*>(level_->SceneNode::getChildByTag(GameLevel::kLayerTagBase + index));
    }

    std::vector<BaseConsumable*> candiesOf(int index) const {
        std::vector<BaseConsumable*> candies;
        // Entries that are no consumables are skipped. The pointers are borrowed, so the list has
        // to be fetched again after a refill.
        for (RefCounted* entry : *walking(index)->getFloatingSprites()) {
            if (auto* candy = dynamic_cast<BaseConsumable*>(entry)) candies.push_back(candy);
        }
        return candies;
    }

    // Replaces the layer's consumables with these entries (a JSON array) and places them anew.
    void refill(int index, const std::string& entries, bool appear = true) {
        // The order matters: addConsumables works from the layer detail, so the new entries go in
        // first, and the old candies are cleared before it runs, as they would otherwise stand
        // beside the new ones.
        walking(index)->getLayerDetail()->setConsumables(TessavonJson::buildConsumableDetails(json::parse(entries)));
        walking(index)->clearfloatingSprites();
        walking(index)->addConsumables(appear);
    }
};

TEST_F(WalkingLayer, TwoCorrectAndTwoWrongCandiesOnFourCellsWithFourTexts) {
    stage("ThreeLayers", false);
    const std::vector<BaseConsumable*> candies = candiesOf(0);
    ASSERT_EQ(candies.size(), 4u);
    // Sets drop duplicates, so four entries in each prove that no two candies share a cell or a
    // text.
    std::set<std::string> cells;
    std::set<std::string> texts;
    int correct = 0;
    for (BaseConsumable* candy : candies) {
        cells.insert(candy->getIdentifier()->text());
        Equation* equation = candy->getEquation();
        ASSERT_NE(equation, nullptr);
        texts.insert(equation->description()->text());
        if (candy->getTag() == BaseConsumable::kCorrectTag) {
            ++correct;
            EXPECT_TRUE(equation->getIsCorrect());
        } else {
            EXPECT_FALSE(equation->getIsCorrect());
            // The tag carries the answer of a wrong candy, so it serves both to tell wrong from
            // correct and to show the number.
            EXPECT_EQ(candy->getTag(), equation->intAnswer()) << "a wrong candy is tagged with its answer";
        }
        EXPECT_EQ(candy->getParent(), walking(0)) << "the candy stands on its layer";
        EXPECT_EQ(candy->getLocalZOrder(), StoryLayer::kConsumableZ);
    }
    EXPECT_EQ(correct, 2);
    EXPECT_EQ(cells, (std::set<std::string>{"2x0", "3x1", "4x2", "5x3"}));
    EXPECT_EQ(texts.size(), 4u);
}

TEST_F(WalkingLayer, TheCorrectCountDecidesHowManyCandiesAreCorrect) {
    stage("ThreeLayers", false);
    struct Case {
        const char* count;
        int correct;
    };
    // The count is capped by the cells: 9 correct on 3 positions gives 3. A count of 0 makes all
    // three wrong, and each case still fills every cell.
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"3", 3}, Case{"9", 3}}) {
        refill(0, std::string(R"([{"isWithEquation": 1, "type": "Candy", "positions": [[0, 0], [1, 0], [2, 0]],
                                  "correctAnswerCount": )") + c.count + "}]");
        int correct = 0;
        for (BaseConsumable* candy : candiesOf(0)) correct += candy->getTag() == BaseConsumable::kCorrectTag ? 1 : 0;
        EXPECT_EQ(candiesOf(0).size(), 3u) << "count " << c.count;
        EXPECT_EQ(correct, c.correct) << "count " << c.count;
    }
}

TEST_F(WalkingLayer, CellsWhoseKindOfEquationIsMissingStayBareAndAreNotCounted) {
    // The scene is put together by hand because the level has to be of the test's own class.
    // Detail, name and equations are in place before the setup calls, which build the layers from
    // them.
    LevelOfGivenEquations* level = makeAutoreleased<LevelOfGivenEquations>();
    level->setSceneDetail(TessavonJson::getSharedInstance()->buildSceneDetailForScene(BoxedString::create("ThreeLayers")));
    level->setName("ThreeLayers");
    EquationGeneratorResponse* onlyCorrect = EquationGeneratorResponse::create();
    RefArray* equations = RefArray::create();
    // Makes 1 + 4, 2 + 4 and 3 + 4, all marked correct, so a request for a wrong equation finds
    // none.
    for (int n = 1; n <= 3; ++n) {
        Equation* equation = Equation::create();
        equation->setNum1(n);
        equation->setNum2(4);
        equation->setOp('+');
        equation->setIsCorrect(true);
        equations->append(equation);
    }
    onlyCorrect->setEquations(equations);
    level->given.reset(onlyCorrect);
    Scene* scene = Scene::create();
    scene->addChild(level, GameLevel::kLevelZ);
    runScene(scene);
    level_ = level;
    level->setupComponents();
    level->setupComponents0_1();
    // The first layer asks for 2 correct and 2 wrong candies, the second for
    // 1 and 1: with no wrong equation only the correct ones are placed.
    EXPECT_EQ(candiesOf(0).size(), 2u);
    for (BaseConsumable* candy : candiesOf(0)) EXPECT_EQ(candy->getTag(), BaseConsumable::kCorrectTag);
    GameBoardDetail* detail = level->getPlayStrategy()->getGameBoardDetail();
    // 2 from the first layer and 1 from the second. The cells meant for wrong candies stay empty
    // and do not raise the wrong count either.
    EXPECT_EQ(detail->getTotalCorrectAnswers(), 3);
    EXPECT_EQ(detail->getTotalWrongAnswers(), 0);
}

TEST_F(WalkingLayer, AConsumableWithoutEquationIsABlankCorrectCandyOnItsFirstCell) {
    stage("ThreeLayers", false);
    int blanks = 0;
    for (BaseConsumable* candy : candiesOf(1)) {
        // The second layer also holds candies with equations; a blank one is known by its text, a
        // single space. It still has an equation object, so the text can be read without a null
        // check.
        if (candy->getEquation()->description()->text() != " ") continue;
        ++blanks;
        EXPECT_EQ(candy->getTag(), BaseConsumable::kCorrectTag);
        EXPECT_EQ(candy->getIdentifier()->text(), "0x3");
    }
    // Exactly one, however many positions the entry lists.
    EXPECT_EQ(blanks, 1);
}

TEST_F(WalkingLayer, TheBoardDetailCountsTheAnswerCandiesTheLayersPlaced) {
    GameLevel* level = GameLevel::buildLevelFor(BoxedString::create("ThreeLayers"));
    Scene* scene = Scene::create();
    scene->addChild(level, GameLevel::kLevelZ);
    runScene(scene);
    level_ = level;
    level->setupComponents();
    level->setupComponents0_1();  // the walking layers, before any board counts its own
    GameBoardDetail* detail = level->getPlayStrategy()->getGameBoardDetail();
    // The first layer's 2 + 2, the second layer's 1 + 1; blank candies are no answers.
    EXPECT_EQ(detail->getTotalCorrectAnswers(), 3);
    EXPECT_EQ(detail->getTotalWrongAnswers(), 3);
    EXPECT_EQ(level->getTotalCorrectAnswers(), 3);
}

TEST_F(WalkingLayer, TheFirstLayerStartsTheGamePlayAndLaterOnesAddTheirEquations) {
    GameLevel* level = stage("ThreeLayers", false);
    EXPECT_TRUE(level->getGamePlayStarted());
    const std::string learner = std::to_string(studentId_);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where studentId = " + learner), 1);
    const int equations = queryInt("select count(*) from GamePlayEquations");
    EXPECT_GT(equations, 0);
    // Placing candies on a later layer adds rows for their equations under the play that is
    // already running, so the number of GamePlays rows stays at 1.
    refill(1, R"([{"isWithEquation": 1, "type": "Candy", "positions": [[0, 0]], "correctAnswerCount": 1}])");
    EXPECT_EQ(queryInt("select count(*) from GamePlays where studentId = " + learner), 1);
    EXPECT_GT(queryInt("select count(*) from GamePlayEquations"), equations);
}

TEST_F(WalkingLayer, CandiesAppearHalfASecondLaterOverHalfASecondUnlessAtOnce) {
    stage("ThreeLayers", false);
    refill(0, R"([{"isWithEquation": 1, "type": "Candy", "positions": [[1, 1]], "correctAnswerCount": 1}])", false);
    BaseConsumable* candy = candiesOf(0).front();
    EXPECT_EQ(candy->getIconSprite()->getOpacity(), 0);
    // 0.45 seconds fall just short of the half-second wait, so nothing shows yet. The next 0.6
    // bring the total to 1.05, past the 0.5 + 0.5 the appearance takes.
    advance(0.45f);
    EXPECT_EQ(candy->getIconSprite()->getOpacity(), 0);
    advance(0.6f);
    EXPECT_EQ(candy->getIconSprite()->getOpacity(), 255);
    // The label stops at 0.8 of full opacity, 204 of 255, while the icon goes all the way.
    EXPECT_EQ(candy->getLabel()->getOpacity(), static_cast<std::uint8_t>(0.8f * 255));

    refill(0, R"([{"isWithEquation": 1, "type": "Candy", "positions": [[1, 1]], "correctAnswerCount": 1}])", true);
    // Read with no tick after the refill, so the candy has to be fully visible from the moment it
    // is placed.
    EXPECT_EQ(candiesOf(0).front()->getIconSprite()->getOpacity(), 255);
}

TEST_F(WalkingLayer, NoCorrectCandyIsLeftOnceTheCorrectOnesAreEatenEvenWithWrongOnesLeft) {
    stage("ThreeLayers", false);
    EXPECT_TRUE(walking(0)->anyCandiesLeft());
    for (BaseConsumable* candy : candiesOf(0)) {
        // Hiding the icon is what marks a candy as eaten here; the candy itself stays in the
        // layer's list, as the last check shows.
        if (candy->getTag() == BaseConsumable::kCorrectTag) candy->getIconSprite()->setVisible(false);
    }
    EXPECT_FALSE(walking(0)->anyCandiesLeft());
    EXPECT_FALSE(candiesOf(0).empty());
}

TEST_F(WalkingLayer, CharactersStandOnTheLayerOrOnTheLevelAsTheirEntrySays) {
    GameLevel* level = stage("Friends", false);
    SkeletonCharacter* buddy = level->getCharacterByNameIgnoreDead(BoxedString::create("Buddy"), true);
    SkeletonCharacter* zavo = level->getCharacterByNameIgnoreDead(BoxedString::create("Zavo"), true);
    ASSERT_NE(buddy, nullptr);
    ASSERT_NE(zavo, nullptr);
    LandGrid* land = walking(0)->getLandGrid();
    EXPECT_EQ(buddy->getRootNode()->getParent(), walking(0));
    // Buddy is a child of the layer, so its position is compared in the layer's coordinates. Zavo
    // is a child of the level, so its cell is converted with cellPoint instead.
    EXPECT_EQ(buddy->getPosition(), land->grid2ContentPoint(5, 2));
    EXPECT_EQ(zavo->getRootNode()->getParent(), level);
    EXPECT_EQ(zavo->getRootNode()->getLocalZOrder(), StoryLayer::kCharacterZ);
    EXPECT_EQ(zavo->getPosition(), cellPoint(0, PointF(4, 0)));
    EXPECT_TRUE(level->getHero()->getIsHero());
    EXPECT_FALSE(zavo->getIsHero());
    EXPECT_TRUE(level->getPlayStrategy()->getPlayers()->contains(buddy));
}

TEST_F(WalkingLayer, ARewindKeepsTheHeroesAndMakesEveryOtherCharacterAnew) {
    GameLevel* level = stage("Friends", false);
    // The references keep the old characters alive through the rewind. Without them a freed Buddy
    // could leave its address to the new one, and comparing pointers would prove nothing.
    RefPtr<SkeletonCharacter> buddy(level->getCharacterByNameIgnoreDead(BoxedString::create("Buddy"), true));
    RefPtr<SkeletonCharacter> zavo(level->getCharacterByNameIgnoreDead(BoxedString::create("Zavo"), true));
    RefPtr<SkeletonCharacter> doze(level->getHero());
    walking(0)->onRewindShouldRepositionCharacter(0, true);
    SkeletonCharacter* newBuddy = level->getCharacterByNameIgnoreDead(BoxedString::create("Buddy"), true);
    ASSERT_NE(newBuddy, nullptr);
    EXPECT_NE(newBuddy, buddy.get());
    EXPECT_EQ(buddy->getRootNode()->getParent(), nullptr) << "the old one left the screen";
    EXPECT_FALSE(level->getPlayStrategy()->getPlayers()->contains(buddy.get()));
    // Zavo is the same object as before although getIsHero is false for it; of the two friends
    // only Buddy, who stands on the layer, is made anew.
    EXPECT_EQ(level->getCharacterByNameIgnoreDead(BoxedString::create("Zavo"), true), zavo.get());
    EXPECT_EQ(level->getHero(), doze.get());
    // The hero's position is in the level's coordinates, so the layer's x is taken off before the
    // grid is asked for the cell.
    const PointF onLayer(doze->getPosition().x - walking(0)->getPositionX(), doze->getPosition().y);
    EXPECT_EQ(walking(0)->getLandGrid()->content2GridCoordY(onLayer.x, onLayer.y), PointF(1, 2));
}

TEST_F(WalkingLayer, ACharacterOfNoKnownClassIsLeftOutWithALogLine) {
    stage("ThreeLayers", false);
    clearLog();
    // Only the entry's type is unknown; its name and position are well formed, so the class lookup
    // alone decides that the character is skipped.
    walking(0)->getLayerDetail()->setCharacters(TessavonJson::buildCharacterDetails(
        json::parse(R"([{"name": "Ghost", "type": "NoSuchMonster", "position": [1, 1]}])")));
    walking(0)->addCharacters();
    EXPECT_EQ(level_->getCharacterByNameIgnoreDead(BoxedString::create("Ghost"), true), nullptr);
    EXPECT_TRUE(logged("the character of type NoSuchMonster is left out"));
}

}  // namespace
