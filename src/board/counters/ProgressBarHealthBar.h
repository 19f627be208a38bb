#pragma once
#include "characters/CharacterHealthBar.h"

class ProgressBarCandyCounter;

// A character's health bar drawn by the board's progress-bar counter.
// `install` makes it the bar every character with health gets.
class ProgressBarHealthBar : public CharacterHealthBar {
public:
    static ProgressBarHealthBar* create();
    static void install();

    ~ProgressBarHealthBar() override;

    bool init(int count, int total, float x, float y, BoxedString* imageName) override;
    void addToParentZ(SceneNode* parent, int z) override;
    void setScale(float scale) override;
    SceneNode* getProgressBackground() override;
    void updateAndTotalCandiesToCollectAndTagAndIsVisible(int count, int total, int tag, bool visible) override;
    void setPosition(const PointF& position) override;
    void setVisible(bool visible) override;
    ActionStep* runAction(ActionStep* action) override;
    void onBeforeExit() override;

    ProgressBarCandyCounter* getCounter() const { return counter_; }

private:
    ProgressBarCandyCounter* counter_ = nullptr;  // retained
};
