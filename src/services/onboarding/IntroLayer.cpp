/*
 * Runs the first-run steps as a chain of callbacks, not one loop. Entering the scene leads
 * straight to `onAfterSettingsRefreshed`, which either opens the learner choice or hands the
 * logged-in student to `studentSelected`; the choice, with this layer as its delegate, answers
 * through that same method. From there the path goes to `endAndExit`, directly or through the
 * capture page's done selector. The exit animation's last step tells the parent, so the parent
 * must still be attached then.
 */
#include "services/onboarding/IntroLayer.h"

#include "app/AppConfiguration.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/NotificationHub.h"
#include "engine/actions/CallStep.h"
#include "engine/actions/FadeOutStep.h"
#include "engine/actions/MoveToStep.h"
#include "engine/actions/ParallelStep.h"
#include "engine/actions/SequenceStep.h"
#include "screens/launch/ConvertWebpToPng.h"
#include "screens/learners/SelectUserLayer.h"
#include "services/EventTracker.h"
#include "services/ServerSettings.h"
#include "services/onboarding/EmailCaptureLayer.h"
#include "services/onboarding/OnboardingEmailCaptureStrategy.h"

namespace {
// What an unsubscription leaves as the configured address.
const char* const kEmailRemoved = "email_removed";
}  // namespace

IntroLayer* IntroLayer::create() { return makeAutoreleased<IntroLayer>(); }

IntroLayer::~IntroLayer() { CLSLOG("Intro Layer Destroyed!"); }

void IntroLayer::onEnter() {
    TessavonLayerBase::onEnter();
    ServerSettings::sharedInstance()->onSettingsRefreshed();
    // Called directly with no object, so the first step is chosen during entry.
    onAfterSettingsRefreshed(nullptr);
}

void IntroLayer::onExit() {
    TessavonLayerBase::onExit();
    NotificationHub::getInstance()->removeAllObservers(this);
    CLSLOG("Exiting Intro Layer!");
}

void IntroLayer::onAfterSettingsRefreshed(RefCounted*) {
    StudentFacade* students = FacadeFactory::getSharedStudentFacadeInstance();
    // A missing facade counts as no learners, and the order of the two tests keeps the count from
    // being read through null.
    if (students == nullptr || students->countAllStudents() < 1) {
        studentNamePopup();
    } else {
        // The session may answer null here; `studentSelected` then opens the choice itself.
        studentSelected(Session::getSharedInstance()->getLoggedInStudent());
    }
    setUserInteractionEnabled(true);
}

void IntroLayer::studentNamePopup() {
    setPosition(PointF());
    SelectUserLayer* choice = SelectUserLayer::buildLayerWithDelegateAndTitle(this, NSLocalizedString2("Add Learner"));
    if (choice == nullptr) {
        CLSLOG("No learner choice to show: the intro waits");
        return;
    }
    choice->setEmbedded(true);
    // The tag is how `studentSelected` finds the choice again to remove it; z 101 puts it above
    // the capture page, which is added at 0.
    addChild(choice, kLearnerChoiceZ, kLearnerChoiceTag);
}

void IntroLayer::studentSelected(StudentModel* student) {
    // Learners but nobody logged in: the parent picks one rather than a
    // session starting for nobody.
    if (student == nullptr) {
        studentNamePopup();
        return;
    }
    // Holds a reference until the method returns, so a call below that releases this layer cannot
    // destroy it while it is still running.
    RefPtr<IntroLayer> keep(this);
    Session::getSharedInstance()->beginSessionFor(student);
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        SharedStringConstants::kAnalyticsSetup, SharedStringConstants::kAnalyticsLoginStudent, nullptr);
    removeChildByTag(kLearnerChoiceTag, true);
    const std::string email = tessavon::configuration::AppConfiguration::getInstance()->getUserEmail();
    // Both an empty address and "email_removed" lead to the capture page, so a parent who
    // unsubscribed is asked again.
    if (!email.empty() && email != kEmailRemoved) {
        endAndExit();
        return;
    }
    EmailCaptureLayer* capture = EmailCaptureLayer::create(OnboardingEmailCaptureStrategy::create());
    // Without a page nothing would ever call the done selector, so the intro ends here itself.
    if (capture == nullptr) {
        endAndExit();
        return;
    }
    capture->setContentSize(getSzWin());
    capture->setPosition(PointF());
    capture->setOnDoneTarget(this);
    capture->setOnDoneSelector(selector_void(IntroLayer::endAndExit));
    addChild(capture, 0, kEmailCaptureTag);
    // Layers hear touches in the order they asked for them, and the waiting
    // screen claims every touch: it asks again, behind the page.
    auto* waiting = dynamic_cast<TessavonLayerBase*>(getParent());
    if (waiting != nullptr && waiting->getUserInteractionEnabled()) waiting->setUserInteractionEnabled(true);
}

void IntroLayer::removeEmailCaptureControls() {
    auto* capture = getChildByTagAs<EmailCaptureLayer>(kEmailCaptureTag);
    if (capture == nullptr) return;
    // Clearing the target before the controls go leaves the page no layer to call back, which
    // keeps a late "done" from starting a second exit.
    capture->setOnDoneTarget(nullptr);
    capture->removeUIViewControls();
}

void IntroLayer::endAndExit() {
    removeEmailCaptureControls();
    const float w = getSzWin().width;
    // The call step waits for the move and the fade, which share the same 0.25 s. In a 1024-wide
    // window the layer heads for x = -3072, three widths to the left.
    runAction(SequenceStep::create({
        ParallelStep::create({MoveToStep::create(kExitSeconds, PointF(-3.0f * w, 0.0f)), FadeOutStep::create(kExitSeconds)}),
        CallStep::create(this, selector_void(IntroLayer::tellTheWaitingScreen)),
    }));
}

void IntroLayer::tellTheWaitingScreen() {
    // The cast also gives null when there is no parent, so both cases end in the log line.
    if (auto* waiting = dynamic_cast<ConvertWebpToPng*>(getParent())) {
        waiting->onIntroLayerExit();
    } else {
        CLSLOG("The intro ended without a waiting screen to tell");
    }
}
