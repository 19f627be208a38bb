#pragma once
#include "board/counters/BaseCandyCounter.h"

class Slider;
class Sprite;
class TextLabel;

// A horizontal bar (a slider from 0 to 100) that fills towards a target: the
// result screen's long bar ("long"), a character's health bar ("bar_..."
// names: the bar frame is the name + "_fg.png" on "bar_small_bg.png" when
// the name holds "small", else on "bar_bg.png"). Its background is 15% of the
// window width wide. An update steps the bar to the new share in ten equal
// steps over its duration (a step past 100 is skipped); a newer update stops
// the older stepping and steps from where the bar is. While it steps the
// counter keeps itself alive. Every operation on a counter without a bar
// (a name of no known style, or after `onBeforeExit`) does nothing.
class ProgressBarCandyCounter : public BaseCandyCounter {
public:
    static constexpr int kBackgroundTag = 100;
    static constexpr int kBarTag = 500;
    static constexpr unsigned char kBackgroundOpacity = 89;
    // The action tag of the bar's stepping.
    static constexpr int kSteppingActionTag = 5011;

    static ProgressBarCandyCounter* create();
    ~ProgressBarCandyCounter() override;

    // ---- CandyCounter
    float getWidth() override;
    CandyCounter* init(int candiesEaten, int totalCandiesToCollect, float x, float y, BoxedString* name) override;
    void addToParentZ(NodeInterface* parent, int z) override;
    void addToParentZ(SceneNode* parent, int z) override;
    void removeFromParent() override;
    void setVisible(bool visible) override;
    void setPosition(const PointF& position) override;
    SceneNode* getIcon() override;
    PointF getIconPosition() override;
    void inflateDeflateFor(float duration) override;
    void fadeToDuration(float opacity, float duration) override;
    // Over 1 s.
    void updateAndTotalCandiesToCollectAndTagAndIsVisible(int candiesEaten, int totalCandiesToCollect, int tag,
                                                          bool isVisible) override;
    // Tag and visibility are not used; a total of 0 is ignored.
    void updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(int candiesEaten, int totalCandiesToCollect,
                                                                      int tag, bool isVisible,
                                                                      float duration) override;
    void runAction(ActionStep* action) override;
    void onBeforeExit() override;

    // ---- own
    virtual Slider* getPowerBar() const { return powerBar_; }
    virtual void setPowerBar(Slider* bar);
    virtual TextLabel* getRelatedText() const { return relatedText_; }
    virtual void setRelatedText(TextLabel* label);
    virtual void setScale(float scale);
    virtual void setScaleY(float scaleY);
    virtual void removeFromParentAndCleanup(bool cleanup);
    bool init() override { return true; }

    // The bar's background sprite, or null.
    Sprite* getProgressBackground();
    // The bar, its background and progress, and the related label.
    void setOpacity(unsigned char opacity);

    ProgressBarCandyCounter() = default;

private:
    SizeF winSize_;
    Slider* powerBar_ = nullptr;     // retained
    TextLabel* relatedText_ = nullptr;  // retained
};
