/*
 * Shows the outcome of a two-sided game and then waits for a button, where one is offered.
 * setupWithAndGameBoardDetail builds everything at once from the finished detail: star rows, both
 * candy counters, the verdict and, depending on the game mode, win counts and buttons. After that
 * just the stars run on timers, started by showStars. The buttons hang on the layer's parent but
 * call back into this layer, so the layer must have its parent before setup. A replay goes through
 * startRematch, which swaps the scene and removes the layer; onExit stops the timers and lets go
 * of the detail.
 */
#include "screens/result/MultiPlayerResultLayer.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonColor.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/result/ResultLayerNeighbours.h"
#include "screens/result/ResultStars.h"
#include "ui/FontUtil.h"
#include "ui/widgets/IconWithText.h"

MultiPlayerResultLayer* MultiPlayerResultLayer::create() { return makeAutoreleased<MultiPlayerResultLayer>(); }

MultiPlayerResultLayer::~MultiPlayerResultLayer() {
    // onExit already clears the field, so this releases something just when the layer is destroyed
    // with a detail set and no exit since.
    if (gameBoardDetail_) gameBoardDetail_->release();
}

bool MultiPlayerResultLayer::init() {
    if (!TessavonLayerBase::init()) return false;
    setUserInteractionEnabled(true);
    return true;
}

void MultiPlayerResultLayer::setupWithAndGameBoardDetail(BoxedString* name, GameBoardDetail* detail) {
    const SizeF size = getSzWin();
    setupBackgroundMode(BoxedString::create("Assets/image/tessavon/allWorlds/backgrounds/ResultBackground.png"), 3);
    // The field has to be set before the helpers below, which read the counts, the mode and the
    // player's side from it.
    assignRetained(gameBoardDetail_, detail);
    setName(name ? name->text() : std::string());
    // Blank stars are drawn at 0.6 of the size of the filled ones, so a filled star covers its
    // blank one and visibly grows the row. The margins differ because the offset also includes
    // half the star's width.
    addStarsSizeMultiplierCenterTagMarginFromCenterStar(BoxedString::create("-blank"), 0.6f, 800, size.width / 15.0f);
    addStarsSizeMultiplierCenterTagMarginFromCenterStar(BoxedString::create(""), 1.0f, 900, size.width / 25.0f);
    for (int tag : {799, 800, 801}) showStarsByTagAndExplosionAndAnimation(tag, false, false);
    currentStarTag_ = kFirstFilledStarTag;
    computeNumberOfStars();

    // Blue belongs to player 1 and yellow to the other side, while "Yours" stays on the left.
    // Player 2 therefore sees yellow on the left and blue on the right. Without a detail the
    // viewer counts as player 1.
    const bool player1 = detail == nullptr || detail->getIsPlayer1();
    BoxedString* blue = BoxedString::create("counter-candy-blue");
    BoxedString* yellow = BoxedString::create("counter-candy-yellow");
    addCandyInformationXIconCandiesEatenByPlayer(NSLocalizedString2("Yours"), size.width / 3.0f,
                                                 player1 ? blue : yellow, detail ? detail->getCandiesEaten() : 0);
    addCandyInformationXIconCandiesEatenByPlayer(NSLocalizedString2("Theirs"), 2.0f * size.width / 3.0f,
                                                 player1 ? yellow : blue,
                                                 detail ? detail->getCandiesEatenByOpponent() : 0);
    addWinLooseLabel();

    // A missing detail is treated like the story mode, which gets no buttons.
    const GameMode mode = detail ? detail->getMode() : kGameModeStory;
    BoxedString* exitIcon = BoxedString::create("exit");
    BoxedString* replayIcon = BoxedString::create("restart");
    // Split screen stacks the buttons in the middle at 0.4 and 0.6 of the window height; the other
    // modes put them side by side at a third and two thirds of the width. The replay selectors
    // differ too: same players here, a new game of the mode there.
    if (mode == kGameModeSplitScreen) {
        addWinLossesCount();
        addNavigationButtonWithTagXYIconTouchSelectorLabel(kExitTag, size.width / 2.0f, 8.0f * size.height / 20.0f,
                                                           exitIcon,
                                                           selector_void(MultiPlayerResultLayer::onQuitClickedCallback),
                                                           BoxedString::create(""));
        addNavigationButtonWithTagXYIconTouchSelectorLabel(
            kReplayTag, size.width / 2.0f, 12.0f * size.height / 20.0f, replayIcon,
            selector_void(MultiPlayerResultLayer::onRematchWithSamePlayerClicked), BoxedString::create(""));
    } else if (mode != kGameModeStory) {
        addNavigationButtonWithTagXYIconTouchSelectorLabel(kExitTag, size.width / 3.0f, 1.5f * size.height / 7.0f,
                                                           exitIcon,
                                                           selector_void(MultiPlayerResultLayer::onQuitClickedCallback),
                                                           NSLocalizedString2("Exit"));
        addNavigationButtonWithTagXYIconTouchSelectorLabel(
            kReplayTag, 2.0f * size.width / 3.0f, 1.5f * size.height / 7.0f, replayIcon,
            selector_void(MultiPlayerResultLayer::onRematchWithUnknownPlayerClicked),
            NSLocalizedString2("Replay"));
    }
    // The star count is settled above, well before showStars reads it.
    performSelectorWithObjectAfterDelay(selector_void(MultiPlayerResultLayer::showStars), 1.0f);
    ResultLayerNeighbours::setPlayedAtLeastOneLevel(numberOfStars_);
    ResultStars::postLevelPlayed(getName());
}

void MultiPlayerResultLayer::addNavigationButtonWithTagXYIconTouchSelectorLabel(int tag, float x, float y,
                                                                               BoxedString* icon,
                                                                               SelectorVoid selector,
                                                                               BoxedString* label) {
    if (gameBoardDetail_ && gameBoardDetail_->getMode() == kGameModeSplitScreen && !gameBoardDetail_->getIsPlayer1()) {
        return;  // only player 1's half carries the buttons
    }
    // Buttons go on the parent, so setup called before the layer is added leaves them out with
    // just a log line.
    SceneNode* parent = getParent();
    if (parent == nullptr) {
        CLSLOG("MultiPlayerResultLayer: no parent to put the button %d on", tag);
        return;
    }
    const float height = getSzWin().height;
    IconWithText* button = IconWithText::create();
    button->init1(label, FontUtil::headerFont(), 1.5f * FontUtil::candyFontSize(), PointF(x, y), tag,
                  TessavonColor::whiteColor(), icon, BoxedString::create("%s.png"), PointF(0.0f, -height / 10.0f));
    Sprite* sprite = button->getIconSprite();
    const float iconHeight = sprite ? sprite->getContentSize().height : 0.0f;
    // Draws the icon at height / 6.5: in a window 650 high, an icon 200 high gets 100 / 200 = 0.5.
    // A missing or empty icon keeps scale 1 and avoids a division by zero.
    button->updateIconScaleAndLabelScale(iconHeight > 0.0f ? height / 6.5f / iconHeight : 1.0f, 1.0f);
    button->setTouchSelector(selector);
    // The button is not a child of this layer, yet its tap is delivered here, so the selector must
    // name a method of this class.
    button->setTouchSelectorTarget(this);
    setUserInteractionEnabled(true);
    parent->addChild(button, kButtonZ);
}

void MultiPlayerResultLayer::addWinLooseLabel() {
    const SizeF size = getSzWin();
    const int own = gameBoardDetail_ ? gameBoardDetail_->getCandiesEaten() : 0;
    const int other = gameBoardDetail_ ? gameBoardDetail_->getCandiesEatenByOpponent() : 0;
    // Starts as a win and is overridden for the other results. 5 against 7 turns red with "Bad
    // Luck!"; 5 against 5 changes the text alone and keeps the green. A missing detail compares 0
    // with 0 and reads as a tie.
    std::string text = getLocaleText("You Win!");
    ColorRgb colour = TessavonColor::greenColor()->getColor();
    if (own < other) {
        text = getLocaleText("Bad Luck!");
        colour = TessavonColor::redColor()->getColor();
    } else if (own == other) {
        text = getLocaleText("Its a Tie!");
    }
    TextLabel* label = ResultStars::label(text, false);
    label->setColor(colour);
    label->setPosition(PointF(size.width / 2.0f, 2.5f * size.height / 7.0f));
    addChild(label, 1);
}

void MultiPlayerResultLayer::addCandyInformationXIconCandiesEatenByPlayer(BoxedString* label, float x,
                                                                         BoxedString* icon, int count) {
    TextLabel* caption = ResultStars::label(label ? label->text() : "", false);
    // Several captions carry this tag, including those of the win counts, so a lookup by tag
    // cannot tell them apart.
    caption->setTag(kCaptionTag);
    caption->setPosition(PointF(x, 4.0f * getSzWin().height / 7.0f));
    addChild(caption, 1);
    addCandiesEatenIconCandiesEatenByPlayer(x, icon, count);
}

void MultiPlayerResultLayer::addCandiesEatenIconCandiesEatenByPlayer(float x, BoxedString* icon, int count) {
    const float height = getSzWin().height;
    IconWithText* counter = IconWithText::create();
    BoxedString* font = FontUtil::scoreFont();
    counter->init3(std::to_string(count), font ? font->text() : "", static_cast<float>(FontUtil::smallFontSize()),
                   PointF(x, 3.5f * height / 7.0f), kCounterTag, TessavonColor::whiteColor(),
                   icon ? icon->text() : "", "%s.png");
    Sprite* sprite = counter->getIconSprite();
    TextLabel* text = counter->getLabel();
    const float iconHeight = sprite ? sprite->getContentSize().height : 0.0f;
    const float labelHeight = text ? text->getContentSize().height : 0.0f;
    // Icon and number are fitted separately, to 1/16 and 1/20 of the window height. In a window
    // 800 high, an icon 100 high gets 50 / 100 = 0.5 and a label 50 high gets 40 / 50 = 0.8.
    const float iconScale = iconHeight > 0.0f ? height * 0.0625f / iconHeight : 1.0f;
    counter->updateIconScaleAndLabelScale(iconScale, labelHeight > 0.0f ? height / 20.0f / labelHeight : 1.0f);
    addChild(counter, 2);
    // Shifts the number by the icon's drawn width, hence the scale factor: 120 wide at 0.5 gives
    // 60. A counter without an icon gets no shift.
    counter->setLabelOffset(PointF(iconScale * (sprite ? sprite->getContentSize().width : 0.0f), 0.0f));
}

void MultiPlayerResultLayer::addWinLossesCount() {
    const float width = getSzWin().width;
    addResultCountLabelsXResultCount(NSLocalizedString2("Wins"), width / 3.0f,
                                     gameBoardDetail_ ? gameBoardDetail_->getWins() : 0);
    // The opponent's wins are shown as this side's losses; there is no separate loss counter in
    // use here.
    addResultCountLabelsXResultCount(NSLocalizedString2("Losses"), 2.0f * width / 3.0f,
                                     gameBoardDetail_ ? gameBoardDetail_->getOtherWins() : 0);
}

void MultiPlayerResultLayer::addResultCountLabelsXResultCount(BoxedString* label, float x, int count) {
    const float height = getSzWin().height;
    TextLabel* caption = ResultStars::label(label ? label->text() : "", false);
    caption->setTag(kCaptionTag);
    caption->setPosition(PointF(x, 2.0f * height / 7.0f));
    addChild(caption, 1);
    TextLabel* number = ResultStars::label(std::to_string(count), false);
    number->setPosition(PointF(x, 1.5f * height / 7.0f));
    addChild(number, 1);
}

void MultiPlayerResultLayer::computeNumberOfStars() {
    const int own = gameBoardDetail_ ? gameBoardDetail_->getCandiesEaten() : 0;
    const int other = gameBoardDetail_ ? gameBoardDetail_->getCandiesEatenByOpponent() : 0;
    const int total = gameBoardDetail_ ? gameBoardDetail_->getTotalCorrectAnswers() : 0;
    numberOfStars_ = 0;
    // Covers a missing detail too. Without this exit a 0 to 0 game would earn the star for not
    // being behind.
    if (own == 0) return;
    // One star for leading or drawing level, up to two more for the share of all correct answers.
    // 6 to 4 of 10 gives 1 + 2 = 3; 5 to 5 of 10 gives 1 + 1 = 2, since a share of 0.5 misses
    // 0.51; 3 to 5 of 10 gives 0 + 1; 2 to 8 of 10 gives none. The sum cannot pass 3, the number
    // of star sprites.
    if (other <= own) numberOfStars_ = 1;
    // No correct answers counted reads as an infinite share.
    const double share = total != 0 ? static_cast<double>(own) / static_cast<double>(total) : 1.0;
    if (share >= 0.51) {
        numberOfStars_ += 2;
    } else if (share >= 0.25) {
        numberOfStars_ += 1;
    }
}

void MultiPlayerResultLayer::addStarsSizeMultiplierCenterTagMarginFromCenterStar(BoxedString* suffix,
                                                                                 float sizeMultiplier, int centerTag,
                                                                                 float margin) {
    const SizeF size = getSzWin();
    const std::string end = (suffix ? suffix->text() : std::string()) + ".png";
    const std::string folder = "Assets/image/tessavon/stars/";
    Sprite* centre = Sprite::create(folder + "center" + end);
    Sprite* left = Sprite::create(folder + "left" + end);
    Sprite* right = Sprite::create(folder + "right" + end);
    // The row is added complete or left out, so the tags have no gap.
    if (centre == nullptr || left == nullptr || right == nullptr) return;
    const float wanted = size.width * sizeMultiplier / 5.2f;
    // Each image is scaled by its own width, so the three stars come out equally wide even if
    // their files differ in size.
    auto scaleOf = [wanted](Sprite* star) {
        const float width = star->getContentSize().width;
        return width > 0.0f ? wanted / width : 1.0f;
    };
    // In a window 1040 wide, multiplier 1 makes stars 200 wide; with a margin of 41.6 the offset
    // is 141.6, which puts the outer stars at x 378.4 and 661.6. The centre star stands higher, at
    // 0.795 of the height against 0.7375, so the row forms an arch.
    const float offset = centre->getContentSize().width * 0.5f * scaleOf(centre) + margin;
    const struct {
        Sprite* star;
        PointF at;
        int tag;
    } row[] = {{left, PointF(size.width / 2.0f - offset, size.height * 2.95f * 0.25f), centerTag - 1},
               {centre, PointF(size.width / 2.0f, size.height * 3.18f * 0.25f), centerTag},
               {right, PointF(size.width / 2.0f + offset, size.height * 2.95f * 0.25f), centerTag + 1}};
    for (const auto& place : row) {
        place.star->setScale(scaleOf(place.star));
        place.star->setPosition(place.at);
        // Hidden until showStarsByTagAndExplosionAndAnimation is called for the tag: in setup for
        // blank stars, from the timer for filled ones.
        place.star->setVisible(false);
        addChild(place.star, 10, place.tag);
    }
}

void MultiPlayerResultLayer::showStarsByTagAndExplosionAndAnimation(int tag, bool explosion, bool /*animation*/) {
    ResultStars::showStarsByTagAndExplosion(this, tag, explosion, currentStarTag_);
}

void MultiPlayerResultLayer::showNextStar(float /*dt*/) {
    showStarsByTagAndExplosionAndAnimation(currentStarTag_, true, true);
    playSound(BoxedString::create("Assets/audio/sounds/star.aac"));
    // Moves to the star on the right after the current one was shown; the timer's run count keeps
    // the tag from passing 901.
    ++currentStarTag_;
    ++starsShown_;
}

void MultiPlayerResultLayer::showStars() {
    // With no star the subtraction below would give -1, which as an unsigned repeat count is huge.
    // With 3 stars it gives 2 repeats after the first run.
    if (numberOfStars_ > 0) {
        starsShown_ = 1;
        schedule(selector_float(MultiPlayerResultLayer::showNextStar), 0.5f,
                 static_cast<unsigned int>(numberOfStars_ - 1), 0.5f);
    }
    // Asked as soon as the stars are scheduled, not after the last one. The result is ignored
    // because no further step waits on it.
    ResultLayerNeighbours::askForInAppRatingIfPossible(numberOfStars_, "Multi Player Result Layer");
}

void MultiPlayerResultLayer::startRematch(bool samePlayers) {
    // Both references are taken before anything is torn down: removing the layer can drop its last
    // owner, and onExit clears gameBoardDetail_ while the detail is still needed here.
    RefPtr<MultiPlayerResultLayer> keep(this);
    RefPtr<GameBoardDetail> detail(gameBoardDetail_);
    TessavonUtil::getSharedInstance()->playBleep();
    removeGameLayer();
    SceneDirector* director = SceneDirector::getInstance();
    Scene* next = nullptr;
    // A rematch with the same players needs a detail to clone. Without one it falls through to a
    // fresh game, which carries over the mode alone, or the solo mode without story when there is
    // no detail.
    if (samePlayers && detail) {
        next = PindroScene::sceneWithGameBoardDetails(getName(), detail->cloneForRematch());
    } else {
        next = PindroScene::sceneWithMode(getName(), detail ? detail->getMode() : kGameModeSoloWithoutStory);
    }
    // In place of the ended match's scene, also when it is alone in the stack.
    if (next != nullptr) director->replaceScene(next);
    // Runs even when no scene could be made, so the result layer goes away in either case.
    removeFromParent(true);
}

void MultiPlayerResultLayer::onRematchWithSamePlayerClicked() { startRematch(true); }

void MultiPlayerResultLayer::onRematchWithUnknownPlayerClicked() { startRematch(false); }

void MultiPlayerResultLayer::onQuitClickedCallback() {
    // The game layer goes first, then the base class carries out the quit.
    removeGameLayer();
    TessavonLayerBase::onQuitClickedCallback();
}

void MultiPlayerResultLayer::onExit() {
    // Keeps the object alive to the end, because the field is still written after the base class
    // has run.
    RefPtr<MultiPlayerResultLayer> keep(this);
    unscheduleAllCallbacks();
    TessavonLayerBase::onExit();
    // Released on exit instead of waiting for the destructor; from here getGameBoardDetail returns
    // null, and the layer needs a new setup before it can show a result again.
    assignRetained(gameBoardDetail_, static_cast<GameBoardDetail*>(nullptr));
}
