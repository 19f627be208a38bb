#pragma once
#include <string>

#include "screens/learners/SelectUserDelegate.h"
#include "ui/TessavonLayerBase.h"

class StudentModel;

// The first run's overlay on the waiting screen: it makes sure a learner is
// logged in, asking for one with the embedded learner choice when the store
// has none or nobody is logged in, then shows the e-mail capture page unless
// a parent's address is configured. It ends exactly once, sliding away and
// telling the waiting screen (its parent) `onIntroLayerExit`.
class IntroLayer : public TessavonLayerBase, public SelectUserDelegate {
public:
    static constexpr int kLearnerChoiceTag = 92883;
    static constexpr int kLearnerChoiceZ = 101;
    static constexpr int kEmailCaptureTag = 9999;
    static constexpr float kExitSeconds = 0.25f;

    static IntroLayer* create();
    ~IntroLayer() override;

    // The object is ignored.
    virtual void onAfterSettingsRefreshed(RefCounted* object);
    void studentSelected(StudentModel* student) override;
    // The learner choice stays.
    bool studentSelectionCanceled() override { return false; }
    virtual void removeEmailCaptureControls();
    virtual void studentNamePopup();
    virtual void endAndExit();

    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "IntroLayer"; }

    IntroLayer() = default;

private:
    void tellTheWaitingScreen();
};
