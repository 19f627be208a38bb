/*
 * Builds a one-sprite batch and switches its frame animation on and off. `init` loads the sheet,
 * adds the spinner and collects the frames that `startAnimating` later turns into an endless
 * action. The `animating_` flag keeps start and stop from repeating, and together with
 * `hidesWhenStopped_` it decides visibility.
 */
#include "ui/ActivityIndicator.h"

#include <string>
#include <vector>

#include "app/CLSLOG.h"
#include "engine/RefArray.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/actions/ForeverStep.h"
#include "engine/actions/FrameAnimationStep.h"

namespace {

std::string frameName(int number) { return "waitspinner_" + std::to_string(number) + ".gif"; }

}  // namespace

ActivityIndicator* ActivityIndicator::create() { return makeAutoreleased<ActivityIndicator>(); }

ActivityIndicator::~ActivityIndicator() {
    if (frames_) frames_->release();
}

bool ActivityIndicator::init() {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    // The sheet has to be in the cache before any frame is looked up by name, here and in the loop
    // below.
    cache->addSpriteFramesWithFile(kSheet);
    if (!SpriteBatch::init(kTexture, 1)) return false;
    Sprite* spinner = Sprite::createWithSpriteFrameName(frameName(1));
    if (spinner == nullptr) {
        CLSLOG("ActivityIndicator: the wait spinner sheet has no first frame");
        return false;
    }
    const SizeF window = SceneDirector::getInstance()->getWinSize();
    spinner->setPosition(PointF(window.width / 2.0f, window.height / 2.0f));
    addChild(spinner);
    spinner_ = spinner;
    hidesWhenStopped_ = true;
    animating_ = false;
    assignRetained(frames_, RefArray::createWithCapacity(kFrameCount));
    for (int i = 1; i <= kFrameCount; ++i) {
        // Numbers run from 1 to 12 inclusive. A missing frame is skipped, which only shortens the
        // turn: 11 frames take 1.1 s instead of 1.2 s.
        if (SpriteFrame* frame = cache->getSpriteFrameByName(frameName(i))) frames_->append(frame);
    }
    return true;
}

void ActivityIndicator::setPosition(const PointF& position) {
    // The null test covers calls made before `init` has added the spinner.
    if (spinner_) spinner_->setPosition(position);
}

void ActivityIndicator::setParent(SceneNode* parent) {
    SpriteBatch::setParent(parent);
    // A null parent means removal, where there is nothing to hide.
    if (parent != nullptr) updateVisibility();
}

void ActivityIndicator::updateVisibility() {
    // Only ever hides; making the spinner visible again is left to `startAnimating`.
    if (spinner_ && hidesWhenStopped_ && !animating_) spinner_->setVisible(false);
}

void ActivityIndicator::startAnimating() {
    // A second start would stack another endless action on the same sprite.
    if (animating_ || spinner_ == nullptr) return;
    animating_ = true;
    spinner_->setVisible(true);
    std::vector<std::string> names;
    for (RefCounted* entry : *frames_) {
        if (auto* frame = dynamic_cast<SpriteFrame*>(entry)) names.push_back(frame->getName());
    }
    spinner_->runAction(ForeverStep::create(FrameAnimationStep::create(names, kSecondsPerFrame)));
}

void ActivityIndicator::stopAnimating() {
    if (!animating_ || spinner_ == nullptr) return;
    animating_ = false;
    // The endless action never finishes by itself, so it has to be stopped here.
    spinner_->stopAllActions();
    if (hidesWhenStopped_) spinner_->setVisible(false);
}
