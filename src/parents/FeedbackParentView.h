#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class IconWithText;

// The parents' "Support" tab: where to write for support, and a button that
// shows the device details to include. It can also open a mail to support
// with the details filled in (no button of the tab calls it).
class FeedbackParentView : public TessavonLayerBase {
public:
    static constexpr int kButtonTag = 10;

    static FeedbackParentView* create();
    ~FeedbackParentView() override;

    virtual bool initWithBackgroundContentSize(const SizeF& size);
    virtual void addTitle();
    virtual void addButtons();
    // The platform's device details, or "".
    virtual std::string getDeviceDetails();
    // Each acts as a touch begins.
    virtual void onCopyToClipboardIsTouchStarted(RefCounted* pressed);
    virtual void onWriteToUsIsTouchStarted(RefCounted* pressed);
    virtual IconWithText* addButtonWithImageWithSelectorXMargin(const std::string& text, const std::string& image,
                                                                SelectorObject selector, float xMargin);

    void onEnter() override;
    std::string className() const override { return "FeedbackParentView"; }

    // Each byte outside A-Z, a-z, 0-9 and "-._~" as "%" and two lower-case hex digits.
    static std::string percentEncoded(const std::string& text);
    // The "mailto:" link to support with that body.
    static std::string mailToSupport(const std::string& deviceDetails);

    FeedbackParentView() = default;

private:
    SizeF size_;
};
