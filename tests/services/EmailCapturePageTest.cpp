// The e-mail capture page as its strategy shapes it: the header, the
// subscribe button's text, whether the gate comes first, and when the page
// tells its done target.
#include <string>
#include <vector>

#include "screens/ScreensFixture.h"
#include "data/facades/UserFacade.h"
#include "data/models/UserModel.h"
#include "engine/TextLabel.h"
#include "services/email/SubscribeMe.h"
#include "services/onboarding/EmailCaptureLayer.h"
#include "services/onboarding/EmailCaptureStrategy.h"
#include "services/onboarding/OnboardingEmailCaptureStrategy.h"
#include "ui/widgets/CustomUIEditBox.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/LabelWithUnderline.h"

namespace {

// A page that asks without the gate and names its button itself.
class QuickCaptureStrategy : public EmailCaptureStrategy {
public:
    static QuickCaptureStrategy* create() { return makeAutoreleased<QuickCaptureStrategy>(); }
    std::string className() const override { return "QuickCaptureStrategy"; }
    bool isParentalGateRequired() override { return false; }
    std::string getPurposeText() override { return "Get Progress Reports"; }
    std::string getSubscribeButtonText() override { return "Send them to me"; }
};

// Counts how often the page calls its done selector, so a test can tell "not yet" from "once" and
// from "twice".
class DoneTarget : public RefCounted {
public:
    static DoneTarget* create() { return makeAutoreleased<DoneTarget>(); }
    bool init() { return true; }
    void done() { ++calls; }
    int calls = 0;
};

class EmailCapturePage : public ScreensFixture {
protected:
    // Target and selector are set before the page enters a scene, so a page that ends early could
    // already report. A null target leaves the page without anyone to tell.
    EmailCaptureLayer* show(EmailCaptureStrategy* strategy, DoneTarget* target) {
        EmailCaptureLayer* page = EmailCaptureLayer::create(strategy);
        if (target != nullptr) {
            page->setOnDoneTarget(target);
            page->setOnDoneSelector(selector_void(DoneTarget::done));
        }
        sceneWith(page);
        tick();
        return page;
    }
    static SubscribeMe* viewOf(EmailCaptureLayer* page) {
        return page->getChildByTagAs<SubscribeMe>(EmailCaptureLayer::kSubscribeMeTag);
    }
    // A node's position is given in its parent's coordinates, so the parent has to convert it to
    // the point on the screen.
    void tapOn(SceneNode* node) { tapAt(node->getParent()->toWorldSpace(node->getPosition())); }
};

TEST_F(EmailCapturePage, TheStrategyNamesTheButtonAndLeavesOutTheGate) {
    // Held here so that the counter can still be read after the frames have run, whoever else lets
    // go of it.
    RefPtr<DoneTarget> target(DoneTarget::create());
    EmailCaptureLayer* page = show(QuickCaptureStrategy::create(), target.get());
    EXPECT_EQ(page->getChildByTagAs<TextLabel>(EmailCaptureLayer::kHeaderTag)->getString(), "Get Progress Reports");
    SubscribeMe* view = viewOf(page);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->getRequireParentalGate());
    ASSERT_NE(view->getSubscribeButton(), nullptr);
    EXPECT_EQ(view->getSubscribeButton()->getLabel()->getString(), "Send them to me");

    // The tap reads the box, so the address must be typed first. With no gate in the way it is
    // stored during the tap itself, before any time passes.
    view->getEmailEditBox()->setText("mum@example.com");
    tapOn(view->getSubscribeButton());
    EXPECT_TRUE(FacadeFactory::getSharedUserFacadeInstance()->createParentIfNoneExists()->hasValidEmail())
        << "stored without a gate";
    EXPECT_NE(std::find(events().begin(), events().end(), "Parent/EmailReportSubscribedFlow2/"), events().end());
    // The page waits 0.25 seconds: at 0.2 nothing has been called, and the next 0.1 brings the
    // total to 0.3, past the delay.
    advance(0.2f);
    EXPECT_EQ(target->calls, 0);
    advance(0.1f);
    EXPECT_EQ(target->calls, 1) << "a quarter of a second after the subscription";
}

TEST_F(EmailCapturePage, TheFirstRunsPageKeepsTheViewsOwnButtonText) {
    EmailCaptureLayer* page = show(OnboardingEmailCaptureStrategy::create(), nullptr);
    EXPECT_EQ(OnboardingEmailCaptureStrategy::create()->className(), "OnboardingEmailCaptureStrategy");
    // "Get Reports" is the text the view shows when the strategy gives none; compare "Send them to
    // me" above.
    EXPECT_EQ(viewOf(page)->getSubscribeButton()->getLabel()->getString(), "Get Reports");
    EXPECT_TRUE(viewOf(page)->getRequireParentalGate());
}

TEST_F(EmailCapturePage, MaybeLaterEndsThePageAtOnce) {
    RefPtr<DoneTarget> target(DoneTarget::create());
    EmailCaptureLayer* page = show(OnboardingEmailCaptureStrategy::create(), target.get());
    auto* maybeLater = viewOf(page)->getChildByTagAs<LabelWithUnderline>(SubscribeMe::kMaybeLaterTag);
    ASSERT_NE(maybeLater, nullptr);
    tapAt(maybeLater->getParent()->toWorldSpace(maybeLater->getPosition()));
    // No time is advanced between the tap and this check, so skipping must not use the delay that
    // follows a subscription.
    EXPECT_EQ(target->calls, 1);
    EXPECT_NE(std::find(events().begin(), events().end(), "Parent/EmailReportSkipped/"), events().end());
}

TEST_F(EmailCapturePage, WithoutADoneTargetNothingIsCalled) {
    RefPtr<DoneTarget> target(DoneTarget::create());
    // The extra reference keeps the page alive after removeFromParent, since its strategy is read
    // once more at the end.
    RefPtr<EmailCaptureLayer> page(show(OnboardingEmailCaptureStrategy::create(), target.get()));
    // The selector stays set while its target is taken away, so onSkipped has to check the target
    // before it calls.
    page->setOnDoneTarget(nullptr);
    page->onSkipped();
    EXPECT_EQ(target->calls, 0);
    page->removeFromParent(true);
    EXPECT_EQ(page->getStrategy(), nullptr) << "leaving lets go of the strategy";
}

}  // namespace
