/*
 * Builds the screen that follows a finished level, then runs it as a chain of delayed selectors
 * that waits for no tap. setupWithAndGameBoardDetail lays everything out, settles the star count
 * and queues the candy count-up or, with nothing eaten, the star step directly. From there each
 * step queues its successor: updateCandiesEatenLabel, progressBarAndStars, afterLevel,
 * moveToNextScreen. A step that fails to queue the next one leaves the layer standing. The steps
 * share the retained gameBoardDetail_, the star count and the tag of the next star to fill, so
 * setup has to run before them. onExit cancels whatever is still pending.
 */
#include "screens/result/DefaultResultLayer.h"

#include <cstdio>

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentSceneModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLabel.h"
#include "screens/ScreenNeighbours.h"
#include "screens/result/ResultLayerNeighbours.h"
#include "screens/result/ResultStars.h"
#include "services/EventTracker.h"

namespace {

std::string countText(int count) { return "X " + std::to_string(count); }

}  // namespace

DefaultResultLayer* DefaultResultLayer::create() { return makeAutoreleased<DefaultResultLayer>(); }

DefaultResultLayer::~DefaultResultLayer() {
    // Gives back the reference taken by assignRetained in setup; the field is still null when
    // setup never ran or got no detail.
    if (gameBoardDetail_) gameBoardDetail_->release();
}

bool DefaultResultLayer::init() {
    if (!TessavonLayerBase::init()) return false;
    setUserInteractionEnabled(true);
    return true;
}

void DefaultResultLayer::setupWithAndGameBoardDetail(BoxedString* name, GameBoardDetail* detail) {
    const SizeF size = getSzWin();
    // A missing sheet is logged and setup goes on: the methods below leave out sprites they cannot
    // create, and without a box the labels take their height from the window instead.
    if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet)) CLSLOG("Result: no sheet %s", kSheet);
    setupBackgroundMode(BoxedString::create("Assets/image/tessavon/allWorlds/backgrounds/flashMessageBackground.png"),
                        3);
    // 204 of 255 is 80 % opacity, so what lies under the layer still shows faintly.
    if (Sprite* background = getBackground()) background->setOpacity(204);
    // Stored before the add methods run, because the level indicator and the star count read the
    // field, not the parameter.
    assignRetained(gameBoardDetail_, detail);
    setName(name ? name->text() : std::string());
    // The box goes in first: the title, the candy row and both star rows look it up by kBoxTag to
    // find their height.
    addGreenBox();
    addLevelIndicator();
    addCandiesEaten();
    addStarsSizeMultiplierCenterTagMarginFromCenterStar(BoxedString::create("-blank"), 1.0f, 800, size.width / 15.0f);
    addStarsSizeMultiplierCenterTagMarginFromCenterStar(BoxedString::create(""), 1.0f, 900, size.width / 15.0f);
    // Both rows are created hidden. The blank row is shown at once; the filled row has the same
    // spacing and stays hidden on top of it until showNextStar reveals it star by star.
    for (int tag : {799, 800, 801}) showStarsByTagAndExplosionAndAnimation(tag, false, false);
    currentStarTag_ = kFirstFilledStarTag;
    computeNumberOfStars();
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create("Result"),
                                                              BoxedString::create("ShowResultScreen"), nullptr);
    tracker->logMoveToStageWithInfoWithParameters(BoxedString::create("ResultScreen"), nullptr, nullptr);
    ResultLayerNeighbours::setPlayedAtLeastOneLevel(numberOfStars_);
    ResultStars::postLevelPlayed(getName());
    // The count-up adds one before it compares, so it must not start with zero candies: the label
    // would read "X 1".
    const int eaten = detail ? detail->getCandiesEaten() : 0;
    if (eaten >= 1) {
        performSelectorWithObjectAfterDelay(selector_void(DefaultResultLayer::updateCandiesEatenLabel), 0.1f);
    } else {
        // Nothing to count: the stars (none) and the next screen still follow.
        performSelectorWithObjectAfterDelay(selector_void(DefaultResultLayer::progressBarAndStars), 1.0f);
    }
}

void DefaultResultLayer::addGreenBox() {
    const SizeF size = getSzWin();
    Sprite* sprite = Sprite::createWithSpriteFrameName("blue_bx_2.png");
    if (sprite == nullptr) return;
    sprite->setPosition(PointF(size.width / 2.0f, size.height / 2.0f));
    const float width = sprite->getContentSize().width;
    // Scales the box to half the window width: a frame 250 wide in a window 1000 wide gets 500 /
    // 250 = 2. A frame without width keeps its scale, which avoids dividing by zero.
    if (width > 0.0f) sprite->setScale(size.width / 2.0f / width);
    addChild(sprite, 0, kBoxTag);
}

void DefaultResultLayer::addLevelIndicator() {
    const SizeF size = getSzWin();
    const bool won = gameBoardDetail_ && gameBoardDetail_->getGameOverReason() == kEndReasonWin;
    BoxedString* text = won ? NSLocalizedString2("Level Cleared") : NSLocalizedString2("Level Failed");
    TextLabel* label = ResultStars::label(text ? text->text() : "", true);
    SceneNode* holder = box();
    // Content size ignores scale, hence the factor: a box at y 300, 240 high and scaled by 0.5,
    // puts the title at 300 + 80 * 0.5 = 340.
    const float y = holder ? holder->getPositionY() + holder->getContentSize().height / 3.0f * holder->getScaleY()
                           : size.height * 0.66f;
    label->setPosition(PointF(size.width / 2.0f, y));
    addChild(label, 1);
}

void DefaultResultLayer::addCandiesEaten() {
    const SizeF size = getSzWin();
    SceneNode* holder = box();
    const float y = holder ? holder->getPositionY() - holder->getContentSize().height * holder->getScaleY() / 6.0f
                           : size.height * 0.4f;
    Sprite* candy = Sprite::createWithSpriteFrameName("candy.png");
    float candyWidth = 0.0f;
    float candyScaledWidth = 0.0f;
    if (candy != nullptr) {
        const float height = candy->getContentSize().height;
        if (height > 0.0f) candy->setScale(size.height / 20.0f / height);
        candy->setPosition(PointF(size.width / 2.0f, y));
        addChild(candy, 1);
        candyWidth = candy->getContentSize().width;
        candyScaledWidth = candyWidth * candy->getScaleX();
    }
    TextLabel* count = ResultStars::label(countText(0), true);
    count->setTag(kCountTag);
    // Half the label's own width is added so that its left edge, not its middle, lies 1.1 drawn
    // candy widths right of the centre. Without a candy sprite the label starts at the centre.
    count->setPosition(
        PointF(size.width / 2.0f + candyScaledWidth * 1.1f + count->getContentSize().width / 2.0f, y));
    addChild(count, 1);
    BoxedString* score = NSLocalizedString2("Score");
    TextLabel* scoreLabel = ResultStars::label(score ? score->text() : "", true);
    scoreLabel->setTag(kScoreTag);
    // Anchored at its right edge, so a longer translation grows leftwards, away from the candy.
    scoreLabel->setAnchorPoint(PointF(1.0f, 0.5f));
    scoreLabel->setPosition(PointF(size.width / 2.0f - candyWidth, y));
    addChild(scoreLabel, 1);
}

void DefaultResultLayer::updateCandiesEatenLabel() {
    auto* label = getChildByTagAs<TextLabel>(kCountTag);
    // Counts one candy per run and queues itself again until the total is reached. With 3 candies
    // the label changes at 0.1, 0.15 and 0.2 s, and the star step follows at 1.2 s. The count
    // advances even when the label is not found, so the chain cannot stall here.
    ++candiesCounted_;
    if (label) label->setString(countText(candiesCounted_));
    TessavonUtil::getSharedInstance()->playBleep();
    const int eaten = gameBoardDetail_ ? gameBoardDetail_->getCandiesEaten() : 0;
    if (candiesCounted_ < eaten) {
        performSelectorWithObjectAfterDelay(selector_void(DefaultResultLayer::updateCandiesEatenLabel), 0.05f);
    } else {
        performSelectorWithObjectAfterDelay(selector_void(DefaultResultLayer::progressBarAndStars), 1.0f);
    }
}

void DefaultResultLayer::computeNumberOfStars() {
    const int wrong = gameBoardDetail_ ? gameBoardDetail_->getWrongAnswersEaten() : 0;
    const int eaten = gameBoardDetail_ ? gameBoardDetail_->getCandiesEaten() : 0;
    // A missing detail reads as zero candies and leaves here, which is why gameBoardDetail_ can be
    // used unchecked further down.
    if (wrong > 6 || eaten < 1) {
        numberOfStars_ = 0;
        return;
    }
    // Up to 4 wrong answers give two stars, 5 or 6 give one. The third needs a win with at most 2
    // wrong: a win with 2 wrong gets 3 stars, a win with 3 wrong gets 2, and a lost board with
    // none wrong also gets 2.
    numberOfStars_ = wrong <= 4 ? 2 : 1;
    if (gameBoardDetail_->getGameOverReason() == kEndReasonWin && wrong <= 2) ++numberOfStars_;
}

void DefaultResultLayer::addStarsSizeMultiplierCenterTagMarginFromCenterStar(BoxedString* suffix,
                                                                             float sizeMultiplier, int centerTag,
                                                                             float margin) {
    const SizeF size = getSzWin();
    const std::string frame = "star" + (suffix ? suffix->text() : std::string()) + ".png";
    Sprite* centre = Sprite::createWithSpriteFrameName(frame);
    Sprite* left = Sprite::createWithSpriteFrameName(frame);
    Sprite* right = Sprite::createWithSpriteFrameName(frame);
    // All three or none: a row with a gap would break the left-to-right filling by tag.
    if (centre == nullptr || left == nullptr || right == nullptr) return;
    SceneNode* holder = box();
    const float y = holder ? holder->getPositionY() + holder->getContentSize().height / 12.0f * holder->getScaleY()
                           : size.height / 2.0f;
    const float width = centre->getContentSize().width;
    const float scale = width > 0.0f ? size.width / 15.0f * sizeMultiplier / width : 1.0f;
    // Distance from the centre star to its neighbours: half its drawn width plus the margin. In a
    // window 1500 wide, with multiplier 1 and margin 100, stars are 100 wide and the offset is
    // 150, so they stand at x 600, 750 and 900.
    const float offset = width * 0.5f * scale + margin;
    const struct {
        Sprite* star;
        float x;
        int tag;
    } row[] = {{left, size.width / 2.0f - offset, centerTag - 1},
               {centre, size.width / 2.0f, centerTag},
               {right, size.width / 2.0f + offset, centerTag + 1}};
    for (const auto& place : row) {
        place.star->setScale(scale);
        place.star->setPosition(PointF(place.x, y));
        place.star->setVisible(false);
        addChild(place.star, 10, place.tag);
    }
}

void DefaultResultLayer::showStarsByTagAndExplosionAndAnimation(int tag, bool explosion, bool /*animation*/) {
    ResultStars::showStarsByTagAndExplosion(this, tag, explosion, currentStarTag_);
}

void DefaultResultLayer::progressBarAndStars() {
    // Queued before the star check so that the screen moves on without stars too. With 3 stars
    // they appear at 0.5, 1.0 and 1.5 s and afterLevel follows at 2.2 s; a slower star interval
    // needs a longer wait here.
    performSelectorWithObjectAfterDelay(selector_void(DefaultResultLayer::afterLevel),
                                        static_cast<float>(numberOfStars_) * 0.4f + 1.0f);
    // Also protects the cast below: 0 - 1 as an unsigned value would be a huge repeat count.
    if (numberOfStars_ < 1) return;
    starsShown_ = 1;
    // The count is of repeats after the first run, so 3 stars pass 2.
    schedule(selector_float(DefaultResultLayer::showNextStar), 0.5f, static_cast<unsigned int>(numberOfStars_ - 1),
             0.5f);
}

void DefaultResultLayer::showNextStar(float /*dt*/) {
    showStarsByTagAndExplosionAndAnimation(currentStarTag_, true, true);
    playSound(BoxedString::create("Assets/audio/sounds/star.aac"));
    // Advanced after the star is shown, so successive runs fill tags 899, 900 and 901, left to
    // right.
    ++currentStarTag_;
    ++starsShown_;
}

void DefaultResultLayer::afterLevel() {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        BoxedString::create("Rating"), BoxedString::create("LevelEndTryRating"), nullptr);
    // From here on numberOfStars_ is no longer the number drawn: 2 becomes 3 and picks the first
    // set of phrases, 0 becomes 1 and picks the second. The rating call below gets the raised
    // value as well.
    if (numberOfStars_ < 3) ++numberOfStars_;
    RefArray* encouragement =
        numberOfStars_ == 3
            ? RefArray::createWith({BoxedString::create("Awesome!"), BoxedString::create("Excellent work!"),
                                    BoxedString::create("Fantastic!")})
            : RefArray::createWith({BoxedString::create("Not bad"), BoxedString::create("You did it!"),
                                    BoxedString::create("Very Good Work!")});
    TessavonUtil::getSharedInstance()->playEncouragement(encouragement);
    const bool shown = ResultLayerNeighbours::askForInAppRatingIfPossible(numberOfStars_, "Default Result Layer");
    performSelectorWithObjectAfterDelay(selector_void(DefaultResultLayer::moveToNextScreen), shown ? 7.0f : 3.0f);
}

void DefaultResultLayer::moveToNextScreen() {
    CLSLOG("Trying to send reports after the level complete!");
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        BoxedString::create("Result"), BoxedString::create("PlayNextLevel"), nullptr);
    TessavonUtil::getSharedInstance()->playBleep();
    CLSLOG("Vital Stats: SceneName: %s", getName().c_str());
    // The name given to setup is half of the lookup key, the student's id the other half.
    StudentSceneModel* record = FacadeFactory::getSharedStudentSceneFacadeInstance()->getForWithName(
        gameBoardDetail_ ? gameBoardDetail_->getStudentId() : nullptr, BoxedString::create(getName()));
    if (record == nullptr || record->getEntityId() == nullptr) return;  // the layer stays
    if (record->isComplete()) {
        ScreenNeighbours::onStartNextLevel();
        return;
    }
    SceneModel* scene = record->getScene();
    BoxedString* sceneName = scene ? scene->getName() : nullptr;
    // Replays under the name stored in the scene, or under this layer's own name when the record
    // has no scene or the scene no name.
    ScreenNeighbours::onStartLevelWithPopScene(sceneName ? sceneName->text() : getName(), true);
}

void DefaultResultLayer::startDozeAnimation() { playSound(BoxedString::create("Assets/audio/sounds/win-bonus.aac")); }

bool DefaultResultLayer::handleExitButtonClicked() {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        BoxedString::create("Result"), BoxedString::create("GoToMenu"), nullptr);
    return TessavonLayerBase::handleExitButtonClicked();
}

void DefaultResultLayer::onEnter() {
    TessavonLayerBase::onEnter();
    SceneNode* parent = getParent();
    // Turns off touches from the grandparent down, so the board below does not react while the
    // result is up. onExit undoes this.
    if (SceneNode* below = parent ? parent->getParent() : nullptr) disableTouches(below);
    // This layer hangs below that grandparent itself, so its own interaction is switched on again
    // afterwards.
    setUserInteractionEnabled(true);
}

void DefaultResultLayer::onExit() {
    // Holds the layer until the method returns, should one of the steps drop the last other
    // reference.
    RefPtr<DefaultResultLayer> keep(this);
    for (int tag = 392020; tag <= 392022; ++tag) removeChildByTag(tag);
    // Stops the count-up, the stars and the pending change of screen, so that none of them fires
    // after the layer has left, for instance through the exit button.
    unscheduleAllCallbacks();
    reEnableDisabledTouches();
    TessavonLayerBase::onExit();
}
