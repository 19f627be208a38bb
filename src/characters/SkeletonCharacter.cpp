/*
 * Drives one animated skeleton figure that hangs inside a layer node: the layer is what gets
 * placed, shown and re-parented, while the skeleton child plays tracks and carries the figure's
 * size. init builds the layer, the health bar and an empty animation catalogue; once the catalogue
 * and name are filled in, onAfterInit loads the skeleton, starts the idle loops and hooks up the
 * listeners. Idle loops take the lowest tracks and queued one-shots play on topTrack_ above them,
 * with completion callbacks moving the queue along. Hits lower the shot count, which can queue a
 * wound or death animation. Events go to the other character first and then to this one's matching
 * powers.
 */
#include "characters/SkeletonCharacter.h"

#include <cmath>

#include "app/CLSLOG.h"
#include "app/TessavonUtil.h"
#include "board/NodeInterface.h"
#include "board/records/CharacterDetail.h"
#include "characters/CharacterHealthBar.h"
#include "characters/CharacterLayer.h"
#include "characters/animation/AnimationCallbackData.h"
#include "characters/animation/AnimationData.h"
#include "characters/animation/AnimationDataCollection.h"
#include "characters/animation/AnimationEventCallbackData.h"
#include "characters/events/BaseEventHandler.h"
#include "characters/events/EventContext.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/events/TessavonEvent.h"
#include "characters/powerups/NoPowerUp.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "engine/actions/Actions.h"

namespace {
constexpr int kSkeletonZ = 10;
constexpr int kSkeletonTag = 100;
constexpr float kSkeletonScale = 0.5f;
// The sizes in get1XSizeByContext are meant for a window of this height; getSizeByContext scales
// them to the real one.
constexpr float kDesignHeight = 768.0f;
constexpr float kPhoneBoardFactor = 1.35f;
}  // namespace

SkeletonCharacter* SkeletonCharacter::create() { return makeAutoreleased<SkeletonCharacter>(); }

// The listeners and the layer's cleanup handler capture this as a raw pointer, so both are
// detached before the nodes are released.
SkeletonCharacter::~SkeletonCharacter() {
    // The nodes may outlive the character in a scene: nothing may call back.
    removeSkeletonListeners();
    if (characterLayer_ != nullptr) {
        // Cleared before onExit and release, so that neither can run a handler that touches a
        // half-destroyed character.
        characterLayer_->setOnCleanup(nullptr);
        if (characterLayer_->isRunning()) characterLayer_->onExit();
        characterLayer_->release();
    }
    // These fields hold a retained reference or null, so each one set is released once here.
    for (RefCounted* owned : std::initializer_list<RefCounted*>{
             animationQueue_, animationListeners_, loopingAnimations_, animationsToStopOnVictim_, catalogue_, name_,
             skeletonNode_, healthIndicator_, data_, currentPowerUp_}) {
        if (owned) owned->release();
    }
}

// ---- stored parts

void SkeletonCharacter::setSkeletonNode(SkeletonAnimator* node) { assignRetained(skeletonNode_, node); }
void SkeletonCharacter::setHealthIndicator(CharacterHealthBar* indicator) {
    assignRetained(healthIndicator_, indicator);
}
void SkeletonCharacter::setData(CharacterDetail* data) { assignRetained(data_, data); }
// The outgoing layer loses its handler before the swap, because it may live on in a scene while
// the handler still points at this character. Passing null just lets the layer go.
void SkeletonCharacter::setCharacterLayer(CharacterLayer* layer) {
    if (characterLayer_ != nullptr) characterLayer_->setOnCleanup(nullptr);
    assignRetained(characterLayer_, layer);
    // Queued callbacks and listeners hold events and contexts that may hold
    // this character back; a node removed with cleanup calls none of them.
    if (characterLayer_ != nullptr) {
        // The arrays are looked up when the handler runs, not when it is set: init installs it
        // before onAfterInit has created them, hence the null checks.
        characterLayer_->setOnCleanup([this] {
            if (animationQueue_ != nullptr) animationQueue_->clear();
            if (animationListeners_ != nullptr) animationListeners_->clear();
        });
    }
}
void SkeletonCharacter::setName(BoxedString* name) { assignRetained(name_, name); }
BoxedString* SkeletonCharacter::getName() { return name_; }

// ---- creation

bool SkeletonCharacter::init() {
    // The window height is needed by every later size calculation, so it is read before anything
    // else.
    szWin_ = SceneDirector::getInstance()->getWinSize();
    EventHandlerCollection* powers = EventHandlerCollection::create();
    if (powers == nullptr) return false;
    setPowers(powers);
    setIsEventPropogationEnabled(true);
    // The layer has to exist before addHealthIndicator, which attaches the bar to it and does
    // nothing without one.
    setCharacterLayer(CharacterLayer::create());
    if (characterLayer_ == nullptr) return false;
    addHealthIndicator();
    setCurrentPowerUp(NoPowerUp::create());
    // One remaining shot keeps hasNoLifeLeft false until setShotsNeeded supplies the real count.
    setShotsCount(1);
    // Created here rather than in onAfterInit so that animations can be registered in between;
    // onAfterInit already plays the idle ones.
    assignRetained(catalogue_, AnimationDataCollection::create());
    topTrack_ = 0;
    positionAdjustment_ = PointF();
    return catalogue_ != nullptr;
}

// Forwards to the int form, so the two share one implementation.
bool SkeletonCharacter::initCharacter() { return initCharacter(0); }
bool SkeletonCharacter::initCharacter(int) { return true; }
void SkeletonCharacter::setState(int) {}
void SkeletonCharacter::onResetCharacter() {}

void SkeletonCharacter::onAfterInit(bool flag) { onAfterInitShouldAddLightingEffects(flag, false); }

void SkeletonCharacter::onAfterInitShouldAddLightingEffects(bool flag, bool addLighting) {
    // The containers come before the skeleton and the idle animations, because starting a loop
    // records its track in loopingAnimations_ and skips the record if the dictionary is missing.
    assignRetained(animationQueue_, RefArray::create());
    assignRetained(animationListeners_, RefArray::create());
    assignRetained(loopingAnimations_, RefDictionary::create());
    assignRetained(animationsToStopOnVictim_, RefArray::create());

    // The order matters: index 0 is the skeleton's json and index 1 its atlas. If either is
    // missing no skeleton is created, and the steps below cope with a null node.
    RefArray* paths = getLookupPath(flag);
    auto* json = paths != nullptr ? paths->atAs<BoxedString>(0) : nullptr;
    auto* atlas = paths != nullptr ? paths->atAs<BoxedString>(1) : nullptr;
    if (json != nullptr && atlas != nullptr) {
        setSkeletonNode(SkeletonAnimator::create(json->text(), atlas->text(), kSkeletonScale));
    }
    if (skeletonNode_ != nullptr) skeletonNode_->updateWorldTransform();

    // No idle animations at all leave the queue on track 0.
    topTrack_ = std::max(0, setIdleAnimations(true));
    // Hooked up once topTrack_ is known, since the completion handler compares each finished track
    // with it.
    installSkeletonListeners();
    updateExpressions();
    updateBoundingBox();
    addCharacterToLayer();
    setVelocity(0.0);
    setDirection(kDirectionNone);
    if (addLighting) addLightEffect();
}

// Both listeners capture this without retaining it, so removeSkeletonListeners must run before the
// character or its hold on the node goes away.
void SkeletonCharacter::installSkeletonListeners() {
    if (skeletonNode_ == nullptr) return;
    skeletonNode_->setCompleteListener(
        [this](SkeletonTrackEntry* entry) { onAnimationCompletedOnTrack(entry->getTrackIndex()); });
    skeletonNode_->setEventListener([this](SkeletonTrackEntry* entry, const SkeletonEvent& event) {
        onEventRaisedOnTrackEvent(entry->getTrackIndex(), event);
    });
}

// Must be called while skeletonNode_ is still set; once the pointer is cleared the node can no
// longer be reached from here and would keep calling a raw pointer.
void SkeletonCharacter::removeSkeletonListeners() {
    if (skeletonNode_ == nullptr) return;
    skeletonNode_->setCompleteListener(nullptr);
    skeletonNode_->setEventListener(nullptr);
}

RefDictionary* SkeletonCharacter::getSlotVsAttachmentsForCurrentState() { return RefDictionary::create(); }
bool SkeletonCharacter::hasFeelings() { return false; }
bool SkeletonCharacter::hasHealth() { return true; }

// The name serves as both folder and file stem: "fox" gives "fox/fox.json" and "fox/fox.atlas".
// The flag makes no difference here.
RefArray* SkeletonCharacter::getLookupPath(bool) {
    const char* name = name_ != nullptr ? name_->cText() : "";
    return RefArray::createWith({BoxedString::format("%s/%s.json", name, name),
                                 BoxedString::format("%s/%s.atlas", name, name)});
}

// Keys are slot names and values attachment names. With hasFeelings as defined here it returns at
// once; values that are not strings are skipped.
void SkeletonCharacter::updateExpressions() {
    if (!hasFeelings()) return;
    RefDictionary* attachments = getSlotVsAttachmentsForCurrentState();
    if (attachments == nullptr) return;
    attachments->forEach([this](const std::string& slot, RefCounted* value) {
        if (auto* attachment = dynamic_cast<BoxedString*>(value)) setSlotAttachmentForSlot(attachment->text(), slot);
    });
}

void SkeletonCharacter::addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(const std::string& name,
                                                                                  bool canPlayAlways,
                                                                                  AnimationType type,
                                                                                  LifeStatus status) {
    // canPlayAlways matters for idle entries: those marked with it keep playing when
    // setIdleAnimations(false) stops the rest.
    if (catalogue_ == nullptr) return;
    catalogue_->addObject(AnimationData::create(BoxedString::create(name), canPlayAlways, type, status));
}

bool SkeletonCharacter::setSkin(const std::string& skin) {
    return skeletonNode_ != nullptr && skeletonNode_->setSkin(skin);
}

// Takes the attachment first, while the node's own call takes the slot first, so take care when
// passing the two strings on.
void SkeletonCharacter::setSlotAttachmentForSlot(const std::string& attachment, const std::string& slot) {
    if (skeletonNode_ != nullptr) skeletonNode_->setSlotAttachment(slot, attachment);
}

// onAfterInit takes this snapshot before any context scaling, and adjustScaleFor does not refresh
// it.
void SkeletonCharacter::updateBoundingBox() {
    if (skeletonNode_ != nullptr) originalBoundingBox_ = skeletonNode_->getBoundingBox();
}

void SkeletonCharacter::addCharacterToLayer() {
    if (skeletonNode_ == nullptr || characterLayer_ == nullptr) return;
    characterLayer_->addChild(skeletonNode_, kSkeletonZ, kSkeletonTag);
    resizeCharacterLayer();
}

void SkeletonCharacter::resizeCharacterLayer() {
    if (skeletonNode_ == nullptr || characterLayer_ == nullptr) return;
    // The box already carries the node's scale.
    const RectF box = skeletonNode_->getBoundingBox();
    // A mirrored figure has a negative x scale, so the absolute values keep the layer's size from
    // going negative.
    characterLayer_->setContentSize(SizeF(std::fabs(box.size.width), std::fabs(box.size.height)));
}

BoxedString* SkeletonCharacter::className() { return BoxedString::create("SkeletonCharacter"); }

// Runs on the skeleton inside the layer, so it animates the figure without moving the layer;
// runAction below works on the layer instead.
void SkeletonCharacter::runCharacterAction(ActionStep* action) {
    if (skeletonNode_ != nullptr && action != nullptr) skeletonNode_->runAction(action);
}

void SkeletonCharacter::setFlipX(bool flip) {
    if (skeletonNode_ == nullptr) return;
    // Working from the magnitude makes repeated calls harmless: at -0.4, asking for a flip again
    // gives -0.4 and asking for none gives 0.4.
    const float magnitude = std::fabs(skeletonNode_->getScaleX());
    skeletonNode_->setScaleX(flip ? -magnitude : magnitude);
}

// ---- size

IconSize SkeletonCharacter::computeIconSizeFromContext(Context context) {
    // This mapping yields only sizes 0, 2 and 3; a context with no case of its own falls to 2.
    if (context == 3) return 0;
    if (context == kSecondPlayerContext) return 3;
    return 2;
}

float SkeletonCharacter::get1XSizeByContext(Context context) {
    switch (computeIconSizeFromContext(context)) {
        case 0: return 100.0f;
        case 1: return 60.0f;
        case 2: return 121.0f;
        case 3: return 165.0f;
        default: return 200.0f;
    }
}

// Multiplies the base size by the window's height ratio and, on the board of a device that is not
// a tablet, by a further 1.35. For icon size 2 in a 1536 high window that is 121 * 2 = 242 off the
// board, and 242 * 1.35 = 326.7 on a phone's board.
float SkeletonCharacter::getSizeByContext(Context context) {
    const bool onBoard = context == kPlayContext || context == kSecondPlayerContext;
    const float m = onBoard && !TessavonUtil::getSharedInstance()->isTablet() ? kPhoneBoardFactor : 1.0f;
    return get1XSizeByContext(context) * (szWin_.height / kDesignHeight) * m;
}

float SkeletonCharacter::getOffsetByContext() {
    const Context context = getContext();
    const IconSize size = computeIconSizeFromContext(context);
    // The larger the divisor, the smaller the offset: with a 720 high window, size 2 gives 720 /
    // 90 = 8 in the play context and 720 / 160 = 4.5 in the scene context. Pairs not listed keep
    // 70.
    float divisor = 70.0f;
    if (context == kPlayContext && size == 0) divisor = 180.0f;
    else if (context == kPlayContext && size == 2) divisor = 90.0f;
    else if (context == kSceneContext && size == 0) divisor = 80.0f;
    else if (context == kSceneContext && size == 2) divisor = 160.0f;
    return szWin_.height / divisor;
}

// Works out the scale that gives the figure its height for the context, without applying it. On
// false the output is untouched and the original scale keeps its value, but the context has
// already been stored.
bool SkeletonCharacter::scaleForContext(Context context, float& scale) {
    setContext(context);
    if (skeletonNode_ == nullptr) return false;
    const float h = skeletonNode_->getBoundingBox().size.height;
    const float s = std::fabs(skeletonNode_->getScaleY());
    // Both values are divisors below, so an empty box or a zero scale ends here.
    if (h <= 0.0f || s <= 0.0f) return false;
    // The box is measured at the current scale, so h / s is the unscaled height. A box 200 high at
    // scale 0.5 is 400 unscaled, and a target of 121 gives 0.3025. Dividing by s keeps repeated
    // calls from compounding.
    scale = getSizeByContext(context) / (h / s);
    setOriginalScale(scale);
    return true;
}

void SkeletonCharacter::adjustScaleFor(Context context) {
    float scale = 1.0f;
    if (!scaleForContext(context, scale)) return;
    // A mirrored figure stays mirrored.
    skeletonNode_->setScaleY(scale);
    skeletonNode_->setScaleX(skeletonNode_->getScaleX() < 0 ? -scale : scale);
    if (healthIndicator_ != nullptr) {
        // Read after the new scale is set, so the bar sits 10 above the resized figure rather than
        // the old one.
        healthIndicator_->setPosition(PointF(0.0f, skeletonNode_->getBoundingBox().size.height + 10.0f));
        if (context == kSecondPlayerContext) healthIndicator_->setVisible(false);
    }
    // The layer's size is taken from the skeleton's box, so it has to follow the scaling.
    resizeCharacterLayer();
}

// Animates only the skeleton's scale, over one second. The target is stored as the original scale
// at once, before the action has finished, and the sign keeps a mirrored figure mirrored.
void SkeletonCharacter::animateAdjustScaleFor(Context context) {
    float scale = 1.0f;
    if (!scaleForContext(context, scale)) return;
    const float sign = skeletonNode_->getScaleX() < 0 ? -1.0f : 1.0f;
    skeletonNode_->runAction(ScaleToStep::create(1.0f, sign * scale, scale));
}

// Puts this character where the other one stands in the scene, with the same parent, z order,
// position and root scale. The icon size argument is not used; the context decides the size.
void SkeletonCharacter::replaceThisIconSizeContext(SkeletonCharacter* other, IconSize, Context context) {
    if (other == nullptr || other->getRootNode() == nullptr || characterLayer_ == nullptr) return;
    // Everything needed from the other root is read first, because parent and z order belong to
    // its place in the tree, which the removal ends.
    SceneNode* otherRoot = other->getRootNode();
    SceneNode* parent = otherRoot->getParent();
    const int z = otherRoot->getLocalZOrder();
    const PointF position = otherRoot->getPosition();
    const float rootScale = otherRoot->getScale();
    if (parent != nullptr) otherRoot->removeFromParent(true);
    adjustScaleFor(context);
    characterLayer_->setPosition(position);
    // Has to follow adjustScaleFor, which stores the skeleton's scale as the original scale; here
    // the root's scale replaces it.
    setOriginalScale(rootScale);
    characterLayer_->setScale(rootScale);
    setIsSoundEffectDisabled(other->getIsSoundEffectDisabled());
    if (parent != nullptr) addToParentZ(parent, z);
    other->resetRootNode();
}

// Drops only the skeleton and its listeners. The layer stays, so getRootNode still returns it.
void SkeletonCharacter::resetRootNode() {
    removeSkeletonListeners();
    setSkeletonNode(nullptr);
}

SkeletonAnimator* SkeletonCharacter::getCharacterNode() { return skeletonNode_; }

// ---- idle animations, loops and the queue

int SkeletonCharacter::setIdleAnimations(bool start) {
    // With true, starts every named idle animation, each on the track equal to its place in the
    // list; with false, stops those that may not always play and sets the others again. For three
    // entries where only the second may always play, true uses tracks 0, 1 and 2, and false clears
    // 0 and 2. The result is the entry count, so 3 becomes the first free track in onAfterInit.
    if (catalogue_ == nullptr) return 0;
    RefArray* idle = catalogue_->getAllFor(kIdleAnimation);
    if (idle == nullptr) return -1;
    RefPtr<RefArray> keep(idle);
    int track = 0;
    for (RefCounted* entry : *idle) {
        auto* animation = dynamic_cast<AnimationData*>(entry);
        if (animation != nullptr && animation->getName() != nullptr) {
            if (start || animation->getCanPlayAlways()) {
                startAnimationOnTrackWithLoop(animation->getName()->text(), track, true);
            } else {
                stopAnimation(animation->getName()->text());
            }
        }
        // Advances even past an unusable entry, so an animation's track depends only on its place
        // in the list.
        ++track;
    }
    return static_cast<int>(idle->count());
}

void SkeletonCharacter::startIdleAnimations() { setIdleAnimations(true); }
void SkeletonCharacter::stopIdleAnimations() { setIdleAnimations(false); }

void SkeletonCharacter::startAnimationOnTrackWithLoop(const std::string& name, int track, bool loop) {
    // A null result means the skeleton could not play the name, and the alternate hook gets a
    // chance to put something else on that track.
    if (skeletonNode_ != nullptr && skeletonNode_->setAnimation(track, name, loop) == nullptr) {
        setAlternateAnimationFor(name, track, loop);
    }
    // Only loops are recorded. stopAnimation and playAnimationLoop rely on this name-to-track
    // record, so they do not know about one-shots.
    if (loop && loopingAnimations_ != nullptr) loopingAnimations_->set(name, BoxedInteger::create(track));
}

int SkeletonCharacter::playAnimationLoop(const std::string& name, bool loop) {
    // A name that is already looping is left running instead of being restarted on a second track.
    if (loopingAnimations_ != nullptr) {
        if (auto* track = loopingAnimations_->getAs<BoxedInteger>(name)) return track->getValue();
    }
    startAnimationOnTrackWithLoop(name, topTrack_, loop);
    // Every one-shot takes a new track; the skeleton has a fixed number, so
    // the last one is shared once they are all taken.
    if (topTrack_ < SkeletonAnimator::kMaxTracks - 1) ++topTrack_;
    return topTrack_;
}

// Works through the loop record: a name without one has no known track, so nothing is cleared.
void SkeletonCharacter::stopAnimation(const std::string& name) {
    if (loopingAnimations_ == nullptr) return;
    auto* track = loopingAnimations_->getAs<BoxedInteger>(name);
    if (track != nullptr && skeletonNode_ != nullptr) skeletonNode_->clearTrack(track->getValue());
    loopingAnimations_->remove(name);
}

void SkeletonCharacter::stopOtherAnimationsAndStartLoop(const std::string& name, bool loop) {
    // Idle loops are stopped first, because track 0 is about to be reused for the new animation.
    setIdleAnimations(false);
    startAnimationOnTrackWithLoop(name, 0, loop);
}

void SkeletonCharacter::scheduleAnimationCallback(RefCounted* target, SelectorObject selector, RefCounted* data) {
    // Queue entries may have nobody waiting, as with those from reduceHealthBy, so a missing
    // target or selector simply means no callback.
    if (target == nullptr || selector == nullptr) return;
    TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(selector, data, 0.0f, getRootNode(),
                                                                         target);
}

// Queues the catalogue's animation for this type and life status, with a callback for when it
// completes. If there is no such animation the callback is scheduled straight away, so a caller
// waiting for it still goes on.
void SkeletonCharacter::enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(
    AnimationType type, LifeStatus status, RefCounted* target, SelectorObject selector, RefCounted* data) {
    AnimationData* animation = catalogue_ != nullptr ? catalogue_->getByAndLifeStatus(type, status) : nullptr;
    if (animation == nullptr || animationQueue_ == nullptr) {
        scheduleAnimationCallback(target, selector, data);
        return;
    }
    animationQueue_->append(AnimationCallbackData::create(animation, target, selector, data));
    // Normally the entry waits until an idle loop on track 0 completes a cycle, which then starts
    // it. With no idle tracks, or after a surprise has stopped them, that signal may not come, so
    // playback starts now.
    if (topTrack_ == 0 || surpriseShown_) playEnqueuedAnimation();
}

// Starts the head of the queue but leaves it there; onAnimationCompletedOnTrack removes it,
// because the callback details are needed when it ends. Returns false only when there is nothing
// queued, which tells continueWithAnimationQueue to resume the idle loops.
bool SkeletonCharacter::playEnqueuedAnimation() {
    if (animationQueue_ == nullptr || animationQueue_->empty()) return false;
    setIdleAnimations(false);
    auto* entry = animationQueue_->atAs<AnimationCallbackData>(0);
    AnimationData* animation = entry != nullptr ? entry->getAnimationData() : nullptr;
    if (animation != nullptr && animation->getName() != nullptr) {
        startAnimationOnTrackWithLoop(animation->getName()->text(), topTrack_, false);
    }
    return true;
}

void SkeletonCharacter::continueWithAnimationQueue() {
    if (!playEnqueuedAnimation()) setIdleAnimations(true);
}

// Moves the queue along. With two idle loops topTrack_ is 2: a completion on track 2 finishes the
// head entry, one on track 0 starts an entry that is waiting, and one on track 1 is ignored. When
// topTrack_ is 0 the first branch wins.
void SkeletonCharacter::onAnimationCompletedOnTrack(int track) {
    RefPtr<SkeletonCharacter> keep(this);
    if (track == topTrack_) {
        if (animationQueue_ == nullptr || animationQueue_->empty()) return;
        // Held before removal, since the queue's own hold ends with removeAt and the entry is
        // still read below.
        RefPtr<AnimationCallbackData> entry(animationQueue_->atAs<AnimationCallbackData>(0));
        animationQueue_->removeAt(0);
        if (!entry) return;
        AnimationData* animation = entry->getAnimationData();
        const LifeStatus status = animation != nullptr ? animation->getLifeStatus() : kHealthy;
        // Scheduled before the check for death, so whoever waits for the death animation is still
        // told.
        scheduleAnimationCallback(entry->getCallbackTarget(), entry->getCallbackSelector(), entry->getData());
        // The death holds its last pose; nothing after it plays.
        if (status == kDead) return;
        continueWithAnimationQueue();
    } else if (track == 0) {
        playEnqueuedAnimation();
    }
}

void SkeletonCharacter::onEventRaisedOnTrackEvent(int, const SkeletonEvent& event) {
    if (animationListeners_ == nullptr) return;
    // Iterates over a copy, so the loop is unaffected if the listener list changes while it runs.
    RefPtr<RefArray> listeners(animationListeners_->clone());
    for (RefCounted* entry : *listeners) {
        auto* listener = dynamic_cast<AnimationEventCallbackData*>(entry);
        // Listeners are matched on the event's integer value; neither its name nor its track plays
        // a part.
        if (listener == nullptr || listener->getEventType() != event.intValue) continue;
        if (listener->getCallbackSelector() == nullptr) continue;
        TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(
            listener->getCallbackSelector(), listener->getCallbackData(), 0.0f, getRootNode(),
            listener->getCallbackTarget());
    }
}

void SkeletonCharacter::addEventListener(AnimationEventCallbackData* listener) {
    if (animationListeners_ != nullptr && listener != nullptr) animationListeners_->append(listener);
}

void SkeletonCharacter::removeEventListenersForTarget(RefCounted* target) {
    if (animationListeners_ == nullptr) return;
    // Goes backwards so that a removal shifts only entries already visited. Testing before the
    // decrement ends the loop at zero without wrapping the unsigned index.
    for (std::size_t i = animationListeners_->count(); i-- > 0;) {
        auto* listener = animationListeners_->atAs<AnimationEventCallbackData>(i);
        if (listener != nullptr && listener->getCallbackTarget() == target) animationListeners_->removeAt(i);
    }
}

void SkeletonCharacter::showSurprise() {
    if (catalogue_ == nullptr) return;
    AnimationData* blink = catalogue_->getBlinkAnimation();
    AnimationData* surprise = catalogue_->getByAndLifeStatus(kSurpriseAnimation, kHealthy);
    if (surprise == nullptr || surprise->getName() == nullptr) return;
    // The blink's track has to be looked up before the idle loops stop, because stopAnimation
    // erases the record. Without a record the surprise uses track 0.
    int track = 0;
    if (blink != nullptr && blink->getName() != nullptr && loopingAnimations_ != nullptr) {
        if (auto* recorded = loopingAnimations_->getAs<BoxedInteger>(blink->getName()->text()))
            track = recorded->getValue();
    }
    setIdleAnimations(false);
    startAnimationOnTrackWithLoop(surprise->getName()->text(), track, false);
    // From here on, newly queued animations start at once instead of waiting for an idle cycle.
    surpriseShown_ = true;
}

void SkeletonCharacter::addAnimationsToStopOnVictim(const std::string& name) {
    if (animationsToStopOnVictim_ != nullptr) animationsToStopOnVictim_->append(BoxedString::create(name));
}

void SkeletonCharacter::stopAnimationsOnVictim() {
    // The names stay in the list, so the same animations are stopped again the next time the
    // character becomes a victim.
    if (animationsToStopOnVictim_ == nullptr) return;
    RefPtr<RefArray> names(animationsToStopOnVictim_->clone());
    for (RefCounted* entry : *names) {
        if (auto* name = dynamic_cast<BoxedString*>(entry)) stopAnimation(name->text());
    }
}

void SkeletonCharacter::setToSetupPose() {
    if (skeletonNode_ != nullptr) skeletonNode_->clearTracks();
    // The loop records go together with the tracks; a stale one would make playAnimationLoop
    // believe the animation is still running and refuse to start it.
    if (loopingAnimations_ != nullptr) loopingAnimations_->clear();
    if (skeletonNode_ != nullptr) skeletonNode_->setToSetupPose();
}

void SkeletonCharacter::setAlternateAnimationFor(const std::string&, int, bool) {}

// ---- health

void SkeletonCharacter::addHealthIndicator() {
    if (!hasHealth() || characterLayer_ == nullptr) return;
    CharacterHealthBar* bar = CharacterHealthBar::make();
    if (bar == nullptr) return;
    if (!bar->init(getShotsCount(), getTotalShotsCount(), 0.0f, 120.0f, BoxedString::create("bar_enemy_small"))) {
        return;
    }
    // As a child of the layer, the bar moves, hides and leaves the scene along with the figure.
    bar->addToParentZ(characterLayer_, 0);
    bar->setScale(TessavonUtil::getSharedInstance()->isTablet() ? 1.0f : 0.5f);
    if (SceneNode* background = bar->getProgressBackground()) background->setOpacity(255);
    setHealthIndicator(bar);
    // An impact of zero only refreshes the bar: the percentages before and after are equal, so no
    // threshold is crossed and no animation is queued.
    reduceHealthBy(0);
}

void SkeletonCharacter::setShotsNeeded(BoxedInteger* shots) {
    // Zero is accepted: it leaves the total at 0, which reduceHealthBy treats as having no health
    // to lose, so the character is neither revived nor killed.
    if (shots == nullptr || shots->getValue() < 0) return;
    setShotsCount(shots->getValue());
    setTotalShotsCount(shots->getValue());
    if (shots->getValue() > 0) setIsDead(false);
    reduceHealthBy(0);
}

void SkeletonCharacter::onShotHitWithImpact(int impact) {
    // The count is lowered first; reduceHealthBy adds the impact back to find the health before
    // the hit. It is not clamped and can go below zero.
    setShotsCount(getShotsCount() - impact);
    reduceHealthBy(impact);
}

int SkeletonCharacter::getPercentageHealth() {
    const int total = getTotalShotsCount();
    // Integer division rounds down, so 2 of 3 gives 66. A total of zero gives 0 instead of
    // dividing by it.
    return total == 0 ? 0 : getShotsCount() * 100 / total;
}

bool SkeletonCharacter::hasNoLifeLeft() { return getShotsCount() < 1; }
PointF SkeletonCharacter::getAttackRadius() { return PointF(); }

void SkeletonCharacter::reduceHealthBy(int impact) {
    if (!hasHealth()) return;
    const int shots = getShotsCount();
    const int total = getTotalShotsCount();
    // A total of zero means no shots were assigned, so an empty count alone does not kill.
    const bool killed = shots < 1 && total > 0;
    if (killed) setIsDead(true);
    if (healthIndicator_ != nullptr) {
        healthIndicator_->updateAndTotalCandiesToCollectAndTagAndIsVisible(shots, total, 0, true);
        // The bar shows the final count for half a second and then disappears in one step.
        if (killed) healthIndicator_->runAction(SequenceStep::create({DelayStep::create(0.5f), FadeOutStep::create(0.0f)}));
    }
    if (total <= 0) return;
    // A wound animation is queued only when this hit crosses a threshold. With a total of 10,
    // going from 8 to 7 is 80 to 70 and gives kWounded, and 5 to 4 is 50 to 40 and gives
    // kBadlyWounded.
    const int before = (shots + impact) * 100 / total;
    const int now = getPercentageHealth();
    LifeStatus status;
    // The worst state is tested first, so a big hit that passes several thresholds queues one
    // animation: 10 to 4 of 10 gives only kBadlyWounded. Requiring at least 1 before the hit keeps
    // further hits on a dead character from queuing the death again.
    if (before >= 1 && now <= 0) status = kDead;
    else if (before >= 41 && now <= 40) status = kBadlyWounded;
    else if (before >= 71 && now <= 70) status = kWounded;
    else return;
    enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(kHealthChangeAnimation, status, nullptr,
                                                                        nullptr, nullptr);
}

// ---- powers

void SkeletonCharacter::addPower(BaseEventHandler* power) {
    if (power == nullptr || getPowers() == nullptr) return;
    // The power gets its owner before it joins the collection, so an event cannot match it while
    // it has none.
    power->setCharacter(this);
    getPowers()->addObject(power);
}

// ---- nodes

PointF SkeletonCharacter::getPosition() {
    return characterLayer_ != nullptr ? characterLayer_->getPosition() : PointF();
}

ActionStep* SkeletonCharacter::runAction(ActionStep* action) {
    return characterLayer_ != nullptr && action != nullptr ? characterLayer_->runAction(action) : nullptr;
}

void SkeletonCharacter::stopAllActions() {
    if (characterLayer_ != nullptr) characterLayer_->stopAllActions();
}

void SkeletonCharacter::setVisible(bool visible) {
    if (characterLayer_ != nullptr) characterLayer_->setVisible(visible);
}

bool SkeletonCharacter::isVisible() { return characterLayer_ != nullptr && characterLayer_->isVisible(); }

void SkeletonCharacter::setOpacity(float opacity) {
    // Input is clamped to 0..1 and the product truncated, so 1.5 gives 255 and 0.5 gives 127.
    // Reading it back through getOpacity then returns about 0.498.
    const auto byte = static_cast<std::uint8_t>(std::fmax(0.0f, std::fmin(1.0f, opacity)) * 255.0f);
    if (skeletonNode_ != nullptr) skeletonNode_->setOpacity(byte);
    if (characterLayer_ != nullptr) characterLayer_->setOpacity(byte);
}

float SkeletonCharacter::getOpacity() {
    return characterLayer_ != nullptr ? characterLayer_->getOpacity() / 255.0f : 0.0f;
}

// The layer is the root, so it is the node that parents, delayed callbacks and replacements deal
// with.
SceneNode* SkeletonCharacter::getRootNode() { return characterLayer_; }

void SkeletonCharacter::addToParentZ(SceneNode* parent, int z) {
    if (parent == nullptr || characterLayer_ == nullptr) return;
    // Removed without cleanup because this is only a move: cleanup would empty the animation queue
    // and listeners. The character's own hold keeps the layer alive in between.
    if (characterLayer_->getParent() != nullptr) characterLayer_->removeFromParent(false);
    parent->addChild(characterLayer_, z);
}

void SkeletonCharacter::addToParentZ(NodeInterface* parent, int z) {
    if (parent == nullptr || characterLayer_ == nullptr) return;
    if (characterLayer_->getParent() != nullptr) characterLayer_->removeFromParent(false);
    parent->addChild(characterLayer_, z);
}

void SkeletonCharacter::removeFromParentAndCleanup() {
    // Removing with cleanup, unlike the moves above, also drops the queued animations and event
    // listeners.
    if (characterLayer_ != nullptr) characterLayer_->removeFromParent(true);
}

// Moves only the skeleton, at its old z order, and leaves the layer where it is. Position,
// visibility and actions set through the layer no longer reach the figure afterwards.
void SkeletonCharacter::changeParent(SceneNode* parent) {
    if (skeletonNode_ == nullptr || parent == nullptr) return;
    RefPtr<SkeletonAnimator> keep(skeletonNode_);
    const int z = skeletonNode_->getLocalZOrder();
    if (skeletonNode_->getParent() != nullptr) skeletonNode_->removeFromParent(false);
    parent->addChild(skeletonNode_, z);
}

// By default the node position, the feet and the point of impact all coincide; a figure whose
// origin is elsewhere has to change these conversions together.
PointF SkeletonCharacter::convertToCenterPointFromGroundLevel(const PointF& ground) { return ground; }
PointF SkeletonCharacter::getGroundPosition() { return getPosition(); }
PointF SkeletonCharacter::getImpactPosition() { return getGroundPosition(); }

// Takes the figure apart before it leaves the scene. A second call does nothing, since the
// skeleton pointer is null by then.
void SkeletonCharacter::onBeforeExit() {
    if (characterLayer_ == nullptr || skeletonNode_ == nullptr) return;
    setVisible(false);
    if (healthIndicator_ != nullptr) {
        healthIndicator_->onBeforeExit();
        setHealthIndicator(nullptr);
    }
    skeletonNode_->clearTracks();
    removeSkeletonListeners();
    skeletonNode_->setVisible(false);
    setSkeletonNode(nullptr);
    // Queued callbacks and listeners hold events and contexts that may hold
    // this character back.
    if (animationQueue_ != nullptr) animationQueue_->clear();
    if (animationListeners_ != nullptr) animationListeners_->clear();
    // Comes last, once the listeners are gone and the queue is empty, so nothing set off by the
    // removal finds work left. The character still holds the layer afterwards.
    characterLayer_->removeFromParent(true);
}

void SkeletonCharacter::onReleaseReferences() {
    // After onBeforeExit the skeleton is already null, so this returns early and the layer is
    // released by the destructor.
    if (characterLayer_ == nullptr || skeletonNode_ == nullptr) return;
    removeSkeletonListeners();
    setSkeletonNode(nullptr);
    setCharacterLayer(nullptr);
}

BoxedString* SkeletonCharacter::fontName() { return BoxedString::create("BubblegumSans-Regular.ttf"); }
int SkeletonCharacter::fontSize() { return TessavonUtil::getSharedInstance()->unitToFontSize(0.25f); }

// ---- events

void SkeletonCharacter::performActionsOnEventWithContext(TessavonEvent* event, EventContext* context) {
    if (!getIsEventPropogationEnabled()) {
        CLSLOG("Event propogation is stopped!");
        return;
    }
    if (event == nullptr) return;
    // A power may drop the last other hold on them (a stopped move holds its event and context).
    RefPtr<SkeletonCharacter> keep(this);
    RefPtr<TessavonEvent> keepEvent(event);
    RefPtr<EventContext> keepContext(context);
    notifyOtherCharacterOnEventContext(event, context);
    EventHandlerCollection* matching = getPowers() != nullptr ? getPowers()->filterAllByEvent(event) : nullptr;
    if (matching != nullptr && matching->count() > 0) matching->applyOnEventWithContext(event, context);
}

// The other character is found from the event's target, not from this. It is told through a
// separate entry point that does not notify back, so the two cannot bounce an event between them
// for ever.
void SkeletonCharacter::notifyOtherCharacterOnEventContext(TessavonEvent* event, EventContext* context) {
    if (event == nullptr || context == nullptr) return;
    SkeletonCharacter* other = context->getOtherCharacter(dynamic_cast<SkeletonCharacter*>(event->getTarget()));
    if (other != nullptr) other->performActionsOnEventRaisedByOtherCharacterWithContext(event, context);
}

void SkeletonCharacter::performActionsOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event,
                                                                               EventContext* context) {
    if (!getIsEventPropogationEnabled() || event == nullptr) return;
    RefPtr<SkeletonCharacter> keep(this);
    RefPtr<TessavonEvent> keepEvent(event);
    RefPtr<EventContext> keepContext(context);
    EventHandlerCollection* matching = getPowers() != nullptr ? getPowers()->filterAllByEvent(event) : nullptr;
    if (matching != nullptr && matching->count() > 0) {
        matching->applyOnEventRaisedByOtherCharacterWithContext(event, context);
    }
}

bool SkeletonCharacter::canMove() { return !getIsDead(); }
int SkeletonCharacter::getCandyCount() { return 0; }

void SkeletonCharacter::fullResetCharacter() {
    resetCharacter();
    removeAllPowerUps();
    setIsVictimOfOpponentsPower(false);
}

void SkeletonCharacter::applyPrimarySkin() {}
void SkeletonCharacter::applySecondarySkin() {}
void SkeletonCharacter::addLightEffect() {}
void SkeletonCharacter::removeLightEffect() {}

void SkeletonCharacter::enableTouchesWithCallbackTouchSelector(RefCounted* target, SelectorObject selector) {
    if (characterLayer_ == nullptr) return;
    characterLayer_->setTouchTarget(target);
    characterLayer_->setTouchSelector(selector);
}

// ---- power-ups

void SkeletonCharacter::setCurrentPowerUp(BasePowerUp* powerUp) { assignRetained(currentPowerUp_, powerUp); }

void SkeletonCharacter::addPowerUp(BasePowerUp* powerUp) {
    if (powerUp == nullptr) return;
    // Held until the end because prepareCharacter is called on it even when the current power-up
    // was only reloaded and this one was not stored.
    RefPtr<BasePowerUp> keep(powerUp);
    if (currentPowerUp_ != nullptr && currentPowerUp_->isSameAs(powerUp)) {
        // The same kind of power-up is topped up in place, so currentPowerUp_ remains the existing
        // object.
        currentPowerUp_->reloadWith(powerUp);
    } else {
        setCurrentPowerUp(powerUp);
    }
    powerUp->prepareCharacter(this);
}

Shot* SkeletonCharacter::buildShotToFire(Consumable* consumable) {
    return currentPowerUp_ != nullptr ? currentPowerUp_->buildShotToFire(consumable) : nullptr;
}

GameEventType SkeletonCharacter::onAfterShotFired() {
    if (currentPowerUp_ == nullptr) return kIgnoreGameEvent;
    currentPowerUp_->onAfterShotFired();
    if (currentPowerUp_->hasMoreShots()) return kIgnoreGameEvent;
    // Held across the swap, because replacing currentPowerUp_ gives up the character's hold. Its
    // changes to the character are undone before the empty power-up takes over.
    RefPtr<BasePowerUp> spent(currentPowerUp_);
    spent->unPrepareCharacter(this);
    setCurrentPowerUp(NoPowerUp::create());
    return kPowerUpConsumed;
}

void SkeletonCharacter::removeAllPowerUps() {
    if (currentPowerUp_ != nullptr) {
        RefPtr<BasePowerUp> held(currentPowerUp_);
        held->unPrepareCharacter(this);
    }
    // A NoPowerUp is put in place even if nothing was held.
    setCurrentPowerUp(NoPowerUp::create());
}

// ---- victim state and moves

void SkeletonCharacter::setIsVictimOfOpponentsPower(bool victim) {
    isVictimOfOpponentsPower_ = victim;
    // Clearing the flag restarts nothing by itself; the idle loops return through resetCharacter
    // or when the animation queue runs out.
    if (!victim) return;
    stopAnimationsOnVictim();
    setIdleAnimations(false);
    stopRunning();
    setVelocity(0.0);
    setDirection(kDirectionNone);
}

bool SkeletonCharacter::getIsVictimOfOpponentsPower() { return isVictimOfOpponentsPower_; }

// Halts movement and returns the bones to their setup pose, but leaves the tracks and loop records
// alone, unlike setToSetupPose. The expressions are applied again after the pose change.
void SkeletonCharacter::stopRunning() {
    stopMovingSideways();
    if (skeletonNode_ != nullptr) skeletonNode_->setBonesToSetupPose();
    updateExpressions();
    setIsMoving(false);
    setIsRunning(false);
    setIsJumping(false);
    setDirection(kDirectionNone);
}

void SkeletonCharacter::resetCharacter() {
    // This empties every track and loop record, so the idle loops have to be started again below;
    // a victim is left without them. The power-up then adds its own animation, and the
    // onResetCharacter hook runs last.
    setToSetupPose();
    if (!isVictimOfOpponentsPower_) setIdleAnimations(true);
    if (currentPowerUp_ != nullptr) currentPowerUp_->animateCharacter(this);
    onResetCharacter();
}

void SkeletonCharacter::stopMovingSideways() {}
void SkeletonCharacter::onAboutToConsumeConsumable() {}
void SkeletonCharacter::onAboutToMoveUp() {}
void SkeletonCharacter::onAboutToMoveDown() {}
void SkeletonCharacter::onAboutToMoveSideways() {}
void SkeletonCharacter::onReachedDestination() {}

// Shifts the point by positionAdjustment_ before storing and placing it: with an adjustment of (0,
// 10), (100, 50) becomes (100, 40). getPosition returns the shifted point, so apply
// reverseAdjustPosition before passing it back here, or it is shifted twice.
void SkeletonCharacter::setPosition(const PointF& position) { setPositionInternal(adjustPosition(position)); }

// Takes a point that is already adjusted, and keeps the stored origin and the layer's position in
// step.
void SkeletonCharacter::setPositionInternal(const PointF& position) {
    setOriginPosition(position);
    if (characterLayer_ != nullptr) characterLayer_->setPosition(position);
}

PointF SkeletonCharacter::adjustPosition(const PointF& position) { return position - positionAdjustment_; }
PointF SkeletonCharacter::reverseAdjustPosition(const PointF& position) { return position + positionAdjustment_; }

// Goes with buildJumpAction: while this is false there is no step action to be had, and the
// builder returns null.
bool SkeletonCharacter::canBuildJumpAction() { return false; }
ActionStep* SkeletonCharacter::buildJumpAction() { return nullptr; }
bool SkeletonCharacter::facesLeft() { return true; }
bool SkeletonCharacter::jumpsToSide() { return true; }
bool SkeletonCharacter::getIsHero() { return isHero_; }
void SkeletonCharacter::setIsHero(bool hero) { isHero_ = hero; }
BoxedString* SkeletonCharacter::getLoadingAnimation() { return BoxedString::create(""); }
