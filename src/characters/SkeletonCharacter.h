#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class SceneNode;

// An animated character of the game. This is the part the UI toolkit relies
// on: the node that draws the character (scaled, tagged and added by whoever
// shows it), its placement, the point it is heading for, its dead flag and
// its clean-up before it leaves the scene graph. The root node is made by
// `init` and retained for the character's life.
class SkeletonCharacter : public RefCounted {
public:
    static SkeletonCharacter* create();
    virtual bool init();

    virtual SceneNode* getRootNode();
    // Places the root node.
    virtual void setPosition(const PointF& position);
    virtual PointF getCurrentTargetPosition();
    virtual void setCurrentTargetPosition(const PointF& position);
    virtual bool getIsDead();
    virtual void setIsDead(bool dead);
    // Stops what the character runs on its root node.
    virtual void onBeforeExit();

    SkeletonCharacter() = default;
    ~SkeletonCharacter() override;

private:
    SceneNode* rootNode_ = nullptr;  // retained
    PointF currentTargetPosition_;
    bool isDead_ = false;
};
