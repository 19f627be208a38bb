#pragma once
#include <string>

#include "characters/Character.h"
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class AnimationData;
class AnimationDataCollection;
class BaseEventHandler;
class BasePowerUp;
class BoxedString;
class CharacterDetail;
class CharacterHealthBar;
class CharacterLayer;
class RefArray;
class RefDictionary;
class SkeletonAnimator;
struct SkeletonEvent;

// Every animated figure of the game: the heroes, the monsters and the
// decorative figures. A character owns a skeleton node inside its own root
// node (a CharacterLayer), its powers and event-propagation flag, a
// catalogue of animations with a queue of one-shot reactions, a health bar
// and shot counter, one power-up, a victim flag, and its size for the place
// it is shown in.
//
// Life cycle: `create` (allocates and runs `init`: root node, no skeleton
// yet, no powers, NoPowerUp, one shot) -> the subclass initialiser sets the
// name, catalogues animations, attaches powers and builds the skeleton with
// `onAfterInitShouldAddLightingEffects` -> `adjustScaleFor` a Context,
// `setPosition`, `addToParentZ` -> `onBeforeExit` hides and detaches it.
//
// Animations: the idle animations own tracks 0 .. n-1 from the start; each
// on-demand loop takes the next track; queued reactions play on the top
// track, one after the other, each starting when track 0 next completes a
// cycle (at once after `showSurprise`, or when there are no idle tracks);
// the death (life status kDead) ends the queue. Skeleton events carrying an
// integer reach the listeners of that integer on the next frame.
//
// Positions are in the parent's node space; in this base the root node's
// position is the ground position. Engine thread only.
class SkeletonCharacter : public RefCounted, public Character {
public:
    static SkeletonCharacter* create();

    SkeletonCharacter() = default;
    ~SkeletonCharacter() override;

    // ---- stored parts
    virtual SkeletonAnimator* getSkeletonNode() const { return skeletonNode_; }
    virtual void setSkeletonNode(SkeletonAnimator* node);
    virtual SizeF getSzWin() const { return szWin_; }
    virtual void setSzWin(const SizeF& size) { szWin_ = size; }
    virtual CharacterHealthBar* getHealthIndicator() const { return healthIndicator_; }
    virtual void setHealthIndicator(CharacterHealthBar* indicator);
    // The layer-file record the character was made from, or null.
    virtual CharacterDetail* getData() const { return data_; }
    virtual void setData(CharacterDetail* data);
    virtual CharacterLayer* getCharacterLayer() const { return characterLayer_; }
    virtual void setCharacterLayer(CharacterLayer* layer);
    // Never null after `init`.
    virtual BasePowerUp* getCurrentPowerUp() const { return currentPowerUp_; }
    virtual void setCurrentPowerUp(BasePowerUp* powerUp);
    // The skeleton's box when it was built.
    virtual RectF getOriginalBoundingBox() const { return originalBoundingBox_; }
    virtual void setOriginalBoundingBox(const RectF& box) { originalBoundingBox_ = box; }
    virtual AnimationDataCollection* getAnimationCatalogue() const { return catalogue_; }
    // AnimationCallbackData entries, the one playing first.
    virtual RefArray* getAnimationQueue() const { return animationQueue_; }
    virtual int getTopTrack() const { return topTrack_; }
    virtual PointF getPositionAdjustment() const { return positionAdjustment_; }
    virtual void setPositionAdjustment(const PointF& adjustment) { positionAdjustment_ = adjustment; }

    // ---- set-up hooks
    bool initCharacter() override;
    virtual bool initCharacter(int state);
    virtual void setState(int state);
    virtual void onResetCharacter();
    // onAfterInitShouldAddLightingEffects(flag, false).
    virtual void onAfterInit(bool flag);
    // Builds the skeleton from `getLookupPath(flag)` at scale 0.5, starts the
    // idle animations and installs the skeleton's listeners.
    virtual void onAfterInitShouldAddLightingEffects(bool flag, bool addLighting);
    // Slot name -> attachment name for the current state.
    virtual RefDictionary* getSlotVsAttachmentsForCurrentState();
    virtual bool hasFeelings();
    // [json, atlas] paths: "%s/%s.json" and "%s/%s.atlas" of the name.
    virtual RefArray* getLookupPath(bool flag);
    virtual void updateExpressions();
    virtual void addAnimationWithCanAlwaysPlayWithAnimationTypeWithLifeStatus(const std::string& name,
                                                                           bool canPlayAlways, AnimationType type,
                                                                           LifeStatus status);
    virtual bool setSkin(const std::string& skin);
    virtual void updateBoundingBox();
    void runCharacterAction(ActionStep* action) override;
    void setFlipX(bool flip) override;
    virtual float getSizeByContext(Context context);
    // Puts this character in the other's place (same parent, z, position and
    // scale); the other is left without a skeleton node.
    virtual void replaceThisIconSizeContext(SkeletonCharacter* other, IconSize iconSize, Context context);
    void addLightEffect() override;
    void removeLightEffect() override;
    virtual void addAnimationsToStopOnVictim(const std::string& name);
    void stopMovingSideways() override;
    virtual IconSize computeIconSizeFromContext(Context context);
    virtual void resetRootNode();
    virtual void addCharacterToLayer();
    virtual void setSlotAttachmentForSlot(const std::string& attachment, const std::string& slot);
    virtual void resizeCharacterLayer();
    bool hasHealth() override;
    virtual BoxedString* className();
    void setToSetupPose() override;
    void resetCharacter() override;
    virtual bool init();

    // ---- animation tracks and the queue
    virtual void onAnimationCompletedOnTrack(int track);
    virtual void onEventRaisedOnTrackEvent(int track, const SkeletonEvent& event);
    virtual void continueWithAnimationQueue();
    virtual bool playEnqueuedAnimation();
    virtual void startAnimationOnTrackWithLoop(const std::string& name, int track, bool loop);
    void addEventListener(AnimationEventCallbackData* listener) override;
    void removeEventListenersForTarget(RefCounted* target) override;
    void startIdleAnimations() override;
    void stopIdleAnimations() override;
    // The number of idle animations; those that can always play keep running.
    int setIdleAnimations(bool start) override;
    void stopOtherAnimationsAndStartLoop(const std::string& name, bool loop) override;
    void stopAnimation(const std::string& name) override;
    void adjustScaleFor(Context context) override;
    void animateAdjustScaleFor(Context context) override;
    SkeletonAnimator* getCharacterNode() override;
    // With no such animation in the catalogue only the callback is
    // scheduled. The callback runs on the next frame after the animation has
    // played, as a delayed call on the root node.
    void enqueueAnimationForEventWithLifeStatusWithTargetWithSelectorWithData(AnimationType type, LifeStatus status,
                                                                            RefCounted* target,
                                                                            SelectorObject selector,
                                                                            RefCounted* data) override;
    void showSurprise() override;

    // ---- health
    virtual void addHealthIndicator();
    void reduceHealthBy(int impact) override;
    int getPercentageHealth() override;
    void onShotHitWithImpact(int impact) override;
    bool hasNoLifeLeft() override;
    PointF getAttackRadius() override;

    // ---- powers
    virtual void addPower(BaseEventHandler* power);

    // ---- size and nodes
    virtual float get1XSizeByContext(Context context);
    PointF getPosition() override;
    ActionStep* runAction(ActionStep* action) override;
    void stopAllActions() override;
    void setVisible(bool visible) override;
    bool isVisible() override;
    void setOpacity(float opacity) override;
    float getOpacity() override;
    SceneNode* getRootNode() override;
    void addToParentZ(SceneNode* parent, int z) override;
    void addToParentZ(NodeInterface* parent, int z) override;
    void removeFromParentAndCleanup() override;
    // Moves the skeleton node (not the layer) to another parent, same z.
    void changeParent(SceneNode* parent) override;
    PointF convertToCenterPointFromGroundLevel(const PointF& ground) override;
    virtual float getOffsetByContext();
    PointF getGroundPosition() override;
    PointF getImpactPosition() override;
    void onBeforeExit() override;
    // For owners that release characters without hiding them.
    virtual void onReleaseReferences();
    BoxedString* fontName() override;
    int fontSize() override;

    // ---- events
    void performActionsOnEventWithContext(TessavonEvent* event, EventContext* context) override;
    virtual void notifyOtherCharacterOnEventContext(TessavonEvent* event, EventContext* context);
    void performActionsOnEventRaisedByOtherCharacterWithContext(TessavonEvent* event, EventContext* context) override;
    bool canMove() override;
    int getCandyCount() override;
    void fullResetCharacter() override;
    void applySecondarySkin() override;
    void enableTouchesWithCallbackTouchSelector(RefCounted* target, SelectorObject selector) override;
    void setShotsNeeded(BoxedInteger* shots) override;

    // ---- power-ups
    void addPowerUp(BasePowerUp* powerUp) override;
    Shot* buildShotToFire(Consumable* consumable) override;
    GameEventType onAfterShotFired() override;
    void removeAllPowerUps() override;
    void applyPrimarySkin() override;

    // ---- victim state and moves
    virtual void setIsVictimOfOpponentsPower(bool victim);
    virtual void stopAnimationsOnVictim();
    void onAboutToConsumeConsumable() override;
    void onAboutToMoveUp() override;
    void onAboutToMoveDown() override;
    void onAboutToMoveSideways() override;
    void onReachedDestination() override;
    void stopRunning() override;
    // Stores the point, less the position adjustment, as the origin and moves
    // the root node there.
    void setPosition(const PointF& position) override;
    virtual void setPositionInternal(const PointF& position);
    PointF adjustPosition(const PointF& position) override;
    PointF reverseAdjustPosition(const PointF& position) override;
    bool canBuildJumpAction() override;
    ActionStep* buildJumpAction() override;
    virtual BoxedString* getName();
    virtual void setName(BoxedString* name);
    bool facesLeft() override;
    bool jumpsToSide() override;
    int playAnimationLoop(const std::string& name, bool loop) override;
    bool getIsVictimOfOpponentsPower() override;
    // Called for an animation the skeleton does not have; nothing here.
    virtual void setAlternateAnimationFor(const std::string& name, int track, bool loop);
    bool getIsHero() override;
    virtual void setIsHero(bool hero);
    BoxedString* getLoadingAnimation() override;

private:
    // Stores the context and the original scale that gives the skeleton its
    // size there; false without a sized skeleton.
    bool scaleForContext(Context context, float& scale);
    void installSkeletonListeners();
    void removeSkeletonListeners();
    // Schedules target->selector(data) on the next frame on the root node.
    void scheduleAnimationCallback(RefCounted* target, SelectorObject selector, RefCounted* data);

    bool isHero_ = false;
    int topTrack_ = 0;
    RefArray* animationQueue_ = nullptr;          // AnimationCallbackData, retained
    RefArray* animationListeners_ = nullptr;      // AnimationEventCallbackData, retained
    RefDictionary* loopingAnimations_ = nullptr;  // name -> BoxedInteger track, retained
    bool surpriseShown_ = false;
    RefArray* animationsToStopOnVictim_ = nullptr;  // BoxedString, retained
    AnimationDataCollection* catalogue_ = nullptr;  // retained
    BoxedString* name_ = nullptr;                   // retained
    PointF positionAdjustment_;
    bool isVictimOfOpponentsPower_ = false;
    SkeletonAnimator* skeletonNode_ = nullptr;  // retained
    SizeF szWin_;
    CharacterHealthBar* healthIndicator_ = nullptr;  // retained
    CharacterDetail* data_ = nullptr;                // retained
    CharacterLayer* characterLayer_ = nullptr;       // retained
    BasePowerUp* currentPowerUp_ = nullptr;          // retained
    RectF originalBoundingBox_;
};
