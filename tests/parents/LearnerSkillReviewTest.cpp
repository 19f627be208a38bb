// The learner's review of grade and skills after a login: what the screens
// that wait for it get from the launch, the heading, the embedded filter,
// and where "Go!" leads a new and a returning learner.
#include <algorithm>
#include <string>
#include <vector>

#include "SkillPagesFixture.h"
#include "board/controls/ControlsLayerNeighbours.h"
#include "engine/TextLabel.h"
#include "parents/ParentsAnswers.h"
#include "parents/SkillFilterDoneDelegate.h"
#include "parents/SkillFilterScene.h"
#include "parents/SkillFilterStudentLoginView.h"
#include "parents/SkillFilterStudentView.h"
#include "ui/widgets/IconWithText.h"

namespace {

using LoginView = SkillFilterStudentLoginView;

// Counts the reviews it is told of.
class CountingDelegate : public RefCounted, public SkillFilterDoneDelegate {
public:
    // The new object belongs to the release pool, so a test that needs it beyond the next drain
    // has to hold a reference of its own.
    static CountingDelegate* create() { return makeAutoreleased<CountingDelegate>(); }
    bool init() { return true; }
    void skillFilterDone() override { ++done; }
    int done = 0;
};

// Finds the review in the running scene by type, taps its "Go!" and reads its heading, so the
// tests work the same whether the review stands alone or inside a host layer.
class LearnerSkillReview : public SkillPagesFixture {
protected:
    LoginView* loginView() const {
        Scene* running = director()->getRunningScene();
        if (running == nullptr) return nullptr;
        // Looks at each child and then at that child's children, because the view can be the
        // scene's own child or sit one level down in a host.
        for (SceneNode* child : running->getChildren()) {
            if (auto* view = dynamic_cast<LoginView*>(child)) return view;
            for (SceneNode* inner : child->getChildren()) {
                if (auto* view = dynamic_cast<LoginView*>(inner)) return view;
            }
        }
        return nullptr;
    }
    void tapGo() {
        LoginView* view = loginView();
        ASSERT_NE(view, nullptr);
        auto* go = view->getChildByTagAs<IconWithText>(TessavonLayerBase::kOkButtonTag);
        ASSERT_NE(go, nullptr);
        // The position is used unconverted, which holds as long as the view's origin is the
        // window's origin.
        tapAt(go->getPosition());
    }
    static TextLabel* heading(LoginView* view) {
        for (SceneNode* child : view->getChildren()) {
            auto* label = dynamic_cast<TextLabel*>(child);
            // The heading is told from other labels by its z-order, so a second label at that
            // depth could be taken for it.
            if (label && label->getLocalZOrder() == LoginView::kHeaderZ) return label;
        }
        return nullptr;
    }
    static std::string mainLayerOf(Scene* scene) {
        auto* layer = scene ? dynamic_cast<TessavonLayerBase*>(scene->getChildByTag(8888)) : nullptr;
        // A missing scene, a missing layer or one of another type gives an empty name, which fails
        // the comparison instead of crashing the test.
        return layer ? layer->className() : "";
    }
};

TEST_F(LearnerSkillReview, TheLaunchInstallsTheLearnersScreensForTheScreensAndTheBoard) {
    ParentsAnswers::install();
    Scene* afterChoice = ScreenNeighbours::buildSkillFilterScene(true);
    auto* host = afterChoice ? afterChoice->getChildByTagAs<SkillFilterScene>(SkillFilterScene::kLayerTag) : nullptr;
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->getIsNewStudent());

    CountingDelegate* delegate = CountingDelegate::create();
    Scene* firstRun = ScreenNeighbours::buildLoginSkillFilterScene(delegate);
    ASSERT_NE(firstRun, nullptr);
    ASSERT_EQ(firstRun->getChildrenCount(), 1u);
    auto* view = dynamic_cast<LoginView*>(firstRun->getChildren().front());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getDelegate(), delegate);

    // This view is never put in a scene, so the reference here is what keeps it alive for the
    // checks.
    RefPtr<SceneNode> overAGame(ControlsLayerNeighbours::buildSkillFilterView());
    EXPECT_NE(dynamic_cast<SkillFilterStudentView*>(overAGame.get()), nullptr);
    EXPECT_FALSE(logged("No skill filter"));
}

struct Learner {
    const char* name;
    bool isNew;
};

// GoogleTest finds this overload through the parameter's namespace and prints the name in its
// messages in place of the raw bytes.
void PrintTo(const Learner& learner, std::ostream* out) { *out << learner.name; }

class LearnerSkillReviewGo : public LearnerSkillReview, public ::testing::WithParamInterface<Learner> {};

TEST_P(LearnerSkillReviewGo, GoPopsTheReviewAndANewLearnerMeetsTheStory) {
    // Gives the review a scene to lie over, so that popping it has somewhere to return to.
    Scene* below = runScene();
    director()->pushScene(SkillFilterScene::scene(GetParam().isNew));
    tick();
    LoginView* view = loginView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(events().back(), "Student/kLoginSkillFilter/");
    EXPECT_EQ(screenViews().back(), "kLoginSkillFilter");
    // The review shows the learner's own filter over the whole window.
    auto* page = view->getChildByTagAs<SkillFilterParentView>(LoginView::kPageTag);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->getHideChangeStudentControl());
    EXPECT_EQ(page->getStudentId()->getValue(), mia_);
    // The full window, unlike the same page in the parents' area, which leaves a band for the
    // tabs.
    EXPECT_EQ(page->getBackgroundContentSize(), SizeF(W(), H()));

    const int bleepsBefore = bleeps();
    tapGo();
    tick();
    EXPECT_EQ(bleeps(), bleepsBefore + 1);
    // Counted over the whole list instead of read from its end, so it holds whatever is logged
    // after the review has gone.
    EXPECT_EQ(std::count(events().begin(), events().end(), "Parent/End/Unknown"), 1);
    if (GetParam().isNew) {
        // The review is popped and the story pushed in its place, so the depth is 2 again with the
        // earlier scene at the bottom. A returning learner only gets the pop, from 2 to 1.
        EXPECT_EQ(director()->getStackDepth(), 2u);
        EXPECT_EQ(director()->getSceneAt(0), below);
        EXPECT_EQ(mainLayerOf(director()->getRunningScene()), "VideoScene") << "the story's first scene";
    } else {
        EXPECT_EQ(director()->getStackDepth(), 1u);
        EXPECT_EQ(director()->getRunningScene(), below);
    }
}

// The last argument names the instances New and Returning instead of 0 and 1. GoogleTest needs
// such names to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Learners, LearnerSkillReviewGo,
                         ::testing::Values(Learner{"New", true}, Learner{"Returning", false}),
                         [](const ::testing::TestParamInfo<Learner>& info) { return std::string(info.param.name); });

TEST_F(LearnerSkillReview, TheDelegateHearsOfGoAfterThePopAndIsLetGoWhenTheViewLeaves) {
    RefPtr<CountingDelegate> delegate(CountingDelegate::create());
    // Lets the pool drop its reference first, so that the count taken next holds only the lasting
    // ones and can be compared exactly.
    drain();
    const unsigned int held = delegate->getReferenceCount();
    runScene();
    director()->pushScene(LoginView::scene(delegate.get()));
    tick();
    // The view holds the delegate with exactly one reference for as long as it is on the stage.
    EXPECT_EQ(delegate->getReferenceCount(), held + 1);
    tapGo();
    // Read before the next frame: the delegate is told within the tap, while the view lets go of
    // it only once it has left.
    EXPECT_EQ(delegate->done, 1);
    tick();
    EXPECT_EQ(director()->getStackDepth(), 1u);
    EXPECT_EQ(delegate->getReferenceCount(), held);
}

struct Heading {
    const char* firstName;
    const char* shown;
};

TEST_F(LearnerSkillReview, TheHeadingNamesTheLearnerShortenedAndNeverWiderThanTwoThirds) {
    runScene();
    // Two thirds of the window: with a width of 1050 the heading may take 700.
    const float widest = 14.0f * W() / 21.0f;
    // Eleven characters still fit, while twelve are cut to the first eight and three dots, which
    // makes eleven again. The accented name shows that characters are counted, not bytes: its
    // first eight take nine bytes in UTF-8.
    for (const Heading& h : {Heading{"Mia", "Mia"}, Heading{"Christopher", "Christopher"},
                             Heading{"Maximilianus", "Maximili..."}, Heading{"Élodie-Anaïs", "Élodie-A..."}}) {
        SCOPED_TRACE(h.firstName);
        // The session has to change before the scene is built, since the heading takes its name
        // from the learner logged in.
        Session::getSharedInstance()->beginSessionFor(learner(h.firstName, 1));
        director()->replaceScene(LoginView::scene(nullptr));
        tick();
        TextLabel* label = heading(loginView());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), std::string("Review Grade and Skills For ") + h.shown);
        EXPECT_LT(label->getContentSize().width, widest);
        EXPECT_EQ(label->getScaleX(), 1.0f);
    }
    // A translation far longer than the English is scaled to fit.
    writeAsset("de.lproj/Localizable.json",
               "{\"Review Grade and Skills For %s\": \"Bitte die Klassenstufe und alle Fertigkeiten prüfen für %s, "
               "danach geht es weiter\"}");
    LocalizationSystem::sharedLocalSystem()->setLanguage(BoxedString::create("de"));
    // The scene is built anew to pick up the language. The last learner of the table is still
    // logged in, so the shortened name is expected once more.
    director()->replaceScene(LoginView::scene(nullptr));
    tick();
    TextLabel* label = heading(loginView());
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->getString().find("prüfen für Élodie-A..., danach"), std::string::npos) << label->getString();
    // The content size ignores the scale, so it stays too wide and only its product with the scale
    // meets the limit. A label of 1000 with a limit of 700 would be scaled by 0.7, on both axes
    // alike so that the letters keep their shape.
    EXPECT_GT(label->getContentSize().width, widest);
    EXPECT_NEAR(label->getContentSize().width * label->getScaleX(), widest, 0.01f);
    EXPECT_EQ(label->getScaleY(), label->getScaleX());
}

TEST_F(LearnerSkillReview, ASwitchInTheReviewIsWrittenLikeTheParentsOne) {
    runScene(LoginView::scene(nullptr));
    auto* page = loginView()->getChildByTagAs<SkillFilterParentView>(LoginView::kPageTag);
    ASSERT_NE(page, nullptr);
    // The master switch governs all skills at once: one tap and one job leave no skill enabled.
    tapSwitch(switchTagged(page->getScrollView(), SkillFilterParentView::kMasterTag));
    EXPECT_EQ(runSkillJobs(), 1);
    EXPECT_TRUE(enabledSkills().empty());
}

}  // namespace
