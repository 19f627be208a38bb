#pragma once
#include "engine/SceneNode.h"

class Sprite;

// A bar showing a value between a minimum and a maximum: a background, the
// progress image cut to the value's share of its width, and a thumb at the
// end of the progress. Its content size is the background's. Anchor (0.5, 0.5).
class Slider : public SceneNode {
public:
    // Null when the background or the progress sprite is missing; the thumb
    // may be an empty sprite or null.
    static Slider* create(Sprite* background, Sprite* progress, Sprite* thumb);

    bool init() override;
    bool init(Sprite* background, Sprite* progress, Sprite* thumb);

    // The value stays within [minimum, maximum]; a minimum above the maximum
    // raises the maximum to it, and the other way round.
    void setMinimumValue(float value);
    void setMaximumValue(float value);
    void setValue(float value);
    float getMinimumValue() const { return minimum_; }
    float getMaximumValue() const { return maximum_; }
    float getValue() const { return value_; }

    Sprite* getBackgroundSprite() const { return background_; }
    Sprite* getProgressSprite() const { return progress_; }
    Sprite* getThumbSprite() const { return thumb_; }

    std::string describe() const override;

    Slider() = default;

private:
    void layoutValue();

    Sprite* background_ = nullptr;  // children
    Sprite* progress_ = nullptr;
    Sprite* thumb_ = nullptr;
    RectF progressRect_;  // the whole progress image
    float minimum_ = 0.0f;
    float maximum_ = 1.0f;
    float value_ = 0.0f;
};
