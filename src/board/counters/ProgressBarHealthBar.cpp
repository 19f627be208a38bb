/*
 * Lets characters use the progress-bar counter through their own health-bar interface: it owns one
 * counter and passes the calls on. `create` is the way to a usable bar, because the forwarding
 * methods use the counter without a null check. `install` registers `create` as the maker of
 * health bars.
 */
#include "board/counters/ProgressBarHealthBar.h"

#include "board/counters/ProgressBarCandyCounter.h"
#include "engine/ActionStep.h"
#include "engine/Sprite.h"

ProgressBarHealthBar* ProgressBarHealthBar::create() {
    auto* bar = new ProgressBarHealthBar();
    bar->counter_ = ProgressBarCandyCounter::create();
    if (bar->counter_ == nullptr) {
        // Not yet autoreleased, so it has to be deleted by hand.
        delete bar;
        return nullptr;
    }
    // The counter arrives autoreleased; this reference keeps it until the destructor releases it.
    bar->counter_->retain();
    bar->autorelease();
    return bar;
}

void ProgressBarHealthBar::install() {
    CharacterHealthBar::setMaker([]() -> CharacterHealthBar* { return ProgressBarHealthBar::create(); });
}

ProgressBarHealthBar::~ProgressBarHealthBar() {
    if (counter_ != nullptr) counter_->release();
}

bool ProgressBarHealthBar::init(int count, int total, float x, float y, BoxedString* imageName) {
    return counter_->init(count, total, x, y, imageName) != nullptr;
}

void ProgressBarHealthBar::addToParentZ(SceneNode* parent, int z) { counter_->addToParentZ(parent, z); }
void ProgressBarHealthBar::setScale(float scale) { counter_->setScale(scale); }
SceneNode* ProgressBarHealthBar::getProgressBackground() { return counter_->getProgressBackground(); }

void ProgressBarHealthBar::updateAndTotalCandiesToCollectAndTagAndIsVisible(int count, int total, int tag,
                                                                              bool visible) {
    counter_->updateAndTotalCandiesToCollectAndTagAndIsVisible(count, total, tag, visible);
}

void ProgressBarHealthBar::setPosition(const PointF& position) { counter_->setPosition(position); }
void ProgressBarHealthBar::setVisible(bool visible) { counter_->setVisible(visible); }

// Returns the action it was given even when the counter has no bar and ignores it.
ActionStep* ProgressBarHealthBar::runAction(ActionStep* action) {
    counter_->runAction(action);
    return action;
}

void ProgressBarHealthBar::onBeforeExit() { counter_->onBeforeExit(); }
