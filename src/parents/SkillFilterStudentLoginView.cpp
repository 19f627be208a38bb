/*
 * Builds the review of the logged-in learner's grade and skills and tells a delegate when its
 * button is pressed. Entering first fetches the learner's id and login, because the heading and
 * the skill page are both made from them, then adds the button, whose height in the window the
 * heading shares. The delegate is kept retained from setDelegate until the view exits.
 */
#include "parents/SkillFilterStudentLoginView.h"

#include "app/LocalizationSystem.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/TextLabel.h"
#include "parents/LearnerSkillPage.h"
#include "parents/SkillFilterDoneDelegate.h"
#include "parents/SkillFilterParentView.h"
#include "services/EventTracker.h"
#include "ui/FontUtil.h"

namespace {

// The heading's format holds one "%s" for the name; a translation is never
// handed to printf.
std::string withName(std::string format, const std::string& name) {
    // Only the first marker is replaced: "Review %s" with "Ana" finds it at 7 and gives "Review
    // Ana". A translation without the marker comes back unchanged, so the name is simply left out.
    const std::size_t at = format.find("%s");
    if (at != std::string::npos) format.replace(at, 2, name);
    return format;
}

}  // namespace

Scene* SkillFilterStudentLoginView::scene(SkillFilterDoneDelegate* delegate) {
    Scene* scene = Scene::create();
    if (SkillFilterStudentLoginView* view = buildSkillFilterStudentLoginViewLayer(delegate)) scene->addChild(view);
    return scene;
}

SkillFilterStudentLoginView* SkillFilterStudentLoginView::buildSkillFilterStudentLoginViewLayer(
    SkillFilterDoneDelegate* delegate) {
    SkillFilterStudentLoginView* view = create();
    if (view != nullptr) view->setDelegate(delegate);
    return view;
}

SkillFilterStudentLoginView* SkillFilterStudentLoginView::create() {
    return makeAutoreleased<SkillFilterStudentLoginView>();
}

bool SkillFilterStudentLoginView::init() { return TessavonLayerBase::init(); }

SkillFilterStudentLoginView::~SkillFilterStudentLoginView() {
    // Releases the delegate of a view that never entered a scene; after onExit it is already null
    // and this does nothing.
    setDelegate(nullptr);
    assignRetained(studentId_, static_cast<BoxedInteger*>(nullptr));
    assignRetained(studentLogin_, static_cast<BoxedString*>(nullptr));
}

void SkillFilterStudentLoginView::setDelegate(SkillFilterDoneDelegate* delegate) {
    if (delegate == delegate_) return;
    // The new delegate is retained before the old one is released, in case the old one holds the
    // last reference to it. A delegate that is not a RefCounted is stored without a retain and has
    // to outlive its use here.
    if (auto* object = dynamic_cast<RefCounted*>(delegate)) object->retain();
    if (auto* old = dynamic_cast<RefCounted*>(delegate_)) old->release();
    delegate_ = delegate;
}

void SkillFilterStudentLoginView::onEnter() {
    TessavonLayerBase::onEnter();
    setUserInteractionEnabled(true);
    initializeStudentInformation();
    showView();
    EventTracker* tracker = EventTracker::defaultTracker();
    tracker->logAnalyticsEventWithCategoryWithActionWithLabel(BoxedString::create("Student"),
                                                             BoxedString::create("kLoginSkillFilter"), nullptr);
    tracker->logMoveToStageWithInfoWithParameters(BoxedString::create("kLoginSkillFilter"), nullptr, nullptr);
}

void SkillFilterStudentLoginView::onExit() {
    RefPtr<SkillFilterStudentLoginView> keep(this);
    TessavonLayerBase::onExit();
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel("Parent", "End", "Unknown");
    // SkillFilterScene is both parent and delegate of this view, so each holds the other; dropping
    // the delegate here breaks that cycle. The local reference above keeps the view alive
    // meanwhile.
    setDelegate(nullptr);
}

void SkillFilterStudentLoginView::initializeStudentInformation() {
    LearnerSkillPage::takeLoggedInLearner(studentId_, studentLogin_);
}

void SkillFilterStudentLoginView::showView() {
    const PointF done = addDoneButton();
    addStudentNameHeader(done);
    onSkillFilterTabClicked();
}

PointF SkillFilterStudentLoginView::addDoneButton() {
    const SizeF window = getSzWin();
    // A window of 1200 x 750 puts the button at (1100, 700).
    const PointF position(11.0f * window.width / 12.0f, window.height - window.height / 15.0f);
    setupOkButton(position);
    return position;
}

void SkillFilterStudentLoginView::addStudentNameHeader(const PointF& position) {
    const SizeF window = getSzWin();
    const std::string text =
        withName(getLocaleText("Review Grade and Skills For %s"), LearnerSkillPage::shownFirstName(studentId_)->text());
    TextLabel* label =
        TextLabel::create(text, FontUtil::headerFont()->text(), static_cast<float>(FontUtil::largeFontSize()));
    label->setTextColor(ColorRgba::WHITE);
    label->setPosition(PointF(window.width / 2.0f, position.y));
    // A long name only ever shrinks the heading: in a window 1050 wide the limit is 700, so a
    // label 1000 wide is scaled by 0.7 and one 600 wide is left alone.
    const float widest = 14.0f * window.width / 21.0f;
    const float width = label->getContentSize().width;
    if (width > widest) label->setScale(widest / width);
    addChild(label, kHeaderZ);
}

void SkillFilterStudentLoginView::onSkillFilterTabClicked() {
    if (SkillFilterParentView* page = LearnerSkillPage::build(studentId_, studentLogin_)) addChild(page, 3);
}

void SkillFilterStudentLoginView::_dismissButtonClicked_() {
    RefPtr<SkillFilterStudentLoginView> keep(this);
    TessavonUtil::getSharedInstance()->playBleep();
    SceneDirector* director = SceneDirector::getInstance();
    // The last scene on the stack is never popped. The delegate is told after the pop, and only
    // while it is still set, which onExit ends.
    if (director->getStackDepth() > 1) director->popScene();
    if (delegate_ != nullptr) delegate_->skillFilterDone();
}
