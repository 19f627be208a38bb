#pragma once
#include "board/counters/BaseCandyCounter.h"

class IconWithText;

// The board's heads-up counter: a faint candy icon one sixteenth of the
// window wide with the count (white, one twentieth of the window high)
// one icon width to its right. The widget carries tag 9108 until an update
// sets another.
class DefaultCandyCounter : public BaseCandyCounter {
public:
    static constexpr int kCounterTag = 9108;

    static DefaultCandyCounter* create();
    ~DefaultCandyCounter() override;

    // ---- CandyCounter
    float getWidth() override;
    // The total is not used; the name is the icon's frame name without ".png".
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
    void updateAndTotalCandiesToCollectAndTagAndIsVisible(int candiesEaten, int totalCandiesToCollect, int tag,
                                                          bool isVisible) override;
    // The duration is not used.
    void updateAndTotalCandiesToCollectAndTagAndIsVisibleWithDuration(int candiesEaten, int totalCandiesToCollect,
                                                                      int tag, bool isVisible,
                                                                      float duration) override;
    void runAction(ActionStep* action) override;
    void onBeforeExit() override;

    // ---- own
    virtual IconWithText* getCandiesEaten() const { return candiesEaten_; }
    virtual void setCandiesEaten(IconWithText* widget);
    bool init() override { return true; }

    DefaultCandyCounter() = default;

private:
    SizeF winSize_;
    IconWithText* candiesEaten_ = nullptr;  // retained
};
