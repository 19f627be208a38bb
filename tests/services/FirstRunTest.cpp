// The first run's waiting screen with the intro overlay the launch installs:
// the first learner, the parent's e-mail behind the parental gate, and the
// home with the learner's skill review over it once the intro has ended.
#include <string>
#include <vector>

#include "screens/ScreensFixture.h"
#include "app/AppConfiguration.h"
#include "app/Session.h"
#include "data/facades/UserFacade.h"
#include "data/models/UserModel.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "parents/SkillFilterDoneDelegate.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/home/HomeQZ2Story.h"
#include "screens/launch/ConvertWebpToPng.h"
#include "screens/learners/SelectUserLayer.h"
#include "services/OutreachAnswers.h"
#include "services/LocalizedAssetsDownloadStrategy.h"
#include "services/email/SubscribeMe.h"
#include "services/onboarding/EmailCaptureLayer.h"
#include "services/onboarding/IntroLayer.h"
#include "ui/widgets/CustomUIEditBox.h"
#include "ui/widgets/GradeView.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/LabelWithUnderline.h"

namespace {

using tessavon::configuration::AppConfiguration;

// Runs the real waiting screen and intro, with only the skill review replaced. The lookup helpers
// search the scene anew on every call, because the overlay and its pages come and go during a
// test.
class FirstRun : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The learner choice's pictures that are not shipped yet.
        frame("button8.png", SizeF(200.0f, 100.0f));
        frame("back.png", SizeF(80.0f, 80.0f));
        frame("turquoise_blue.webp", SizeF(120.0f, 120.0f));
        for (const char* colour : {"button1", "button3", "button4", "button6"}) {
            image(std::string(colour) + ".png", SizeF(300.0f, 200.0f));
        }
        for (const char* path : {"Assets/image/tessavon/allWorlds/button/close.png",
                                 "Assets/image/tessavon/controls/button.9.png",
                                 "Assets/image/tessavon/controls/buttonHighlighted.9.png",
                                 "Assets/image/tessavon/layermask.png"}) {
            image(path, SizeF(60.0f, 40.0f));
        }
        OutreachAnswers::install();
        // The review is replaced by an empty scene with a known name. Its delegate is kept so that
        // a test can check who would be told when the review is done.
        ScreenNeighbours::setLoginSkillFilterSceneBuilder([this](SkillFilterDoneDelegate* delegate) {
            reviewDelegates_.push_back(delegate);
            Scene* review = Scene::create();
            review->setName("LoginSkillFilter");
            return review;
        });
    }

    void TearDown() override {
        // The download strategy is a shared instance and would otherwise be carried over into the
        // next test.
        LocalizedAssetsDownloadStrategy::destroyInstance();
        ScreensFixture::TearDown();
    }

    Scene* showWaitingScreen() {
        Scene* scene = runScene(ConvertWebpToPng::scene());
        // One frame lets the waiting screen enter and put up its overlay before a test looks for
        // it.
        tick();
        return scene;
    }
    // Looks for the waiting layer in the running scene by name, then for the overlay among its
    // children by type. Null means that the home has replaced the waiting screen or that the
    // overlay is gone, and the helpers below pass that null on.
    IntroLayer* intro() const {
        Scene* scene = director()->getRunningScene();
        auto* waiting = scene ? scene->getChildByNameAs<ConvertWebpToPng>(ConvertWebpToPng::kLayerName) : nullptr;
        if (waiting == nullptr) return nullptr;
        for (SceneNode* child : waiting->getChildren()) {
            if (auto* overlay = dynamic_cast<IntroLayer*>(child)) return overlay;
        }
        return nullptr;
    }
    SelectUserLayer* learnerChoice() const {
        return intro() ? intro()->getChildByTagAs<SelectUserLayer>(IntroLayer::kLearnerChoiceTag) : nullptr;
    }
    EmailCaptureLayer* capturePage() const {
        return intro() ? intro()->getChildByTagAs<EmailCaptureLayer>(IntroLayer::kEmailCaptureTag) : nullptr;
    }
    SubscribeMe* subscriptionView() const {
        return capturePage() ? capturePage()->getChildByTagAs<SubscribeMe>(EmailCaptureLayer::kSubscribeMeTag) : nullptr;
    }
    // The gate is searched among the running scene's direct children, since it lies over the page
    // and is not a scene of its own on the director's stack. A scene must be running.
    NumericParentalGateScene* gateShown() const {
        for (SceneNode* child : director()->getRunningScene()->getChildren()) {
            if (auto* gate = dynamic_cast<NumericParentalGateScene*>(child)) return gate;
        }
        return nullptr;
    }

    void tapOn(SceneNode* node) { tapAt(node->getParent()->toWorldSpace(node->getPosition())); }

    // Types the name in the add-learner pop-up, picks the first grade and presses its button.
    void addFirstLearner(const std::string& name) {
        SelectUserLayer* choice = learnerChoice();
        // A failed ASSERT leaves only this helper, not the test that called it, so the tests check
        // the outcome again afterwards.
        ASSERT_NE(choice, nullptr);
        ASSERT_NE(choice->getLoginId(), nullptr) << "the add-learner pop-up opens at once";
        choice->getLoginId()->setText(name);
        auto* grades = choice->getChildByTagAs<GradeView>(SelectUserLayer::kGradeViewTag);
        ASSERT_NE(grades, nullptr);
        // Takes the first child of the grade view and presses that child's first button.
        tapOn(grades->getChildren().front()->getChildByTag(GradeView::kFirstButtonTag));
        ASSERT_NE(choice->getOkButton(), nullptr);
        tapOn(choice->getOkButton());
        advance(0.2f);  // the learner choice reports its learner
    }

    // Expects the end state of the first run: two scenes on the stack, the home at the bottom and
    // the review running above it. Call it only after enough time has been advanced for the intro
    // to leave.
    void expectHomeWithTheReviewOverIt() {
        ASSERT_EQ(director()->getStackDepth(), 2u);
        Scene* below = director()->getSceneAt(0);
        auto* home = below->getChildByNameAs<HomeQZ2Story>("Home");
        ASSERT_NE(home, nullptr) << "the home replaced the waiting screen";
        EXPECT_EQ(below->getChildByName(ConvertWebpToPng::kLayerName), nullptr);
        EXPECT_EQ(director()->getRunningScene()->getName(), "LoginSkillFilter");
        // Exactly one review may have been built, so a test that comes here more than once has to
        // empty reviewDelegates_ in between.
        ASSERT_EQ(reviewDelegates_.size(), 1u);
        // The cast compares both pointers as the delegate type; the home's address as a scene node
        // may differ from its address as a delegate.
        EXPECT_EQ(reviewDelegates_[0], dynamic_cast<SkillFilterDoneDelegate*>(home));
        EXPECT_EQ(HomeQZ2Story::getFadeInDuration(), 2.5f) << "the home fades in";
    }

    // Asking creates the parent when there is none, so even a check for a missing address leaves a
    // parent in the store.
    static UserModel* parent() { return FacadeFactory::getSharedUserFacadeInstance()->createParentIfNoneExists(); }

    std::vector<SkillFilterDoneDelegate*> reviewDelegates_;
};

TEST_F(FirstRun, AnEmptyStoreAsksForTheFirstLearnerThenForTheParentsAddressBehindTheGate) {
    showWaitingScreen();
    ASSERT_NE(intro(), nullptr) << "the installed intro overlay shows";
    EXPECT_EQ(intro()->getLocalZOrder(), ConvertWebpToPng::kIntroZ);
    ASSERT_NE(learnerChoice(), nullptr);
    // The choice runs inside the intro, not as a screen of its own.
    EXPECT_TRUE(learnerChoice()->getEmbedded());
    EXPECT_EQ(learnerChoice()->getLocalZOrder(), IntroLayer::kLearnerChoiceZ);
    EXPECT_EQ(capturePage(), nullptr) << "no capture before there is a learner";
    EXPECT_FALSE(posted("remote_settings_available").empty());

    addFirstLearner("Mia");
    // The learner is both stored and logged in; the capture page may come only after that.
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"Mia"});
    ASSERT_NE(Session::getSharedInstance()->getLoggedInStudent(), nullptr);
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Mia");
    EXPECT_EQ(learnerChoice(), nullptr) << "the learner choice is gone";
    EXPECT_NE(std::find(events().begin(), events().end(), "Setup/LoginStudent/"), events().end());

    EmailCaptureLayer* page = capturePage();
    ASSERT_NE(page, nullptr);
    // The page covers the whole screen although it is a child of the overlay.
    EXPECT_EQ(page->getContentSize(), SizeF(W(), H()));
    auto* header = page->getChildByTagAs<TextLabel>(EmailCaptureLayer::kHeaderTag);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->getString(), "Get Progress Reports");
    auto* privacy = page->getChildByTagAs<TextLabel>(EmailCaptureLayer::kPrivacyTag);
    ASSERT_NE(privacy, nullptr);
    EXPECT_EQ(privacy->getString(),
              "*tessavon is a signatory of the Student Privacy Pledge. We will not publish, share, sell or spam your "
              "email address.");
    EXPECT_NE(page->getChildByTag(TessavonLayerBase::kBackgroundTag), nullptr) << "the frosted background is shipped";
    SubscribeMe* view = subscriptionView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getRequireParentalGate());
    ASSERT_NE(view->getChildByTag(SubscribeMe::kMaybeLaterTag), nullptr);

    view->getEmailEditBox()->setText("mum@example.com");
    tapOn(view->getSubscribeButton());
    NumericParentalGateScene* gate = gateShown();
    ASSERT_NE(gate, nullptr) << "the address waits for the gate";
    // The tap alone must store nothing; the address is held back until the gate has been passed.
    EXPECT_FALSE(parent()->hasValidEmail());
    // Reports the gate as passed directly, without solving its task.
    gate->onSuccess();
    EXPECT_EQ(parent()->getEmail()->text(), "mum@example.com");
    // The address is kept in two places, the parent's record and the app configuration, and both
    // have to be written.
    EXPECT_EQ(AppConfiguration::getInstance()->getUserEmail(), "mum@example.com");
    EXPECT_NE(std::find(events().begin(), events().end(), "Parent/EmailReportSubscribedFlow2/"), events().end());
    // The depth is still 1 because the gate did not push a scene.
    EXPECT_EQ(director()->getStackDepth(), 1u);

    // 0.2 seconds is still inside the page's delay of 0.25, so the intro must be there.
    advance(0.2f);
    EXPECT_NE(intro(), nullptr) << "a quarter of a second after the subscription";
    // The total is now 0.8 seconds: 0.25 for the delay, and the rest for the slide and the change
    // of scene.
    advance(0.6f);  // the intro slides away, then the home follows
    expectHomeWithTheReviewOverIt();
}

TEST_F(FirstRun, MaybeLaterTouchedLeavesAtOnceWithoutAnAddress) {
    learner("Leo");
    Session::getSharedInstance()->beginSessionFor(learner("Leo"));
    showWaitingScreen();
    ASSERT_EQ(learnerChoice(), nullptr) << "the logged-in learner goes on";
    ASSERT_NE(subscriptionView(), nullptr);
    auto* maybeLater = subscriptionView()->getChildByTagAs<LabelWithUnderline>(SubscribeMe::kMaybeLaterTag);
    ASSERT_NE(maybeLater, nullptr);
    // Touches a point half the label's width to the right of its position; the next test touches
    // the position itself. Both have to hit the label.
    tapAt(maybeLater->getParent()->toWorldSpace(
        maybeLater->getPosition() + PointF(maybeLater->getContentSize().width / 2.0f, 0.0f)));
    EXPECT_NE(std::find(events().begin(), events().end(), "Parent/EmailReportSkipped/"), events().end());
    // 0.4 seconds is enough here, as skipping has no delay before the intro slides away.
    advance(0.4f);
    expectHomeWithTheReviewOverIt();
    EXPECT_FALSE(parent()->hasValidEmail());
    // Skipping writes no address, neither to the parent nor to the configuration.
    EXPECT_EQ(AppConfiguration::getInstance()->getUserEmail(), "");
}

// The capture page comes after the waiting screen took its touches.
TEST_F(FirstRun, MaybeLaterAfterTheFirstLearnerStillTakesItsTouch) {
    showWaitingScreen();
    // Here the capture page is made long after the waiting screen began to take touches, so the
    // label must still get its touch ahead of the screen below.
    addFirstLearner("Mia");
    ASSERT_NE(subscriptionView(), nullptr);
    auto* maybeLater = subscriptionView()->getChildByTagAs<LabelWithUnderline>(SubscribeMe::kMaybeLaterTag);
    ASSERT_NE(maybeLater, nullptr);
    tapAt(maybeLater->getParent()->toWorldSpace(maybeLater->getPosition()));
    advance(0.4f);
    expectHomeWithTheReviewOverIt();
}

// The learner touched in the learner choice is logged in, and the capture follows.
TEST_F(FirstRun, LearnersButNobodyLoggedInOpenTheLearnerChoice) {
    learner("Leo");
    learner("Ada");
    // The learners are only stored. Without a session the intro cannot know whom to go on with,
    // even though the store is not empty.
    ASSERT_FALSE(Session::getSharedInstance()->isStudentLoggedIn());
    showWaitingScreen();
    SelectUserLayer* choice = learnerChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->getLoginId(), nullptr) << "learners exist: no add-learner pop-up";
    EXPECT_EQ(capturePage(), nullptr) << "the capture waits for the parent's choice";

    // Calls the intro as the learner choice would, with the learner read from the store; logging
    // in is the intro's part.
    intro()->studentSelected(FacadeFactory::getSharedStudentFacadeInstance()->fetchStudentByLogin(BoxedString::create("Ada")));
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "Ada");
    EXPECT_EQ(learnerChoice(), nullptr);
    EXPECT_NE(capturePage(), nullptr);
}

TEST_F(FirstRun, TheConfiguredAddressDecidesWhetherThePageShows) {
    struct Case {
        const char* name;
        std::string configured;
        bool page;
    };
    // "email_removed" in the configuration marks an address that was taken back, so it counts like
    // an empty one and the page shows. Only a real address leaves it out.
    const std::vector<Case> cases = {
        {"NoAddress", "", true},
        {"Unsubscribed", "email_removed", true},
        {"Subscribed", "dad@example.com", false},
    };
    // One session serves all cases; with a learner logged in, the learner choice stays out of the
    // way and only the address decides.
    Session::getSharedInstance()->beginSessionFor(learner("Leo"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the count again, since expectHomeWithTheReviewOverIt accepts exactly one
        // delegate.
        reviewDelegates_.clear();
        // Set before the screen is shown, because the intro decides about the page as it opens.
        AppConfiguration::getInstance()->setUserEmail(c.configured);
        // Takes away the scenes of the case before, or the stack depth checked later would include
        // them.
        director()->reset();
        showWaitingScreen();
        ASSERT_NE(intro(), nullptr);
        EXPECT_EQ(capturePage() != nullptr, c.page);
        // With no page to wait for, the intro leaves without a touch, and advancing the time is
        // all it takes to reach the home.
        if (!c.page) {
            advance(0.4f);
            expectHomeWithTheReviewOverIt();
        }
    }
}

TEST_F(FirstRun, ALearnerChoiceThatReportsNobodyIsAskedAgain) {
    learner("Leo");
    showWaitingScreen();
    ASSERT_NE(learnerChoice(), nullptr);
    // A null learner must neither log anyone in nor move on to the capture page; the choice is on
    // screen again afterwards.
    intro()->studentSelected(nullptr);
    EXPECT_NE(learnerChoice(), nullptr);
    EXPECT_EQ(capturePage(), nullptr);
}

TEST_F(FirstRun, TheIntroSaysGoodbyeInTheLog) {
    Session::getSharedInstance()->beginSessionFor(learner("Leo"));
    // With a learner logged in and an address configured there is nothing left to ask, so the
    // intro ends by itself.
    AppConfiguration::getInstance()->setUserEmail("dad@example.com");
    showWaitingScreen();
    advance(0.4f);
    // The "Destroyed" line needs the layer to be freed, not just removed, and the extra frames
    // leave time for its last references to go.
    tick(2);
    EXPECT_TRUE(logged("Exiting Intro Layer!"));
    EXPECT_TRUE(logged("Intro Layer Destroyed!"));
}

}  // namespace
