#pragma once
#include "ui/BaseParentalGateScene.h"

class IconWithText;
class RefArray;
class Sprite;

// The default grown-ups-only check: five random numbers spelled out in words
// that must be keyed in as digits on a keypad. Five right digits end the gate
// in success 0.2 s after the last key; five wrong ones shake and empty the
// answer boxes and keying starts again with the same numbers; the X button
// ends it in failure. New numbers are drawn each time the gate enters.
//
// Tags: 2322 the number background, 2331 the X button, 761..765 the answer
// boxes (left to right), 561..572 the keys (561..569 the digits 1..9, 571
// the 0 key, 572 delete; no 570).
class NumericParentalGateScene : public BaseParentalGateScene {
public:
    static constexpr int kNumberBackgroundTag = 2322;
    static constexpr int kXButtonTag = 2331;
    static constexpr int kFirstBoxTag = 761;
    static constexpr int kFirstKeyTag = 560;  // + the key's grid number 1..12
    static constexpr int kDigitCount = 5;
    static constexpr int kDeleteKey = 11;
    static constexpr float kSuccessDelaySeconds = 0.2f;

    static NumericParentalGateScene* create();
    ~NumericParentalGateScene() override;

    void onEnter() override;
    void onExit() override;

    virtual void addXButton();
    virtual void onXIsTouchStarted(RefCounted* pressed);
    virtual void addNumberBackground();
    virtual void addEmptyBoxes();
    virtual void addDigits();
    // A digit 0..9 or the delete key (11); acts only as a touch begins (pressed 1).
    virtual void onNumberTouchedIsTouchStarted(int digit, RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted0(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted1(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted2(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted3(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted4(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted5(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted6(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted7(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted8(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted9(RefCounted* pressed);
    virtual void onNumberTouchedIsTouchStarted11(RefCounted* pressed);
    // Shows the digits keyed so far and checks them once there are five.
    virtual void showAnswer();
    // Draws the five numbers and spells them out.
    virtual void addLabels();
    // Tells the caller's success callback the gate's text without ending the gate.
    virtual void updateTouchProgress();
    // 0..9 the digit handlers, 11 delete; any other index the 9 handler.
    virtual SelectorObject getNumberToggleSelectorFor(int index);

    // The digits to key in, in order (drawn on entering).
    const int* getExpectedDigits() const { return expectedDigits_; }
    // BoxedInteger digits keyed so far (null outside the scene graph).
    RefArray* getEnteredDigits() const { return enteredDigits_; }

    bool init() override;
    NumericParentalGateScene() = default;

private:
    IconWithText* boxAt(int index) const;
    void emptyBoxIfUnused(int index);

    int expectedDigits_[kDigitCount] = {0, 0, 0, 0, 0};
    RefArray* enteredDigits_ = nullptr;  // retained while in the scene graph
};
