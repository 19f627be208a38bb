#pragma once
#include "engine/Geometry.h"

class ActionStep;
class BoxedString;
class NodeInterface;
class SceneNode;

// What the board, the play strategies, characters and screens call on a
// counter of eaten candies: the board's heads-up counter or a bar that fills
// towards a target (also a character's health bar). A counter is made with
// `create`, set up once with the five-argument `init`, placed with
// `addToParentZ` and taken down with `removeFromParent` or `onBeforeExit`.
class CandyCounter {
public:
    virtual ~CandyCounter() = default;

    virtual float getWidth() = 0;
    // The counter, or null when it cannot be drawn.
    virtual CandyCounter* init(int candiesEaten, int totalCandiesToCollect, float x, float y, BoxedString* name) = 0;
    virtual void addToParentZ(SceneNode* parent, int z) = 0;
    virtual void addToParentZ(NodeInterface* parent, int z) = 0;
    virtual void removeFromParent() = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void setPosition(const PointF& position) = 0;
    virtual SceneNode* getIcon() = 0;
    virtual PointF getIconPosition() = 0;
    virtual void inflateDeflateFor(float duration) = 0;
    // Opacity as a fraction of full.
    virtual void fadeToDuration(float opacity, float duration) = 0;
    virtual void updateAndTotalCandiesToCollectAndTagAndIsVisible(int candiesEaten, int totalCandiesToCollect, int tag,
                                                                  bool isVisible) = 0;
    virtual void updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(int candiesEaten,
                                                                              int totalCandiesToCollect, int tag,
                                                                              bool isVisible, float duration) = 0;
    virtual void runAction(ActionStep* action) = 0;
};
