/*
 * Counts how often a board calls scaffold and checks the moments at which it does. The table test
 * feeds answers straight into a bare board and compares the running count after each one. The
 * other tests play a full solo board, once with three wrong candies eaten and once with no touch
 * at all, so the answer rule and the idle rule are each met in real play.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "BoardFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/strategies/BasePlayStrategy.h"
#include "board/strategies/PlayStrategyFactory.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"

// The board's help for a stuck learner: more than 2 wrong among the last 5
// answers (tested 3 s after an answer), or an idle counter past 8.
namespace {

// Replaces the help with a counter and does not call the base, so no help appears on the board to
// disturb the timing.
class CountingBoard : public PindroScene {
public:
    void scaffold() override { ++scaffolds; }
    int scaffolds = 0;
};

struct RingCase {
    const char* name;
    std::vector<int> answers;   // 0 correct, -1 wrong
    // Running totals and not calls per answer: {0, 0, 1, 2, 3} means one call after each of the
    // last three answers.
    std::vector<int> expected;  // scaffolds counted 3 s after each answer
};

void PrintTo(const RingCase& c, std::ostream* os) { *os << c.name; }

class ScaffoldRing : public BoardFixture, public ::testing::WithParamInterface<RingCase> {};

TEST_P(ScaffoldRing, ScaffoldFollowsAnswersThreeSecondsLater) {
    const RingCase& c = GetParam();
    RefPtr<CountingBoard> layer(makeAutoreleased<CountingBoard>());
    Scene* scene = Scene::create();
    scene->addChild(layer.get(), 1);
    runScene(scene);
    // Each answer gets 3.1 s (2.9 + 0.2), so its delayed test has run before the next answer is
    // given and two delays never overlap.
    for (std::size_t i = 0; i < c.answers.size(); ++i) {
        const int before = layer->scaffolds;
        layer->setLastAnswer(c.answers[i]);
        advance(2.9f);
        EXPECT_EQ(layer->scaffolds, before) << "not before 3 s, answer " << i;
        advance(0.2f);
        EXPECT_EQ(layer->scaffolds, c.expected[i]) << "answer " << i;
    }
}

// The ring holds five answers. After -1, -1, -1, 0, 0 three wrong ones are still in it, so the
// count climbs to 3. A sixth answer of 0 overwrites the oldest -1, two wrong ones remain and the
// count stays at 3.
INSTANTIATE_TEST_SUITE_P(
    Table, ScaffoldRing,
    ::testing::Values(RingCase{"ThreeWrongAfterAFreshStart", {-1, -1, -1}, {0, 0, 1}},
                      RingCase{"WrongWrongCorrectWrong", {-1, -1, 0, -1}, {0, 0, 0, 1}},
                      RingCase{"EveryFurtherAnswerWhileThreeWrongStay", {-1, -1, -1, 0, 0}, {0, 0, 1, 2, 3}},
                      RingCase{"CorrectOverwritesTheOldestOnly", {-1, -1, -1, 0, 0, 0}, {0, 0, 1, 2, 3, 3}},
                      RingCase{"TwoWrongAreNotEnough", {-1, 0, -1, 0, 0}, {0, 0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<RingCase>& info) { return std::string(info.param.name); });

class ScaffoldOnABoard : public BoardFixture {
protected:
    CountingBoard* startCountingBoard() {
        GameBoardDetail* detail = GameBoardDetail::create();
        detail->setMode(kGameModeSoloWithoutStory);
        auto* layer = makeAutoreleased<CountingBoard>();
        layer->setName("PindroScene");
        layer->setPlayStrategy(PlayStrategyFactory::sharedInstance()->getPlayStrategyBy(detail));
        // board() finds the layer by this tag; without it the walking helpers would see no board.
        layer->setTag(PindroScene::kLeftBoardTag);
        Scene* scene = Scene::create();
        scene->setName(PindroScene::kSceneName);
        scene->addChild(layer, 1);
        runScene(scene);
        EXPECT_GE(secondsUntil([layer] { return layer->isCountDownRunning(); }, 10.0f), 0.0f);
        return layer;
    }
};

TEST_F(ScaffoldOnABoard, ThreeWrongCandiesEatenByTheHeroCallScaffoldThreeSecondsLater) {
    RefPtr<CountingBoard> layer(startCountingBoard());
    // The opponent eats candies and strikes the hero as the draws decide.
    removeBadCharacter();
    for (int i = 0; i < 3; ++i) {
        const auto cells = cellsWhere(false);
        ASSERT_FALSE(cells.empty());
        // Called without settling, because the flash pauses the director and is awaited on the
        // next line. The cells are read afresh on each round, since an eaten candy leaves the
        // list.
        ASSERT_TRUE(walkTo(cells.front().first, cells.front().second, false));
        ASSERT_GE(secondsUntil([&] { return director()->isPaused(); }, 1.0f), 0.0f) << "wrong answer " << i;
        dismissFlash();
    }
    // Counting starts from here, so an earlier call made by the idle counter is not taken for the
    // answer rule. The wait begins after the last flash is dismissed, which is why half a second
    // of play is allowed around 3 s.
    const int idleBefore = layer->scaffolds;
    const float waited = secondsUntil([&] { return layer->scaffolds > idleBefore; }, 4.0f);
    EXPECT_NEAR(waited, 3.0f, 0.5f);
    EXPECT_EQ(layer->getPlayStrategy()->getGameBoardDetail()->getWrongAnswersEaten(), 3);
}

TEST_F(ScaffoldOnABoard, LearnerWithoutMovesOrAnswersReachesScaffoldOnTheFifthTick) {
    RefPtr<CountingBoard> layer(startCountingBoard());
    GameBoardDetail* detail = layer->getPlayStrategy()->getGameBoardDetail();
    EXPECT_EQ(detail->getCountTime(), 90);
    EXPECT_EQ(layer->scaffolds, 0);
    // Each tick adds 2 to the idle counter: four ticks give 8, which is not past 8, and the fifth
    // gives 10. The extra 0.05 s puts the check just behind a tick. Five ticks also take the time
    // from 90 to 85.
    advance(4.05f);
    EXPECT_EQ(layer->scaffolds, 0) << "four ticks raise the idle counter to 8";
    advance(1.0f);
    EXPECT_EQ(layer->scaffolds, 1);
    EXPECT_EQ(detail->getCountTime(), 85);
}

}  // namespace
