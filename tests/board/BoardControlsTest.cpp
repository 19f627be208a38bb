/*
 * Checks the controls laid over a solo board and how they follow the game. The remaining time
 * lives in the strategy's GameBoardDetail and the timer label shows it, so several tests overwrite
 * that time to come close to the end without playing a whole game. Tests of the start run the
 * scene themselves and look at it while the opening tip still blocks, whereas the others let
 * startSoloBoard() bring the count-down to life first. The last test swaps the overlay's strategy
 * to see what quitting reports.
 */
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "board/BoardAnswers.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/controls/ControlsLayer.h"
#include "board/counters/DefaultCandyCounter.h"
#include "board/strategies/BasePlayStrategy.h"
#include "board/strategies/SoloPlayerWithoutStoryPlayStrategy.h"
#include "characters/Character.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"
#include "levels/tips/TipExecutionStatus.h"
#include "levels/tips/TipExecutor.h"
#include "screens/result/ResultLayer.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/widgets/IconWithText.h"

// What the learner sees over a solo board: the prompt, the count-down, the
// candy counters and the settings button, and the result at the end.
class BoardControls : public BoardFixture {
protected:
    // Looked up by tag on the current board at each call, and null while there is no board.
    ControlsLayer* controls() const {
        return board() != nullptr ? board()->getChildByTagAs<ControlsLayer>(PindroScene::kControlsTag) : nullptr;
    }
    static std::string counterText(BaseCandyCounter* counter) {
        auto* plain = dynamic_cast<DefaultCandyCounter*>(counter);
        IconWithText* widget = plain != nullptr ? plain->getCandiesEaten() : nullptr;
        return widget != nullptr && widget->getLabel() != nullptr ? widget->getLabel()->getString() : "<none>";
    }
};

TEST_F(BoardControls, OverlayHoldsPromptTimerCountersAndSettingsButton) {
    startSoloBoard();
    ControlsLayer* overlay = controls();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getName(), "controlsLayer");
    EXPECT_EQ(overlay->getLocalZOrder(), PindroScene::kControlsZ);
    EXPECT_NE(overlay->getChildByTag(ControlsLayer::kSettingsTag), nullptr);
    TextLabel* timer = overlay->getTimerLabel();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getTag(), ControlsLayer::kTimerTag);
    // 90 seconds, written as minutes and seconds.
    EXPECT_EQ(timer->getString(), "1:30");
    EXPECT_FALSE(overlay->getPromptLabel()->getString().empty()) << "the prompt names what to eat";
    ASSERT_NE(overlay->getCandiesEatenLabel(), nullptr);
    ASSERT_NE(overlay->getOpponentCandiesEatenLabel(), nullptr);
    EXPECT_EQ(counterText(overlay->getCandiesEatenLabel()), "0");
    // Slightly more than a second, so exactly one tick of the count-down has passed.
    advance(1.05f);
    EXPECT_EQ(timer->getString(), "1:29");
    // The start's tip shows the prompt over the board and gives it back.
    EXPECT_EQ(overlay->getChildByTag(ControlsLayer::kPromptTag), overlay->getPromptLabel());
}

TEST_F(BoardControls, CorrectCandyCountsOneOnTheLearnersCounter) {
    startSoloBoard();
    const auto cells = cellsWhere(true);
    ASSERT_FALSE(cells.empty());
    ASSERT_TRUE(walkTo(cells.front().first, cells.front().second));
    EXPECT_EQ(counterText(controls()->getCandiesEatenLabel()), "1");
    EXPECT_EQ(counterText(controls()->getOpponentCandiesEatenLabel()), "0");
}

TEST_F(BoardControls, TimerTurnsRedAtTheLastFewSecondsOnlyWhenTimeCanRunOut) {
    PindroScene* layer = startSoloBoard();
    TextLabel* timer = controls()->getTimerLabel();
    const ColorRgb before = timer->getColor();
    // Starting from 5, the first tick gives 4 and leaves the label as it was; the second gives 3,
    // where the colour and the sound change. The two steps pin the limit between 4 and 3.
    layer->getPlayStrategy()->getGameBoardDetail()->setCountTime(5);
    advance(1.0f);
    EXPECT_EQ(timer->getString(), "0:04");
    EXPECT_EQ(timer->getColor(), before);
    EXPECT_FALSE(played("timer-end"));
    advance(1.0f);
    EXPECT_EQ(timer->getString(), "0:03");
    EXPECT_EQ(timer->getColor(), ColorRgb::RED);
    EXPECT_TRUE(played("timer-end"));
}

TEST_F(BoardControls, ResultLayerOfTheSoloBoardComesTwoSecondsAfterTheEnd) {
    PindroScene* layer = startSoloBoard();
    RefPtr<Scene> scene(director()->getRunningScene());
    layer->getPlayStrategy()->getGameBoardDetail()->setCountTime(1);
    ASSERT_GE(secondsUntil([&] { return layer->isGameOver(); }, 1.5f), 0.0f);
    // Searches the scene's children and not the board's, because the result layer is a sibling of
    // the board. The scene is held above, so the search stays valid whatever the director runs.
    auto resultShown = [&] {
        for (SceneNode* child : scene->getChildren()) {
            if (dynamic_cast<ResultLayer*>(child) != nullptr) return true;
        }
        return false;
    };
    EXPECT_FALSE(resultShown());
    // Measured from the moment the game was over, with a tolerance of 0.05 s for the steps in
    // which time is advanced.
    EXPECT_NEAR(secondsUntil(resultShown, 3.0f), 2.0f, 0.05f);
    for (SceneNode* child : scene->getChildren()) {
        if (dynamic_cast<ResultLayer*>(child) == nullptr) continue;
        EXPECT_EQ(child->getLocalZOrder(), PindroScene::kResultZ);
        ASSERT_NE(dynamic_cast<TessavonLayerBase*>(child), nullptr);
        EXPECT_EQ(dynamic_cast<TessavonLayerBase*>(child)->className(), "MultiPlayerResultLayer");
    }
    EXPECT_FALSE(controls()->getUserInteractionEnabled());
}

TEST_F(BoardControls, CountDownWaitsForTheBeforeStartTip) {
    // Run directly, because startSoloBoard() comes back with the count-down already running and
    // the blocked state could no longer be seen.
    runScene(PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory));
    advance(0.5f);
    PindroScene* layer = board();
    ASSERT_NE(layer, nullptr);
    // The board is started before the tip runs, so the tip's report is taken.
    EXPECT_TRUE(layer->getGameStarted());
    EXPECT_FALSE(layer->isCountDownRunning()) << "ready, set, go first";
    ASSERT_NE(layer->getTipExecutionStatus(), nullptr);
    EXPECT_TRUE(layer->getTipExecutionStatus()->isBlocked());
    EXPECT_GT(secondsUntil([&] { return layer->isCountDownRunning(); }, 10.0f), 0.0f);
    EXPECT_FALSE(layer->getTipExecutionStatus()->isBlocked());
    // The tip has used none of the playing time: the count-down begins with the full 90 seconds.
    EXPECT_EQ(layer->getPlayStrategy()->getGameBoardDetail()->getCountTime(), 90);
}

TEST_F(BoardControls, WithoutATipRunnerAnEventCountsAsRunAndTheCountDownStarts) {
    runScene(PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory));
    advance(0.5f);
    PindroScene* layer = board();
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->isCountDownRunning());
    ASSERT_NE(layer->getTipExecutor(), nullptr);
    // The executor is told to leave while the layer still holds it, as it is reached through the
    // layer. The status of the start's tip is cleared too, so that neither a runner nor a blocked
    // status remains when the event is raised.
    layer->getTipExecutor()->onBeforeExit();
    layer->setTipExecutor(nullptr);
    layer->setTipExecutionStatus(nullptr);
    layer->onExecuteTipEventFor("BeforeStart");
    // Checked with no time advanced in between: the event must start the count-down within the
    // call.
    EXPECT_TRUE(layer->isCountDownRunning());
    advance(1.05f);
    EXPECT_EQ(layer->getPlayStrategy()->getGameBoardDetail()->getCountTime(), 89);
}

TEST_F(BoardControls, TouchWhileTheStartsTipBlocksIsTheTipsAndMovesNobody) {
    runScene(PindroScene::sceneWithMode("PindroScene", kGameModeSoloWithoutStory));
    advance(0.5f);
    PindroScene* layer = board();
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(layer->getTipExecutionStatus() != nullptr && layer->getTipExecutionStatus()->isBlocked());
    Character* walker = hero();
    ASSERT_NE(walker, nullptr);
    const PointF before = walker->getGroundPosition();
    tapCell(2, 1);
    // The same cell is walked to further down, so a hero that stands still here was held by the
    // tip and not by an unreachable cell.
    advance(2.0f);
    EXPECT_EQ(walker->getGroundPosition(), before) << "the touch went to the tip";
    ASSERT_GE(secondsUntil([&] { return layer->isCountDownRunning(); }, 10.0f), 0.0f);
    ASSERT_TRUE(walkTo(2, 1)) << "touches move the hero once the tip is done";
    // A wrong candy there shows its explanation, which holds the count-down.
    dismissFlash();
    layer->getPlayStrategy()->getGameBoardDetail()->setCountTime(1);
    ASSERT_GE(secondsUntil([&] { return layer->isGameOver(); }, 2.0f), 0.0f);
    // Runs past the result layer, which comes 2 s after the end, so the test finishes with the end
    // of the game played out.
    advance(2.5f);
}

namespace {
// Replaces the quit handling with a counter and does not call the base, so quitting has no other
// effect through this strategy.
class QuitCountingStrategy : public SoloPlayerWithoutStoryPlayStrategy {
public:
    void onActualQuit() override { ++quits; }
    int quits = 0;
};
}  // namespace

TEST_F(BoardControls, QuittingFromTheControlsReportsTheAbandonedPlayToTheStrategy) {
    BoardAnswers::install();
    startSoloBoard();
    ControlsLayer* overlay = controls();
    ASSERT_NE(overlay, nullptr);
    RefPtr<QuitCountingStrategy> strategy(new QuitCountingStrategy());
    strategy->autorelease();
    // Held so that the board's own strategy outlives its time off the overlay and can be put back
    // afterwards. Only the overlay's strategy is exchanged; the board's is not set here.
    RefPtr<BasePlayStrategy> boardsOwn(overlay->getPlayStrategy());
    overlay->setPlayStrategy(strategy.get());
    overlay->onQuitClickedCallback();
    EXPECT_EQ(strategy->quits, 1);
    overlay->setPlayStrategy(boardsOwn.get());
    LayerBaseNeighbours::reset();
}
