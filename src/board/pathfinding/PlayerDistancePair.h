/*
 * Bundles a retained character with three plain values that callers supply and read back.
 */
#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class SkeletonCharacter;

// A character with its position, a distance key and the index of the screen
// it stands on: how a designed level orders its enemies.
class PlayerDistancePair : public RefCounted {
public:
    static PlayerDistancePair* create();

    PlayerDistancePair() = default;
    ~PlayerDistancePair() override;

    // Retained.
    virtual SkeletonCharacter* getPlayer() const { return player_; }
    // Passing null drops the current character.
    virtual void setPlayer(SkeletonCharacter* player);
    virtual PointF getPosition() const { return position_; }
    virtual void setPosition(const PointF& position) { position_ = position; }
    virtual float getDistance() const { return distance_; }
    // The distance is stored as given and never derived from the position, so moving the position
    // leaves it unchanged until it is set again.
    virtual void setDistance(float distance) { distance_ = distance; }
    virtual int getScreenIndex() const { return screenIndex_; }
    virtual void setScreenIndex(int index) { screenIndex_ = index; }

    // Overwrites all four fields and returns this same object, so it can be chained after create.
    virtual PlayerDistancePair* initWithPlayerWithGridPositionWithDistanceAndScreenIndex(SkeletonCharacter* player,
                                                                                         const PointF& position,
                                                                                         float distance,
                                                                                         int screenIndex);
    virtual bool init() { return true; }

private:
    // Assign only through setPlayer: the destructor releases this pointer, and a direct assignment
    // would leave the retains and releases unbalanced.
    SkeletonCharacter* player_ = nullptr;
    PointF position_;
    float distance_ = 0.0f;
    int screenIndex_ = 0;
};
