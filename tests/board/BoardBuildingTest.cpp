/*
 * Starts a solo board and checks what the learner finds on it: the scene's nodes, the candies, the
 * cell table, the stored game play and the background. The generated equations are the common
 * source, and candies, table, totals and database rows are compared with them or with one another.
 * The tests therefore hold for whatever equations the board draws. Time moves only through
 * advance, so the values of the first moment have to be read before it is called.
 */
#include <gtest/gtest.h>

#include <set>

#include "BoardFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/background/BackgroundLayer.h"
#include "board/grid/LandGrid.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/consumables/BaseConsumable.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/patterns/PatternDetail.h"

// A solo board without the story as the learner first sees it.
class BoardBuilding : public BoardFixture {};

TEST_F(BoardBuilding, SceneHoldsOneUnturnedBoardTagged1000) {
    PindroScene* layer = startSoloBoard();
    Scene* scene = director()->getRunningScene();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(scene->getName(), "PindroSceneParent");
    EXPECT_EQ(layer->getName(), "PindroScene");
    EXPECT_EQ(layer->getLocalZOrder(), 1);
    // The qualified call reads the rotation kept by SceneNode itself, even where the layer has its
    // own getRotation.
    EXPECT_EQ(layer->SceneNode::getRotation(), 0.0f);
    EXPECT_EQ(layer->getSzWin().width, kPhoneWidth);
    // A second player's board would be found under this tag; a solo scene must not have one.
    EXPECT_EQ(scene->getChildByTag(PindroScene::kRightBoardTag), nullptr);
    EXPECT_TRUE(layer->getGameStarted());
    EXPECT_TRUE(layer->isCountDownRunning());
}

TEST_F(BoardBuilding, CandiesSitOnThePatternCellsInRowMajorOrder) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getResponse(), nullptr);
    RefArray* equations = layer->getResponse()->getEquations();
    RefArray* candies = layer->getFloatingSprites();
    ASSERT_GT(candies->count(), 0u);
    // Lies below the lowest possible order, 0, so a candy in the first cell passes.
    int previous = -1;
    std::size_t index = 0;
    for (RefCounted* object : *candies) {
        auto* candy = dynamic_cast<BaseConsumable*>(object);
        ASSERT_NE(candy, nullptr);
        const PointF cell = candy->getGridPosition();
        // Numbers the cells along the rows of six: column 2 in row 1 is 1 * 6 + 2 = 8. Since the
        // order has to rise strictly, two candies on one cell would fail as well.
        const int order = static_cast<int>(cell.y) * 6 + static_cast<int>(cell.x);
        EXPECT_GT(order, previous) << "candies are placed row by row, left to right";
        previous = order;
        Equation* equation = candy->getEquation();
        ASSERT_NE(equation, nullptr);
        // The index moves on with the candies, so the n-th candy has to hold the very same object
        // as the n-th equation, not merely an equal one.
        EXPECT_EQ(equation, equations->atAs<Equation>(index++)) << "the response's equations in their order";
        // Correct candies share one tag, while a wrong one carries its own answer as its tag.
        const int expectedTag = equation->getIsCorrect() ? BaseConsumable::kCorrectTag : equation->intAnswer();
        EXPECT_EQ(candy->getTag(), expectedTag);
        EXPECT_EQ(candy->getParent(), layer);
        EXPECT_EQ(candy->getLocalZOrder(), PindroScene::kCandyZ);
    }
}

TEST_F(BoardBuilding, CellTableMatchesTheCandiesAndNoCandyRepeatsANeighboursColour) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    const auto& cells = layer->getGridCells();
    int candiesInTable = 0;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 6; ++column) {
            // The table is indexed by column first and then by row, the reverse of the loops
            // around it.
            const GridCellInfo& cell = cells[column][row];
            BaseConsumable* candy = candyAt(column, row);
            // An index of -1 marks an empty cell; its tag and operator then have to hold their
            // empty values too, and no candy may be found there.
            if (cell.candyIndex == -1) {
                EXPECT_EQ(candy, nullptr) << column << "x" << row;
                EXPECT_EQ(cell.tag, -1);
                EXPECT_EQ(cell.op, 'Z');
                continue;
            }
            ++candiesInTable;
            ASSERT_NE(candy, nullptr) << column << "x" << row;
            EXPECT_EQ(candy->getIndex(), cell.candyIndex);
            EXPECT_EQ(candy->getTag(), cell.tag);
            EXPECT_EQ(cell.isCorrect, cell.tag == BaseConsumable::kCorrectTag);
            // Left neighbour and the three nearest cells of the row above.
            const int neighbours[4][2] = {{column - 1, row}, {column - 1, row - 1}, {column, row - 1},
                                          {column + 1, row - 1}};
            for (const auto& n : neighbours) {
                // Skips what lies outside the table. The row needs no upper check, because it is
                // this row or the one above.
                if (n[0] < 0 || n[0] > 5 || n[1] < 0) continue;
                const int other = cells[n[0]][n[1]].candyIndex;
                if (other != -1) {
                    EXPECT_NE(other, cell.candyIndex) << column << "x" << row << " next to " << n[0] << "x" << n[1];
                }
            }
        }
    }
    // The walk started from the table, so equal counts show that no candy floats without a cell.
    EXPECT_EQ(static_cast<std::size_t>(candiesInTable), layer->getFloatingSprites()->count());
    GameBoardDetail* detail = layer->getPlayStrategy()->getGameBoardDetail();
    // The strategy's totals have to cover the same candies, with right and wrong answers together
    // making up the whole board.
    EXPECT_EQ(detail->getTotalCorrectAnswers() + detail->getTotalWrongAnswers(), candiesInTable);
    EXPECT_EQ(static_cast<std::size_t>(detail->getTotalCorrectAnswers()), cellsWhere(true).size());
}

TEST_F(BoardBuilding, FirstGenerationStartsAGamePlayHoldingTheBoardsEquations) {
    PindroScene* layer = startSoloBoard();
    ASSERT_NE(layer, nullptr);
    const std::string learner = std::to_string(studentId_);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where studentId = " + learner), 1);
    EXPECT_EQ(queryText("select status from GamePlays where studentId = " + learner), "IN_PROGRESS");
    const int equations = static_cast<int>(layer->getResponse()->getEquations()->count());
    // Game play equations are tied to the learner only through their game play, hence the join.
    EXPECT_EQ(queryInt("select count(*) from GamePlayEquations e join GamePlays p on p.entityId = e.gamePlayId "
                       "where p.studentId = " + learner),
              equations);
    // Counts over the whole table without asking for the learner, so it holds only while no other
    // game play has stored correct equations.
    EXPECT_EQ(queryInt("select count(*) from GamePlayEquations where isCorrect = 1"),
              static_cast<int>(layer->getResponse()->getCorrectEquations()->count()));
}

TEST_F(BoardBuilding, SoloDetailIsPlayer1WithFourRowsSixColumnsAndNinetySeconds) {
    PindroScene* layer = startSoloBoard();
    GameBoardDetail* detail = layer->getPlayStrategy()->getGameBoardDetail();
    EXPECT_TRUE(detail->getIsPlayer1());
    EXPECT_EQ(detail->getRows(), 4);
    EXPECT_EQ(detail->getCols(), 6);
    EXPECT_EQ(detail->getStudentId()->getValue(), studentId_);
    EXPECT_EQ(detail->getTotalCandiesToCollect(), 100);
    // Has to be read before any time passes; one second later the count is down to 89.
    EXPECT_EQ(detail->getCountTime(), 90);
    advance(1.0f);
    EXPECT_EQ(detail->getCountTime(), 89);
    EXPECT_EQ(layer->getLandGrid()->getRows(), 4);
}

TEST_F(BoardBuilding, WorldBackgroundJoinsTheSceneBehindTheBoardAndASecondReplacesIt) {
    PindroScene* layer = startSoloBoard();
    Scene* scene = director()->getRunningScene();
    BackgroundLayer* background = layer->getBackgroundLayer();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->SceneNode::getParent(), scene);
    // The board sits at 1 in the same scene, so 0 puts the background behind it.
    EXPECT_EQ(background->getLocalZOrder(), 0);
    // Player 1 now: the next set-up takes player 1's tag.
    RefPtr<BackgroundLayer> first(background);
    layer->setupBackground();
    advance(0.1f);
    // The scene's child under the tag and the layer's own pointer have to be the same background.
    EXPECT_EQ(scene->getChildByTag(TessavonLayerBase::kBackgroundTag), layer->getBackgroundLayer());
    layer->setupBackground();
    advance(0.1f);
    int backgrounds = 0;
    // Adds 1 for a direct child of the scene with the background tag and 0 otherwise. A lookup by
    // tag alone would not reveal a leftover second one.
    for (SceneNode* child : scene->getChildren()) backgrounds += child->getTag() == TessavonLayerBase::kBackgroundTag;
    EXPECT_EQ(backgrounds, 1) << "a second set-up of the same player replaces the first";
}
