/*
 * Turns a count and a total into a percentage and shows it on a slider. `init` picks the pictures
 * from the style name and stores the slider; updates then move its value with a tagged sequence of
 * timed steps run on the slider itself. That sequence refers back to the counter while the counter
 * holds the slider, a loop that ends when the steps finish or are stopped. `onBeforeExit`
 * therefore stops the stepping before it detaches and releases the bar and the related label.
 */
#include "board/counters/ProgressBarCandyCounter.h"

#include <string>
#include <vector>

#include "app/CLSLOG.h"
#include "app/TessavonUtil.h"
#include "board/NodeInterface.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/actions/Actions.h"
#include "ui/actions/TessavonFadeTo.h"

namespace {

constexpr int kSteps = 10;

Sprite* barPicture(const std::string& picture, bool isFile) {
    return isFile ? Sprite::create(picture) : Sprite::createWithSpriteFrameName(picture);
}

}  // namespace

ProgressBarCandyCounter* ProgressBarCandyCounter::create() { return makeAutoreleased<ProgressBarCandyCounter>(); }

ProgressBarCandyCounter::~ProgressBarCandyCounter() {
    if (powerBar_) powerBar_->release();
    if (relatedText_) relatedText_->release();
}

void ProgressBarCandyCounter::setPowerBar(Slider* bar) { assignRetained(powerBar_, bar); }

void ProgressBarCandyCounter::setRelatedText(TextLabel* label) { assignRetained(relatedText_, label); }

CandyCounter* ProgressBarCandyCounter::init(int candiesEaten, int totalCandiesToCollect, float x, float y,
                                            BoxedString* name) {
    winSize_ = SceneDirector::getInstance()->getWinSize();
    const std::string style = name ? name->text() : "";
    std::string background;
    std::string bar;
    if (style == "long") {
        background = "Assets/image/tessavon/result/counter_background_long.png";
        bar = "Assets/image/tessavon/result/candy_counter_bar_long.png";
    } else if (style.find("bar_") != std::string::npos) {
        bar = style + "_fg.png";
        background = style.find("small") != std::string::npos ? "bar_small_bg.png" : "bar_bg.png";
    } else {
        CLSLOG("ProgressBarCandyCounter: no bar pictures for the style \"%s\"", style.c_str());
        return nullptr;
    }
    // A slash marks a path to an image file; a name without one is looked up as a sprite frame.
    // The test on the bar picture decides for the background too, so both must come from the same
    // kind of source.
    const bool isFile = bar.find('/') != std::string::npos;
    Slider* slider = Slider::create(barPicture(background, isFile), barPicture(bar, isFile), Sprite::create());
    if (slider == nullptr) {
        CLSLOG("ProgressBarCandyCounter: the bar \"%s\" on \"%s\" cannot be drawn", bar.c_str(),
               background.c_str());
        return nullptr;
    }
    setPowerBar(slider);
    Sprite* backgroundSprite = slider->getBackgroundSprite();
    backgroundSprite->setOpacity(kBackgroundOpacity);
    backgroundSprite->setTag(kBackgroundTag);
    slider->setPosition(PointF(x, y));
    slider->setMinimumValue(0.0f);
    slider->setMaximumValue(100.0f);
    // The share in percent: 30 of 120 gives 25. Both counts become floats first, as integer
    // division would give 0 for anything short of the total. A total below 1 shows an empty bar
    // instead of dividing by it.
    slider->setValue(totalCandiesToCollect >= 1
                         ? static_cast<float>(candiesEaten) / static_cast<float>(totalCandiesToCollect) * 100.0f
                         : 0.0f);
    slider->setTag(kBarTag);
    const float backgroundWidth = backgroundSprite->getContentSize().width;
    // Scaling the slider scales its pictures with it: in a window 1000 wide a background of 300
    // gets 150 / 300 = 0.5.
    if (backgroundWidth > 0.0f) slider->setScale(winSize_.width * 1.5f / 10.0f / backgroundWidth);
    return this;
}

void ProgressBarCandyCounter::updateAndTotalCandiesToCollectAndTagAndIsVisible(int candiesEaten,
                                                                             int totalCandiesToCollect, int tag,
                                                                             bool isVisible) {
    updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(candiesEaten, totalCandiesToCollect, tag, isVisible,
                                                                 1.0f);
}

void ProgressBarCandyCounter::updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(
    int candiesEaten, int totalCandiesToCollect, int /*tag*/, bool /*isVisible*/, float duration) {
    if (powerBar_ == nullptr || powerBar_->getBackgroundSprite() == nullptr || totalCandiesToCollect == 0) return;
    // A stepping still under way would add its remaining steps on top of the
    // new target; the new one starts from where the bar is.
    powerBar_->stopAllActionsByTag(kSteppingActionTag);
    const float target = static_cast<float>(candiesEaten) / static_cast<float>(totalCandiesToCollect) * 100.0f;
    // From 20 to a target of 8 out of 10 the step is (80 - 20) / 10 = 6; a falling count gives a
    // negative step. Dividing by the same number as the duration brings the bar to the target as
    // the time runs out.
    const float step = (target - powerBar_->getValue()) / static_cast<float>(kSteps);
    // Each step holds the counter, so the stepping keeps it alive until the
    // last step has run or the stepping is stopped.
    RefPtr<ProgressBarCandyCounter> keep(this);
    std::vector<ActionStep*> steps;
    for (int i = 0; i < kSteps; ++i) {
        steps.push_back(DelayStep::create(duration / static_cast<float>(kSteps)));
        // The bar is fetched anew at each step, since it may have been replaced or cleared after
        // the sequence was built.
        steps.push_back(CallStep::create([keep, step]() {
            Slider* bar = keep->getPowerBar();
            if (bar == nullptr) return;
            const float value = bar->getValue() + step;
            // A step that would pass 100 is skipped, not cut to 100: from 90 with a step of 3 the
            // bar goes 93, 96, 99 and stays there.
            if (value <= 100.0f) bar->setValue(value);
        }));
    }
    ActionStep* stepping = SequenceStep::create(steps);
    // The next update finds the stepping by this tag, so it can stop it and leave a fade or
    // inflation on the same bar running.
    stepping->setTag(kSteppingActionTag);
    powerBar_->runAction(stepping);
}

void ProgressBarCandyCounter::inflateDeflateFor(float duration) {
    if (powerBar_) powerBar_->runAction(TessavonUtil::getSharedInstance()->buildInflateDeflateSequence(duration));
}

void ProgressBarCandyCounter::fadeToDuration(float opacity, float duration) {
    if (powerBar_) powerBar_->runAction(TessavonFadeTo::create(duration, opacity));
}

float ProgressBarCandyCounter::getWidth() {
    return powerBar_ ? powerBar_->getContentSize().width * powerBar_->getScale() : 0.0f;
}

SceneNode* ProgressBarCandyCounter::getIcon() { return getProgressBackground(); }

Sprite* ProgressBarCandyCounter::getProgressBackground() {
    return powerBar_ ? powerBar_->getBackgroundSprite() : nullptr;
}

PointF ProgressBarCandyCounter::getIconPosition() { return powerBar_ ? powerBar_->getPosition() : PointF(); }

// The bar always goes in at z 1, over whatever it belongs to.
void ProgressBarCandyCounter::addToParentZ(NodeInterface* parent, int /*z*/) {
    if (powerBar_ && parent) parent->addChild(powerBar_, 1);
}

void ProgressBarCandyCounter::addToParentZ(SceneNode* parent, int /*z*/) {
    if (powerBar_ && parent) parent->addChild(powerBar_, 1);
}

void ProgressBarCandyCounter::setVisible(bool visible) {
    if (powerBar_) powerBar_->setVisible(visible);
}

void ProgressBarCandyCounter::setPosition(const PointF& position) {
    if (powerBar_) powerBar_->setPosition(position);
}

// Replaces the scale `init` worked out from the window; `getWidth` follows it.
void ProgressBarCandyCounter::setScale(float scale) {
    if (powerBar_) powerBar_->setScale(scale);
}

void ProgressBarCandyCounter::setScaleY(float scaleY) {
    if (powerBar_) powerBar_->setScaleY(scaleY);
}

void ProgressBarCandyCounter::runAction(ActionStep* action) {
    if (powerBar_ && action) powerBar_->runAction(action);
}

// Takes only the bar off its parent and keeps the reference, so the same bar can be added again.
// `removeFromParent` is the final one: it also drops bar and label.
void ProgressBarCandyCounter::removeFromParentAndCleanup(bool cleanup) {
    if (powerBar_) powerBar_->removeFromParent(cleanup);
}

// Takes 0 to 255, where `fadeToDuration` takes a fraction. The background loses its fainter
// `kBackgroundOpacity` and becomes as opaque as the rest.
void ProgressBarCandyCounter::setOpacity(unsigned char opacity) {
    if (powerBar_) {
        powerBar_->setOpacity(opacity);
        if (Sprite* background = powerBar_->getBackgroundSprite()) background->setOpacity(opacity);
        if (Sprite* progress = powerBar_->getProgressSprite()) progress->setOpacity(opacity);
    }
    if (relatedText_) relatedText_->setOpacity(opacity);
}

void ProgressBarCandyCounter::removeFromParent() { onBeforeExit(); }

void ProgressBarCandyCounter::onBeforeExit() {
    RefPtr<ProgressBarCandyCounter> keep(this);  // a running stepping may hold the last reference
    if (powerBar_) {
        powerBar_->stopAllActionsByTag(kSteppingActionTag);
        powerBar_->removeFromParent(true);
        setPowerBar(nullptr);
    }
    if (relatedText_) {
        relatedText_->removeFromParent(true);
        setRelatedText(nullptr);
    }
}
