/*
 * Lays out tab buttons from left to right and runs the chosen tab's selector. Each button carries
 * its TabDetail as user object and the tab's text as name; taps use the first, while selection by
 * name and the highlight loop use the second, so the texts must differ within a panel. Both ways
 * of choosing meet in onTabSelectedWithDetailWithSound, which updates the highlight and index
 * before it calls the target. The panel's detail is retained from init until onExit.
 */
#include "ui/widgets/TabbedPanel.h"

#include <algorithm>

#include "app/CLSLOG.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/Button.h"
#include "engine/RefArray.h"
#include "engine/TextLabel.h"
#include "ui/FontUtil.h"
#include "ui/widgets/TabDetail.h"
#include "ui/widgets/TabbedPanelDetail.h"

namespace {

std::string textOf(BoxedString* text) { return text ? text->text() : std::string(); }

}  // namespace

TabbedPanel* TabbedPanel::create() { return makeAutoreleased<TabbedPanel>(); }

TabbedPanel::~TabbedPanel() {
    if (detail_) detail_->release();
}

bool TabbedPanel::init() { return TessavonLayerBase::init(); }

void TabbedPanel::setTabbedPanelDetail(TabbedPanelDetail* detail) { assignRetained(detail_, detail); }

TabbedPanel* TabbedPanel::initWithDetail(TabbedPanelDetail* detail) {
    // A missing detail or tab list gives a panel without tabs rather than a failure.
    RefArray* tabs = detail && detail->getTabDetails() ? detail->getTabDetails() : RefArray::create();
    const PointF start = detail ? detail->getStartPosition() : PointF();
    float previousX = start.x;
    float previousHalfWidth = 0.0f;
    const float outline = TessavonUtil::getSharedInstance()->getOutlineMultiplicationFactor() * 2.0f;
    int index = 0;
    for (RefCounted* entry : *tabs) {
        auto* tab = dynamic_cast<TabDetail*>(entry);
        // The index advances before anything is skipped, so tags match places in the list. The
        // selection loop counts in the same way.
        const int tabIndex = index++;
        if (tab == nullptr) continue;
        Button* button = Button::create(textOf(tab->getNormalImage()), tab->getSelectedImage()->text(), "",
                                        Button::TextureType::LOCAL_FILE);
        if (button == nullptr) {
            CLSLOG("TabbedPanel: no image for the tab %s", textOf(tab->getText()).c_str());
            continue;
        }
        button->setName(textOf(tab->getText()));
        const SizeF size = button->getContentSize();

        TextLabel* title = TextLabel::create(textOf(tab->getText()), FontUtil::latoBlackFont()->text(),
                                             static_cast<float>(FontUtil::largeFontSize()) * 0.6f);
        button->addChild(title);
        title->setPosition(PointF(size.width * 0.5f, size.height * 0.7f));
        title->setColor(ColorRgb::WHITE);
        title->enableOutline(ColorRgba::BLACK, static_cast<int>(outline));
        title->setOpacity(127);
        title->setTag(kTitleTag);

        // The switch for user interaction is tested here, so it stops taps but not a selection
        // made from code.
        button->onClick([this](RefCounted* sender) {
            if (!getUserInteractionEnabled()) return;
            auto* node = dynamic_cast<SceneNode*>(sender);
            onTabSelectedWithDetail(sender, node ? dynamic_cast<TabDetail*>(node->getUserObject()) : nullptr);
        });
        button->setUserObject(tab);
        // The button is scaled to an eighth of the window height: in a window 800 high, an image
        // 200 high gets 0.5.
        if (size.height > 0.0f) button->setScale(getSzWin().height * 0.125f / size.height);
        const SizeF titleSize = title->getContentSize();
        if (titleSize.width > 0.0f && titleSize.height > 0.0f) {
            // The title is a child and inherits the button's scale, so it is fitted to the
            // unscaled size, the tighter limit winning. For a 200 by 100 button and a 380 by 30
            // title, that is min(45 / 30, 190 / 380) = 0.5.
            title->setScale(std::min(0.45f * size.height / titleSize.height, 0.95f * size.width / titleSize.width));
        }
        const float halfWidth = size.width * button->getScaleX() / 2.0f;
        // Centres are spaced so that the margin is the gap between edges. From a start of 0, with
        // tabs 100 wide and margins of 10, the first centre is 60 and the second 60 + 50 + 50 + 10
        // = 170.
        const float x = previousX + previousHalfWidth + halfWidth + tab->getMargin();
        button->setPosition(PointF(x, start.y));
        button->setTag(kFirstTabTag + tabIndex);
        addChild(button);
        // Skipped tabs never get here, so the next one closes up the space.
        previousX = x;
        previousHalfWidth = halfWidth;
    }
    setTabbedPanelDetail(detail);
    setTag(kPanelTag);
    return this;
}

void TabbedPanel::addButton(Button* button) {
    // The button is added as it is, with no name, tag or click handler given to it here.
    if (button) addChild(button);
}

void TabbedPanel::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    // Forgetting the earlier choice makes the next selection compare with kNoTab instead of an old
    // index.
    selectedTabIndex_ = kNoTab;
}

void TabbedPanel::onExit() {
    TessavonLayerBase::onExit();
    setUserInteractionEnabled(false);
    // The detail gets its own onExit while the panel still holds it; the next line gives up that
    // reference.
    if (detail_) detail_->onExit();
    setTabbedPanelDetail(nullptr);
}

void TabbedPanel::setSelectedIndexWithSound(const std::string& name, bool sound) {
    // Interaction is switched on before the lookup, so this happens even when no tab has the name.
    setUserInteractionEnabled(true);
    auto* button = dynamic_cast<Button*>(getChildByName(name));
    if (button == nullptr) return;
    onTabSelectedWithDetailWithSound(button, dynamic_cast<TabDetail*>(button->getUserObject()), sound);
}

void TabbedPanel::onTabSelectedWithDetail(RefCounted* sender, TabDetail* detail) {
    onTabSelectedWithDetailWithSound(sender, detail, true);
}

void TabbedPanel::onTabSelectedWithDetailWithSound(RefCounted* sender, TabDetail* detail, bool sound) {
    // The sound comes before the test for a change, so choosing the current tab again still plays
    // it.
    if (sound) TessavonUtil::getSharedInstance()->playBleep();
    const int previous = selectedTabIndex_;
    int chosen = 0;
    RefArray* tabs = detail_ ? detail_->getTabDetails() : nullptr;
    if (tabs != nullptr) {
        int index = 0;
        for (RefCounted* entry : *tabs) {
            const int tabIndex = index++;
            auto* tab = dynamic_cast<TabDetail*>(entry);
            if (tab == nullptr) continue;
            auto* button = dynamic_cast<Button*>(getChildByName(textOf(tab->getText())));
            if (button == nullptr) continue;
            // Highlights are cleared for the whole list first, and the sender's is set after the
            // loop, so the old tab need not be remembered.
            button->setHighlighted(false);
            if (SceneNode* title = button->getChildByTag(kTitleTag)) title->setOpacity(127);
            if (button == sender) chosen = tabIndex;
        }
    }
    selectedTabIndex_ = chosen;
    if (auto* button = dynamic_cast<Button*>(sender)) button->setHighlighted(true);
    // Choosing the current tab again refreshes its highlight but does not call the target a second
    // time.
    if (selectedTabIndex_ == previous || detail == nullptr) return;
    if (detail->getTouchSelector() == nullptr || detail->getTarget() == nullptr) return;
    TessavonUtil::getSharedInstance()->performSelectorWithObjectAfterDelay(detail->getTouchSelector(), sender, 0.0f,
                                                                           this, detail->getTarget());
}
