/*
 * Runs the parents' area: it finds a learner, lays out the background and tab row, and swaps one
 * page at a time beneath the row. Entry is a chain in which later steps use earlier results:
 * learner, background geometry, tab row, then the selection of the tab named in tabToShow_. A
 * tab's handler goes either straight to showUngatedPage or through openGatedPage, which puts a
 * gate in front until ageGateCleared_ is set. A page that opens records its title in
 * currentTabName_, from which the tab row's selection is restored after a gate and the tab after a
 * learner choice.
 */
#include "parents/ParentScene.h"

#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/actions/CallStep.h"
#include "parents/ContactUsParentView.h"
#include "parents/FeedbackParentView.h"
#include "parents/PrintablesLayer.h"
#include "parents/ReportParentView.h"
#include "parents/SkillFilterParentView.h"
#include "screens/ScreenNeighbours.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "services/EventTracker.h"
#include "services/ServerSettings.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/NativeAlert.h"
#include "ui/widgets/TabDetail.h"
#include "ui/widgets/TabbedPanel.h"
#include "ui/widgets/TabbedPanelDetail.h"

namespace {

const char* const kParent = "Parent";
const char* const kUnknown = "Unknown";
const char* const kReport = "Report";
const char* const kCurriculum = "Curriculum";
const char* const kSupport = "Support";
const char* const kPrintables = "Printables";
const char* const kSubscribe = "Subscribe";
const char* const kRatingPage = "Reports page";
const char* const kSetupErrorMessage =
    "Opps, looks like something is really wrong with your setup.  Try opening this screen again, if the problem persists, consider reinstalling the app.  Sorry for the inconvenience.";

// A null label is passed on as null, not as an empty string; the age gate events are logged that
// way.
void logParentEvent(const char* action, const char* label) {
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        BoxedString::create(kParent), BoxedString::create(action), label ? BoxedString::create(label) : nullptr);
}

TabDetail* tab(const char* title, float margin, float selectedTopMargin, RefCounted* target, SelectorObject selector) {
    return TabDetail::create()->initWithNormalImageWithTextWithMarginWithSelectedTopMarginWithTargetWithTouchSelector(
        BoxedString::create(ParentScene::kTabImage), NSLocalizedString2(title), margin, selectedTopMargin, target,
        selector);
}

}  // namespace

// ---- creation

Scene* ParentScene::scene() { return sceneWithSelectedIndex(kReport); }

// Both names are stored in localised form, because the tab row is asked for a tab by its title and
// the tabs are built with localised titles. The layer is autoreleased, so adding it to the scene
// is what keeps it.
Scene* ParentScene::sceneWithSelectedIndex(const std::string& tabTitle) {
    Scene* scene = Scene::create();
    ParentScene* layer = create();
    layer->currentTabName_ = getLocaleText(kReport);
    layer->tabToShow_ = getLocaleText(tabTitle);
    scene->addChild(layer);
    return scene;
}

ParentScene* ParentScene::create() { return makeAutoreleased<ParentScene>(); }

bool ParentScene::init() { return TessavonLayerBase::init(); }

// Assigning null through assignRetained gives back the references that the two fields hold.
ParentScene::~ParentScene() {
    assignRetained(studentId_, static_cast<BoxedInteger*>(nullptr));
    assignRetained(studentLogin_, static_cast<BoxedString*>(nullptr));
}

// ---- entering and leaving

void ParentScene::onEnter() {
    TessavonLayerBase::onEnter();
    setTouches(true);
    initializeStudentInformation();
    // The learner's pages are built from studentId_, so with an empty store the entry ends here,
    // before any background or tab row is made.
    if (studentId_ == nullptr) {
        NativeAlert::show(getLocaleText("Unknown Error"), getLocaleText(kSetupErrorMessage), getLocaleText("Ok"));
        goBack();
        return;
    }
    setupBackground();
    addMenuButtons();
    // Run as an action, the selection comes after this method has finished, when the tab row is
    // already a child that getTabbedPanel can find.
    runAction(CallStep::create(this, selector_void(ParentScene::showView)));
    logParentEvent("Start", kUnknown);
    ScreenNeighbours::askForInAppRatingIfPossible(kRatingPage);
}

void ParentScene::onExit() {
    // Leaving can drop the last outside reference to this layer; the local one keeps it alive
    // until the method returns.
    RefPtr<ParentScene> keep(this);
    TessavonLayerBase::onExit();
    logParentEvent("End", kUnknown);
}

// Popping needs a scene underneath. When this is the only one on the stack, a new home scene takes
// its place, and if none can be built the area stays.
void ParentScene::goBack() {
    SceneDirector* director = SceneDirector::getInstance();
    if (director->getStackDepth() > 1) {
        director->popScene();
    } else if (Scene* home = LayerBaseNeighbours::buildHomeScene()) {
        director->replaceScene(home);
    }
}

void ParentScene::initializeStudentInformation() {
    // A learner already held is kept, so a choice made through studentSelected survives the next
    // entry instead of being overwritten by the logged-in learner.
    if (studentId_ != nullptr) return;
    StudentFacade* students = FacadeFactory::getSharedStudentFacadeInstance();
    auto* student = dynamic_cast<StudentModel*>(students->findByEntityId(Session::getSharedInstance()->getLoggedInStudentId()));
    if (student == nullptr) {
        // The fallback takes the first learner of the list; a null or empty list leaves student
        // null.
        RefArray* all = students->fetchAllStudents();
        student = all != nullptr && all->count() > 0 ? all->atAs<StudentModel>(0) : nullptr;
        if (student != nullptr) {
            CLSLOG("The parents' area opens on the first learner: the logged-in one is not in the store");
        } else {
            CLSLOG("The parents' area has no learner to show");
        }
    }
    // Returning without a learner leaves studentId_ null, which is the sign onEnter tests for.
    if (student == nullptr) return;
    assignRetained(studentId_, student->getEntityId());
    assignRetained(studentLogin_, student->getLogin());
}

// ---- background and tab row

void ParentScene::setupBackground() {
    const SizeF window = getSzWin();
    // Size and position are set before the image is loaded, since the tab row and the pages are
    // laid out from them even if the image is missing. In a 1024 x 768 window the size is 1024 x
    // 684 and the centre (512, 342), so the background reaches down to the lower edge.
    backgroundContentSize_ = SizeF(window.width, kBackgroundHeightShare * window.height);
    backgroundPosition_ = PointF(window.width / 2.0f, backgroundContentSize_.height / 2.0f);
    // Removing any earlier background first keeps a repeated call from stacking a second one under
    // the same tag.
    removeChildByTag(kBackgroundTag);
    Sprite* background = Sprite::create(kBackgroundImage);
    if (background == nullptr) return;
    setBackground(background);
    const SizeF size = background->getContentSize();
    // The image is stretched separately in each direction to fill the area; an empty image is left
    // unscaled to avoid dividing by zero.
    if (size.width > 0.0f && size.height > 0.0f) {
        background->setScaleX(backgroundContentSize_.width / size.width);
        background->setScaleY(backgroundContentSize_.height / size.height);
    }
    background->setTag(kBackgroundTag);
    background->setPosition(backgroundPosition_);
    addChild(background, kBackgroundZ);
}

void ParentScene::addMenuButtons() {
    const SizeF window = getSzWin();
    // The band is what the background leaves free at the top, so setupBackground must have run
    // before. With a height of 768 it is 768 - (342 + 342) = 84, and the gap is 28.
    const float band = window.height - (backgroundPosition_.y + backgroundContentSize_.height / 2.0f);
    const float gap = band / 3.0f;
    RefArray* tabs = RefArray::create();
    // The first tab gets three times the left margin of the others: in a window 1024 wide about
    // 43.9 against 14.6.
    tabs->append(tab(kReport, 3.0f * window.width / 70.0f, gap, this, selector_object(ParentScene::onReportTabClicked)));
    tabs->append(
        tab(kCurriculum, window.width / 70.0f, gap, this, selector_object(ParentScene::onSkillFilterTabClicked)));
    tabs->append(tab(kSupport, window.width / 70.0f, gap, this, selector_object(ParentScene::onFeedbackTabClicked)));

    const PointF backPosition(window.width / 12.0f, window.height - band / 2.0f);
    Button* back = Button::create(getLocaleFileName(kBackImage));
    float backHalfWidth = 0.0f;
    if (back != nullptr) {
        back->setPosition(backPosition);
        const SizeF size = back->getContentSize();
        // The button is scaled to 70% of the band's height: with a band of 84 that is 58.8, so an
        // image 98 high gets the scale 0.6.
        if (size.height > 0.0f) back->setScale(0.7f * band / size.height);
        backHalfWidth = size.width / 2.0f;
        back->onTouch([this](RefCounted*, Button::TouchEventType type) {
            if (type == Button::TouchEventType::BEGAN) handleExitButtonClicked();
        });
    }
    // The tabs start to the right of the back button and one gap below its centre. Without a back
    // image the half width stays 0 and they start at the button's intended x.
    TabbedPanelDetail* detail = TabbedPanelDetail::create()->initWithTabDetailsAndStartPosition(
        tabs, PointF(backPosition.x + backHalfWidth, backPosition.y - gap));
    TabbedPanel* panel = TabbedPanel::create()->initWithDetail(detail);
    if (back != nullptr) panel->addButton(back);
    panel->setPosition(PointF(0.0f, 0.0f));
    addChild(panel, kTabbedPanelZ);
}

TabbedPanel* ParentScene::getTabbedPanel() const { return getChildByTagAs<TabbedPanel>(TabbedPanel::kPanelTag); }

// Asks the row for the wanted tab by its localised title. Without a row there is nothing to select
// and the call does nothing.
void ParentScene::showView() {
    if (TabbedPanel* panel = getTabbedPanel()) panel->setSelectedIndexWithSound(tabToShow_, true);
}

void ParentScene::enableTabbedPanel() {
    performSelectorWithObjectAfterDelay(selector_void(ParentScene::actualEnableTabbedPanel), kTabbedPanelEnableDelay);
}

void ParentScene::actualEnableTabbedPanel() {
    // The name is read when the delay has run out, not when it was started, so the tab chosen is
    // that of the page shown by then.
    if (TabbedPanel* panel = getTabbedPanel()) panel->setSelectedIndexWithSound(currentTabName_, false);
}

// ---- touches

void ParentScene::setTouches(bool on) {
    setUserInteractionEnabled(on);
    // The row can be absent: onEnter calls this before addMenuButtons has built it, and then just
    // the layer itself is switched.
    if (TabbedPanel* panel = getTabbedPanel()) panel->setUserInteractionEnabled(on);
}

void ParentScene::disableTouches() { setTouches(false); }

void ParentScene::enableTouches() { setTouches(true); }

bool ParentScene::handleExitButtonClicked() {
    // openGatedPage turns touches off before it adds a gate, so while they are off a press on the
    // back button cannot leave the area.
    if (!getUserInteractionEnabled()) return false;
    return TessavonLayerBase::handleExitButtonClicked();
}

void ParentScene::onBeginShowParentalGate() { TessavonLayerBase::onBeginShowParentalGate(); }

void ParentScene::onParentGateFinished(BaseParentalGateScene* gate) { TessavonLayerBase::onParentGateFinished(gate); }

bool ParentScene::isTablet() { return TessavonUtil::getSharedInstance()->isTablet(); }

// ---- pages

void ParentScene::showUngatedPage(const char* tabTitle, BaseSkillView* page) {
    // The old page goes before the new one takes its tag, so kPageTag refers to one page at a
    // time. The title recorded next is the one actualEnableTabbedPanel and studentSelected go back
    // to.
    removeChildByTag(kPageTag);
    currentTabName_ = getLocaleText(tabTitle);
    // The false keeps the control for changing the learner on the page.
    page->initWithStudentIdAndWithStudentLoginAndBackgroundPositionAndBackgroundContentSizeAndHideChangeStudentControl(
        studentId_, studentLogin_, backgroundPosition_, backgroundContentSize_, false);
    page->setTag(kPageTag);
    addChild(page, kPageZ);
}

// Unlike showUngatedPage, this expects a page its caller has already initialised, because the
// gated pages take different arguments and no learner.
void ParentScene::showGatedPage(const char* tabTitle, TessavonLayerBase* page) {
    removeChildByTag(kPageTag);
    currentTabName_ = getLocaleText(tabTitle);
    page->setTag(kPageTag);
    addChild(page, kPageZ);
}

void ParentScene::onReportTabClicked(RefCounted*) { showUngatedPage(kReport, ReportParentView::create()); }

void ParentScene::onSkillFilterTabClicked(RefCounted*) { showUngatedPage(kCurriculum, SkillFilterParentView::create()); }

void ParentScene::onFeedbackTabClicked(RefCounted*) {
    openGatedPage({"parentalGateForFeedback", "FeedbackClearedAgeGate", "FeedbackFailedAgeGate",
                   &ParentScene::actualShowFeedbackAfterAgeGate});
}

void ParentScene::onPrintablesTabClicked(RefCounted*) {
    openGatedPage({"parentalGateForPrintables", "PrintablesClearedAgeGate", "PrintablesFailedAgeGate",
                   &ParentScene::actualShowPrintablesAfterAgeGate});
}

void ParentScene::onConnectTabClicked(RefCounted*) {
    openGatedPage({"parentalGateForContactUs", "ContactUsClearedAgeGate", "ContactUsFailedAgeGate",
                   &ParentScene::actualShowContactUsAfterAgeGate});
}

// The descriptor carries the gate's name, the two events and a member pointer to the method that
// shows the page, so one flow serves all gated pages.
void ParentScene::openGatedPage(const GatedPage& page) {
    // One passed gate opens every gated page for the life of this layer. The cleared event is
    // still logged each time a page opens this way.
    if (ageGateCleared_) {
        logParentEvent(page.clearedEvent, nullptr);
        (this->*page.show)();
        return;
    }
    NumericParentalGateScene* gate = ServerSettings::sharedInstance()->buildDefaultParentalGate();
    Scene* running = SceneDirector::getInstance()->getRunningScene();
    // This check comes before touches are turned off, so a gate that cannot be shown leaves the
    // area usable on its current page.
    if (gate == nullptr || running == nullptr) {
        CLSLOG("No parental gate to show before the page of %s", page.gateName);
        return;
    }
    disableTouches();
    // The callbacks hold a counted reference, so the layer outlives the gate's use of it. They
    // copy the descriptor because the callers pass a temporary that is gone once this method
    // returns.
    RefPtr<ParentScene> self(this);
    gate->setupWithSuccessFailureOnBegin(
        BoxedString::create(page.gateName),
        [self, gate, page](BoxedString*) {
            logParentEvent(page.clearedEvent, nullptr);
            // The gate is finished before the page is shown. Showing the page updates
            // currentTabName_, so the delayed selection then picks the new tab.
            self->onParentGateFinished(gate);
            (self.get()->*page.show)();
            self->enableTabbedPanel();
            self->ageGateCleared_ = true;
        },
        [self, gate, page]() {
            // After a failure currentTabName_ is unchanged: if Support was touched from
            // Curriculum, the row goes back to Curriculum and its page stays. The flag stays
            // false, so the next attempt meets a gate again.
            logParentEvent(page.failedEvent, nullptr);
            self->onParentGateFinished(gate);
            self->enableTabbedPanel();
        },
        [self]() { self->onBeginShowParentalGate(); });
    // The gate is added to the running scene and not to this layer, with an order number far above
    // those used for the area's own children.
    running->addChild(gate, kGateZ);
}

// Reached from openGatedPage through the descriptor's member pointer. The page must get its size
// before showGatedPage adds it.
void ParentScene::actualShowFeedbackAfterAgeGate() {
    FeedbackParentView* page = FeedbackParentView::create();
    page->initWithBackgroundContentSize(backgroundContentSize_);
    showGatedPage(kSupport, page);
}

void ParentScene::actualShowPrintablesAfterAgeGate() {
    PrintablesLayer* page = PrintablesLayer::create();
    page->initWithBackgroundContentSize(backgroundContentSize_, false);
    showGatedPage(kPrintables, page);
}

void ParentScene::actualShowContactUsAfterAgeGate() {
    ContactUsParentView* page = ContactUsParentView::create();
    page->initWithBackgroundContentSize(backgroundContentSize_);
    showGatedPage(kSubscribe, page);
}

void ParentScene::onRateUsInParentsSectionButtonClickedIsTouchStarted(RefCounted*, RefCounted* touchPhase) {
    // A null phase or one of another type fails the cast and is ignored like a phase other than 1.
    auto* phase = dynamic_cast<BoxedInteger*>(touchPhase);
    if (phase == nullptr || phase->getValue() != 1) return;
    showStoreDialog(BoxedString::create("RateUsParentsClicked"), false);
}

// ---- the learner choice

void ParentScene::studentSelected(StudentModel* student) {
    // A null choice keeps the present learner and tab.
    if (student == nullptr) return;
    assignRetained(studentId_, student->getEntityId());
    assignRetained(studentLogin_, student->getLogin());
    // The page on show is not rebuilt here. The new id and login, with the current tab as the one
    // to show, take effect when the area is next entered.
    tabToShow_ = currentTabName_;
}

bool ParentScene::studentSelectionCanceled() { return true; }
