/*
 * Builds the strip piece by piece, placing each from the window size and from what is already
 * there: the pause button gives the prompt its height, the prompt gives the timer its height, and
 * prompt and timer together give the counters their places. An animated prompt moves to an overlay
 * on the parent and comes back when its action ends. The buttons act on the layer's siblings or on
 * the running scene. The retained fields are dropped when the layer leaves the scene, so the
 * update methods check them for null first.
 */
#include "board/controls/ControlsLayer.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/controls/ControlsLayerNeighbours.h"
#include "board/counters/BaseCandyCounter.h"
#include "board/strategies/BasePlayStrategy.h"
#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/ColorLayer.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/actions/Actions.h"
#include "levels/GameScene.h"
#include "math/answers/Answer.h"
#include "math/display/EquationAnswerNodeBuilder.h"
#include "app/TessavonColor.h"
#include "ui/FontUtil.h"
#include "ui/actions/TessavonFadeTo.h"
#include "ui/widgets/IconWithText.h"

namespace {

constexpr const char* kAutoPause = "trigger_autopause";
constexpr const char* kAutoUnpause = "trigger_autounpause";
constexpr int kDefaultSeconds = 90;
constexpr float kMinimumTouchSize = 60.0f;
constexpr int kForwardIconTag = 5580;

std::string fontOf(BoxedString* font) { return font ? font->text() : std::string(); }

SceneDirector* director() { return SceneDirector::getInstance(); }

}  // namespace

ControlsLayer* ControlsLayer::create() { return makeAutoreleased<ControlsLayer>(); }

ControlsLayer* ControlsLayer::create(float width, float height) {
    return makeAutoreleasedWith<ControlsLayer>(
        [width, height](ControlsLayer* layer) { return layer->initWithSize(width, height); });
}

ControlsLayer::~ControlsLayer() { releaseFields(); }

// Runs on leaving the scene and again on destruction; the second run finds the fields null
// already. The labels stay children of the layer, but until `addControls` runs again
// `updatePrompt` returns at once.
void ControlsLayer::releaseFields() {
    setPromptLabel(nullptr);
    setPlayStrategy(nullptr);
    setCandiesEatenLabel(nullptr);
    setOpponentCandiesEatenLabel(nullptr);
    setTimerLabel(nullptr);
}

void ControlsLayer::setPromptLabel(TextLabel* label) { assignRetained(promptLabel_, label); }
void ControlsLayer::setPlayStrategy(BasePlayStrategy* strategy) { assignRetained(playStrategy_, strategy); }
void ControlsLayer::setCandiesEatenLabel(BaseCandyCounter* counter) { assignRetained(candiesEatenLabel_, counter); }
void ControlsLayer::setOpponentCandiesEatenLabel(BaseCandyCounter* counter) {
    assignRetained(opponentCandiesEatenLabel_, counter);
}
void ControlsLayer::setTimerLabel(TextLabel* label) { assignRetained(timerLabel_, label); }

// ---- creation

bool ControlsLayer::init() {
    if (!TessavonLayerBase::init()) return false;
    return setUpControls();
}

bool ControlsLayer::initWithSize(float width, float height) {
    if (!TessavonLayerBase::init()) return false;
    // The size is stored before the controls are set up, because the layout methods read
    // `getSzWin` for their positions.
    setSzWin(SizeF(width, height));
    setContentSize(SizeF(width, height));
    return setUpControls();
}

bool ControlsLayer::setUpControls() {
    // Clearing first keeps a repeated set-up from leaving a second pause button behind.
    removeAllChildren(true);
    setName(kName);
    setupPauseButton();
    setUserInteractionEnabled(true);
    return true;
}

void ControlsLayer::onEnter() {
    TessavonLayerBase::onEnter();
    NotificationHub* hub = NotificationHub::getInstance();
    // Both callbacks hold a bare `this`, so they must not outlive the layer; `onExit` takes them
    // off the hub again.
    hub->addObserver(this, [this](RefCounted*) { onAutoPause(); }, kAutoPause);
    hub->addObserver(this, [this](RefCounted*) { onResumeClicked(nullptr); }, kAutoUnpause);
}

void ControlsLayer::onExit() {
    // Leaving the scene can drop the last outside reference, and members are still used below, so
    // the layer holds itself until the function returns.
    RefPtr<ControlsLayer> keep(this);
    TessavonLayerBase::onExit();
    NotificationHub::getInstance()->removeAllObservers(this);
    releaseFields();
}

// ---- the controls

void ControlsLayer::addControls(bool onBoard) {
    // The order matters: the timer reads the prompt's height, and the counters read the positions
    // of both prompt and timer.
    addHeaderLabel();
    addSettingsButton(onBoard);
    if (!onBoard) return;
    addTimerLabel();
    addCandyEatenLabels();
}

void ControlsLayer::addHeaderLabel() {
    const SizeF size = getSzWin();
    TextLabel* label = TextLabel::create("", fontOf(FontUtil::headerFont()), 0.9f * FontUtil::largeFontSize());
    setPromptLabel(label);
    label->setColor(ColorRgb::WHITE);
    // 89 of 255 is about 35 percent, so the prompt stays faint over the play until an animated
    // update brightens it.
    label->setOpacity(89);
    SceneNode* pause = getExitButton();
    label->setPosition(PointF(size.width * 0.5f, pause ? pause->getPositionY() : size.height));
    label->setTag(kPromptTag);
    label->enableOutline(ColorRgba::BLACK,
                         static_cast<int>(2.0f * TessavonUtil::getSharedInstance()->getOutlineMultiplicationFactor()));
    addChild(label, kPromptZ);
}

void ControlsLayer::addSettingsButton(bool onBoard) {
    const SizeF size = getSzWin();
    Button* button = Button::create("settings.png", "settings.png", "", Button::TextureType::SPRITE_FRAME);
    if (button == nullptr) return;
    button->setOpacity(127);
    const float width = button->getContentSize().width;
    // Scales the picture to a tenth of the window's width: with a window 1000 wide and a picture
    // 200 wide the scale is 0.5 and the scaled width 100. A picture of zero width keeps its scale,
    // which avoids a division by zero.
    if (width > 0.0f) button->setScale(size.width / 10.0f / width);
    button->onClick([this](RefCounted*) { showSummarySkillFilter(); });
    const float scaledWidth = button->getContentSize().width * button->getScaleX();
    SceneNode* pause = getExitButton();
    const float y = pause ? pause->getPositionY() : size.height;
    // Right end of the strip by default, at 937.5 for a scaled width of 100 in a window of 1000.
    // On a board the timer takes that end, so the button goes beside the pause button instead:
    // with pause at 60 and 80 wide, x is 60 + 80 + 50 = 190.
    float x = size.width - 0.625f * scaledWidth;
    if (onBoard && pause != nullptr) {
        x = pause->getPositionX() + pause->getContentSize().width * pause->getScaleX() + 0.5f * scaledWidth;
    }
    button->setPosition(PointF(x, y));
    setMinimumTouchSizeForTo(button, kMinimumTouchSize);
    addChild(button, 10, kSettingsTag);
}

void ControlsLayer::addTimerLabel() {
    const SizeF size = getSzWin();
    GameBoardDetail* detail = playStrategy_ ? playStrategy_->getGameBoardDetail() : nullptr;
    const int countTime = detail ? detail->getCountTime() : 0;
    // A count time of zero or less, or no strategy or detail to ask, gives the default of 90
    // seconds.
    const int seconds = countTime >= 1 ? countTime : kDefaultSeconds;
    BoxedString* text = TessavonUtil::getSharedInstance()->timeLeftInMinutes(seconds);
    TextLabel* label =
        TextLabel::create(text ? text->text() : "", fontOf(FontUtil::timerFont()), FontUtil::largeFontSize());
    setTimerLabel(label);
    label->setPosition(PointF(size.width - size.width / 20.0f, promptLabel_ ? promptLabel_->getPositionY() : 0.0f));
    label->setColor(ColorRgb(118, 255, 244));
    label->setOpacity(160);
    label->setTag(kTimerTag);
    addChild(label, 10);
}

void ControlsLayer::addCandyEatenLabels() {
    if (playStrategy_ == nullptr || promptLabel_ == nullptr) return;
    GameBoardDetail* detail = playStrategy_->getGameBoardDetail();
    const float promptX = promptLabel_->getPositionX();
    const float timerX = timerLabel_ ? timerLabel_->getPositionX() : promptX;
    // Half the way from prompt to timer. With the prompt at 500 and the timer at 950 this is 225,
    // so the first counter goes to 725. Without a timer it is 0 and that counter lands on the
    // prompt's x.
    const float half = (timerX - promptX) * 0.5f;
    float x = promptX + half;
    const float y = promptLabel_->getPositionY();
    if (playStrategy_->isCandyCounterForOpponentVisible()) {
        // When the opponent is shown it takes the place between prompt and timer, and the
        // learner's counter moves to the left of the prompt: for an opponent counter 80 wide, 500
        // - 225 - 40 = 235. A built node of another type is stored as null and counts as zero
        // width.
        auto* opponent = dynamic_cast<BaseCandyCounter*>(playStrategy_->buildCandiesEatenLabelYIconNameCount(
            x, y, playStrategy_->getOpponentCandyCounterImage(), detail ? detail->getCandiesEatenByOpponent() : 0));
        setOpponentCandiesEatenLabel(opponent);
        x = promptX - half - 0.5f * (opponent ? opponent->getWidth() : 0.0f);
    }
    setCandiesEatenLabel(dynamic_cast<BaseCandyCounter*>(playStrategy_->buildCandiesEatenLabelYIconNameCount(
        x, y, playStrategy_->getCandyCounterImage(), detail ? detail->getCandiesEaten() : 0)));
}

void ControlsLayer::updateCandiesEatenLabel() {
    // The old counters must leave their parent before the fields are cleared, since the fields are
    // the handles used to find them. The new ones are then built from the detail's current counts,
    // which needs the strategy still set.
    if (candiesEatenLabel_) candiesEatenLabel_->removeFromParent();
    if (opponentCandiesEatenLabel_) opponentCandiesEatenLabel_->removeFromParent();
    setCandiesEatenLabel(nullptr);
    setOpponentCandiesEatenLabel(nullptr);
    addCandyEatenLabels();
}

// ---- the prompt

void ControlsLayer::updatePrompt(BoxedString* text, Answer* answer, bool animate) {
    if (promptLabel_ == nullptr || answer == nullptr) return;
    // Keeps the label alive while it has no parent, between leaving this layer and joining the
    // overlay.
    RefPtr<TextLabel> label(promptLabel_);
    const float width = getSzWin().width;
    label->setString(answer->getPromptPrefixFor(text));
    GameBoardDetail* detail = playStrategy_ ? playStrategy_->getGameBoardDetail() : nullptr;
    // The widest line before wrapping: 500 in a window 1050 wide, or 420 in split-screen mode,
    // where other languages than English also get a smaller font.
    float widest = width / 21.0f * 10.0f;
    if (detail != nullptr && detail->getMode() == kGameModeSplitScreen) {
        LocalizationSystem* language = LocalizationSystem::sharedLocalSystem();
        if (language->isLanguageKo()) {
            label->setFontFile(fontOf(FontUtil::headerFont()));
            label->setFontSize(0.6f * FontUtil::largeFontSize());
        } else if (!language->isEnglishCurrentLanguage()) {
            label->setFontFile(fontOf(FontUtil::headerFont()));
            label->setFontSize(0.7f * FontUtil::largeFontSize());
        }
        widest = width / 21.0f * 8.4f;
    }
    // Measured only after the text and the font size are set, as both change the width.
    if (label->getContentSize().width > widest) label->setDimensions(widest, 0.0f);
    label->setHorizontalAlignment(TextLabel::HAlign::CENTER);

    // A new prompt replaces the answer shown after the old one.
    label->removeChildByTag(kAnswerNodeTag);
    // Takes the label's present font size, so the answer follows a font made smaller for split
    // screen.
    SceneNode* node = EquationAnswerNodeBuilder::getSharedInstance()->buildFor(answer, FontUtil::headerFont(),
                                                                              label->getFontSize());
    if (node != nullptr) {
        node->setAnchorPoint(PointF(0.0f, 0.5f));
        const PointF last = getLastLetterPostionOfHeaderLabel();
        // The node becomes a child of the label, so the last letter's position can be used
        // directly; the gap after it is 4 percent of the window's width.
        node->setPosition(PointF(last.x + width / 25.0f, last.y));
        node->setCascadeOpacityEnabled(true);
        node->setOpacity(89);
        label->addChild(node, 0, kAnswerNodeTag);
    }
    if (!animate) return;

    addOverlay();
    SceneNode* overlay = getOverlay();
    // Without a parent there is no overlay. Stopping here, before the label is detached, leaves
    // the prompt shown in its usual place.
    if (overlay == nullptr) return;
    label->removeFromParent(false);
    overlay->addChild(label.get(), kPromptZ);
    if (node != nullptr) {
        // The answer runs its own fade with the label's timings, 0.5 + 1.3 + 1.0 = 2.8 seconds, so
        // the two brighten and dim together.
        node->runAction(SequenceStep::create(
            {TessavonFadeTo::create(0.5f, 1.0f), DelayStep::create(1.3f), TessavonFadeTo::create(1.0f, 0.4f)}));
    }
    // The two scale steps cancel out, 1.5 times 0.6666667 being 1, so repeated prompts don't grow
    // or shrink the label. The call comes last, once the label has its old size back.
    label->runAction(SequenceStep::create(
        {ParallelStep::create({TessavonFadeTo::create(0.5f, 1.0f), ScaleByStep::create(0.5f, 1.5f)}),
         DelayStep::create(1.3f),
         ParallelStep::create({ScaleByStep::create(1.0f, 0.6666667f), TessavonFadeTo::create(1.0f, 0.4f)}),
         CallStep::create(this, selector_void(ControlsLayer::putPromptBack))}));
}

void ControlsLayer::putPromptBack() {
    // The label may be gone by now if the layer has left the scene, or may already be back here.
    if (promptLabel_ != nullptr && promptLabel_->getParent() != this) {
        RefPtr<TextLabel> label(promptLabel_);
        label->removeFromParent(false);
        addChild(label.get(), kPromptZ);
    }
    // Removed only after the label has moved out, or the label would leave the scene along with
    // its overlay.
    if (SceneNode* parent = getParent()) parent->removeChildByTag(kOverlayTag);
    resetLastLetterOpacityOfHeaderLabel();
}

PointF ControlsLayer::getLastLetterPostionOfHeaderLabel() {
    if (promptLabel_ == nullptr) return PointF();
    const int letters = promptLabel_->getLetterCount();
    Sprite* last = letters > 0 ? promptLabel_->getLetter(letters - 1) : nullptr;
    // Covers a label without letters as well as a letter that can't be fetched.
    if (last == nullptr) {
        const SizeF size = promptLabel_->getContentSize();
        return PointF(size.width, size.height * 0.5f);
    }
    return last->getPosition();
}

void ControlsLayer::resetLastLetterOpacityOfHeaderLabel() {
    if (promptLabel_ == nullptr || promptLabel_->getLetterCount() < 1) return;
    // 102 is 0.4 of 255, the level on which the prompt's fade ends.
    if (Sprite* last = promptLabel_->getLetter(promptLabel_->getLetterCount() - 1)) last->setOpacity(102);
}

void ControlsLayer::addOverlay() {
    SceneNode* parent = getParent();
    if (parent == nullptr) return;
    ColorLayer* overlay = ColorLayer::create(ColorRgba(0, 0, 0, 255));
    if (overlay == nullptr) return;
    // 153 is 0.6 of 255, so what lies beneath stays visible but dimmed. The overlay goes on the
    // parent, where it can cover this layer's siblings too.
    overlay->setOpacity(153);
    parent->addChild(overlay, kOverlayZ, kOverlayTag);
}

SceneNode* ControlsLayer::getOverlay() {
    SceneNode* parent = getParent();
    return parent ? parent->getChildByTag(kOverlayTag) : nullptr;
}

// ---- buttons

void ControlsLayer::addForwardButton() {
    const SizeF size = getSzWin();
    IconWithText* forward = IconWithText::create();
    if (forward == nullptr) return;
    // The forward button reuses the "rewind" picture, turned by 180 degrees below.
    forward->init2(BoxedString::create(""), FontUtil::headerFont(), 0.0f, PointF(), kForwardIconTag,
                   TessavonColor::blackColor(), BoxedString::create("rewind"), BoxedString::create("%s.png"));
    Sprite* icon = forward->getIconSprite();
    if (icon != nullptr) {
        const float height = icon->getContentSize().height;
        // Sets the icon's height as a share of the window's: on a phone 660 high the target is 60,
        // so a picture 120 high is scaled by 0.5.
        const float target = TessavonUtil::getSharedInstance()->isTablet() ? size.height / 15.0f : size.height / 11.0f;
        if (height > 0.0f) forward->updateIconScaleAndLabelScale(target / height, 1.0f);
        icon->setRotation(180.0f);
        icon->setOpacity(127);
    }
    forward->setTouchSelector(selector_void(ControlsLayer::onForward));
    forward->setTouchSelectorTarget(this);
    // Read after the icon has been scaled, so the position follows its final size. Without an icon
    // both are 0 and the button's position is the bottom right corner.
    const float scaledWidth = icon ? icon->getContentSize().width * icon->getScaleX() : 0.0f;
    const float scaledHeight = icon ? icon->getContentSize().height * icon->getScaleY() : 0.0f;
    forward->setPosition(PointF(size.width - 0.625f * scaledWidth, 0.625f * scaledHeight));
    setMinimumTouchSizeForTo(forward, kMinimumTouchSize);
    addChild(forward, 10, kForwardTag);
}

void ControlsLayer::onForward() {
    TessavonUtil::getSharedInstance()->playBleep();
    SceneNode* parent = getParent();
    if (parent == nullptr) return;
    RefPtr<RefArray> children(RefArray::create());
    // Walks a copy, because ending a story scene may change the parent's own list of children
    // during the loop. The first child that accepts the call ends the search.
    for (SceneNode* child : parent->getChildren()) children->append(child);
    for (RefCounted* child : *children) {
        if (ControlsLayerNeighbours::endStoryScene(static_cast<SceneNode*>(child))) return;
    }
}

void ControlsLayer::onRewind() {
    SceneNode* parent = getParent();
    if (parent == nullptr) return;
    RefPtr<RefArray> children(RefArray::create());
    for (SceneNode* child : parent->getChildren()) children->append(child);
    for (RefCounted* child : *children) {
        // The level is looked for among this layer's siblings, and just the first one found is
        // rewound.
        if (auto* level = dynamic_cast<GameScene*>(child)) {
            level->onRewind();
            return;
        }
    }
}

void ControlsLayer::showSummarySkillFilter() {
    if (director()->isPaused() || !getUserInteractionEnabled()) return;
    Scene* scene = director()->getRunningScene();
    // The tag doubles as the sign that the filter is already open, so a second tap adds no second
    // view.
    if (scene == nullptr || scene->getChildByTag(kSkillFilterTag) != nullptr) return;
    SceneNode* view = ControlsLayerNeighbours::buildSkillFilterView();
    if (view == nullptr) return;
    scene->addChild(view, kSkillFilterZ, kSkillFilterTag);
    ControlsLayerNeighbours::animateSkillFilterViewIn(view);
}

// ---- pause and restart

void ControlsLayer::onAutoPause() { onPauseClicked(nullptr, static_cast<int>(Button::TouchEventType::BEGAN)); }

void ControlsLayer::onPauseClicked(RefCounted* sender, int touchPhase) {
    RefPtr<ControlsLayer> keep(this);
    // With interaction off the pause itself is skipped, yet the boards below still hide their
    // displays. An automatic pause takes this same path, with a null sender and a touch phase of
    // BEGAN.
    if (getUserInteractionEnabled()) TessavonLayerBase::onPauseClicked(sender, touchPhase);
    Scene* scene = director()->getRunningScene();
    if (scene == nullptr) return;
    for (int tag : {kLeftGameLayerTag, kRightGameLayerTag}) {
        if (auto* board = scene->getChildByTagAs<PindroScene>(tag)) board->hideHud();
    }
}

void ControlsLayer::onRestartClicked(RefCounted* sender) {
    Scene* scene = director()->getRunningScene();
    auto* board = scene ? scene->getChildByTagAs<PindroScene>(kLeftGameLayerTag) : nullptr;
    if (board != nullptr && board->getPlayStrategy() != nullptr) {
        // Held for the length of the call, since a restart may tear down the board that owns the
        // strategy. Without a left board, or one with a strategy, the base class handles the
        // restart.
        RefPtr<BasePlayStrategy> strategy(board->getPlayStrategy());
        strategy->onRestartClicked();
        return;
    }
    TessavonLayerBase::onRestartClicked(sender);
}
