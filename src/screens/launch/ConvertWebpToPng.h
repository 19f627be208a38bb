#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class ProgressBarCandyCounter;
class RefDictionary;
class Scene;

// The waiting screen of the first run: a stretched background, the map
// music, an empty progress bar and, on top, the intro overlay that takes the
// user through the first learner and the parent's e-mail. When the overlay
// ends the screen replaces itself with the edition's home (with its fade-in)
// and pushes the learner's skill review over it. Named
// "convertWebPToPngLayer" in its scene; the back key hands over to the launcher.
class ConvertWebpToPng : public TessavonLayerBase {
public:
    static constexpr const char* kLayerName = "convertWebPToPngLayer";
    static constexpr int kProgressBarTag = 9108;
    static constexpr int kHeaderTag = 9090;
    static constexpr int kIntroZ = 100;

    static Scene* scene();
    static ConvertWebpToPng* create();
    // A new retained {"EventName": "First Launch"} for a "RaiseEvent" post.
    static RefDictionary* getAppFirstLaunchProperties();

    ConvertWebpToPng() = default;
    ~ConvertWebpToPng() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "ConvertWebpToPng"; }
    bool touchBeganWithEvent(Touch*, InputEvent*) override { return true; }

    // Called by the intro overlay when it ends.
    virtual void onIntroLayerExit();
    virtual void addHeader();
    virtual void addProgressBar();
    // Only once the intro overlay has ended.
    virtual void moveToHome();

    ProgressBarCandyCounter* getProgressBar() const { return progressBar_; }

private:
    ProgressBarCandyCounter* progressBar_ = nullptr;  // retained
    bool introEnded_ = false;
};
