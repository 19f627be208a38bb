#pragma once
#include "engine/Geometry.h"
#include "levels/story/views/BaseDecoratedFrameData.h"

class SceneData;
class SceneNode;
class SkeletonCharacter;

// The keys of the animation frames. Every reader but the three lookups
// requires its key.
class TessavonAnimationFrameData : public BaseDecoratedFrameData {
public:
    static TessavonAnimationFrameData* create();

    // The scene character named by "character" / "revedizCharacter", or null.
    virtual SkeletonCharacter* getCharacter(SceneData* sceneData);
    virtual SkeletonCharacter* getOtherGridCharacter(SceneData* sceneData);
    // The scene sprite named by "character", or null.
    virtual SceneNode* getSprite(SceneData* sceneData);
    // "inSeconds".
    virtual float duration();
    // "blinks", a whole number.
    virtual int blinks();
    // "opacity", a whole number.
    virtual int getOpacity();
    // "angle", truncated to a whole number.
    virtual int getAngle();
    virtual std::string getAnimationName();
    // ("positionX", "positionY").
    virtual PointF getPosition();
    virtual float getPositionY();
    virtual float getOffsetY();
    virtual float getRatio();
    virtual bool isInverted();
    // True when "direction" is "X".
    virtual bool getIsXDirection();
    // "loop"; the number 0 reads as false too.
    virtual bool isAnimationLooped();
    virtual json::value getPortalPositions();

    TessavonAnimationFrameData() = default;
};
