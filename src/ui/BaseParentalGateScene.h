#pragma once
#include <functional>

#include "ui/TessavonLayerBase.h"

class BoxedString;

// The frame of every grown-ups-only check: a full-screen layer that slides up
// over the running scene, blocks the screen below and shows a frosted
// background (child 2323). It ends exactly once: in success (a subclass calls
// `onSuccess` when its challenge is passed; the caller's text comes back) or
// in failure (the exit handling: exit or quit button, or the back key while
// it is shown). Both endings switch the screen below back on and remove the
// gate. A gate removed any other way runs neither callback.
//
// Calling order: build (the default gate comes from the remote settings),
// `setupWithSuccessFailureOnBegin` once, then add it over the running scene.
class BaseParentalGateScene : public TessavonLayerBase {
public:
    static constexpr int kBackgroundTag = 2323;

    using SuccessCallback = std::function<void(BoxedString* text)>;
    using FailureCallback = std::function<void()>;
    using BeginCallback = std::function<void()>;

    static BaseParentalGateScene* create();
    ~BaseParentalGateScene() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    // The failure path; answers true so the layer base does nothing more.
    bool isExitButtonHandled() override;
    void addBackground() override;
    void onQuitClickedCallback() override;
    std::string className() const override { return "BaseParentalGateScene"; }

    // Keeps the text and the callbacks and starts the 0.3 s slide-in from one
    // window height below.
    virtual void setupWithSuccessFailureOnBegin(BoxedString* text, SuccessCallback onSuccess,
                                                FailureCallback onFailure, BeginCallback onBegin);
    virtual void onSuccess();

    BoxedString* getText() const { return text_; }

    BaseParentalGateScene() = default;

protected:
    // The caller's success callback, for a gate that reports progress
    // without ending.
    const SuccessCallback& getSuccessCallback() const { return onSuccess_; }

private:
    bool end();

    SuccessCallback onSuccess_;
    FailureCallback onFailure_;
    BeginCallback onBegin_;
    BoxedString* text_ = nullptr;  // retained from setup until exit
    bool ended_ = false;
};
