#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

// The parents' report subscription page: a title about the weekly progress
// reports, the subscription view, a rate-us button and an underlined
// "Privacy Policy" link (which also takes taps up to half its size beyond
// its right and top edges). It claims every touch.
class ContactUsParentView : public TessavonLayerBase {
public:
    static constexpr int kPrivacyPolicyTag = 49392;
    static constexpr int kOldSubscriptionTag = 49393;
    static constexpr int kSubscribeMeTag = 49394;
    static constexpr int kRateUsTag = 1008;

    static ContactUsParentView* create();
    ~ContactUsParentView() override;

    virtual bool initWithBackgroundContentSize(const SizeF& size);
    virtual void addSubscribeMeView(const PointF& titleLeft);
    virtual void addPrivacyPolicy();
    virtual void onPrivacyPolicyButtonClicked(RefCounted* sender);
    virtual void addRateUs();
    // Acts as a touch begins.
    virtual void onRateUsButtonClickedIsTouchStarted(RefCounted* pressed);
    // The title's left end at its height.
    virtual PointF addTitle();

    void onEnter() override;
    void onExit() override;
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;
    std::string className() const override { return "ContactUsParentView"; }

    ContactUsParentView() = default;

private:
    SizeF size_;
};
