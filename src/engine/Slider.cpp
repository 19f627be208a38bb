/*
 * Turns a number within a range into a picture: the progress sprite's texture rect is cut to the
 * matching width and the thumb moves to the cut edge. Setup adopts the sprites as children and
 * remembers the uncut rect. A later change of value or bound goes through setValue, which clamps
 * and then lays out again.
 */
#include "engine/Slider.h"

#include <algorithm>
#include <cstdio>

#include "engine/AndroidLog.h"
#include "engine/Sprite.h"

Slider* Slider::create(Sprite* background, Sprite* progress, Sprite* thumb) {
    return makeAutoreleased<Slider>(background, progress, thumb);
}

bool Slider::init() {
    if (!SceneNode::init()) return false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    return true;
}

bool Slider::init(Sprite* background, Sprite* progress, Sprite* thumb) {
    if (background == nullptr || progress == nullptr) {
        AndroidLog::print(AndroidLog::ERROR, "Slider", "a slider needs a background and a progress sprite");
        return false;
    }
    if (!Slider::init()) return false;
    background_ = background;
    progress_ = progress;
    thumb_ = thumb;
    const SizeF& size = background_->getContentSize();
    setContentSize(size);
    background_->setAnchorPoint(PointF(0.5f, 0.5f));
    background_->setPosition(PointF(size.width * 0.5f, size.height * 0.5f));
    addChild(background_, 0);
    // Remember the full rect before the first layout, which overwrites the sprite's own; cutting
    // from an already cut rect would shrink the bar further each time.
    progressRect_ = progress_->getTextureRect();
    progress_->setAnchorPoint(PointF(0.0f, 0.5f));
    progress_->setPosition(PointF(0.0f, size.height * 0.5f));
    addChild(progress_, 1);
    if (thumb_ != nullptr) {
        thumb_->setAnchorPoint(PointF(0.5f, 0.5f));
        addChild(thumb_, 2);
    }
    layoutValue();
    return true;
}

void Slider::setMinimumValue(float value) {
    minimum_ = value;
    if (maximum_ < minimum_) maximum_ = minimum_;
    // Clamps the old value into the new range: 0.2 becomes 0.5 when the minimum rises to 0.5.
    setValue(value_);
}

void Slider::setMaximumValue(float value) {
    maximum_ = value;
    if (minimum_ > maximum_) minimum_ = maximum_;
    setValue(value_);
}

void Slider::setValue(float value) {
    value_ = std::min(std::max(value, minimum_), maximum_);
    layoutValue();
}

void Slider::layoutValue() {
    if (progress_ == nullptr) return;
    // Equal bounds would divide by zero, so they show an empty bar. A value of 25 in 0 to 100 cuts
    // a 200 wide image to 50.
    float share = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0.0f;
    RectF cut = progressRect_;
    cut.size.width = progressRect_.size.width * share;
    progress_->setTextureRect(cut);
    if (thumb_ != nullptr) thumb_->setPosition(PointF(cut.size.width, getContentSize().height * 0.5f));
}

std::string Slider::describe() const {
    char text[96];
    std::snprintf(text, sizeof text, "value=%g min=%g max=%g", value_, minimum_, maximum_);
    return text;
}
