#pragma once
#include <functional>
#include <string>

#include "ui/popup/PopupDelegates.h"

class TextLabel;

namespace UICustom {

// A modal message box: a nine-slice base picture ("background") sized to the
// message, a tinted inner panel, a title, the message label ("message") and
// at most one button. The button runs its callback and closes the box
// without the dismiss callback; a tap outside the base runs the dismiss
// callback and closes it. The caller only adds the box to a layer.
class Popup : public PopupDelegates {
public:
    using Callback = std::function<void()>;

    // The label carries the message (the message text is not used); the
    // colour tints the inner panel. No button without an on-button callback.
    static Popup* create(const std::string& title, const std::string& message, const std::string& buttonText,
                         const std::string& url, Callback onButton, Callback onDismiss, TextLabel* label,
                         const ColorRgb& color);
    // Builds the message label itself, tint (210, 210, 210).
    static Popup* create(const std::string& title, const std::string& message, const std::string& buttonText,
                         const std::string& url, Callback onButton, Callback onDismiss);
    static Popup* createAsConfirmDialogue(const std::string& title, const std::string& message,
                                          const std::string& buttonText, const std::string& url, Callback onButton,
                                          Callback onDismiss);

    ~Popup() override;

    void initBg(const SizeF& labelSize, const std::string& title, const ColorRgb& color);

    Popup() = default;
};

}  // namespace UICustom
