/*
 * Shows a row of random digits as words and lets the user through once the same digits are typed
 * on a keypad. Entering the scene draws expectedDigits_ and builds the panel, boxes and keys. Key
 * presses meet in onNumberTouchedIsTouchStarted, which edits enteredDigits_, and showAnswer then
 * redraws the boxes from that array and judges a full row. The array exists from addEmptyBoxes
 * until onExit, and while it is null the number keys do nothing. Panel and boxes are found again
 * by tag, so their tags must not change.
 */
#include "screens/gate/NumericParentalGateScene.h"

#include <algorithm>
#include <string>

#include "app/LocalizationSystem.h"
#include "app/TessavonColor.h"
#include "app/TessavonRandom.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/actions/CallStep.h"
#include "engine/actions/DelayStep.h"
#include "engine/actions/SequenceStep.h"
#include "ui/FontUtil.h"
#include "ui/actions/ActionShake.h"
#include "ui/widgets/IconWithText.h"

namespace {

// The placeholder takes an icon name such as "blank", "X" or a key's place on the keypad.
const char* const kImageFormat = "Assets/image/tessavon/parental_gate/numbers/%s.png";
const char* const kBackgroundImage = "Assets/image/tessavon/parental_gate/numbers/background.png";
// Drawing order: panel at 2, then texts, boxes and keys at 3, and the X button at 4 so that it
// lies over the panel's corner.
const int kLabelZ = 3;
const int kXButtonZ = 4;
const int kBackgroundZ = 2;
const float kShakeDelaySeconds = 0.2f;
const float kShakeSeconds = 0.25f;
const int kShakes = 10;

TextLabel* whiteLabel(const std::string& text, int fontSize, const PointF& position) {
    TextLabel* label = TextLabel::create(text, FontUtil::numericParentalGateFont()->text(),
                                         static_cast<float>(fontSize));
    label->setTextColor(ColorRgba::WHITE);
    label->setPosition(position);
    return label;
}

// An icon button of the gate's images with an empty label.
IconWithText* gateIcon(const std::string& icon, int tag, const PointF& position, TessavonColor* color, int fontSize) {
    // The label starts empty: the boxes fill it with a digit later, while the keys and the X
    // button keep it empty and therefore pass a font size of 0.
    return IconWithText::create()->init1(BoxedString::create(""), FontUtil::numericParentalGateFont(),
                                         static_cast<float>(fontSize), position, tag, color, BoxedString::create(icon),
                                         BoxedString::create(kImageFormat), PointF());
}

// The icon's scale that makes it `width` wide.
void scaleIconToWidth(IconWithText* button, float width) {
    Sprite* icon = button->getIconSprite();
    const float own = icon ? icon->getContentSize().width : 0.0f;
    // An icon 200 wide that should be 50 wide gets 50 / 200 = 0.25. With no icon, or one of no
    // width, the scale stays 1, which avoids a division by zero. The label's scale is 1 in both
    // cases.
    button->updateIconScaleAndLabelScale(own > 0.0f ? width / own : 1.0f, 1.0f);
}

}  // namespace

NumericParentalGateScene* NumericParentalGateScene::create() { return makeAutoreleased<NumericParentalGateScene>(); }

NumericParentalGateScene::~NumericParentalGateScene() {
    // Gives back the reference to the array if onExit has not already done so; onExit leaves the
    // pointer null, so it is not released twice.
    if (enteredDigits_) enteredDigits_->release();
}

bool NumericParentalGateScene::init() { return BaseParentalGateScene::init(); }

void NumericParentalGateScene::onEnter() {
    BaseParentalGateScene::onEnter();
    // The panel must be added before addXButton, which looks it up by tag to find its corner.
    // Touches are switched on last, when the digits are drawn and the array exists.
    addNumberBackground();
    addLabels();
    addEmptyBoxes();
    addDigits();
    addXButton();
    setUserInteractionEnabled(true);
}

void NumericParentalGateScene::onExit() {
    BaseParentalGateScene::onExit();
    setUserInteractionEnabled(false);
    // Drops the typed digits. Presses and showAnswer test for null and return, so a late touch
    // changes nothing after the scene has left.
    assignRetained(enteredDigits_, static_cast<RefArray*>(nullptr));
}

// ---- building

void NumericParentalGateScene::addNumberBackground() {
    Sprite* background = Sprite::create(kBackgroundImage);
    if (background == nullptr) return;
    const SizeF window = getSzWin();
    const SizeF size = background->getContentSize();
    background->setPosition(PointF(0.5f * window.width, 0.475f * window.height));
    if (size.width > 0.0f && size.height > 0.0f) {
        // The axes are scaled separately, so the picture is stretched to half the window's width
        // and 95% of its height whatever its own proportions. In a 1000 by 800 window it becomes
        // 500 by 760.
        background->setScale(window.width / 2.0f / size.width, 0.95f * window.height / size.height);
    }
    addChild(background, kBackgroundZ, kNumberBackgroundTag);
}

void NumericParentalGateScene::addLabels() {
    const SizeF window = getSzWin();
    const float W = window.width;
    const float H = window.height;
    const float titleY = 0.85f * H;
    addChild(whiteLabel(getLocaleText("Grown-Ups Only!"), FontUtil::largeFontSize(), PointF(W / 2.0f, titleY)),
             kLabelZ);
    addChild(whiteLabel(getLocaleText("Please enter the numbers"), FontUtil::mediumFontSize(),
                        PointF(W / 2.0f, titleY - H / 12.0f)),
             kLabelZ);
    // Each drawn digit is kept for the comparison and shown only as a localized word: 4 followed
    // by 0 looks up "N4" and "N0" and joins the two texts with a comma. The localization therefore
    // needs an entry for every digit that can be drawn.
    TessavonRandom* random = TessavonRandom::getSharedInstance();
    std::string words;
    for (int k = 0; k < kDigitCount; ++k) {
        expectedDigits_[k] = random->randomBetweenAnd(0, 9);
        if (k > 0) words += ", ";
        words += getLocaleText(BoxedString::format("N%d", expectedDigits_[k])->text());
    }
    addChild(whiteLabel(words, FontUtil::mediumFontSize(), PointF(W / 2.0f, titleY - 2.0f * H / 14.0f)), kLabelZ);
}

void NumericParentalGateScene::addEmptyBoxes() {
    const SizeF window = getSzWin();
    for (int tag = kFirstBoxTag; tag < kFirstBoxTag + kDigitCount; ++tag) {
        // The box of index 2 stands in the middle and the others are a fourteenth of the width
        // apart. In a window 1400 wide, index 0 is at 700 - 2 * 100 = 500, and a box is 87.5 wide,
        // which leaves a gap of 12.5.
        const PointF position(window.width / 2.0f + static_cast<float>(tag - (kFirstBoxTag + 2)) * window.width / 14.0f,
                              0.85f * window.height - 2.8f * window.height / 12.0f);
        IconWithText* box = gateIcon("blank", tag, position, TessavonColor::blackColor(), FontUtil::smallFontSize());
        box->addToParentZ(this, kLabelZ);
        scaleIconToWidth(box, window.width * 0.0625f);
    }
    // The array starts empty with the boxes. The scene holds a reference to it, given back in
    // onExit or the destructor.
    assignRetained(enteredDigits_, RefArray::create());
}

void NumericParentalGateScene::addDigits() {
    const SizeF window = getSzWin();
    const float H = window.height;
    // The rows stand at 0.48, 0.36, 0.24 and 0.102 of the height; the last step is a little larger
    // than the others.
    const float rowY[4] = {0.48f * H, 0.48f * H - 0.12f * H, 0.48f * H - 0.24f * H, 0.48f * H - 3.15f * 0.12f * H};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Places count from 1, row by row, so row 3, column 1 gives 3 * 3 + 1 + 1 = 11. This
            // number names the image and sets the tag, while index below is what the key does.
            const int grid = 3 * row + column + 1;
            if (grid == 10) continue;  // the keypad's empty bottom-left place
            // The "11" key types 0; the "12" key deletes.
            const int index = grid == 11 ? 0 : grid == 12 ? kDeleteKey : grid;
            // Columns are a tenth of the width apart around the middle: 400, 500 and 600 in a
            // window 1000 wide.
            const PointF position(window.width / 2.0f + static_cast<float>(column - 1) * window.width / 10.0f,
                                  rowY[row]);
            IconWithText* key = gateIcon(std::to_string(grid), kFirstKeyTag + grid, position,
                                         TessavonColor::whiteColor(), 0);
            scaleIconToWidth(key, window.width * 0.0625f);
            key->setTouchSelectorTarget(this);
            key->setTouchToggleSelector(getNumberToggleSelectorFor(index));
            key->addToParentZ(this, kLabelZ);
        }
    }
}

void NumericParentalGateScene::addXButton() {
    const SizeF window = getSzWin();
    // Used only when the panel's image could not be loaded: the button then sits where the panel's
    // centre would have been, so the gate can still be left.
    PointF corner(window.width / 2.0f, 0.475f * window.height);
    if (SceneNode* background = getChildByTag(kNumberBackgroundTag)) {
        const SizeF size = background->getContentSize();
        // Half the scaled size from the panel's centre is its top right corner. With the panel at
        // its usual scale that is 0.75 of the window's width and 0.475 + 0.475 = 0.95 of its
        // height.
        corner = PointF(window.width / 2.0f + size.width * background->getScaleX() / 2.0f,
                        background->getPositionY() + size.height * background->getScaleY() / 2.0f);
    }
    IconWithText* button = gateIcon("X", kXButtonTag, corner, TessavonColor::whiteColor(), 0);
    if (Sprite* icon = button->getIconSprite()) {
        const SizeF size = icon->getContentSize();
        // Moves the button inwards by a tenth of the icon's own size, taken before the icon is
        // scaled below.
        button->setPosition(PointF(corner.x - size.width / 10.0f, corner.y - size.height / 10.0f));
    }
    scaleIconToWidth(button, window.width / 20.0f);
    // The icon is only a twentieth of the window wide, so the area that accepts touches gets a
    // minimum size of its own.
    setMinimumTouchSizeForTo(button, 100.0f);
    button->setTouchSelectorTarget(this);
    button->setTouchToggleSelector(selector_object(NumericParentalGateScene::onXIsTouchStarted));
    button->addToParentZ(this, kXButtonZ);
}

// ---- keys

SelectorObject NumericParentalGateScene::getNumberToggleSelectorFor(int index) {
    // A selector carries the pressed object but no digit, so each key needs a method of its own.
    // The one ending in 11 belongs to the delete key, not to the keypad image "11", which types 0.
    // The default serves 9 and would also take any index not listed.
    switch (index) {
        case 0: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted0);
        case 1: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted1);
        case 2: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted2);
        case 3: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted3);
        case 4: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted4);
        case 5: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted5);
        case 6: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted6);
        case 7: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted7);
        case 8: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted8);
        case kDeleteKey: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted11);
        default: return selector_object(NumericParentalGateScene::onNumberTouchedIsTouchStarted9);
    }
}

void NumericParentalGateScene::onNumberTouchedIsTouchStarted0(RefCounted* p) { onNumberTouchedIsTouchStarted(0, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted1(RefCounted* p) { onNumberTouchedIsTouchStarted(1, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted2(RefCounted* p) { onNumberTouchedIsTouchStarted(2, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted3(RefCounted* p) { onNumberTouchedIsTouchStarted(3, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted4(RefCounted* p) { onNumberTouchedIsTouchStarted(4, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted5(RefCounted* p) { onNumberTouchedIsTouchStarted(5, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted6(RefCounted* p) { onNumberTouchedIsTouchStarted(6, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted7(RefCounted* p) { onNumberTouchedIsTouchStarted(7, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted8(RefCounted* p) { onNumberTouchedIsTouchStarted(8, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted9(RefCounted* p) { onNumberTouchedIsTouchStarted(9, p); }
void NumericParentalGateScene::onNumberTouchedIsTouchStarted11(RefCounted* p) {
    onNumberTouchedIsTouchStarted(kDeleteKey, p);
}

void NumericParentalGateScene::onNumberTouchedIsTouchStarted(int digit, RefCounted* pressed) {
    // The selector reports more than the start of a touch; acting on the start alone makes one
    // press count once.
    if (!IconWithText::isTouchStarted(pressed) || enteredDigits_ == nullptr) return;
    TessavonUtil::getSharedInstance()->playBleep();
    if (digit == kDeleteKey) {
        // Deleting from an empty row is allowed and leaves it empty.
        if (!enteredDigits_->empty()) enteredDigits_->removeLast();
    } else {
        // A full row takes no more digits; the bleep has already sounded by then, but the boxes
        // stay as they are.
        if (static_cast<int>(enteredDigits_->count()) >= kDigitCount) return;
        enteredDigits_->append(BoxedInteger::create(digit));
    }
    showAnswer();
}

void NumericParentalGateScene::onXIsTouchStarted(RefCounted* pressed) {
    if (!IconWithText::isTouchStarted(pressed)) return;
    handleExitButtonClicked();
}

// ---- the answer

IconWithText* NumericParentalGateScene::boxAt(int index) const {
    return getChildByTagAs<IconWithText>(kFirstBoxTag + index);
}

void NumericParentalGateScene::showAnswer() {
    if (enteredDigits_ == nullptr) return;
    // The cap keeps the loop within expectedDigits_ and within the boxes that exist.
    const int entered = std::min(static_cast<int>(enteredDigits_->count()), kDigitCount);
    bool right = true;
    for (int k = 0; k < entered; ++k) {
        const int digit = enteredDigits_->atAs<BoxedInteger>(static_cast<std::size_t>(k))->getValue();
        if (IconWithText* box = boxAt(k)) {
            // The box is given the tag it already has, because boxAt finds it by that tag the next
            // time.
            box->updateAndTagAndIsVisible(BoxedString::create(std::to_string(digit)), kFirstBoxTag + k, true);
        }
        if (digit != expectedDigits_[k]) right = false;
    }
    // An unfinished row is not judged, even if a digit is already wrong. Only the first unused box
    // needs emptying, since a delete removes one digit at a time: after 4, 7, 1 and a delete,
    // boxes 0 and 1 are rewritten and box 2 is cleared.
    if (entered < kDigitCount) {
        if (IconWithText* box = boxAt(entered)) {
            box->updateAndTagAndIsVisible(BoxedString::create(""), kFirstBoxTag + entered, true);
        }
        return;
    }
    if (right) {
        // The delay leaves the last digit visible for a moment before the base class reports
        // success.
        performSelectorWithObjectAfterDelay(selector_void(BaseParentalGateScene::onSuccess), kSuccessDelaySeconds);
        return;
    }
    // The swing is sideways only and grows with the window: 20 points at a width of 1500.
    const float amplitude = getSzWin().width / 75.0f;
    // Each closing step copies this pointer and so holds a reference, which keeps the scene alive
    // until the step has run or been dropped.
    RefPtr<NumericParentalGateScene> self(this);
    for (int k = 0; k < kDigitCount; ++k) {
        IconWithText* box = boxAt(k);
        if (box == nullptr || box->getIconSprite() == nullptr) {
            emptyBoxIfUnused(k);
            continue;
        }
        // The wrong digits stay readable for 0.2 s, shake for 0.25 s and are removed after about
        // 0.45 s. The icon shakes, not the button, so the button's position is untouched.
        box->getIconSprite()->runAction(SequenceStep::create(
            {DelayStep::create(kShakeDelaySeconds),
             ActionShake::createWithDurationAmplitudeDampeningShakes(kShakeSeconds, PointF(amplitude, 0.0f), true,
                                                                     kShakes),
             CallStep::create([self, k]() { self->emptyBoxIfUnused(k); })}));
    }
    // Cleared at once and not after the shake, so a digit typed meanwhile already counts as the
    // first of a new attempt.
    enteredDigits_->clear();
}

// Keying goes on while the boxes shake: a box that already shows a new digit keeps it.
void NumericParentalGateScene::emptyBoxIfUnused(int index) {
    // With two new digits typed before the shake ends, boxes 0 and 1 are kept and the later ones
    // emptied. A null array means the scene has left, and then the box is simply emptied.
    if (enteredDigits_ != nullptr && index < static_cast<int>(enteredDigits_->count())) return;
    if (IconWithText* box = boxAt(index)) {
        box->updateAndTagAndIsVisible(BoxedString::create(""), kFirstBoxTag + index, true);
    }
}

void NumericParentalGateScene::updateTouchProgress() {
    const SuccessCallback& success = getSuccessCallback();
    if (success) success(getText());
}
