// The result layers over a finished board as a player sees them: the stars
// earned, the count-up, when the story moves on, and the two-player result
// with its labels and buttons.
#include <ostream>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/ImageSizeRegistry.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLabel.h"
#include "levels/TessavonFactory.h"
#include "platform/DesktopJavaSide.h"
#include "screens/result/DefaultResultLayer.h"
#include "screens/result/MultiPlayerResultLayer.h"
#include "screens/ScreenNeighbours.h"
#include "screens/result/ResultLayerNeighbours.h"
#include "services/OutreachAnswers.h"
#include "services/rating/RatingController.h"
#include "engine/SettingsStore.h"
#include "ui/widgets/IconWithText.h"

namespace {

class ResultLayers : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // These names get a sprite frame as well as a size, since the layers ask for them by frame
        // name. No picture file has to exist.
        for (const char* name : {"blue_bx_2.png", "candy.png", "star.png", "star-blank.png", "exit.png", "restart.png",
                                 "counter-candy-blue.png", "counter-candy-yellow.png"}) {
            frame(name, SizeF(100.0f, 80.0f));
        }
        // The large stars are looked up by path, so only their sizes are registered: three sides
        // with two suffixes give six paths, such as "Assets/image/tessavon/stars/left-blank.png".
        for (const char* side : {"center", "left", "right"}) {
            for (const char* suffix : {"", "-blank"}) {
                ImageSizeRegistry::getInstance()->registerImage(
                    std::string("Assets/image/tessavon/stars/") + side + suffix + ".png", SizeF(120.0f, 110.0f));
            }
        }
        // The first callback hears of a played level, the second is asked to show a rating prompt.
        // What the second returns decides the wait: about 3 seconds before the story moves on if
        // no prompt came up, 7 if one did.
        ResultLayerNeighbours::setRating([this](int stars) { playedLevelStars_.push_back(stars); },
                                         [this](int stars, const std::string& source) {
                                             ratingAsked_.push_back(stars);
                                             ratingSource_ = source;
                                             return ratingShown_;
                                         });
        // Only the last two story callbacks are needed: one replays a scene, with a flag for
        // popping the current one, the other goes on to the next level.
        ScreenNeighbours::setStory(nullptr, nullptr,
                                   [this](const std::string& scene, bool pop) {
                                       replayed_.push_back(scene);
                                       popped_ = pop;
                                   },
                                   [this] { ++nextLevels_; });
        scene_ = runScene();
        // Plays the part of the board's parent. The layers are added to it, and the two-player
        // result puts its buttons there too.
        holder_ = SceneNode::create();
        scene_->addChild(holder_);
    }

    void TearDown() override {
        // The installed lambdas capture this fixture, so they are removed before it is torn down;
        // a late call would otherwise reach a dead object.
        ResultLayerNeighbours::reset();
        ScreenNeighbours::reset();
        BoardFixture::TearDown();
    }

    void frame(const std::string& name, SizeF size) {
        // "candy.png" gets the texture "frames/candy.png.texture.png". The frame covers that whole
        // texture and is cached under the plain name.
        const std::string texture = "frames/" + name + ".texture.png";
        ImageSizeRegistry::getInstance()->registerImage(texture, size);
        SpriteFrameCache::getInstance()->addSpriteFrame(
            SpriteFrame::create(texture, RectF(0.0f, 0.0f, size.width, size.height)), name);
    }

    // A finished game seen from player 1's side, for the logged-in learner. Tests that need the
    // opponent's candies, win counts or the other half set them before building a layer, because
    // the setup reads the detail.
    GameBoardDetail* detail(int eaten, int wrong, EndReason reason, GameMode mode = kGameModeStory) {
        GameBoardDetail* d = GameBoardDetail::create();
        d->setMode(mode);
        d->setStudentId(BoxedInteger::create(studentId_));
        d->setCandiesEaten(eaten);
        d->setWrongAnswersEaten(wrong);
        d->setGameOverReason(reason);
        d->setIsPlayer1(true);
        return d;
    }

    // Placed as the board places it: on the board's parent at z 1000, then set up.
    DefaultResultLayer* storyResult(GameBoardDetail* d, const std::string& name = "NoSuchScene") {
        auto* layer = dynamic_cast<DefaultResultLayer*>(
            TessavonFactory::createResultLayer(BoxedString::create("DefaultResultLayer")));
        // Added before the setup, in the board's own order, so the layer has a parent by the time
        // it builds itself.
        holder_->addChild(layer, 1000);
        layer->setupWithAndGameBoardDetail(BoxedString::create(name), d);
        return layer;
    }

    MultiPlayerResultLayer* twoPlayerResult(GameBoardDetail* d) {
        auto* layer = dynamic_cast<MultiPlayerResultLayer*>(
            TessavonFactory::createResultLayer(BoxedString::create("MultiPlayerResultLayer")));
        // The parent has to be there before the setup: the exit and replay buttons go on the
        // parent, not on the layer, and tests look for them in holder_.
        holder_->addChild(layer, 1000);
        layer->setupWithAndGameBoardDetail(BoxedString::create("PindroScene"), d);
        return layer;
    }

    // A missing node counts as hidden, so a false result does not tell an invisible star from one
    // that was never made.
    static bool shown(SceneNode* layer, int tag) {
        SceneNode* node = layer->getChildByTag(tag);
        return node != nullptr && node->isVisible();
    }

    std::string learnersFirstScene(std::string* status) const {
        // Both queries share this text, so the status and the name come from the same row: the
        // learner's scene with the lowest sequence. A null status pointer skips the first query.
        const std::string where = " from StudentScenes ss join Scenes s on s.entityId = ss.sceneId where ss.studentId = " +
                                  std::to_string(studentId_) + " order by s.sequence limit 1";
        if (status) *status = queryText("select ss.status" + where);
        return queryText("select s.name" + where);
    }

    Scene* scene_ = nullptr;
    SceneNode* holder_ = nullptr;
    // One entry for each call, so comparing the whole vector also catches a report made twice.
    std::vector<int> playedLevelStars_;
    std::vector<int> ratingAsked_;
    std::string ratingSource_;
    // What the rating callback answers; a test that wants the prompt to count as shown sets it
    // before the clock runs.
    bool ratingShown_ = false;
    int nextLevels_ = 0;
    std::vector<std::string> replayed_;
    // The pop flag of the latest replay call.
    bool popped_ = false;
};

struct StoryStarsCase {
    const char* name;
    EndReason reason;
    int wrong;
    int stars;
};
inline void PrintTo(const StoryStarsCase& c, std::ostream* os) { *os << c.name; }

class StoryResultStars : public ResultLayers, public ::testing::WithParamInterface<StoryStarsCase> {};

TEST_P(StoryResultStars, WrongAnswersAndTheWinDecideTheStars) {
    const StoryStarsCase& c = GetParam();
    DefaultResultLayer* layer = storyResult(detail(3, c.wrong, c.reason));
    EXPECT_EQ(layer->getNumberOfStars(), c.stars);
    // Reported during the setup, before the clock has moved.
    EXPECT_EQ(playedLevelStars_, std::vector<int>{c.stars});
    // Allows for the count-up of three candies, a pause of 1 second, half a second for each star
    // and a small margin. With three stars that is 0.1 + 0.15 + 1.0 + 1.5 + 0.1 = 2.85 seconds.
    advance(0.1f + 3 * 0.05f + 1.0f + 0.5f * c.stars + 0.1f);
    // Filled stars carry the tags 899 to 901, empty ones 799 to 801, and each place shows exactly
    // one of the two. With two stars, 899, 900 and 801 are visible.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(shown(layer, 899 + i), i < c.stars) << "filled star " << i;
        EXPECT_EQ(shown(layer, 799 + i), i >= c.stars) << "empty star " << i;
    }
}

// On a win, two wrong answers still give three stars, three or four give two, five gives one and
// seven none. Without the win, a board with no wrong answer stops at two. The rows sit on both
// sides of the steps, so moving a limit by one makes a row fail.
INSTANTIATE_TEST_SUITE_P(
    Ends, StoryResultStars,
    ::testing::Values(StoryStarsCase{"WonWithTwoWrong", kEndReasonWin, 2, 3},
                      StoryStarsCase{"WonWithThreeWrong", kEndReasonWin, 3, 2},
                      StoryStarsCase{"WonWithFourWrong", kEndReasonWin, 4, 2},
                      StoryStarsCase{"NotWonWithNoneWrong", kEndReasonAllAnswersEaten, 0, 2},
                      StoryStarsCase{"FiveWrong", kEndReasonWin, 5, 1},
                      StoryStarsCase{"SixWrong", kEndReasonAborted, 6, 1},
                      StoryStarsCase{"SevenWrong", kEndReasonWin, 7, 0}),
    [](const ::testing::TestParamInfo<StoryStarsCase>& info) { return std::string(info.param.name); });

TEST_F(ResultLayers, CandiesCountUpThenStarsFillAndTheStoryMovesOn) {
    std::string status;
    const std::string sceneName = learnersFirstScene(&status);
    ASSERT_FALSE(sceneName.empty());
    // A precondition for the end of the test: the layer replays a scene the learner has not
    // completed, and a completed one would take another way.
    ASSERT_NE(status, "COMPLETED");
    // Three wrong answers on a win give two stars, and five candies give a count-up long enough to
    // be caught halfway.
    DefaultResultLayer* layer = storyResult(detail(5, 3, kEndReasonWin), sceneName);
    auto* count = layer->getChildByTagAs<TextLabel>(DefaultResultLayer::kCountTag);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "X 0");
    EXPECT_NE(layer->getChildByTag(DefaultResultLayer::kScoreTag), nullptr);
    EXPECT_NE(layer->getChildByTag(DefaultResultLayer::kBoxTag), nullptr);

    advance(0.1f);
    EXPECT_EQ(count->getString(), "X 1");
    // The first candy is counted at 0.1 seconds and the others follow every 0.05, so four more
    // steps reach 5 at 0.3.
    advance(0.2f);
    EXPECT_EQ(count->getString(), "X 5");
    // 1.8 seconds in: the count-up ended at 0.3, then came a pause of 1 second and half a second
    // for the first star. The second star is still to come.
    advance(1.0f + 0.5f);
    EXPECT_TRUE(shown(layer, 899));
    EXPECT_FALSE(shown(layer, 900));
    EXPECT_NE(layer->getChildByTag(392020), nullptr) << "the first star's burst";
    advance(0.5f);
    EXPECT_TRUE(shown(layer, 900));
    // Reads 3 although two stars are filled: the counter has already moved on past the second
    // star.
    EXPECT_EQ(layer->getStarsShown(), 3);

    // afterLevel comes 2 x 0.4 + 1 s after the count-up's second: the rating hears 2 raised to 3.
    advance(0.3f);
    EXPECT_TRUE(ratingAsked_.empty());
    // The clock goes from 2.6 to 3.2 seconds. The call is due at 0.3 + 1.0 + 0.8 + 1.0 = 3.1, so
    // it is missing before this step and there after it.
    advance(0.6f);
    ASSERT_EQ(ratingAsked_, std::vector<int>{3});
    EXPECT_EQ(ratingSource_, "Default Result Layer");
    EXPECT_TRUE(replayed_.empty());
    // No prompt was shown, so the next screen is due 3 seconds after the rating call; the extra
    // 0.1 is margin.
    advance(3.1f);
    EXPECT_EQ(replayed_, std::vector<std::string>{sceneName}) << "an unfinished scene is played again";
    EXPECT_TRUE(popped_);
    EXPECT_EQ(nextLevels_, 0);
}

// With no candy eaten the star rule does not apply. An unwon board without wrong answers would
// otherwise earn two stars, but here none is given and the star animation is skipped.
TEST_F(ResultLayers, NoCandyEatenGoesOnOneSecondLaterWithoutStars) {
    DefaultResultLayer* layer = storyResult(detail(0, 0, kEndReasonAborted), learnersFirstScene(nullptr));
    EXPECT_EQ(layer->getNumberOfStars(), 0);
    advance(1.05f);
    EXPECT_EQ(layer->getChildByTagAs<TextLabel>(DefaultResultLayer::kCountTag)->getString(), "X 0");
    EXPECT_FALSE(shown(layer, 899));
    // One second of waiting and one more before going on: by 2.05 seconds the rating has been
    // asked, with no star time in between.
    advance(1.0f);
    EXPECT_EQ(ratingAsked_, std::vector<int>{1}) << "no star raised by one";
    advance(3.1f);
    EXPECT_EQ(replayed_.size(), 1u);
}

TEST_F(ResultLayers, WithoutARatingServiceTheResultSaysSoAndStillMovesOn) {
    // Takes away the rating callbacks set by the fixture. The story callbacks belong to
    // ScreenNeighbours and stay, so the replay can still be noted.
    ResultLayerNeighbours::reset();
    storyResult(detail(1, 0, kEndReasonWin), learnersFirstScene(nullptr));
    // One candy, three stars: 0.1 for the count, 1 second of pause, 3 x 0.4 for the stars, 1 more
    // second and a margin, 3.4 in all. Just after that the rating step has run.
    advance(0.1f + 1.0f + 3 * 0.4f + 1.0f + 0.1f);
    EXPECT_TRUE(logged("No rating service is installed: the played level is not recorded"));
    EXPECT_TRUE(logged("No rating service is installed: no rating prompt from Default Result Layer"));
    EXPECT_TRUE(ratingAsked_.empty());
    advance(3.1f);
    EXPECT_EQ(replayed_.size(), 1u) << "the story moves on as after a prompt not shown";
}

TEST_F(ResultLayers, ShownRatingPromptHoldsTheNextScreenForSevenSeconds) {
    ratingShown_ = true;
    storyResult(detail(1, 0, kEndReasonWin), learnersFirstScene(nullptr));
    advance(0.1f + 1.0f + 3 * 0.4f + 1.0f + 0.1f);
    ASSERT_EQ(ratingAsked_.size(), 1u);
    // Well past the 3 seconds that follow an unshown prompt, yet short of the 7 a shown one takes;
    // the next step of 0.7 crosses that limit.
    advance(6.5f);
    EXPECT_TRUE(replayed_.empty());
    advance(0.7f);
    EXPECT_EQ(replayed_.size(), 1u);
}

// The launch's rating service: the third run of a version asks after a
// board of two stars and the result waits; the next result of that version
// does not ask again.
TEST_F(ResultLayers, TheInstalledRatingServiceAsksOnceAVersionAndHoldsThatResult) {
    // Replaces the fixture's rating callbacks with the real service, so prompts are now read from
    // DesktopJavaSide and not from ratingAsked_. The story callbacks are still the fixture's.
    OutreachAnswers::install();
    // The instance is shared by the whole process and may still hold dialogs noted by earlier
    // tests.
    DesktopJavaSide::instance().clearRatingDialogsShown();
    for (int run = 0; run < 3; ++run) tessavon::rating::RatingController::getInstance()->incrementRunCount();
    const std::string scene = learnersFirstScene(nullptr);
    // Time until the rating step for one candy and two stars: 0.1 + 1.0 + 0.8 + 1.0 plus a margin
    // of 0.1, so 3.0 seconds.
    const float afterLevel = 0.1f + 1.0f + 2 * 0.4f + 1.0f + 0.1f;

    storyResult(detail(1, 3, kEndReasonWin), scene);
    // Stored as soon as the layer is set up, before the clock has moved.
    EXPECT_TRUE(SettingsStore::getInstance()->getBoolForKey("PlayedAtLeastOneLevel"));
    advance(afterLevel);
    EXPECT_EQ(DesktopJavaSide::instance().ratingDialogsShown(), std::vector<std::string>{""});
    // Asking sets this version's run count back to 0. The default of -1 keeps a stored 0 apart
    // from a key that was never written.
    EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey("NumberOfRuns_1.0", -1), 0);
    advance(6.5f);
    EXPECT_TRUE(replayed_.empty()) << "held while the dialog shows";
    advance(0.7f);
    ASSERT_EQ(replayed_.size(), 1u);

    storyResult(detail(1, 3, kEndReasonWin), scene);
    // One step covers both the rating and the normal 3 seconds. Had the dialog come up again, the
    // result would still be held at this point.
    advance(afterLevel + 3.1f);
    EXPECT_EQ(replayed_.size(), 2u) << "not asked again: on after 3 s";
    EXPECT_EQ(DesktopJavaSide::instance().ratingDialogsShown().size(), 1u);
}

TEST_F(ResultLayers, WithoutTheLearnersSceneRecordTheLayerStays) {
    DefaultResultLayer* layer = storyResult(detail(1, 0, kEndReasonWin), "NoSuchScene");
    // Far longer than any wait of the layer. Without a record for the scene there is nothing to
    // replay or complete, so neither story callback is called and the layer keeps its place on the
    // board's parent.
    advance(10.0f);
    EXPECT_TRUE(replayed_.empty());
    EXPECT_EQ(nextLevels_, 0);
    EXPECT_EQ(layer->getParent(), holder_);
    EXPECT_TRUE(logged("Vital Stats: SceneName: NoSuchScene"));
}

TEST_F(ResultLayers, LevelIndicatorSaysClearedOnlyForAWin) {
    // Collects the texts of the layer's direct children only. Both layers below hang on the same
    // holder_, but each search stays within its own layer.
    auto texts = [](SceneNode* layer) {
        std::vector<std::string> found;
        for (SceneNode* child : layer->getChildren()) {
            if (auto* label = dynamic_cast<TextLabel*>(child)) found.push_back(label->getString());
        }
        return found;
    };
    const std::vector<std::string> won = texts(storyResult(detail(1, 0, kEndReasonWin)));
    const std::vector<std::string> failed = texts(storyResult(detail(1, 0, kEndReasonAllAnswersEaten)));
    EXPECT_NE(std::find(won.begin(), won.end(), "Level Cleared"), won.end());
    EXPECT_NE(std::find(failed.begin(), failed.end(), "Level Failed"), failed.end());
}

// ---- two players

struct MatchCase {
    // One finished match: the candies of both sides, the number of correct answers there were, and
    // the stars, label and colour expected from them.
    const char* name;
    int own;
    int other;
    int totalCorrect;
    int stars;
    const char* label;
    ColorRgb colour;
};
inline void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.name; }

class TwoPlayerResult : public ResultLayers, public ::testing::WithParamInterface<MatchCase> {};

TEST_P(TwoPlayerResult, OutcomeLabelAndStarsFollowBothSidesCandies) {
    const MatchCase& c = GetParam();
    GameBoardDetail* d = detail(c.own, 0, kEndReasonAllAnswersEaten, kGameModeSoloWithoutStory);
    d->setCandiesEatenByOpponent(c.other);
    d->setTotalCorrectAnswers(c.totalCorrect);
    MultiPlayerResultLayer* layer = twoPlayerResult(d);
    EXPECT_EQ(layer->getNumberOfStars(), c.stars);
    TextLabel* outcome = nullptr;
    for (SceneNode* child : layer->getChildren()) {
        auto* label = dynamic_cast<TextLabel*>(child);
        // The outcome label is recognised by its place, the middle of the width at 2.5 sevenths of
        // the height. Moving it in the layer means changing this line too.
        if (label != nullptr && label->getPosition() == PointF(kPhoneWidth / 2.0f, 2.5f * kPhoneHeight / 7.0f)) {
            outcome = label;
        }
    }
    ASSERT_NE(outcome, nullptr);
    EXPECT_EQ(outcome->getString(), c.label);
    EXPECT_EQ(outcome->getColor(), c.colour);
    // There is no count-up here, so the stars start after 1 second and take half a second each:
    // three stars are filled by 2.5 seconds.
    advance(1.0f + 0.5f * c.stars + 0.1f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(layer, 899 + i), i < c.stars) << "filled star " << i;
    // The stars go to the rating as they are; the story result raises them by one first.
    EXPECT_EQ(ratingAsked_, std::vector<int>{c.stars});
    EXPECT_EQ(ratingSource_, "Multi Player Result Layer");
}

const ColorRgb kGreen = ColorRgb(0, 255, 0);
const ColorRgb kRed = ColorRgb(255, 0, 0);

// Stars depend on the outcome as well as on the share of correct answers eaten. A tie with 4 of
// 16, a quarter, gives two stars, while a loss with 3 of 10, a larger share, gives one. A total of
// 0 leaves no share to work out, and 2 against 0 still gives three stars and a win.
INSTANTIATE_TEST_SUITE_P(
    Matches, TwoPlayerResult,
    ::testing::Values(MatchCase{"TieAtAQuarter", 4, 4, 16, 2, "Its a Tie!", kGreen},
                      MatchCase{"WinWithMostCandies", 6, 2, 10, 3, "You Win!", kGreen},
                      MatchCase{"LossWithAThird", 3, 5, 10, 1, "Bad Luck!", kRed},
                      MatchCase{"NothingEaten", 0, 3, 10, 0, "Bad Luck!", kRed},
                      MatchCase{"NoCorrectAnswersCounted", 2, 0, 0, 3, "You Win!", kGreen}),
    [](const ::testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST_F(ResultLayers, PlayAgainstTheComputerOffersExitAndReplaySideBySide) {
    GameBoardDetail* d = detail(2, 0, kEndReasonAllAnswersEaten, kGameModeSoloWithoutStory);
    d->setCandiesEatenByOpponent(1);
    twoPlayerResult(d);
    auto* exit = holder_->getChildByTagAs<IconWithText>(MultiPlayerResultLayer::kExitTag);
    auto* replay = holder_->getChildByTagAs<IconWithText>(MultiPlayerResultLayer::kReplayTag);
    ASSERT_NE(exit, nullptr);
    ASSERT_NE(replay, nullptr);
    EXPECT_EQ(exit->getLocalZOrder(), 9999);
    // The buttons stand at one third and two thirds of the width, on the same height.
    EXPECT_EQ(exit->getPosition(), PointF(kPhoneWidth / 3.0f, 1.5f * kPhoneHeight / 7.0f));
    EXPECT_EQ(replay->getPosition(), PointF(2.0f * kPhoneWidth / 3.0f, 1.5f * kPhoneHeight / 7.0f));
    EXPECT_EQ(exit->getLabel()->getString(), "Exit");
    EXPECT_EQ(replay->getLabel()->getString(), "Replay");
    // Size on screen is the frame's height times its scale. The frame is 80 high, so the icon must
    // have been scaled to a fixed part of the phone's height.
    EXPECT_NEAR(exit->getIconSprite()->getContentSize().height * exit->getIconSprite()->getScaleY(),
                kPhoneHeight / 6.5f, 1e-3);

    // The node's position is in the engine's coordinates and a tap is given in screen coordinates,
    // so it is converted first.
    tap(director()->convertToUI(replay->getPosition()));
    tick();
    Scene* next = director()->getRunningScene();
    ASSERT_NE(next, scene_);
    EXPECT_NE(next->getChildByTag(PindroScene::kLeftBoardTag), nullptr) << "a new game of the same mode";
}

// One row gives the mode and which half the layer belongs to, then whether the exit and replay
// buttons and the win counts are expected.
struct ButtonsCase {
    const char* name;
    GameMode mode;
    bool player1;
    bool buttons;
    bool winCounts;
};
inline void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

class TwoPlayerButtons : public ResultLayers, public ::testing::WithParamInterface<ButtonsCase> {};

TEST_P(TwoPlayerButtons, ButtonsAndWinCountsByModeAndHalf) {
    const ButtonsCase& c = GetParam();
    GameBoardDetail* d = detail(2, 0, kEndReasonAllAnswersEaten, c.mode);
    // Replaces the player 1 that detail() sets. The win counts are filled in as well, so their
    // absence in some modes is due to the mode and not to missing numbers.
    d->setIsPlayer1(c.player1);
    d->setWins(3);
    d->setOtherWins(1);
    MultiPlayerResultLayer* layer = twoPlayerResult(d);
    auto* exit = holder_->getChildByTagAs<IconWithText>(MultiPlayerResultLayer::kExitTag);
    EXPECT_EQ(exit != nullptr, c.buttons);
    EXPECT_EQ(holder_->getChildByTag(MultiPlayerResultLayer::kReplayTag) != nullptr, c.buttons);
    // In a split screen the exit stands in the middle at 8/20 of the height and has no text,
    // unlike the labelled one in a solo game.
    if (exit != nullptr && c.mode == kGameModeSplitScreen) {
        EXPECT_EQ(exit->getPosition(), PointF(kPhoneWidth / 2.0f, 8.0f * kPhoneHeight / 20.0f));
        EXPECT_EQ(exit->getLabel()->getString(), "");
    }
    std::vector<std::string> captions;
    // Several labels share the caption tag and a search by tag would return only one of them, so
    // the children are walked. The static cast relies on that tag being used for text labels
    // alone.
    for (SceneNode* child : layer->getChildren()) {
        if (child->getTag() == MultiPlayerResultLayer::kCaptionTag) {
            captions.push_back(static_cast<TextLabel*>(child)->getString());
        }
    }
    const bool counts = std::find(captions.begin(), captions.end(), "Wins") != captions.end();
    EXPECT_EQ(counts, c.winCounts);
    EXPECT_NE(std::find(captions.begin(), captions.end(), "Yours"), captions.end());
    // The own counter is blue on player 1's board, yellow on the other.
    auto* own = layer->getChildByTagAs<IconWithText>(MultiPlayerResultLayer::kCounterTag);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getIconSprite()->getFrameName(), c.player1 ? "counter-candy-blue.png" : "counter-candy-yellow.png");
}

// In a split screen both halves count wins, but only player 1's half brings the buttons, so they
// are not put up twice. Nearby devices have buttons without win counts, and a story detail gets
// neither.
INSTANTIATE_TEST_SUITE_P(
    Modes, TwoPlayerButtons,
    ::testing::Values(ButtonsCase{"SplitScreenPlayerOne", kGameModeSplitScreen, true, true, true},
                      ButtonsCase{"SplitScreenPlayerTwo", kGameModeSplitScreen, false, false, true},
                      ButtonsCase{"NearbyDevices", kGameModeNearbyDevices, true, true, false},
                      ButtonsCase{"Story", kGameModeStory, true, false, false}),
    [](const ::testing::TestParamInfo<ButtonsCase>& info) { return std::string(info.param.name); });

TEST_F(ResultLayers, FactoryMakesTheTwoResultLayersByTheirExactNames) {
    EXPECT_NE(dynamic_cast<DefaultResultLayer*>(TessavonFactory::createResultLayer(BoxedString::create("DefaultResultLayer"))),
              nullptr);
    EXPECT_NE(dynamic_cast<MultiPlayerResultLayer*>(
                  TessavonFactory::createResultLayer(BoxedString::create("MultiPlayerResultLayer"))),
              nullptr);
    // Names are matched with their case: a small first letter finds nothing, and neither does a
    // null name.
    EXPECT_EQ(TessavonFactory::createResultLayer(BoxedString::create("defaultResultLayer")), nullptr);
    EXPECT_EQ(TessavonFactory::createResultLayer(nullptr), nullptr);
}

}  // namespace
