// A solo board's play is in the learner database from the frame its game
// ends: its answers, the play ended and what the same write updates, written
// once. The "Game End" event and the result (or the refill) still come 2 s
// later, so an app closed or killed meanwhile keeps the play the child saw end.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "app/AppConstants.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/SQLDataStore.h"
#include "data/sql/SqlDatabase.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "screens/result/ResultLayer.h"
#include "services/analytics/LegacyAnalytics.h"

namespace {

// What the analytics facade sends under the edition's own id.
class RecordingAnalytics : public LegacyAnalytics {
public:
    std::vector<std::string> events;
    void send(const std::string& id, const std::string& category, const std::string& action, const std::string& label,
              const int*) override {
        if (id == AppConstants::getInstance()->trackingId) events.push_back(category + "/" + action + "/" + label);
    }
};

// A board without its opponent (it eats candies as the draws decide), with
// one wrong answer and every correct candy but one eaten.
class PlayKeptAtGameOver : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        LegacyAnalytics::replaceSharedInstance(&analytics_);
    }
    void TearDown() override {
        BoardFixture::TearDown();
        LegacyAnalytics::replaceSharedInstance(nullptr);
    }

    PindroScene* boardWithOneCorrectCandyLeft() {
        PindroScene* layer = startSoloBoard();
        if (layer == nullptr) return nullptr;
        removeBadCharacter();
        const auto wrong = cellsWhere(false);
        EXPECT_FALSE(wrong.empty());
        if (wrong.empty()) return nullptr;
        RefPtr<BaseConsumable> miss(candyAt(wrong.front().first, wrong.front().second));
        layer->onEatWrongAnswerFind(hero(), miss.get());
        dismissFlash();
        const auto correct = cellsWhere(true);
        EXPECT_GT(correct.size(), 1u);
        for (std::size_t i = 1; i < correct.size(); ++i) eat(correct[i]);
        eaten_ = correct.empty() ? 0 : static_cast<int>(correct.size()) - 1;
        return layer;
    }
    // Eaten by the hero, as its power reports it to the board.
    void eat(const std::pair<int, int>& cell) {
        RefPtr<BaseConsumable> candy(candyAt(cell.first, cell.second));
        ASSERT_TRUE(candy);
        candy->setSelected(true);
        board()->onEatCorrectAnswerFindWithHint(hero(), candy.get(), false);
        ++eaten_;
    }

    std::string learner() const { return std::to_string(studentId_); }
    int plays(const std::string& status) const {
        return queryInt("select count(*) from GamePlays where status = '" + status + "' and studentId = " + learner());
    }
    // The learner's stored answers of that result.
    int answers(int result) const {
        return queryInt("select count(*) from GameLogs l join GamePlaySkills s on s.entityId = l.gamePlaySkillId "
                        "join GamePlays p on p.entityId = s.gamePlayId where l.result = " +
                        std::to_string(result) + " and p.studentId = " + learner());
    }
    int resultLayers() const {
        int count = 0;
        for (SceneNode* child : director()->getRunningScene()->getChildren()) {
            count += dynamic_cast<ResultLayer*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    int gameEndEvents() const {
        int count = 0;
        for (const std::string& event : analytics_.events) count += event == "Game/End/PindroScene" ? 1 : 0;
        return count;
    }

    RecordingAnalytics analytics_;
    int eaten_ = 0;  // correct candies the hero ate
};

enum class End { TimeRunsOut, LastCandyEaten };

struct EndCase {
    const char* name;
    End end;
    int secondsLeft;  // on the count-down as the end comes
    bool refills;     // the board is refilled instead of showing the result
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class PlayKeptAtEachEnd : public PlayKeptAtGameOver, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PlayKeptAtEachEnd, ThePlayIsWrittenAtTheGameOverAndTheResultComesTwoSecondsLater) {
    const EndCase& c = GetParam();
    RefPtr<PindroScene> layer(boardWithOneCorrectCandyLeft());
    ASSERT_TRUE(layer);
    ASSERT_FALSE(layer->isGameOver());
    RefPtr<GameBoardDetail> game(layer->getPlayStrategy()->getGameBoardDetail());
    game->setCountTime(c.secondsLeft);
    if (c.end == End::LastCandyEaten) {
        eat(cellsWhere(true).front());
    } else {
        ASSERT_GE(secondsUntil([&] { return layer->isGameOver(); }, c.secondsLeft + 1.5f), 0.0f);
    }
    ASSERT_TRUE(layer->isGameOver());

    // Within the frame of the end.
    EXPECT_EQ(plays("PLAY_ENDED"), 1);
    EXPECT_EQ(plays("IN_PROGRESS"), 0);
    EXPECT_EQ(answers(1), eaten_);
    EXPECT_EQ(answers(0), 1);
    EXPECT_EQ(gameEndEvents(), 0) << "the event waits for the result";
    EXPECT_EQ(resultLayers(), 0);

    const float after = secondsUntil([&] { return game->getRefreshBoard() || resultLayers() > 0; }, 3.0f);
    EXPECT_NEAR(after, 2.0f, 0.05f) << "the result or the refill 2 s after the end";
    EXPECT_EQ(game->getRefreshBoard(), c.refills);
    EXPECT_EQ(gameEndEvents(), 1);
    EXPECT_TRUE(layer->getPlayStrategy()->getGameLogs()->empty()) << "the answers are let go with the result";

    advance(2.0f);
    EXPECT_EQ(plays("PLAY_ENDED"), 1) << "written once";
    EXPECT_EQ(answers(1), eaten_);
    EXPECT_EQ(answers(0), 1);
    if (c.refills) {
        ASSERT_NE(board(), nullptr);
        EXPECT_NE(board(), layer.get());
        EXPECT_EQ(plays("IN_PROGRESS"), 1) << "the refilled board plays a play of its own";
    } else {
        EXPECT_EQ(resultLayers(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, PlayKeptAtEachEnd,
                         ::testing::Values(EndCase{"TimeRunsOut", End::TimeRunsOut, 2, false},
                                           EndCase{"LastCandyWithLittleTimeLeft", End::LastCandyEaten, 10, false},
                                           EndCase{"LastCandyWithTimeForARefill", End::LastCandyEaten, 40, true}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// The end is written once, at the game over: a play of the learner begun in
// the 2 s before the result (a new board's) is not ended with this one's answers.
TEST_F(PlayKeptAtGameOver, APlayBegunBeforeTheResultIsLeftAlone) {
    RefPtr<PindroScene> layer(boardWithOneCorrectCandyLeft());
    ASSERT_TRUE(layer);
    layer->getPlayStrategy()->getGameBoardDetail()->setCountTime(5);
    layer->getPlayStrategy()->gameOver(kEndReasonAborted);
    ASSERT_EQ(plays("PLAY_ENDED"), 1);
    SQLDataStore::getDatabase().execute(
        "insert into GamePlays (duration, startDate, endDate, status, totalCandiesCollected, studentId, "
        "resultSubTypeId) values (0, 0, 0, 'IN_PROGRESS', 0, " +
        learner() + ", 0)");
    advance(2.5f);
    EXPECT_EQ(resultLayers(), 1);
    EXPECT_EQ(plays("IN_PROGRESS"), 1);
    EXPECT_EQ(plays("PLAY_ENDED"), 1);
    EXPECT_EQ(answers(1), eaten_);
    EXPECT_EQ(answers(0), 1);
}

}  // namespace
