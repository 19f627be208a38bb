// Two learners on one device: the split-screen scene's two halves, their
// strategies linked by the in-process transport. The handshake's states,
// who plays which hero, the overlays and the names, the opponent choice,
// how the two clocks agree at the end, refreshes and rematches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TwoPlayerFixture.h"
#include "app/Session.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/background/BackgroundLayer.h"
#include "board/grid/LandGrid.h"
#include "characters/SkeletonCharacter.h"
#include "characters/consumables/BaseConsumable.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "multiplayer/strategies/MultiPlayerSingleDevicePlayStrategy.h"
#include "multiplayer/transports/SplitScreenMultiplayerHelper.h"
#include "platform/DesktopJavaSide.h"
#include "screens/learners/SelectUserLayer.h"
#include "screens/result/MultiPlayerResultLayer.h"
#include "ui/widgets/IconWithText.h"

namespace {

// Records every game state the half goes through.
class RecordingHalf : public MultiPlayerSingleDevicePlayStrategy {
public:
    // Oldest first, and repeats are kept, so a state entered twice would break the comparison with
    // the expected list.
    std::vector<int> states;
    void setGameState(GameState state) override {
        // Recorded before the base class acts, so that a further state set from inside that call
        // is listed after this one and not before it.
        states.push_back(state);
        MultiPlayerSingleDevicePlayStrategy::setGameState(state);
    }
};

class SplitScreenMatch : public TwoPlayerFixture {
protected:
    // One shared object that outlives a scene. A test that builds several matches in a loop has to
    // reset it as well as the director.
    SplitScreenMultiplayerHelper* transport() const { return SplitScreenMultiplayerHelper::sharedInstance(); }

    // The split-screen scene; with `opponent` its detail already names ben
    // (as a rematch's does), so no choice is asked.
    Scene* buildScene(bool opponent, int randomLeft = 0, int randomRight = 0) {
        // The detail is written from the left half's side: its own number is randomLeft and the
        // other one is randomRight.
        GameBoardDetail* detail = GameBoardDetail::create();
        detail->setMode(kGameModeSplitScreen);
        detail->setOurRandom(randomLeft);
        detail->setOtherRandom(randomRight);
        // Without the two ids the scene has no opponent yet, and the learner choice is pushed over
        // it once it runs.
        if (opponent) {
            detail->setStudentId(BoxedInteger::create(avaId_));
            detail->setOtherStudentId(BoxedInteger::create(benId_));
        }
        Scene* scene = PindroScene::sceneWithGameBoardDetails("PindroScene", detail);
        // Plain pointers into the new scene, which owns the halves. They must be read again
        // whenever a refresh or a rematch has replaced the scene.
        left_ = scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
        right_ = scene->getChildByTagAs<PindroScene>(PindroScene::kRightBoardTag);
        return scene;
    }

    // The same, with recording strategies in both halves.
    Scene* buildRecordingScene(int randomLeft, int randomRight) {
        // Swaps the strategies after the scene is built but before it runs, so the recording
        // starts with the first state of the handshake.
        Scene* scene = buildScene(true, randomLeft, randomRight);
        for (PindroScene* half : {left_, right_}) {
            auto* recording = new RecordingHalf();
            recording->init();
            // Takes the detail and the voice setting from the strategy being replaced, so this has
            // to come before setPlayStrategy. The half keeps its detail and only the class of its
            // strategy changes.
            recording->initWithGameBoardDetail(half->getPlayStrategy()->getGameBoardDetail());
            recording->setIsVoiceEnabled(half->getPlayStrategy()->getIsVoiceEnabled());
            half->setPlayStrategy(recording);
            // Gives up the reference that came with new; from here on the half keeps the strategy
            // alive.
            recording->release();
        }
        // The transport has to be told of the new pair, as its messages must reach the recording
        // strategies and not the ones they replaced. The casts go from the strategy to its
        // delegate interface.
        transport()->beginGameWithLeftAndRight(dynamic_cast<MultiPlayerDelegate*>(left_->getPlayStrategy()),
                                               dynamic_cast<MultiPlayerDelegate*>(right_->getPlayStrategy()));
        return scene;
    }

    // Polled frame by frame while scenes change, so a half without a two-player strategy counts as
    // not active instead of being dereferenced.
    bool bothActive() const {
        return strategyOf(left_) != nullptr && strategyOf(right_) != nullptr &&
               strategyOf(left_)->getGameState() == kGameStateActive &&
               strategyOf(right_)->getGameState() == kGameStateActive;
    }

    // Looks only at direct children of the running scene, which is where the learners' names are
    // expected, not at labels inside the halves.
    std::vector<std::string> labelTexts() const {
        std::vector<std::string> texts;
        for (SceneNode* child : director()->getRunningScene()->getChildren()) {
            if (auto* label = dynamic_cast<TextLabel*>(child)) texts.push_back(label->getString());
        }
        return texts;
    }

    // Counts direct children of the given scene, or of the running one by default. The parameter
    // lets a test look at a scene that has already been replaced.
    int resultLayers(Scene* scene = nullptr) const {
        int count = 0;
        for (SceneNode* child : (scene != nullptr ? scene : director()->getRunningScene())->getChildren()) {
            if (dynamic_cast<MultiPlayerResultLayer*>(child) != nullptr) ++count;
        }
        return count;
    }

    // Not owned: both are only good while the scene they were read from lives.
    PindroScene* left_ = nullptr;
    PindroScene* right_ = nullptr;
};

TEST_F(SplitScreenMatch, TheHalvesGoThroughTheHandshakeInTheTransportsFixedOrder) {
    runScene(buildRecordingScene(0, 0));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    // Only the left half passes through state 1, and neither reports 2. Comparing whole lists also
    // catches a state that is repeated or out of order.
    EXPECT_EQ(dynamic_cast<RecordingHalf*>(left_->getPlayStrategy())->states, (std::vector<int>{0, 1, 3, 4, 5, 6}));
    EXPECT_EQ(dynamic_cast<RecordingHalf*>(right_->getPlayStrategy())->states, (std::vector<int>{0, 3, 4, 5, 6}));
    EXPECT_TRUE(logged("Ready to start match!"));
    EXPECT_TRUE(logged("Looking up 2 players..."));
    EXPECT_TRUE(logged("#####Before parsing game begin###"));
    // One row for each learner by the time both are active: the handshake must neither skip a
    // half's play nor write it twice.
    EXPECT_EQ(queryInt("select count(*) from GamePlays where studentId = " + std::to_string(avaId_)), 1);
    EXPECT_EQ(queryInt("select count(*) from GamePlays where studentId = " + std::to_string(benId_)), 1);
}

TEST_F(SplitScreenMatch, TheLeftHalfIsPlayerOneWhateverTheNumbersAndEqualNumbersAreNotDrawnAgain) {
    struct Case {
        int left;
        int right;
    };
    // The left number is the lower, then the higher, then equal to the right one. Player one must
    // be the left half in all three, so the numbers have no say in it.
    for (const Case c : {Case{100, 9000}, Case{9000, 100}, Case{4821, 4821}}) {
        SCOPED_TRACE(std::to_string(c.left) + " against " + std::to_string(c.right));
        // Each round starts from an empty log, an empty scene stack and a transport without
        // halves. An old log line or a delegate from the round before would otherwise leak into
        // the checks.
        DesktopJavaSide::instance().clearLoggedLines();
        director()->reset();
        transport()->reset();
        runScene(buildScene(true, c.left, c.right));
        ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
        EXPECT_TRUE(left_->getPlayStrategy()->getGameBoardDetail()->getIsPlayer1());
        EXPECT_FALSE(right_->getPlayStrategy()->getGameBoardDetail()->getIsPlayer1());
        EXPECT_FALSE(logged("TIE!"));
        // With 4821 on both sides a draw to break the tie would change this number, even if no
        // "TIE!" line were logged.
        EXPECT_EQ(left_->getPlayStrategy()->getGameBoardDetail()->getOurRandom(), c.left) << "no new draw";
    }
}

TEST_F(SplitScreenMatch, EachHalfHasItsHeroOverlayCounterAndLearnersName) {
    runScene(buildScene(true));
    // The overlays lie over the halves while the starting tips run.
    ASSERT_GE(secondsUntil([this] { return strategyOf(right_)->getGameState() == kGameStateBoardBuilt; }, 10.0f),
              0.0f);
    Scene* scene = director()->getRunningScene();
    EXPECT_NE(scene->getChildByTag(9189), nullptr);
    EXPECT_NE(scene->getChildByTag(9190), nullptr);
    // Each strategy must hold the very node that lies in the scene, so that the overlay it works
    // on is the one the learner sees.
    EXPECT_EQ(left_->getPlayStrategy()->getOverlay(), scene->getChildByTag(9189));
    EXPECT_EQ(right_->getPlayStrategy()->getOverlay(), scene->getChildByTag(9190));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    // What differs between the two sides. The hero of one half is the opponent of the other, so
    // the names appear crosswise in the two rows.
    struct Half {
        PindroScene* board;
        const char* hero;
        const char* opponent;
        const char* counter;
        bool settings;
    };
    for (const Half& half : {Half{left_, "Doze", "Zodoz", "counter-candy-blue", true},
                             Half{right_, "Zodoz", "Doze", "counter-candy-yellow", false}}) {
        BasePlayStrategy* strategy = half.board->getPlayStrategy();
        auto* hero = dynamic_cast<SkeletonCharacter*>(strategy->getGoodCharacter());
        auto* opponent = dynamic_cast<SkeletonCharacter*>(strategy->getBadCharacter());
        ASSERT_NE(hero, nullptr);
        ASSERT_NE(opponent, nullptr);
        EXPECT_EQ(hero->className()->text(), half.hero);
        EXPECT_EQ(opponent->className()->text(), half.opponent);
        // The opponent is drawn faint on each board, to set it apart from the learner's own hero.
        EXPECT_FLOAT_EQ(opponent->getOpacity(), 0.4f);
        EXPECT_EQ(hero->getRootNode()->getParent(), half.board) << "the heroes stand on their half";
        EXPECT_EQ(strategy->getCandyCounterImage()->text(), half.counter);
        EXPECT_EQ(strategy->isSettingsButtonToBeAdded(), half.settings);
        // The right half has settings == false, so its list of lights has to be empty; the left
        // one's must not be.
        EXPECT_EQ(strategy->getLights()->empty(), !half.settings) << "only the left half is lit";
    }
    EXPECT_FALSE(right_->getPlayStrategy()->getIsVoiceEnabled());
    const std::vector<std::string> names = labelTexts();
    EXPECT_NE(std::find(names.begin(), names.end(), "ava"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "ben"), names.end());
    EXPECT_EQ(left_->getPlayStrategy()->getStudentId()->getValue(), avaId_);
    EXPECT_EQ(right_->getPlayStrategy()->getStudentId()->getValue(), benId_);
    // The transport answers from the side of the delegate it is asked about: for the left one, ava
    // is the player and ben the other. The ids come back as text, hence to_string.
    EXPECT_EQ(transport()->getPlayerIdFor(transport()->getLeftDelegate())->text(), std::to_string(avaId_));
    EXPECT_EQ(transport()->getOtherPlayerIdFor(transport()->getLeftDelegate())->text(), std::to_string(benId_));
}

TEST_F(SplitScreenMatch, TheOpponentIsChosenAmongTheOtherLearnersAndThenTheMatchStarts) {
    // An empty scene lies at the bottom, so the match is pushed as it would be from a menu and the
    // stack has something to go back to.
    director()->runWithScene(Scene::create());
    tick();
    director()->pushScene(buildScene(false));
    // Gives the learner choice the frames it needs to come up; after them the running scene is the
    // choice and no longer the match.
    tick(2);
    auto* choice = director()->getRunningScene()->getChildByTagAs<SelectUserLayer>(SelectUserLayer::kLayerTag);
    ASSERT_NE(choice, nullptr) << "the learner choice is asked";
    EXPECT_EQ(choice->getTitle()->text(), "Choose Opponent");
    // The learner already playing on the left is left out of the list, so nobody can be matched
    // against themselves.
    EXPECT_EQ(choice->getExceptStudentId()->getValue(), avaId_);
    EXPECT_FALSE(choice->getCanDeleteStudents());
    EXPECT_TRUE(transport()->isSelectionPending());
    // Stands in for a tap on ben's entry. The match's own scene must then run again with the same
    // left half, not with a newly built one.
    choice->handleLoginIdAndGrade(BoxedString::create("ben"), 0);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(PindroScene::kLeftBoardTag), left_);
    EXPECT_EQ(right_->getPlayStrategy()->getStudentId()->getValue(), benId_);
    // The right half sees the pair the other way round: ben is its learner and ava the other.
    EXPECT_EQ(right_->getPlayStrategy()->getOtherStudentId()->getValue(), avaId_);
    EXPECT_FALSE(transport()->isSelectionPending());
}

TEST_F(SplitScreenMatch, ACancelledChoiceStopsBothHalvesAndGoesBackToTheFirstScene) {
    director()->runWithScene(Scene::create());
    tick();
    director()->pushScene(buildScene(false));
    tick(2);
    auto* choice = director()->getRunningScene()->getChildByTagAs<SelectUserLayer>(SelectUserLayer::kLayerTag);
    ASSERT_NE(choice, nullptr);
    // The result tells the choice not to close itself, because ending the match already takes the
    // stack back to the first scene. A second pop would be one too many.
    EXPECT_FALSE(transport()->studentSelectionCanceled()) << "the choice does not close itself";
    EXPECT_TRUE(logged("Matching ended"));
    EXPECT_EQ(loggedCount("Matching ended"), 2) << "both halves";
    // Lets the queued scene changes happen before the depth is read. A depth of 1 means that both
    // the choice and the match under it are gone.
    advance(0.2f);
    EXPECT_EQ(director()->getStackDepth(), 1u);
    EXPECT_EQ(resultLayers(), 0);
}

TEST_F(SplitScreenMatch, TheBackKeyOnTheChoiceStopsBothHalvesOnceAndGoesBackToTheFirstScene) {
    // What the application does with the back key over a scene of no marker:
    // the notification, then a pop queued for the next frame.
    const auto backKey = [] {
        NotificationHub::getInstance()->post("trigger_backbutton");
        // Runs after the observers of the notification have had their turn. The depth is read
        // inside the task and not when it is queued, so a stack that is already down to one scene
        // is not popped again.
        EngineThread::post([] {
            if (SceneDirector::getInstance()->getStackDepth() >= 2) SceneDirector::getInstance()->popScene();
        });
    };
    // The second round cancels by button and then presses the key in the same frame, so two
    // requests to end the match arrive together. They must have the effect of one.
    for (const bool buttonFirst : {false, true}) {
        SCOPED_TRACE(buttonFirst ? "the choice's back button, then the key" : "the key");
        DesktopJavaSide::instance().clearLoggedLines();
        director()->reset();
        transport()->reset();
        director()->runWithScene(Scene::create());
        tick();
        director()->pushScene(buildScene(false));
        tick(2);
        ASSERT_NE(director()->getRunningScene()->getChildByTag(SelectUserLayer::kLayerTag), nullptr);
        if (buttonFirst) transport()->studentSelectionCanceled();
        backKey();
        advance(0.5f);
        // Two lines are one for each half. Ending the match once for the button and again for the
        // key would give four.
        EXPECT_EQ(loggedCount("Matching ended"), 2) << "both halves, once";
        EXPECT_EQ(director()->getStackDepth(), 1u) << "not the halves left waiting for an opponent";
        EXPECT_FALSE(transport()->isSelectionPending());
    }
}

// A half's end removes its candies while the other half still plays (the
// last correct candy eaten on one board and not on the other): a highlight
// of the opponent's target unselects the candy the one before selected.
TEST_F(SplitScreenMatch, TheCandyTheOpponentsMoveSelectedOutlivesTheBoardThatDropsIt) {
    runScene(buildScene(true));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    // The first cell of the right board that holds a candy.
    int column = -1;
    int row = -1;
    // Goes down each column in turn. Both loop conditions test column, so the first hit ends the
    // inner and the outer loop, and row still belongs to that hit.
    for (int c = 0; c < right_->getLandGrid()->getCols() && column < 0; ++c) {
        for (int r = 0; r < right_->getLandGrid()->getRows() && column < 0; ++r) {
            if (right_->findTileForLocation(c, r) != nullptr) {
                column = c;
                row = r;
            }
        }
    }
    ASSERT_GE(column, 0) << "a candy on the board";
    strategyOf(right_)->highlightCandyAndMoveBadCharacterY(column, row);
    BaseConsumable* selected = strategyOf(right_)->getHighlightedCandy();
    ASSERT_EQ(selected, right_->findTileForLocation(column, row)) << "the highlight selects it on the right";
    // The hub forgets a destroyed target's observers: a way to see it go.
    NotificationHub::getInstance()->addObserver(selected, [](RefCounted*) {}, "candy-alive");
    // Takes the candies off the right board while its strategy still remembers one of them as
    // highlighted.
    right_->removeExistingCandies();
    // Time for the removal to finish, then a drain for references still waiting in the pool. After
    // that, only an owner outside the board can be keeping the candy.
    advance(2.0f);
    drain();
    ASSERT_EQ(NotificationHub::getInstance()->observerCount("candy-alive"), 1u) << "the selected candy is gone";
    // Taken only after the count above, since this reference would itself keep the candy alive and
    // make that check pass. From here it is needed, because the next highlight may drop the last
    // other reference before getSelected() is read.
    RefPtr<BaseConsumable> kept(selected);
    // The next highlight.
    strategyOf(right_)->highlightCandyAndMoveBadCharacterY((column + 1) % right_->getLandGrid()->getCols(), row);
    EXPECT_FALSE(kept->getSelected());
    EXPECT_NE(strategyOf(right_)->getHighlightedCandy(), selected);
}

TEST_F(SplitScreenMatch, TheTransportForgetsTheHalvesOfAScreenThatWentAndStartsAMatchOnce) {
    runScene(buildScene(true));
    MultiPlayerDelegate* left = transport()->getLeftDelegate();
    ASSERT_NE(left, nullptr);
    // The left half asks again while its start is scheduled.
    transport()->findMatchWithMinPlayersMaxPlayerViewControllerDelegate(2, 2, left);
    advance(0.5f);
    EXPECT_EQ(loggedCount("Looking up 2 players..."), 1);
    // Drops the scene with both halves, and the drains release what the pool still holds. The
    // transport is not reset here on purpose: it has to notice by itself that the strategies are
    // gone.
    director()->reset();
    drain();
    drain();
    EXPECT_EQ(transport()->getLeftDelegate(), nullptr) << "no pointer to a strategy that is gone";
    EXPECT_EQ(transport()->getRightDelegate(), nullptr);
    // With no halves left, a send must report failure instead of reaching for a receiver.
    EXPECT_FALSE(transport()->sendDataToAllPlayersWithDelegate(R"({"messageType":9})", nullptr));
}

TEST_F(SplitScreenMatch, AMessageFromEitherHalfWithoutItsPeerIsNotSent) {
    runScene(buildScene(true));
    MultiPlayerDelegate* left = transport()->getLeftDelegate();
    // The same text from the same half goes through while the peer is there, which shows that the
    // refusal below comes from the missing peer and not from the message.
    EXPECT_TRUE(transport()->sendDataToAllPlayersWithDelegate(R"({"messageType":9})", left));
    transport()->forgetDelegate(transport()->getRightDelegate());
    EXPECT_FALSE(transport()->sendDataToAllPlayersWithDelegate(R"({"messageType":9})", left));
    // The variant that names no sender has to refuse as well when one side is missing.
    EXPECT_FALSE(transport()->sendDataToAllPlayers(R"({"messageType":9})"));
}

// A second between the two clocks at the 16 s line: the left half decides.
struct ClockCase {
    // Serves as the last part of the test's name and as its text in a failure, so it must be
    // unique and a valid identifier.
    const char* name;
    int left;
    int right;
    // True in exactly the rows where left is 16, whatever the right clock says.
    bool refreshed;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class SplitScreenClocks : public SplitScreenMatch, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(SplitScreenClocks, BothHalvesRefreshOrBothShowTheirResult) {
    const ClockCase& c = GetParam();
    runScene(buildScene(true));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    tick(2);  // the count-downs start on the frame after
    // Holds the first scene past its replacement. Its address is compared with the running scene
    // later and its children are counted, and neither would work on a destroyed scene.
    RefPtr<Scene> first(director()->getRunningScene());
    // The clocks are set apart by hand. With 16 against 15, halves that each judged by their own
    // clock would part ways: one would refresh and the other would show its result.
    left_->getPlayStrategy()->getGameBoardDetail()->setCountTime(c.left);
    right_->getPlayStrategy()->getGameBoardDetail()->setCountTime(c.right);
    for (PindroScene* half : {left_, right_}) {
        // Stops the count-down first, so the clock keeps the value just set while the half ends.
        half->stopTouchesAndCounter();
        half->getPlayStrategy()->gameOver(kEndReasonAllAnswersEaten);
    }
    // Each learner's play is written at its half's end, and once.
    auto expectOneEndedPlayEach = [this](const char* when) {
        for (int learner : {avaId_, benId_}) {
            EXPECT_EQ(queryInt("select count(*) from GamePlays where status = 'PLAY_ENDED' and studentId = " +
                               std::to_string(learner)),
                      1)
                << when << ", learner " << learner;
        }
    };
    expectOneEndedPlayEach("at the end");
    advance(3.5f);
    expectOneEndedPlayEach("after the refresh or the results");
    // One comparison for both outcomes: a refresh replaces the running scene, a result is laid
    // over the one that is there.
    EXPECT_EQ(director()->getRunningScene() != first.get(), c.refreshed);
    if (c.refreshed) {
        // Asks the old scene, as the running one is new by now and would have no result in any
        // case.
        EXPECT_EQ(resultLayers(first.get()), 0) << "no half showed its result first";
        Scene* next = director()->getRunningScene();
        EXPECT_NE(next->getChildByTag(PindroScene::kLeftBoardTag), nullptr);
        EXPECT_NE(next->getChildByTag(PindroScene::kRightBoardTag), nullptr);
        EXPECT_EQ(next->getChildByTagAs<SelectUserLayer>(SelectUserLayer::kLayerTag), nullptr);
    } else {
        // One layer would mean that a single half had decided for itself.
        EXPECT_EQ(resultLayers(), 2) << "a result on each half";
    }
}

// The four pairs of 15 and 16. The two mixed ones tell whose clock counts; the equal ones fix the
// line itself, with 16 still refreshing and 15 not.
INSTANTIATE_TEST_SUITE_P(Table, SplitScreenClocks,
                         ::testing::Values(ClockCase{"LeftSixteenRightFifteen", 16, 15, true},
                                           ClockCase{"LeftFifteenRightSixteen", 15, 16, false},
                                           ClockCase{"BothSixteen", 16, 16, true},
                                           ClockCase{"BothFifteen", 15, 15, false}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST_F(SplitScreenMatch, ARefreshedSceneStartsAgainWithoutAskingForTheOpponent) {
    runScene(buildScene(true));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    // Keeps the detail alive on its own, so the pointer compared below stays valid even if the
    // scene it came from goes away.
    RefPtr<GameBoardDetail> detail(left_->getPlayStrategy()->getGameBoardDetail());
    // Only the left clock is set, well above the 16 s line, since the left half's clock decides
    // for both.
    detail->setCountTime(40);
    left_->getPlayStrategy()->gameOver(kEndReasonAllAnswersEaten);
    right_->getPlayStrategy()->gameOver(kEndReasonAllAnswersEaten);
    ASSERT_GE(secondsUntil([&] {
                  auto* next = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
                  return next != nullptr && next->getPlayStrategy()->getGameBoardDetail() == detail.get();
              },
                           5.0f),
              0.0f);
    left_ = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    right_ = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kRightBoardTag);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    // A learner choice would lie on top as a second scene, so a depth of 1 rules it out.
    EXPECT_EQ(director()->getStackDepth(), 1u) << "no learner choice";
}

TEST_F(SplitScreenMatch, ARematchPushesACloneOfTheDetailAndStartsWithoutAskingForTheOpponent) {
    director()->runWithScene(Scene::create());
    tick();
    director()->pushScene(buildScene(true));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    GameBoardDetail* played = left_->getPlayStrategy()->getGameBoardDetail();
    // A count other than zero, so that a rematch which carried it over would be noticed.
    played->setCandiesEaten(3);
    for (PindroScene* half : {left_, right_}) {
        // One second left on each clock: the match then ends by its own count-down and, being
        // under the 16 s line, with results and not with a refresh.
        half->getPlayStrategy()->getGameBoardDetail()->setCountTime(1);
    }
    ASSERT_GE(secondsUntil([this] { return resultLayers() == 2; }, 10.0f), 0.0f);
    EXPECT_EQ(played->getWins(), 1);
    MultiPlayerResultLayer* leftResult = nullptr;
    // Both results are children of the same scene. The left one is known by its detail, which is
    // the object the left half played with.
    for (SceneNode* child : director()->getRunningScene()->getChildren()) {
        auto* result = dynamic_cast<MultiPlayerResultLayer*>(child);
        if (result != nullptr && result->getGameBoardDetail() == played) leftResult = result;
    }
    ASSERT_NE(leftResult, nullptr);
    // Holds the played detail until the end of the test. Were it freed, the clone could be given
    // the same address and the check that the two differ would mean nothing.
    RefPtr<GameBoardDetail> kept(played);
    leftResult->onRematchWithSamePlayerClicked();
    tick(2);
    // The rematch runs in a scene of its own, so bothActive() would look at the ended halves if
    // these were not read again.
    left_ = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    right_ = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kRightBoardTag);
    ASSERT_NE(left_, nullptr);
    GameBoardDetail* rematch = left_->getPlayStrategy()->getGameBoardDetail();
    EXPECT_NE(rematch, kept.get());
    EXPECT_EQ(rematch->getWins(), 1) << "the match's wins carry over";
    // The match's score is copied, but what belongs to a single play starts at zero: the 3 set
    // above must be gone.
    EXPECT_EQ(rematch->getCandiesEaten(), 0);
    EXPECT_EQ(rematch->getOtherStudentId()->getValue(), benId_);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    EXPECT_EQ(director()->getRunningScene()->getChildByTagAs<SelectUserLayer>(SelectUserLayer::kLayerTag), nullptr);
    EXPECT_EQ(director()->getStackDepth(), 2u) << "over the first scene, no learner choice";
}

// A match alone in the stack (as the host plays one) is replaced by the next,
// never covered by it: left later, the ended match's scene would show again.
TEST_F(SplitScreenMatch, ARematchOrARestartOfAMatchAloneInTheStackLeavesNoSceneBehind) {
    runScene(buildScene(true));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    // Keeps the ended match's scene alive, so that its children can be walked and a new scene
    // cannot take over its address.
    RefPtr<Scene> first(director()->getRunningScene());
    for (PindroScene* half : {left_, right_}) half->getPlayStrategy()->getGameBoardDetail()->setCountTime(1);
    ASSERT_GE(secondsUntil([this] { return resultLayers() == 2; }, 10.0f), 0.0f);
    MultiPlayerResultLayer* result = nullptr;
    // Ends with the last result found. Either half's will do here, because only the scene stack is
    // looked at afterwards.
    for (SceneNode* child : first->getChildren()) {
        if (auto* layer = dynamic_cast<MultiPlayerResultLayer*>(child)) result = layer;
    }
    ASSERT_NE(result, nullptr);
    result->onRematchWithSamePlayerClicked();
    tick(2);
    // The ended match was the only scene, so 1 means it was replaced. A push would have left it
    // underneath and made this 2.
    EXPECT_EQ(director()->getStackDepth(), 1u) << "the rematch covers the ended match";
    EXPECT_NE(director()->getRunningScene(), first.get());
    left_ = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag);
    right_ = director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kRightBoardTag);
    ASSERT_NE(left_, nullptr);
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);

    // Held for the same reason as the first: it is compared by address and asked whether it runs
    // after the restart has taken it off the stack.
    RefPtr<Scene> rematch(director()->getRunningScene());
    left_->getPlayStrategy()->onRestartClicked();
    tick(2);
    EXPECT_NE(director()->getRunningScene(), rematch.get());
    EXPECT_FALSE(rematch->isRunning());
    // The new match asks for the opponent over itself: once chosen, or the
    // choice cancelled, nothing of the restarted match is left below.
    EXPECT_EQ(director()->getStackDepth(), 2u) << "the new match and its opponent choice, nothing more";
    // Takes the opponent choice away to see what lies beneath. That has to be the new match with
    // its halves, not the one that was restarted.
    director()->popScene();
    tick(2);
    EXPECT_NE(director()->getRunningScene(), rematch.get());
    EXPECT_NE(director()->getRunningScene()->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag), nullptr);
}

TEST_F(SplitScreenMatch, ATransportThatEndsTheMatchStopsBothHalvesWithoutAResult) {
    runScene(buildScene(true));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    // Calls each half directly, as the transport would on ending a match. Neither call is expected
    // to reach the other half, so both are needed.
    transport()->getLeftDelegate()->matchEnded();
    transport()->getRightDelegate()->matchEnded();
    EXPECT_FALSE(left_->isCountDownRunning());
    EXPECT_FALSE(right_->isCountDownRunning());
    // Long enough for a result that was scheduled by mistake to come up before the layers are
    // counted.
    advance(3.0f);
    EXPECT_EQ(resultLayers(), 0);
}

TEST_F(SplitScreenMatch, AFlashMessageIsLaidOverItsOwnTurnedHalf) {
    runScene(buildScene(true));
    ASSERT_GE(secondsUntil([this] { return bothActive(); }, 20.0f), 0.0f);
    const float W = PhoneTestDevice::kWidth;
    const float H = PhoneTestDevice::kHeight;
    struct Case {
        PindroScene* half;
        float messageX;
        float lineShift;
    };
    // The message belongs in the middle of its own half: a quarter of the width for the left one
    // and three quarters for the right. On a screen 800 wide that is 200 and 600.
    for (const Case& c : {Case{left_, W * 0.25f, -H / 7.0f}, Case{right_, 3.0f * W * 0.25f, H / 7.0f}}) {
        SCOPED_TRACE(c.half->getTag());
        SceneNode* message = SceneNode::create();
        // The half puts the empty node into a box of its own, which is why the box is reached
        // through the message's parent below.
        c.half->flashMsgAndMode(message, kGameModeSplitScreen);
        BackgroundLayer* background = c.half->getBackgroundLayer();
        ASSERT_NE(background, nullptr);
        // Each half is turned towards its learner. The background's rotation is the measure, so
        // the message reads the right way up for whoever plays there.
        EXPECT_FLOAT_EQ(message->getRotation(), background->getRotation());
        EXPECT_NEAR(message->getPositionX(), c.messageX, 0.01f);
        EXPECT_NEAR(message->getPositionY(), H * 0.5f, 0.01f);
        IconWithText* box = dynamic_cast<IconWithText*>(message->getParent());
        ASSERT_NE(box, nullptr);
        // The box hangs beside the half in the tree and not inside it; within the half it could be
        // covered by the other board.
        EXPECT_EQ(box->getParent(), c.half->SceneNode::getParent()) << "on the scene, over both halves' boards";
        EXPECT_EQ(box->getIconSprite()->getRotation(), background->getRotation());
        // Clears the first half's message before the second is shown, so each round looks at its
        // own box only.
        c.half->removeFlashMessage();
    }
}

}  // namespace
