#pragma once
#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class Sprite;

// The touch bounds of a planet icon: its data (the planet's name), where it
// stands and the box of its sprite.
class EntityWithBounds : public RefCounted {
public:
    static EntityWithBounds* create();
    static EntityWithBounds* create(RefCounted* data);
    ~EntityWithBounds() override;

    virtual RefCounted* getData() const { return data_; }
    virtual void setData(RefCounted* data);
    // Keeps both; the bounds are the sprite's bounding box.
    virtual bool initializePositionAndSprite(const PointF& position, Sprite* sprite);
    virtual bool init() { return true; }

    const RectF& getBounds() const { return bounds_; }
    const PointF& getPosition() const { return position_; }
    Sprite* getSprite() const { return sprite_; }

private:
    RefCounted* data_ = nullptr;  // retained
    RectF bounds_;
    Sprite* sprite_ = nullptr;  // not retained
    PointF position_;
};
