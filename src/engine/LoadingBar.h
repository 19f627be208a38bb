#pragma once
#include <string>

#include "engine/SceneNode.h"

class Sprite;

// A progress bar: its image cut from the left to the percent shown (0..100).
// Its content size is the image's. Anchor (0.5, 0.5).
class LoadingBar : public SceneNode {
public:
    // Null (one log line) when the image cannot be found.
    static LoadingBar* create(const std::string& file, float percent = 0.0f);

    bool init() override;
    bool init(const std::string& file, float percent);

    void setPercent(float percent);  // clamped to 0..100
    float getPercent() const { return percent_; }
    Sprite* getBarSprite() const { return bar_; }

    std::string describe() const override;

    LoadingBar() = default;

private:
    Sprite* bar_ = nullptr;  // child
    std::string file_;
    RectF fullRect_;
    float percent_ = 0.0f;
};
