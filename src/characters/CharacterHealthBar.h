#pragma once
#include <functional>

#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class ActionStep;
class BoxedString;
class SceneNode;

// What a character needs of its health indicator: the board's progress-bar
// counter, hung over the character's head. The board registers how to make
// one with `setMaker`; until it does, characters go without a bar.
class CharacterHealthBar : public RefCounted {
public:
    using Maker = std::function<CharacterHealthBar*()>;

    // The maker answers a new autoreleased bar, or null.
    static void setMaker(Maker maker);
    static CharacterHealthBar* make();

    ~CharacterHealthBar() override = default;

    // `count` out of `total` with the named bar image, at (x, y).
    virtual bool init(int count, int total, float x, float y, BoxedString* imageName) = 0;
    virtual void addToParentZ(SceneNode* parent, int z) = 0;
    virtual void setScale(float scale) = 0;
    virtual SceneNode* getProgressBackground() = 0;
    virtual void updateAndTotalCandiesToCollectAndTagAndIsVisible(int count, int total, int tag, bool visible) = 0;
    virtual void setPosition(const PointF& position) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual ActionStep* runAction(ActionStep* action) = 0;
    // Detaches the bar before its owner leaves.
    virtual void onBeforeExit() = 0;

protected:
    CharacterHealthBar() = default;
};
