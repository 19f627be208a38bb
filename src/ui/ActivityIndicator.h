#pragma once
#include "engine/SpriteBatch.h"

class RefArray;
class Sprite;

// The spinning wait sign: one sprite in a batch that turns through the
// twelve frames of the wait-spinner sheet, 0.1 s each. Hidden while stopped
// when it hides when stopped (the default), so an indicator added before it
// starts shows nothing. `setPosition` moves the spinner, not the batch.
class ActivityIndicator : public SpriteBatch {
public:
    static constexpr const char* kSheet = "Assets/image/tessavon/loading/waitspinner.plist";
    static constexpr const char* kTexture = "Assets/image/tessavon/loading/waitspinner.png";
    static constexpr int kFrameCount = 12;
    static constexpr float kSecondsPerFrame = 0.1f;

    static ActivityIndicator* create();

    ~ActivityIndicator() override;
    void setPosition(const PointF& position) override;
    void setParent(SceneNode* parent) override;
    // False (one log line) when the sheet lacks the first frame or its texture.
    bool init() override;

    virtual bool getHidesWhenStopped() const { return hidesWhenStopped_; }
    virtual void setHidesWhenStopped(bool hides) { hidesWhenStopped_ = hides; }

    void startAnimating();
    void stopAnimating();
    void updateVisibility();

    bool isAnimating() const { return animating_; }
    Sprite* getSpinner() const { return spinner_; }
    RefArray* getFrames() const { return frames_; }

    ActivityIndicator() = default;

private:
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
    RefArray* frames_ = nullptr;  // retained
    Sprite* spinner_ = nullptr;   // child
};
