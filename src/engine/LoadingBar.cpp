/*
 * Shows progress by narrowing the texture rectangle of one child sprite. The full rectangle is
 * stored at init and each percent is applied to that, so the image must load before a percent can
 * show.
 */
#include "engine/LoadingBar.h"

#include <algorithm>
#include <cstdio>

#include "engine/Sprite.h"

LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    return makeAutoreleased<LoadingBar>(file, percent);
}

bool LoadingBar::init() {
    if (!SceneNode::init()) return false;
    setAnchorPoint(PointF(0.5f, 0.5f));
    return true;
}

bool LoadingBar::init(const std::string& file, float percent) {
    if (!LoadingBar::init()) return false;
    bar_ = Sprite::create(file);  // logs when missing
    if (bar_ == nullptr) return false;
    file_ = file;
    fullRect_ = bar_->getTextureRect();
    setContentSize(fullRect_.size);
    // Anchored at its left middle, the sprite keeps its left edge in place as it narrows.
    bar_->setAnchorPoint(PointF(0.0f, 0.5f));
    bar_->setPosition(PointF(0.0f, fullRect_.size.height * 0.5f));
    addChild(bar_);
    setPercent(percent);
    return true;
}

void LoadingBar::setPercent(float percent) {
    percent_ = std::min(std::max(percent, 0.0f), 100.0f);
    if (bar_ == nullptr) return;
    // Starting from the full rectangle keeps repeated calls from compounding: an image 200 wide at
    // 25 percent is cut to 50.
    RectF cut = fullRect_;
    cut.size.width = fullRect_.size.width * percent_ / 100.0f;
    bar_->setTextureRect(cut);
}

std::string LoadingBar::describe() const {
    char text[32];
    std::snprintf(text, sizeof text, " percent=%g", percent_);
    return "file=\"" + file_ + "\"" + text;
}
