/*
 * Shows the offered languages as rows of flag buttons and carries a tap through to a language
 * switch. onEnter loads the flag pictures, then builds the rows and the line above them. A tap
 * goes to onFlagClicked, which reports it and blocks touches, and on to changeLanguage, which sets
 * the language and either finishes at once or adds a download layer. A successful download calls
 * changeLanguage again. The name of each flag node carries its language code between these steps,
 * and lastPosition_ carries the layout from one flag to the next.
 */
#include "screens/language/LanguageChangeLayer.h"

#include "app/AnalyticsConstants.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/SharedStringConstants.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLabel.h"
#include "screens/ScreenNeighbours.h"
#include "services/EventTracker.h"
#include "services/analytics/Listener.h"
#include "ui/FontUtil.h"

namespace SSC = SharedStringConstants;

namespace {

const char* const kFlagsSheet = "Assets/image/tessavon/flags/flags.plist";
const char* const kLanguageChange = "LanguageChange";
const char* const kChangeLanguageAction = "Change Language";
const std::uint8_t kDimmedOpacity = 102;
const int kContainerZ = 4;
const int kLabelZ = 3;

// Turns a missing code into an empty string, so callers can compare and store the result without a
// null check.
std::string currentLanguage() {
    BoxedString* code = LocalizationGetLanguage();
    return code ? code->text() : std::string();
}

}  // namespace

Scene* LanguageChangeLayer::scene() {
    Scene* scene = Scene::create();
    if (LanguageChangeLayer* layer = create()) scene->addChild(layer);
    return scene;
}

LanguageChangeLayer* LanguageChangeLayer::create() { return makeAutoreleased<LanguageChangeLayer>(); }

bool LanguageChangeLayer::init() {
    if (!TessavonLayerBase::init()) return false;
    createLanguageList();
    return true;
}

LanguageChangeLayer::~LanguageChangeLayer() {
    // Covers a layer that was initialised but never left the stage. After onExit the pointer is
    // already null, so the list is not released twice.
    if (languages_) languages_->release();
}

void LanguageChangeLayer::createLanguageList() {
    // The order here fixes each flag's tag and place: index 1 gets tag 290292 and stands second in
    // the first row.
    assignRetained(languages_, RefArray::createWith({SSC::kLanguageEnUS, SSC::kLanguageEn}));
}

void LanguageChangeLayer::onEnter() {
    TessavonLayerBase::onEnter();
    EventTracker::defaultTracker()->logMoveToStageWithInfoWithParameters(SSC::kAnalyticsLanguageChange, nullptr,
                                                                         nullptr);
    setUserInteractionEnabled(true);
    // The flag buttons take their pictures from sprite frames, so the sheet has to be loaded
    // before addFlags creates them.
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kFlagsSheet);
    addFlags();
    addLanguageLabel();
}

void LanguageChangeLayer::onExit() {
    TessavonLayerBase::onExit();
    // The list is dropped on leaving; addFlags makes it again if the layer enters a second time.
    assignRetained(languages_, static_cast<RefArray*>(nullptr));
}

bool LanguageChangeLayer::touchBeganWithEvent(Touch*, InputEvent*) { return true; }

// ---- flags

PointF LanguageChangeLayer::getPositionForIndex(int index) const {
    const SizeF window = getSzWin();
    // Every sixth index starts a new row. With a window of 1400 x 700 the start is (280, 560), so
    // index 0 goes to (200, 460), index 1 to (400, 460), index 5 to (1200, 460) and index 6 to
    // (200, 360). The result depends on lastPosition_, so indices must be asked for in order.
    if (index % kFlagsPerRow == 0) return PointF(window.width / 7.0f, lastPosition_.y - window.height / 7.0f);
    return PointF(lastPosition_.x + window.width / 7.0f, lastPosition_.y);
}

Button* LanguageChangeLayer::createControlButtonFileNamePrefixSelIndex(int tag, const std::string& languageCode,
                                                                       SelectorObject selector, int index) {
    Button* button = Button::create(languageCode + ".png", "", "", Button::TextureType::SPRITE_FRAME);
    if (button == nullptr) {
        CLSLOG("No flag for %s", languageCode.c_str());
        return nullptr;
    }
    button->setName(languageCode);
    button->onClick([this, selector](RefCounted* sender) {
        // Holds the layer for the length of the call, since the selector may lead to its removal
        // from the scene.
        RefPtr<LanguageChangeLayer> keep(this);
        (this->*selector)(sender);
    });
    button->setTag(tag);
    const float height = button->getContentSize().height;
    // Scales the flag to a sixteenth of the window height: in a window 800 high a picture 100 high
    // gets scale 0.5. A picture of no height keeps its scale, which avoids a division by zero.
    if (height > 0.0f) button->setScale(getSzWin().height / 16.0f / height);
    button->setPosition(getPositionForIndex(index));
    return button;
}

void LanguageChangeLayer::addFlags() {
    if (languages_ == nullptr) createLanguageList();
    const SizeF window = getSzWin();
    lastPosition_ = PointF(window.width / 5.0f, 0.8f * window.height);
    SceneNode* container = SceneNode::create();
    const std::string current = currentLanguage();
    for (std::size_t i = 0; i < languages_->count(); ++i) {
        auto* code = languages_->atAs<BoxedString>(i);
        if (code == nullptr) continue;
        // A flag without its picture still takes its place in the rows.
        const PointF place = getPositionForIndex(static_cast<int>(i));
        Button* flag = createControlButtonFileNamePrefixSelIndex(kFirstFlagTag + static_cast<int>(i), code->text(),
                                                                 selector_object(LanguageChangeLayer::onFlagClicked),
                                                                 static_cast<int>(i));
        // Moved on only after the button is made, because the button works out its own position
        // from lastPosition_. Updating it earlier would push each flag one step too far.
        lastPosition_ = place;
        if (flag == nullptr) continue;
        container->addChild(flag);
        // Codes must match exactly. If the current language is not in the list, all flags stay
        // dimmed.
        const bool chosen = code->text() == current;
        flag->setOpacity(chosen ? 255 : kDimmedOpacity);
        flag->setHighlighted(chosen);
    }
    container->setPosition(PointF());
    addChild(container, kContainerZ, kContainerTag);
}

void LanguageChangeLayer::highlightFlag(Button* chosen) {
    // Flags are found by name, which is why a button's name must stay its language code. All of
    // them are dimmed before the chosen one is lit, so at most one is lit afterwards; a null
    // argument leaves them all dimmed.
    SceneNode* container = getChildByTag(kContainerTag);
    if (container == nullptr || languages_ == nullptr) return;
    for (RefCounted* entry : *languages_) {
        auto* code = dynamic_cast<BoxedString*>(entry);
        auto* flag = code ? container->getChildByNameAs<Button>(code->text()) : nullptr;
        if (flag == nullptr) continue;
        flag->setOpacity(kDimmedOpacity);
        flag->setHighlighted(false);
    }
    if (chosen != nullptr) {
        chosen->setOpacity(255);
        chosen->setHighlighted(true);
    }
}

void LanguageChangeLayer::addLanguageLabel() {
    // Removing the old line lets changeLanguage call this again, and both texts are then looked up
    // in the new language.
    removeChildByTag(kLanguageLabelTag, true);
    const SizeF window = getSzWin();
    const std::string text = getLocaleText("Chosen Language:") + " " + getLocaleText("str_localization");
    TextLabel* label = TextLabel::create(text, FontUtil::headerFont()->text(),
                                         static_cast<float>(FontUtil::largeFontSize()));
    label->setTextColor(ColorRgba::WHITE);
    label->setOpacity(255);
    label->setPosition(PointF(window.width / 2.0f, 0.9f * window.height));
    addChild(label, kLabelZ, kLanguageLabelTag);
}

// ---- choosing

void LanguageChangeLayer::onFlagClicked(RefCounted* sender) {
    // The download layer's tag marks a switch in progress, so a second flag cannot start another
    // one meanwhile.
    if (getChildByTag(kDownloadLayerTag) != nullptr) return;
    auto* flag = dynamic_cast<Button*>(sender);
    if (flag == nullptr) return;
    const std::string code = flag->getName();
    const bool present = ScreenNeighbours::isAssetDownloadedForLocale(code);
    RefDictionary* event = tessavon::analytics::Listener::getEventProperties(AnalyticsConstants::kLocaleFlagClicked);
    event->set(AnalyticsConstants::kLocale, BoxedString::create(code));
    event->set(AnalyticsConstants::kStatus,
               BoxedString::create(present ? AnalyticsConstants::kLatest : AnalyticsConstants::kMissing));
    NotificationHub::getInstance()->post(AnalyticsConstants::kRaiseEvent, event);
    // Touches stay off until changeLanguage ends in success, failure or no download layer; each of
    // these paths turns them on again.
    disableTouches(getParent());
    changeLanguage(flag);
}

void LanguageChangeLayer::changeLanguage(RefCounted* sender) {
    auto* flag = dynamic_cast<Button*>(sender);
    if (flag == nullptr) return;
    RefPtr<LanguageChangeLayer> self(this);
    TessavonUtil::getSharedInstance()->playBleep();
    const std::string code = flag->getName();
    // Has to be read before the language is set, as it is what a failed download goes back to.
    const std::string previous = currentLanguage();
    LocalizationSetLanguage(BoxedString::create(code));
    if (ScreenNeighbours::isAssetDownloadedForLocale(code)) {
        // The assets are present, so the switch is complete. The label is rebuilt and the
        // notification posted after the language is set, so both the label and the listeners meet
        // the new one.
        reEnableDisabledTouches();
        highlightFlag(flag);
        addLanguageLabel();
        NotificationHub::getInstance()->post(kLanguageChange);
        EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
            SSC::kAnalyticsLanguageChange, BoxedString::create(kChangeLanguageAction), BoxedString::create(code));
        return;
    }
    RefPtr<Button> keepFlag(flag);
    // Shared by the failed download and the case where no download layer could be built, so both
    // undo the language and the touch block alike.
    auto restore = [self, previous]() {
        self->reEnableDisabledTouches();
        LocalizationSystem::sharedLocalSystem()->setLanguage(previous);
    };
    SceneNode* download = ScreenNeighbours::buildLoadingLayerForDownloadingLocalizedAssets(
        code, AnalyticsConstants::kSettingsPage,
        [self, keepFlag](RefCounted*) {
            // Runs the whole switch again for the same flag, this time with the assets expected on
            // the device, which leads to the lit flag, the new label and the notification.
            self->reEnableDisabledTouches();
            self->changeLanguage(keepFlag.get());
        },
        [restore](RefCounted*) { restore(); });
    if (download == nullptr) {
        restore();
        return;
    }
    addChild(download, download->getLocalZOrder(), kDownloadLayerTag);
}
