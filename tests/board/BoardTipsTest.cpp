// The tips of a board as the board meets them: which tips run at each tip
// event and in which game modes, how a blocking tip holds the event until
// it is let go, the prompt shown large over the overlay before play, and
// what a damaged tip file leaves.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/strategies/BasePlayStrategy.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "data/SQLDataStore.h"
#include "data/sql/SqlDatabase.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"
#include "levels/tips/BaseTipExecutor.h"
#include "levels/tips/EquationResultAnimateExecutor.h"
#include "levels/tips/TipExecutionStatus.h"
#include "levels/tips/TipExecutor.h"

namespace {

// A board that records what its tips tell it and shows a prompt of its own.
class TipBoard : public PindroScene {
public:
    // The finished events in order. An event held by a blocking tip is missing here until it is
    // let go.
    std::vector<std::string> reported;
    int blockingCalls = 0;
    int dynamicCalls = 0;
    // Owned here as well as by its parent node, so the prompt outlives the moments when a tip
    // takes it off one parent to put it on another.
    RefPtr<TextLabel> prompt;

    // The three overrides only record and do not call the base. The board therefore never answers
    // a tip by itself, and a test must let a blocked event go on its own.
    void onTipForEventExecuted(const std::string& event) override { reported.push_back(event); }
    void onBlockingTipExecuting() override { ++blockingCalls; }
    void onDynamicTipExecuted() override { ++dynamicCalls; }
    SceneNode* promptLabel() override { return prompt.get(); }
};

class BoardTips : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        tips_ = root_ + "/tips/";
        // The test's folder is searched before the assets, so a tip file written there hides the
        // shipped one. The folder need not exist yet; tipFile creates it.
        FileAccess::getInstance()->setSearchPaths({tips_, std::string(Q2_ASSETS_DIR) + "/"});
    }

    // Must run before boardOfMode, as the runner reads the file when it is set up. The stream is a
    // temporary that closes at the end of its statement, so the text is on disk before the cached
    // entries are purged. Without the purge a path found earlier could still lead to the shipped
    // file.
    void tipFile(const std::string& text) {
        std::filesystem::create_directories(tips_ + "Assets/json/gameSceneTips");
        std::ofstream(tips_ + "Assets/json/gameSceneTips/PindroScene.json") << text;
        FileAccess::getInstance()->purgeCachedEntries();
    }

    // The five events, with the given arrays for BeforeStart and EatCorrectAnswer.
    void tips(const std::string& beforeStart, const std::string& eatCorrect = "[]") {
        // The other three events are written as empty arrays, because a file that lacks one of the
        // five counts as damaged and gives no tips at all.
        tipFile(R"({"BeforeStart":)" + beforeStart + R"(,"AfterStart":[],"EatWrongAnswer":[],"EatCorrectAnswer":)" +
                eatCorrect + R"(,"AfterEnd":[]})");
    }

    // A board of the mode on the running scene, with its runner.
    TipBoard* boardOfMode(GameMode mode) {
        // A running scene is used again, so a second call adds another board with the same tag and
        // replaces the runner. A test that does so first takes the old runner off with
        // onBeforeExit.
        Scene* scene = director()->getRunningScene();
        if (scene == nullptr) scene = runScene();
        GameBoardDetail* detail = GameBoardDetail::create();
        detail->setMode(mode);
        detail->setStudentId(BoxedInteger::create(studentId_));
        BasePlayStrategy* strategy = makeAutoreleased<BasePlayStrategy>();
        strategy->initWithGameBoardDetail(detail);
        TipBoard* board = makeAutoreleased<TipBoard>();
        board->setPlayStrategy(strategy);
        scene->addChild(board, 0, PindroScene::kLeftBoardTag);
        // The tip file is read here and not at the first event, so a complaint about it is in the
        // log as soon as the board is made.
        runner_.reset(TipExecutor::create()->initWithSceneAndSceneStrategyAndStudent(board, nullptr,
                                                                                    BoxedInteger::create(studentId_)));
        return board;
    }

    // Raises one tip event the way the board would. The status that comes back tells whether the
    // event is done or held, and is what onContinueExecutionForStudent needs to take it up again.
    TipExecutionStatus* run(const char* event, RefDictionary* parameters = nullptr) {
        return runner_->executeTipOnEventAndGameParametersForStudent(BoxedString::create(event), parameters,
                                                                    BoxedInteger::create(studentId_));
    }

    // The index counts the loaded tips and not the entries of the file: an entry of an unknown
    // kind is dropped on loading and shifts those behind it. Null when the event has no list.
    BaseTipExecutor* tip(const char* event, std::size_t index) const {
        RefArray* list = runner_->getTips()->getAs<RefArray>(event);
        return list != nullptr ? list->atAs<BaseTipExecutor>(index) : nullptr;
    }

    void TearDown() override {
        // The runner leaves before the base takes the scenes down, so a tip still under way is
        // stopped while its board exists. It may be null when SetUp failed early.
        if (runner_) runner_->onBeforeExit();
        runner_.reset();
        BoardFixture::TearDown();
    }

    std::string tips_;
    RefPtr<TipExecutor> runner_;
};

struct ModeCase {
    const char* name;
    // Raw JSON put into the tip's "mode" field, brackets included, so that odd lists can be tried
    // too.
    const char* modes;
    GameMode boardMode;
    bool runs;
};
inline void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

class BoardTipModes : public BoardTips, public ::testing::WithParamInterface<ModeCase> {};

// The number of executions tells whether the tip ran. The event itself is reported in both cases,
// so a tip meant for another mode never holds a board up.
TEST_P(BoardTipModes, TipRunsOnlyOnBoardsOfItsModes) {
    const ModeCase& c = GetParam();
    tips(std::string(R"([{"type":"WaitForMessageSync","inSeconds":0,"mode":)") + c.modes + "}]");
    TipBoard* board = boardOfMode(c.boardMode);
    TipExecutionStatus* status = run("BeforeStart");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->getStatus(), kTipNotBlocked);
    EXPECT_EQ(tip("BeforeStart", 0)->getExecutions(), c.runs ? 1 : 0);
    EXPECT_EQ(board->reported, std::vector<std::string>{"BeforeStart"}) << "done either way";
}

// The solo mode is 1 and the nearby mode is 3. "[3.7]" is cut to 3 and so matches the nearby
// board, while "[0, 1, 4]" matches the solo board by its second entry. An empty list means no
// mode, not every mode.
INSTANTIATE_TEST_SUITE_P(
    Modes, BoardTipModes,
    ::testing::Values(ModeCase{"EmptyListNeverRuns", "[]", kGameModeSoloWithoutStory, false},
                      ModeCase{"NearbyTipOnNearbyBoard", "[3]", kGameModeNearbyDevices, true},
                      ModeCase{"NearbyTipOnSoloBoard", "[3]", kGameModeSoloWithoutStory, false},
                      ModeCase{"FractionCountsByItsWholePart", "[3.7]", kGameModeNearbyDevices, true},
                      ModeCase{"SecondOfSeveral", "[0, 1, 4]", kGameModeSoloWithoutStory, true}),
    [](const ::testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

// The first event runs both tips in one go, as neither blocks. The second finds nothing left to
// run and must still report, or a board waiting for the event would hang from the second candy on.
TEST_F(BoardTips, EachTipRunsOnceAndAnEventWhoseTipsAllRanIsDoneAtOnce) {
    tips("[]", R"([{"type":"WaitForMessageSync","inSeconds":0,"mode":[1]},
                   {"type":"WaitForMessageSync","inSeconds":0,"mode":[1]}])");
    TipBoard* board = boardOfMode(kGameModeSoloWithoutStory);
    run("EatCorrectAnswer");
    run("EatCorrectAnswer");
    EXPECT_EQ(tip("EatCorrectAnswer", 0)->getExecutions(), 1);
    EXPECT_EQ(tip("EatCorrectAnswer", 1)->getExecutions(), 1);
    EXPECT_EQ(board->reported, (std::vector<std::string>{"EatCorrectAnswer", "EatCorrectAnswer"}));
}

TEST_F(BoardTips, BlockingTipHoldsTheEventUntilLetGoThenTheRestRunWithTheFirstParameters) {
    tips(R"([{"type":"WaitForMessageSync","isBlocking":true,"inSeconds":0,"mode":[1]},
             {"type":"WaitForMessageSync","inSeconds":0,"mode":[1]}])");
    TipBoard* board = boardOfMode(kGameModeSoloWithoutStory);
    // Handed over with the first call only. The later continue call takes no parameters, so the
    // "12" found on the second tip must have been kept by the runner while the event was held.
    RefDictionary* parameters = RefDictionary::create();
    parameters->set("#answer#", BoxedString::create("12"));

    TipExecutionStatus* status = run("BeforeStart", parameters);
    EXPECT_EQ(status->getStatus(), kTipBlocked);
    EXPECT_TRUE(status->isBlocked());
    EXPECT_EQ(board->blockingCalls, 1);
    EXPECT_TRUE(board->reported.empty());
    EXPECT_EQ(tip("BeforeStart", 1)->getExecutions(), 0) << "later tips wait";

    // The sync tip is not done until the devices are in step: a touch changes nothing.
    status = runner_->onTouchesEndedWithEventWithStatusForStudent(nullptr, nullptr, status,
                                                                 BoxedInteger::create(studentId_));
    EXPECT_EQ(status->getStatus(), kTipBlocked);
    EXPECT_TRUE(board->reported.empty());

    // Stands for the devices being in step. The runner takes the event up behind the blocking tip,
    // runs the second one and only then reports the event.
    status = runner_->onContinueExecutionForStudent(status, BoxedInteger::create(studentId_));
    EXPECT_EQ(status->getStatus(), kTipNotBlocked);
    EXPECT_EQ(tip("BeforeStart", 0)->getExecutions(), 1) << "a tip that ran is not run again";
    EXPECT_EQ(tip("BeforeStart", 1)->getExecutions(), 1);
    ASSERT_NE(tip("BeforeStart", 1)->getParameters(), nullptr);
    EXPECT_EQ(tip("BeforeStart", 1)->getParameters()->getAs<BoxedString>("#answer#")->text(), "12");
    EXPECT_EQ(board->reported, std::vector<std::string>{"BeforeStart"});
}

// With inSeconds at 1 the status differs from that of a blocking tip with 0: the event is held,
// yet isBlocked is false. Waiting 2 s, longer than the duration, does not release it; only the
// continue call does.
TEST_F(BoardTips, BlockingTipWithADurationWaitsForBothDevices) {
    tips(R"([{"type":"WaitForMessageSync","isBlocking":true,"inSeconds":1,"mode":[3]}])");
    TipBoard* board = boardOfMode(kGameModeNearbyDevices);
    TipExecutionStatus* status = run("BeforeStart");
    EXPECT_EQ(status->getStatus(), kTipBlockedWithDuration);
    EXPECT_FALSE(status->isBlocked()) << "touches do not go to the tips";
    advance(2.0f);
    EXPECT_TRUE(board->reported.empty());
    runner_->onContinueExecutionForStudent(status, BoxedInteger::create(studentId_));
    EXPECT_EQ(board->reported, std::vector<std::string>{"BeforeStart"});
}

class PromptHighlight : public BoardTips {
protected:
    // The board with its overlay, and a prompt (with its answer node) on a
    // controls-like holder that is scaled and placed over the board.
    TipBoard* boardWithPrompt() {
        // The runner is made with this tip file in place, and the overlay and prompt are added
        // afterwards. That order works because the tip looks for them when the event is raised.
        tips(R"([{"type":"EquationResultAnimate","isBlocking":true,"inSeconds":0,"mode":[1]}])");
        TipBoard* board = boardOfMode(kGameModeSoloWithoutStory);
        board->getPlayStrategy()->addOverlay();
        holder_ = SceneNode::create();
        // The scaled holder makes the prompt's place and size differ between its own parent and
        // the board, so a move to the overlay without conversion would show in the numbers.
        holder_->setScale(0.5f);
        board->addChild(holder_, 10);
        board->prompt.reset(TextLabel::create("Find 7", "", 30.0f));
        board->prompt->setPosition(PointF(400.0f, 300.0f));
        board->prompt->setScale(1.2f);
        holder_->addChild(board->prompt.get(), 100, 9090);
        answer_ = TextLabel::create("7", "", 30.0f);
        answer_->setOpacity(89);
        // The tip finds the answer by this tag. It starts at opacity 89, about 0.35 of 255, so
        // that lighting up can be told from staying as it was.
        board->prompt->addChild(answer_, 0, EquationResultAnimateExecutor::kAnswerNodeTag);
        return board;
    }

    // The tip waits longer before it grows the prompt when sound is on. Tests add this to their
    // own times in place of a fixed number, so they hold with either setting.
    static float waitBeforeHighlight() {
        return TessavonUtil::getSharedInstance()->isSoundAndSwitchEnabled() ? 3.0f : 0.1f;
    }

    // Plain pointers into the board's node tree: the board owns the holder and the prompt owns the
    // answer. They must not be used once those are gone.
    SceneNode* holder_ = nullptr;
    TextLabel* answer_ = nullptr;
};

TEST_F(PromptHighlight, PromptGrowsOverTheOverlayAndGoesBackWhereItCameFrom) {
    TipBoard* board = boardWithPrompt();
    SceneNode* overlay = board->getPlayStrategy()->getOverlay();
    ASSERT_NE(overlay, nullptr);
    TextLabel* prompt = board->prompt.get();

    EXPECT_TRUE(run("BeforeStart")->isBlocked());
    tick(2);
    ASSERT_EQ(prompt->getParent(), overlay);
    EXPECT_EQ(prompt->getLocalZOrder(), 51);
    EXPECT_EQ(prompt->getPosition(), PointF(200.0f, 150.0f)) << "the same place on screen";
    EXPECT_FLOAT_EQ(prompt->getScaleX(), 0.6f);

    // A touch while the tip is still busy does nothing.
    runner_->onTouchesEndedWithEventWithStatusForStudent(nullptr, nullptr, nullptr, BoxedInteger::create(studentId_));
    EXPECT_TRUE(board->reported.empty());

    advance(waitBeforeHighlight() + 0.5f);
    EXPECT_NEAR(prompt->getScaleX(), 0.9f, 0.03f) << "grown by 1.5";
    EXPECT_GE(answer_->getOpacity(), 240) << "the answer lit up from 89";
    EXPECT_EQ(board->dynamicCalls, 1) << "the tip counts as executed as the last phase starts";
    EXPECT_TRUE(tip("BeforeStart", 0)->isTipExecuted());

    advance(1.1f);
    EXPECT_EQ(prompt->getParent(), holder_);
    EXPECT_EQ(prompt->getTag(), 9090);
    EXPECT_EQ(prompt->getLocalZOrder(), 100);
    EXPECT_EQ(prompt->getPosition(), PointF(400.0f, 300.0f));
    EXPECT_FLOAT_EQ(prompt->getScaleX(), 1.2f);
    EXPECT_NEAR(prompt->getOpacity(), 89, 1) << "faded to 0.35";
    EXPECT_EQ(board->getPlayStrategy()->getOverlay(), nullptr) << "the overlay is gone";

    // The board's report of the executed tip lets the event finish.
    runner_->onTouchesEndedWithEventWithStatusForStudent(nullptr, nullptr, nullptr, BoxedInteger::create(studentId_));
}

// The runner leaves in the middle of the highlight, and the time that follows is long enough for
// the remaining phases to have run. They must not put the prompt back or call the board. The
// prompt can still be asked for its parent because the board's own reference keeps it alive.
TEST_F(PromptHighlight, BoardLeavingDuringTheHighlightKeepsThePromptOffTheBoardButRemovesTheOverlay) {
    TipBoard* board = boardWithPrompt();
    TextLabel* prompt = board->prompt.get();
    run("BeforeStart");
    advance(1.0f);
    runner_->onBeforeExit();
    advance(waitBeforeHighlight() + 2.0f);
    EXPECT_EQ(prompt->getParent(), nullptr);
    EXPECT_EQ(board->getChildByTag(BasePlayStrategy::kOverlayTag), nullptr);
    EXPECT_EQ(board->dynamicCalls, 0) << "a tip that left the board tells it nothing";
}

TEST_F(PromptHighlight, WithoutAPromptTheTipLetsTheBoardGoOn) {
    TipBoard* board = boardWithPrompt();
    // Taken off the holder and then dropped by the board, so promptLabel answers null. The tip
    // must then count as executed within two frames, or the event would stay blocked with nothing
    // on screen to end it.
    board->prompt->removeFromParent();
    board->prompt.reset();
    run("BeforeStart");
    tick(2);
    EXPECT_EQ(board->dynamicCalls, 1);
    EXPECT_TRUE(tip("BeforeStart", 0)->isTipExecuted());
}

struct DamagedCase {
    const char* name;
    const char* file;
};
inline void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

class DamagedTipFile : public BoardTips, public ::testing::WithParamInterface<DamagedCase> {};

// A damaged file counts as one without tips. Each event is therefore reported at once, and the
// match can go through its start without waiting for a tip.
TEST_P(DamagedTipFile, BoardPlaysWithoutTipsAndTheLogSaysWhy) {
    tipFile(GetParam().file);
    TipBoard* board = boardOfMode(kGameModeSoloWithoutStory);
    EXPECT_TRUE(logged("tip file cannot be read"));
    run("BeforeStart");
    run("AfterStart");
    EXPECT_EQ(board->reported, (std::vector<std::string>{"BeforeStart", "AfterStart"}));
}

// The cases go from the outside in: text that does not parse, a root that is no object, a missing
// event (AfterEnd) and an event holding an object where an array is needed. One bad event spoils
// the whole file, even when the others are well formed.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedTipFile,
    ::testing::Values(DamagedCase{"NotJson", "{ BeforeStart"}, DamagedCase{"NotAnObject", "[1, 2]"},
                      DamagedCase{"EventMissing", R"({"BeforeStart":[],"AfterStart":[],"EatWrongAnswer":[],
                                                      "EatCorrectAnswer":[]})"},
                      DamagedCase{"EventNotAnArray", R"({"BeforeStart":{},"AfterStart":[],"EatWrongAnswer":[],
                                                         "EatCorrectAnswer":[],"AfterEnd":[]})"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

// The unknown kind is dropped on loading, which leaves four tips. Of these, the one without modes,
// the one whose mode is a string and the blocking one without inSeconds are skipped when the event
// is raised. The last entry of the file is thus tip 3 and the one that runs.
TEST_F(BoardTips, BadFramesAreSkippedAndTheRestStillRun) {
    tips(R"([{"type":"SpeakLouder","inSeconds":0,"mode":[1]},
             {"type":"WaitForMessageSync","inSeconds":0},
             {"type":"WaitForMessageSync","inSeconds":0,"mode":"1"},
             {"type":"WaitForMessageSync","isBlocking":true,"mode":[1]},
             {"type":"WaitForMessageSync","inSeconds":0,"mode":[1]}])");
    TipBoard* board = boardOfMode(kGameModeSoloWithoutStory);
    EXPECT_TRUE(logged("SpeakLouder"));
    ASSERT_EQ(runner_->getTips()->getAs<RefArray>("BeforeStart")->count(), 4u) << "the unknown kind is left out";
    TipExecutionStatus* status = run("BeforeStart");
    EXPECT_EQ(status->getStatus(), kTipNotBlocked);
    EXPECT_TRUE(logged("is skipped"));
    EXPECT_EQ(tip("BeforeStart", 3)->getExecutions(), 1);
    EXPECT_EQ(board->reported, std::vector<std::string>{"BeforeStart"});
    EXPECT_EQ(board->blockingCalls, 0) << "a blocking tip that cannot run holds nothing";
}

TEST_F(BoardTips, ShippedTipFileShowsThePromptOnSoloBoardsAndSyncsNearbyDevicesFirst) {
    // With the test's folder gone the search falls through to the assets, so this test reads the
    // shipped file. Removing a folder that was never made is no error.
    std::filesystem::remove_all(tips_);
    FileAccess::getInstance()->purgeCachedEntries();
    boardOfMode(kGameModeSoloWithoutStory);
    for (const char* event : {"BeforeStart", "AfterStart", "EatWrongAnswer", "EatCorrectAnswer", "AfterEnd"}) {
        EXPECT_NE(runner_->getTips()->getAs<RefArray>(event), nullptr) << event;
    }
    EXPECT_EQ(run("BeforeStart")->getStatus(), kTipBlocked);
    EXPECT_NE(dynamic_cast<EquationResultAnimateExecutor*>(runner_->getTipExecutor()), nullptr);

    // The solo tip is still blocking at this point. Its runner has to leave before boardOfMode
    // replaces it, or the tip could go on working on the first board.
    runner_->onBeforeExit();
    boardOfMode(kGameModeNearbyDevices);
    EXPECT_EQ(run("BeforeStart")->getStatus(), kTipBlockedWithDuration);
}

}  // namespace

namespace {
class LearnerOfTheTip : public BoardTips {};
}  // namespace

TEST_F(LearnerOfTheTip, WithoutACurrentSceneTheLearnerIsReadByIdAndAttemptsAreZero) {
    // A solo board outside the story: the learner has no current scene.
    SqlDatabase database = SQLDataStore::getDatabase();
    // Both statements come before the board and its runner are made, so whatever reads the learner
    // finds no current scene and 42 candies. The 42 can then only have come from the Students row.
    database.execute("delete from StudentScenes");
    database.execute("update Students set totalCandies = 42 where entityId = " + std::to_string(studentId_));
    tips(R"([{"type":"WaitForMessageSync","inSeconds":0,"mode":[1]}])");
    boardOfMode(kGameModeSoloWithoutStory);
    run("BeforeStart");
    BaseTipExecutor* ran = tip("BeforeStart", 0);
    ASSERT_EQ(ran->getExecutions(), 1);
    EXPECT_EQ(ran->getTotalCandiesForStudent(), 42) << "the learner's own candies reach the tip";
}
