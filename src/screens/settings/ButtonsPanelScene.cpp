/*
 * Builds a panel of image buttons when it enters the scene and routes their clicks to handlers on
 * a retained target. The set-up methods store the handlers, target and mode, and must run before
 * the panel enters, because onEnter picks the layout from them. Plain buttons go straight to
 * callTarget; the Music and Sound toggles first pass through a wrapper that updates their image.
 * Buttons and labels are siblings in one tagged container, which is how the toggles and the
 * language change find them again.
 */
#include "screens/settings/ButtonsPanelScene.h"

#include <cmath>

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/NotificationHub.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "ui/FontUtil.h"

namespace {

const char* const kLanguageChange = "LanguageChange";
const int kContainerZ = 4;
const int kLabelOpacity = 127;
const float kMinimumTouchSize = 100.0f;

TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }

// Height after scaling, so it is right only once the button's scale is set. A missing button
// counts as 0, which lets getPosition work without a reference.
float heightOf(const Button* button) {
    return button ? button->getContentSize().height * button->getScaleY() : 0.0f;
}

}  // namespace

ButtonsPanelScene* ButtonsPanelScene::create() { return makeAutoreleased<ButtonsPanelScene>(); }

// Drops the reference that setTarget took on the target.
ButtonsPanelScene::~ButtonsPanelScene() { setTarget(nullptr); }

// ---- set-up

void ButtonsPanelScene::setupButtonSelectors(SelectorObject resume, SelectorObject quit, SelectorObject restart,
                                             SelectorObject sound, SelectorObject music, SelectorObject hints,
                                             SelectorObject rateUs, RefCounted* target, ButtonsPanelMode mode) {
    // Plain buttons copy their handler when onEnter creates them, so changing resume_, quit_ or
    // restart_ afterwards does not reach a button already built. music_ and sound_ are read at
    // each click instead.
    resume_ = resume;
    quit_ = quit;
    restart_ = restart;
    sound_ = sound;
    music_ = music;
    hints_ = hints;
    rateUs_ = rateUs;
    setTarget(target);
    panelMode_ = mode;
    setBackground(util()->getFrostedBackgroundSprite());
}

void ButtonsPanelScene::setupForHome(SelectorObject quit, SelectorObject sound, SelectorObject music,
                                     SelectorObject hints, SelectorObject rateUs, RefCounted* target,
                                     ButtonsPanelMode mode) {
    setupButtonSelectors(nullptr, quit, nullptr, sound, music, hints, rateUs, target, mode);
}

void ButtonsPanelScene::setupForPauseMenu(SelectorObject resume, SelectorObject quit, SelectorObject restart,
                                          SelectorObject sound, SelectorObject music, SelectorObject hints,
                                          RefCounted* target, ButtonsPanelMode mode) {
    setupButtonSelectors(resume, quit, restart, sound, music, hints, nullptr, target, mode);
}

// ---- life cycle

void ButtonsPanelScene::onEnter() {
    TessavonLayerBase::onEnter();
    // Paired with the unpause in onExit, so the music is held just while the panel is entered.
    util()->pauseBackgroundMusic();
    setUserInteractionEnabled(true);
    NotificationHub::getInstance()->addObserver(
        this, selector_object(ButtonsPanelScene::changeButtonsLocaleOnChangeLanguage), kLanguageChange);
    addBackground();

    const SizeF window = getSzWin();
    const float W = window.width;
    const float H = window.height;
    SceneNode* container = SceneNode::create();
    const SelectorObject musicWrapper = selector_object(ButtonsPanelScene::musicSelectorWrapped);
    const SelectorObject soundWrapper = selector_object(ButtonsPanelScene::soundSelectorWrapped);
    // The order of creation matters, as later buttons are placed from earlier ones. In a 1000 by
    // 600 window each button is 100 high: Resume sits at (500, 400), Restart at (200, 400) and
    // Exit at (800, 400). Music then goes under Resume at (500, 200), and Sound under Exit at
    // (800, 200).
    if (panelMode_ == kButtonsPanelPauseMenu) {
        Button* resume = createControlButton(kResumeTag, "play", resume_, nullptr, kButtonsPanelAboveCentre, "Resume",
                                             container);
        createControlButton(kRestartTag, "restart", restart_, resume, kButtonsPanelLeftOf, "Restart", container);
        Button* exit = createControlButton(kExitTag, "exit", quit_, resume, kButtonsPanelRightOf, "Exit", container);
        createToggleButton(kMusicTag, "music", util()->isMusicEnabled(), music_, resume, kButtonsPanelBelowCentre,
                           "Music", musicWrapper, container);
        createToggleButton(kSoundTag, "sound", util()->isSoundEnabled(), sound_, exit, kButtonsPanelBelowCentre,
                           "Sound", soundWrapper, container);
    } else {
        // The home row is set by hand, replacing the positions that the directions gave. With a
        // height of 600 the buttons sit at 350 and their labels at 275.
        const float row = 7.0f * H / 12.0f;
        const float labelRow = row - H / 8.0f;
        Button* music = createToggleButton(kMusicTag, "music", util()->isMusicEnabled(), music_, nullptr,
                                           kButtonsPanelAboveCentre, "Music", musicWrapper, container);
        if (music != nullptr) music->setPosition(PointF(W / 5.0f, row));
        // The label is not a child of its button, so moving the button leaves it behind and it has
        // to be moved as well.
        if (SceneNode* label = container->getChildByTag(kMusicTag + kLabelTagOffset)) {
            label->setPosition(PointF(W / 5.0f, labelRow));
        }
        Button* sound = createToggleButton(kSoundTag, "sound", util()->isSoundEnabled(), sound_, music,
                                           kButtonsPanelLeftOf, "Sound", soundWrapper, container);
        if (sound != nullptr) sound->setPosition(PointF(W / 2.0f, row));
        if (SceneNode* label = container->getChildByTag(kSoundTag + kLabelTagOffset)) {
            label->setPosition(PointF(W / 2.0f, labelRow));
        }
        // The empty key gives Exit a blank label, which is why no label is moved for it here.
        Button* exit = createControlButton(kExitTag, "exit", quit_, music, kButtonsPanelRightOf, "", container);
        if (exit != nullptr) {
            exit->setPosition(PointF(0.9f * W, 0.9f * H));
            // Halves the scale that createControlButton chose, so Exit is a twelfth of the
            // window's height.
            exit->setScale(exit->getScaleX() / 2.0f);
        }
    }
    container->setPosition(PointF());
    addChild(container, kContainerZ, kContainerTag);
}

void ButtonsPanelScene::onExit() {
    TessavonLayerBase::onExit();
    util()->unPauseBackgroundMusic();
    // Undoes the registration made in onEnter, so a language change no longer calls a panel that
    // has left.
    NotificationHub::getInstance()->removeAllObservers(this);
}

// Claiming the touch keeps it with the panel even where no button was hit.
bool ButtonsPanelScene::touchBeganWithEvent(Touch*, InputEvent*) { return true; }

// ---- buttons

PointF ButtonsPanelScene::getPosition(Button* button, Button* reference, ButtonsPanelDirection direction) const {
    const SizeF window = getSzWin();
    const float W = window.width;
    const float H = window.height;
    // Without a reference both its height and its position are zero, so the relative directions
    // then measure from the origin. The callers above either pass a direction that ignores the
    // reference or set the position themselves afterwards.
    const float h = heightOf(reference);
    const PointF r = reference ? reference->getPosition() : PointF();
    switch (direction) {
        case kButtonsPanelAboveCentre: return PointF(W / 2.0f, H / 2.0f + heightOf(button));
        case kButtonsPanelLeftOf: return PointF(r.x - (h + W / 5.0f), r.y);
        case kButtonsPanelRightOf: return PointF(r.x + (h + W / 5.0f), r.y);
        case kButtonsPanelBelowCentre: return PointF(r.x, H / 2.0f - h);
        case kButtonsPanelCentre: return PointF(W / 2.0f, H / 2.0f);
        case kButtonsPanelBelowLeft: return PointF(W / 2.0f - h - W / 10.0f, H / 2.0f - h);
        case kButtonsPanelBelowRight: return PointF(W / 2.0f + h + W / 10.0f, H / 2.0f - h);
    }
    // Reached only by a value outside the enum, which lands the button at the origin.
    return PointF();
}

Button* ButtonsPanelScene::createControlButton(int tag, const std::string& imageName, SelectorObject selector,
                                               Button* reference, ButtonsPanelDirection direction,
                                               const std::string& labelKey, SceneNode* container) {
    Button* button = Button::create(imageName + ".png", "", "", Button::TextureType::SPRITE_FRAME);
    if (button == nullptr) {
        CLSLOG("The panel has no image for its %s button", imageName.c_str());
        return nullptr;
    }
    button->onClick([this, selector](RefCounted* sender) { callTarget(selector, sender); });
    button->setTag(tag);
    const float H = getSzWin().height;
    const float height = button->getContentSize().height;
    // Scales the image to a sixth of the window's height: 200 high in a window of 600 gives 0.5.
    // An image without height keeps its scale, which avoids a division by zero. This must come
    // before getPosition, which uses the scaled height.
    if (height > 0.0f) button->setScale(H / 6.0f / height);
    button->setPosition(getPosition(button, reference, direction));

    TextLabel* label = TextLabel::create(labelKey.empty() ? std::string() : getLocaleText(labelKey),
                                         FontUtil::buttonFont()->text(),
                                         std::floor(static_cast<float>(FontUtil::candyFontSize()) * 1.5f));
    label->setScale(1.0f);
    // One button height below the button's centre, taken from the position just set.
    label->setPosition(PointF(button->getPositionX(), button->getPositionY() - H / 6.0f));
    label->setOpacity(kLabelOpacity);
    // Music's label gets 1005 + 90 = 1095, the tag by which onEnter and the language change look
    // it up.
    label->setTag(tag + kLabelTagOffset);
    container->addChild(label);

    setMinimumTouchSizeForTo(button, kMinimumTouchSize);
    container->addChild(button);
    return button;
}

Button* ButtonsPanelScene::createToggleButton(int tag, const std::string& imageName, bool on, SelectorObject selector,
                                              Button* reference, ButtonsPanelDirection direction,
                                              const std::string& labelKey, SelectorObject wrapper,
                                              SceneNode* container) {
    Button* button = createControlButton(tag, imageName, selector, reference, direction, labelKey, container);
    if (button == nullptr) return nullptr;
    // The pressed image doubles as the off state: a toggle that is off is kept highlighted, so it
    // shows this picture without being touched.
    button->loadTexturePressed(imageName + " off.png", Button::TextureType::SPRITE_FRAME);
    button->setHighlighted(!on);
    button->onClick([this, wrapper](RefCounted* sender) {
        // The handler behind the wrapper may remove this panel from the scene. Holding a reference
        // keeps the panel alive until the call has returned.
        RefPtr<ButtonsPanelScene> keep(this);
        (this->*wrapper)(sender);
    });
    return button;
}

void ButtonsPanelScene::callTarget(SelectorObject selector, RefCounted* sender) {
    // A button whose handler or target was left empty does nothing when clicked.
    if (target_ == nullptr || selector == nullptr) return;
    // Plain buttons come here directly, so the panel needs its own hold while a handler such as
    // quit takes it down.
    RefPtr<ButtonsPanelScene> keep(this);
    (target_->*selector)(sender);
}

// The image changes before the handler runs, because the handler may remove the panel and its
// buttons. When no child has the tag, the handler is not called either.
void ButtonsPanelScene::performWrappedSelectorSel(int tag, SelectorObject selector, bool on) {
    SceneNode* container = getContainer();
    auto* toggle = container ? container->getChildByTagAs<Button>(tag) : nullptr;
    if (toggle == nullptr) return;
    toggle->setHighlighted(!on);
    callTarget(selector, toggle);
}

void ButtonsPanelScene::musicSelectorWrapped(RefCounted*) {
    // Passes the opposite of the current switch: with music on, false goes in and the off image
    // shows. The panel does not flip the switch itself; that is left to the handler.
    performWrappedSelectorSel(kMusicTag, music_, !util()->isMusicEnabled());
}

void ButtonsPanelScene::soundSelectorWrapped(RefCounted*) {
    performWrappedSelectorSel(kSoundTag, sound_, !util()->isSoundEnabled());
}

void ButtonsPanelScene::hintsSelectorWrapped(RefCounted*) {
    performWrappedSelectorSel(kHintsTag, hints_, !util()->isHintsEnabled());
}

// The observer is registered before the container is added, so a notice arriving in between finds
// no container and is dropped.
void ButtonsPanelScene::changeButtonsLocaleOnChangeLanguage(RefCounted*) {
    SceneNode* container = getContainer();
    if (container == nullptr) return;
    setStringForTag(container->getChildByTag(kMusicTag + kLabelTagOffset), "Music", kMusicTag + kLabelTagOffset);
    setStringForTag(container->getChildByTag(kSoundTag + kLabelTagOffset), "Sound", kSoundTag + kLabelTagOffset);
}
