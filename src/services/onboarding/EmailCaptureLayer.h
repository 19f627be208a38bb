#pragma once
#include <string>

#include "services/onboarding/EmailCapture.h"
#include "ui/TessavonLayerBase.h"

class EmailCaptureStrategy;

// A full-screen page that asks a parent for the report address: a frosted
// background, the strategy's purpose header, the privacy note and the
// subscription view (behind the parental gate when the strategy asks for
// it). When the parent has subscribed (a quarter of a second later) or
// chosen "Maybe Later", the done selector is called on the done target.
class EmailCaptureLayer : public TessavonLayerBase, public EmailCapture {
public:
    static constexpr int kHeaderTag = 49395;
    static constexpr int kPrivacyTag = 49396;
    static constexpr int kSubscribeMeTag = 39292;
    static constexpr float kDoneDelaySeconds = 0.25f;

    static EmailCaptureLayer* create(EmailCaptureStrategy* strategy);
    ~EmailCaptureLayer() override;

    virtual SelectorVoid getOnDoneSelector() const { return onDoneSelector_; }
    virtual void setOnDoneSelector(SelectorVoid selector) { onDoneSelector_ = selector; }
    virtual RefCounted* getOnDoneTarget() const { return onDoneTarget_; }
    virtual void setOnDoneTarget(RefCounted* target);
    virtual EmailCaptureStrategy* getStrategy() const { return strategy_; }
    virtual void setStrategy(EmailCaptureStrategy* strategy);
    void onHideNativeControls() override {}
    void onShowNativeControls() override {}
    void removeUIViewControls() override {}
    virtual void setupBackground();
    virtual void addSubscribeMe();
    virtual void setTouchEnabled(bool enabled) { setUserInteractionEnabled(enabled); }
    virtual void onInitializeHeader();
    virtual void onSubscribed();
    virtual void onDone();
    virtual void onSkipped();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "EmailCaptureLayer"; }

    EmailCaptureLayer() = default;

private:
    RefCounted* onDoneTarget_ = nullptr;  // retained
    SelectorVoid onDoneSelector_ = nullptr;
    EmailCaptureStrategy* strategy_ = nullptr;  // retained
};
