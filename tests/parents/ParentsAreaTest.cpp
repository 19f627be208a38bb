// The parents' area: where its background, tabs and back button stand,
// which page each tab shows and for which learner, the gate in front of the
// grown-up pages and the flag that lifts it, the back button, the learner
// change inside the area, and what the area does without the logged-in
// learner or without any learner.
#include <algorithm>
#include <string>
#include <vector>

#include "SkillPagesFixture.h"
#include "engine/Button.h"
#include "engine/Sprite.h"
#include "parents/ContactUsParentView.h"
#include "parents/FeedbackParentView.h"
#include "parents/ParentScene.h"
#include "parents/ParentsAnswers.h"
#include "parents/PrintablesLayer.h"
#include "parents/ReportParentView.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/learners/SelectUserLayer.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/widgets/IconWithText.h"
#include "ui/widgets/TabbedPanel.h"

namespace {

// Compared with the alert character for character, double spaces included. The compiler joins the
// pieces, so the blank at the end of each is part of the text.
const char* const kSetupErrorMessage =
    "Opps, looks like something is really wrong with your setup.  Try opening this screen again, if the problem "
    "persists, consider reinstalling the app.  Sorry for the inconvenience.";

// Opens the area, alone or over another scene, and lets it choose its first tab. After that the
// helpers find area, page, tabs and gate from the running scene on every call, as tab changes
// replace the page and the way out removes the area.
class ParentsArea : public SkillPagesFixture {
protected:
    void SetUp() override {
        SkillPagesFixture::SetUp();
        // Records the page name each time the area asks for a rating, so that the tests can count
        // the visits that did.
        ScreenNeighbours::setRatingPrompt([this](const std::string& page) { ratingPages.push_back(page); });
    }

    // The area's scene pushed over a scene of its own ("Below"), or run
    // alone, and the frames it takes to choose its first tab.
    ParentScene* open(Scene* areaScene, bool stacked = true) {
        RefPtr<Scene> keep(areaScene);  // a frame drains the release pool
        if (stacked) {
            // The scene below decides how the area can be left: with it there is something to pop,
            // without it the area's scene is the only one on the stack.
            Scene* below = Scene::create();
            below->setName("Below");
            runScene(below);
            director()->pushScene(areaScene);
        } else {
            runScene(areaScene);
        }
        tick(3);
        // Null if the area has already left again, as it does when there is no learner to show.
        return area();
    }
    ParentScene* open() { return open(ParentScene::scene()); }
    // A fresh director and window for the next case of a table.
    void restart() {
        // Events and rating pages start empty, so the counts in a table hold for one case alone.
        // Learners deleted from the store stay deleted, which the test without any learner relies
        // on.
        tracker_.events.clear();
        ratingPages.clear();
        useDevice(device_);
    }

    ParentScene* area() const {
        Scene* scene = director()->getRunningScene();
        if (scene == nullptr) return nullptr;
        for (SceneNode* child : scene->getChildren()) {
            // Found by type among the scene's direct children. Null means that the area has left
            // or that another scene is running.
            if (auto* found = dynamic_cast<ParentScene*>(child)) return found;
        }
        return nullptr;
    }
    SceneNode* page() const {
        ParentScene* shown = area();
        return shown ? shown->getChildByTag(ParentScene::kPageTag) : nullptr;
    }
    std::string pageClass() const {
        auto* layer = dynamic_cast<TessavonLayerBase*>(page());
        // A missing page gets a text of its own, so a table can expect "no page" like any class
        // name.
        return layer ? layer->className() : "no page";
    }
    int pagesShown() const {
        int pages = 0;
        // Needs an area on the stage. More than one would mean that a tab change left the old page
        // in place.
        for (SceneNode* child : area()->getChildren()) pages += child->getTag() == ParentScene::kPageTag ? 1 : 0;
        return pages;
    }

    Button* tab(const std::string& title) const {
        TabbedPanel* panel = area()->getTabbedPanel();
        // The panel's buttons carry their titles as names, so a tab that the area lacks gives
        // null.
        return panel ? dynamic_cast<Button*>(panel->getChildByName(title)) : nullptr;
    }
    // The panel's one unnamed button.
    Button* backButton() const {
        for (SceneNode* child : area()->getTabbedPanel()->getChildren()) {
            auto* button = dynamic_cast<Button*>(child);
            // The tabs all have names, so the empty one singles out the back button; naming it
            // would make this search fail.
            if (button != nullptr && button->getName().empty()) return button;
        }
        return nullptr;
    }
    void tapNode(SceneNode* node) {
        ASSERT_NE(node, nullptr);
        // A node's position is in its parent's space, so the parent does the conversion and the
        // node has to be attached to one.
        tapAt(node->getParent()->toWorldSpace(node->getPosition()));
    }
    void tapTab(const std::string& title) {
        tapNode(tab(title));
        // The page is not relied on within the tap; these frames let the panel carry out the
        // change.
        tick(2);
    }

    NumericParentalGateScene* gate() const {
        // The gate is a child of the running scene, next to the area and not inside it.
        for (SceneNode* child : director()->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<NumericParentalGateScene*>(child)) return found;
        }
        return nullptr;
    }
    void passGate() {
        NumericParentalGateScene* shown = gate();
        ASSERT_NE(shown, nullptr);
        advance(0.35f);  // its slide-in
        // Types the digits the gate itself expects, in their order, so the test passes whatever
        // numbers it asks for.
        for (int k = 0; k < NumericParentalGateScene::kDigitCount; ++k) {
            const int digit = shown->getExpectedDigits()[k];
            // The keys from 1 up are tagged 560 plus the digit, so 7 is 567, but zero has the
            // separate tag 571 and not 560.
            tapNode(shown->getChildByTag(digit == 0 ? 571 : 560 + digit));
        }
        // Gives the gate time to go and the page behind it time to appear.
        advance(0.3f);
    }
    void closeGate() {
        NumericParentalGateScene* shown = gate();
        ASSERT_NE(shown, nullptr);
        // The same wait as for passing: the gate has to finish sliding in before its button is
        // tapped.
        advance(0.35f);
        tapNode(shown->getChildByTag(NumericParentalGateScene::kXButtonTag));
        tick(2);
    }

    int eventCount(const std::string& event) const {
        // Counts exact matches of the whole text, so the trailing slash that some events carry has
        // to be given.
        return static_cast<int>(std::count(events().begin(), events().end(), event));
    }
    // A null login becomes a visible text, so a comparison fails with a readable message instead
    // of a crash.
    static std::string loginOf(BoxedString* login) { return login ? login->text() : "<none>"; }
    static std::string loginOfPage(SceneNode* node) {
        auto* skills = dynamic_cast<BaseSkillView*>(node);
        // Only skill pages know a learner; for the others the answer says so instead of looking
        // like a missing login.
        return skills ? loginOf(skills->getStudentLogin()) : "<not a skill page>";
    }

    std::vector<std::string> ratingPages;
};

// ---- layout

TEST_F(ParentsArea, TheBackgroundCoversTheLowerPartAndTheTabsAndBackButtonTheBandAbove) {
    ParentScene* shown = open();
    ASSERT_NE(shown, nullptr);
    // The band left above the background: a window 1024 high gives 912 to the background and 112
    // to the band.
    const float band = H() - 0.890625f * H();

    auto* background = shown->getChildByTagAs<Sprite>(TessavonLayerBase::kBackgroundTag);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background, shown->getBackground());
    EXPECT_EQ(background->getLocalZOrder(), ParentScene::kBackgroundZ);
    const SizeF picture = background->getContentSize();
    // Width and height are scaled separately, so the picture fills its part of the window whatever
    // its own proportions.
    EXPECT_NEAR(picture.width * background->getScaleX(), W(), 0.01f);
    EXPECT_NEAR(picture.height * background->getScaleY(), 0.890625f * H(), 0.01f);
    EXPECT_EQ(background->getPosition(), PointF(W() / 2.0f, 0.890625f * H() / 2.0f));
    EXPECT_EQ(shown->getBackgroundContentSize(), SizeF(W(), 0.890625f * H()));
    EXPECT_EQ(shown->getBackgroundPosition(), background->getPosition());

    TabbedPanel* panel = shown->getTabbedPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), ParentScene::kTabbedPanelZ);
    Button* back = backButton();
    ASSERT_NE(back, nullptr);
    // The middle of the band. With a height of 1024 that is 968, and the button is scaled to 78.4,
    // seven tenths of the 112.
    EXPECT_EQ(back->getPosition(), PointF(W() / 12.0f, H() - band / 2.0f));
    EXPECT_NEAR(back->getContentSize().height * back->getScaleY(), 0.7f * band, 0.01f);

    // The tabs in order, left to right from the back button, a third of the band below its middle.
    float previousX = back->getPositionX();
    for (const std::string title : {"Report", "Curriculum", "Support"}) {
        SCOPED_TRACE(title);
        Button* button = tab(title);
        ASSERT_NE(button, nullptr);
        // Starting from the back button, each tab has to stand further right than the one before,
        // which checks the order without fixing any distance.
        EXPECT_GT(button->getPositionX(), previousX);
        // With a band of 112 the tabs are about 37.3 lower than the back button, at about 930.7.
        EXPECT_NEAR(button->getPositionY(), back->getPositionY() - band / 3.0f, 0.01f);
        previousX = button->getPositionX();
    }
    EXPECT_EQ(tab("Printables"), nullptr) << "no tab of the area opens the printables";
    EXPECT_EQ(tab("Subscribe"), nullptr);
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->getLocalZOrder(), ParentScene::kPageZ);
}

TEST_F(ParentsArea, MissingOrEmptyPicturesLeaveTheFrameOfTheArea) {
    struct Case {
        const char* name;
        bool shipped;  // the shipped pictures are found; else none is
        float pictureSize;
    };
    for (const Case& c : {Case{"missing", false, 0.0f}, Case{"empty", true, 0.0f}}) {
        SCOPED_TRACE(c.name);
        restart();
        // The test's own folder is searched first, so an empty picture there is found before the
        // shipped one of the same name.
        std::vector<std::string> folders = {root_ + "/assets/"};
        if (c.shipped) folders.push_back(std::string(Q2_ASSETS_DIR) + "/");
        FileAccess::getInstance()->setSearchPaths(folders);
        for (const char* picture : {ParentScene::kBackgroundImage, ParentScene::kBackImage}) {
            if (c.shipped) image(picture, SizeF(c.pictureSize, c.pictureSize));
        }
        ParentScene* shown = open();
        ASSERT_NE(shown, nullptr);
        // The frame that pages are laid out in comes from the window, not from the picture, so it
        // is the same with a missing or an empty background.
        EXPECT_EQ(shown->getBackgroundContentSize(), SizeF(W(), 0.890625f * H()));
        EXPECT_EQ(shown->getBackgroundPosition(), PointF(W() / 2.0f, 0.890625f * H() / 2.0f));
        auto* background = shown->getChildByTagAs<Sprite>(TessavonLayerBase::kBackgroundTag);
        ASSERT_NE(shown->getTabbedPanel(), nullptr);
        // Without pictures there is no background and no button, and so no first tab to choose,
        // but the panel itself still exists.
        if (!c.shipped) {
            EXPECT_EQ(background, nullptr);
            EXPECT_EQ(backButton(), nullptr);
            EXPECT_EQ(page(), nullptr) << "no tab to choose";
        } else {
            ASSERT_NE(background, nullptr);
            // A picture of no size cannot be stretched: dividing by its zero width or height gives
            // no usable scale, so the scale stays 1.
            EXPECT_EQ(background->getScaleX(), 1.0f);
            EXPECT_EQ(background->getScaleY(), 1.0f);
            ASSERT_NE(backButton(), nullptr);
            EXPECT_EQ(backButton()->getScaleY(), 1.0f);
            EXPECT_EQ(pageClass(), "ReportParentView");
        }
    }
}

// ---- ways in

TEST_F(ParentsArea, EachWayInOpensItsTabForTheLoggedInLearnerAndLogsTheVisit) {
    struct Case {
        const char* name;
        const char* tabTitle;  // null: `scene`
        const char* page;
        const char* chosenTab;  // whose button is highlighted; null: none
    };
    // The last case asks for a tab that the panel does not have: the area still opens and logs the
    // visit, but chooses no tab and shows no page.
    for (const Case& c : {Case{"the area's own way", nullptr, "ReportParentView", "Report"},
                          Case{"the curriculum", "Curriculum", "SkillFilterParentView", "Curriculum"},
                          Case{"a tab the area lacks", "Printables", "no page", nullptr}}) {
        SCOPED_TRACE(c.name);
        restart();
        ParentScene* shown = open(c.tabTitle ? ParentScene::sceneWithSelectedIndex(c.tabTitle) : ParentScene::scene());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(pageClass(), c.page);
        for (const std::string title : {"Report", "Curriculum", "Support"}) {
            // The null check has to come first, since comparing a string with a null pointer is
            // undefined.
            EXPECT_EQ(tab(title)->isHighlighted(), c.chosenTab != nullptr && title == c.chosenTab) << title;
        }
        EXPECT_FALSE(shown->getAgeGateCleared());
        EXPECT_EQ(loginOf(shown->getStudentLogin()), "Mia");
        EXPECT_EQ(shown->getStudentId()->getValue(), mia_);
        // Skipped when no page is shown. A skill page takes over the learner and the frame of the
        // area.
        if (auto* skills = dynamic_cast<BaseSkillView*>(page())) {
            EXPECT_EQ(loginOfPage(skills), "Mia");
            EXPECT_EQ(skills->getBackgroundContentSize(), shown->getBackgroundContentSize());
            EXPECT_EQ(skills->getBackgroundPosition(), shown->getBackgroundPosition());
            // In the area the grown-up may change the learner; the learner's own review hides that
            // control.
            EXPECT_FALSE(skills->getHideChangeStudentControl());
        }
        EXPECT_EQ(eventCount("Parent/Start/Unknown"), 1);
        // The prompt gets the same page name for every way in, even if the first tab is another
        // one or none.
        EXPECT_EQ(ratingPages, std::vector<std::string>{"Reports page"});
    }
}

TEST_F(ParentsArea, TheLaunchInstallsTheAreaForTheHomesReportsButton) {
    ParentsAnswers::install();
    Scene* built = ScreenNeighbours::buildParentsScene();
    ASSERT_NE(built, nullptr);
    ParentScene* shown = open(built);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pageClass(), "ReportParentView");
    EXPECT_FALSE(logged("No parents' area is installed"));
}

// ---- tabs

TEST_F(ParentsArea, TheTabsSwitchThePageKeepingOneAtATime) {
    struct Step {
        const char* tab;
        const char* page;
    };
    open();
    // The area opens on Report, so the first step is a real change; the later ones go back and
    // forth to show that each change removes the page before.
    for (const Step& step : {Step{"Curriculum", "SkillFilterParentView"}, Step{"Report", "ReportParentView"},
                             Step{"Curriculum", "SkillFilterParentView"}}) {
        SCOPED_TRACE(step.tab);
        tapTab(step.tab);
        EXPECT_EQ(pageClass(), step.page);
        EXPECT_EQ(area()->getCurrentTabName(), step.tab);
        EXPECT_EQ(pagesShown(), 1);
        EXPECT_EQ(loginOfPage(page()), "Mia");
    }
    // The chosen tab again builds nothing.
    RefPtr<SceneNode> shown(page());
    tapTab("Curriculum");
    EXPECT_EQ(page(), shown.get());
}

// ---- the gate in front of the grown-up pages

TEST_F(ParentsArea, SupportOpensBehindAGateThatTurnsTheAreaOffWhileShown) {
    ParentScene* shown = open();
    tapTab("Support");
    NumericParentalGateScene* shownGate = gate();
    ASSERT_NE(shownGate, nullptr);
    EXPECT_EQ(shownGate->getText()->text(), "parentalGateForFeedback");
    EXPECT_EQ(shownGate->getLocalZOrder(), ParentScene::kGateZ);
    // The area and its tab row are turned off separately, so both are checked; otherwise a tab
    // could be tapped under the gate.
    EXPECT_FALSE(shown->getUserInteractionEnabled());
    EXPECT_FALSE(shown->getTabbedPanel()->getUserInteractionEnabled());
    EXPECT_FALSE(shown->handleExitButtonClicked()) << "no exit while the gate is up";
    EXPECT_EQ(area(), shown);
    EXPECT_EQ(pageClass(), "ReportParentView") << "the page stays until the gate is passed";
}

TEST_F(ParentsArea, PassingTheGateShowsSupportAndOpensLaterGatedPagesAtOnce) {
    ParentScene* shown = open();
    tapTab("Support");
    passGate();
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(pageClass(), "FeedbackParentView");
    EXPECT_EQ(shown->getCurrentTabName(), "Support");
    EXPECT_TRUE(shown->getAgeGateCleared());
    EXPECT_EQ(eventCount("Parent/FeedbackClearedAgeGate/"), 1);
    EXPECT_TRUE(shown->getUserInteractionEnabled());
    // Held so that the check after the wait can tell this very page from one built again.
    RefPtr<SceneNode> support(page());
    advance(0.5f);  // the tab row's touches come back; its chosen tab is already the page's
    EXPECT_TRUE(shown->getTabbedPanel()->getUserInteractionEnabled());
    EXPECT_EQ(page(), support.get());

    // Leaves Support and returns to it, to show that the gate is asked for once per area while the
    // cleared event is logged on each opening.
    tapTab("Report");
    tapTab("Support");
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(pageClass(), "FeedbackParentView");
    EXPECT_EQ(eventCount("Parent/FeedbackClearedAgeGate/"), 2);
}

TEST_F(ParentsArea, FailingTheGateBuildsThePageShownBeforeAgain) {
    ParentScene* shown = open(ParentScene::sceneWithSelectedIndex("Curriculum"));
    RefPtr<SceneNode> before(page());
    tapTab("Support");
    closeGate();
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(eventCount("Parent/FeedbackFailedAgeGate/"), 1);
    EXPECT_EQ(eventCount("Parent/FeedbackClearedAgeGate/"), 0);
    EXPECT_TRUE(shown->getUserInteractionEnabled());
    // Right after the failure the old page is still there. It is replaced only when the tab row
    // gets its touches back and chooses the earlier tab again.
    EXPECT_EQ(page(), before.get());
    advance(0.5f);
    EXPECT_EQ(pageClass(), "SkillFilterParentView");
    // The old page is still held here, so a page built later cannot have the same address.
    EXPECT_NE(page(), before.get()) << "built again";
    EXPECT_TRUE(tab("Curriculum")->isHighlighted());
    EXPECT_FALSE(tab("Support")->isHighlighted());
    EXPECT_TRUE(shown->getTabbedPanel()->getUserInteractionEnabled());
    EXPECT_FALSE(shown->getAgeGateCleared());
    // A failed gate leaves the flag unset, so the next tap has to bring up a new one.
    tapTab("Support");
    EXPECT_NE(gate(), nullptr) << "still gated";
}

TEST_F(ParentsArea, EveryGatedPageHasItsGateItsEventsAndItsTabName) {
    struct Case {
        const char* name;
        // The handlers are called directly, because Printables and Subscribe have no tab that
        // could be tapped.
        void (ParentScene::*handler)(RefCounted*);
        const char* gateName;
        const char* cleared;
        const char* failed;
        const char* page;
        const char* tabName;
    };
    for (const Case& c :
         {Case{"support", &ParentScene::onFeedbackTabClicked, "parentalGateForFeedback", "FeedbackClearedAgeGate",
               "FeedbackFailedAgeGate", "FeedbackParentView", "Support"},
          Case{"printables", &ParentScene::onPrintablesTabClicked, "parentalGateForPrintables",
               "PrintablesClearedAgeGate", "PrintablesFailedAgeGate", "PrintablesLayer", "Printables"},
          Case{"subscription", &ParentScene::onConnectTabClicked, "parentalGateForContactUs",
               "ContactUsClearedAgeGate", "ContactUsFailedAgeGate", "ContactUsParentView", "Subscribe"}}) {
        SCOPED_TRACE(c.name);
        restart();
        ParentScene* shown = open();
        (shown->*c.handler)(nullptr);
        ASSERT_NE(gate(), nullptr);
        EXPECT_EQ(gate()->getText()->text(), c.gateName);
        // The failure comes before the pass in the same area, which shows that it neither opens
        // the page nor spoils the second attempt.
        closeGate();
        EXPECT_EQ(eventCount(std::string("Parent/") + c.failed + "/"), 1);
        EXPECT_EQ(pageClass(), "ReportParentView");

        (shown->*c.handler)(nullptr);
        passGate();
        EXPECT_EQ(eventCount(std::string("Parent/") + c.cleared + "/"), 1);
        EXPECT_EQ(pageClass(), c.page);
        EXPECT_EQ(shown->getCurrentTabName(), c.tabName);
        // The pages fill the frame of the area, which has to stay as it was whichever page is put
        // in.
        EXPECT_EQ(shown->getBackgroundContentSize(), SizeF(W(), 0.890625f * H()));

        (shown->*c.handler)(nullptr);  // cleared: at once
        // The third call finds the flag set: it logs the cleared event again and shows the page
        // without a gate.
        EXPECT_EQ(gate(), nullptr);
        EXPECT_EQ(eventCount(std::string("Parent/") + c.cleared + "/"), 2);
        EXPECT_EQ(pageClass(), c.page);
        EXPECT_EQ(pagesShown(), 1);
    }
}

TEST_F(ParentsArea, AGatedPageWithoutARunningSceneShowsNoGateAndKeepsTheTouches) {
    ParentScene* alone = ParentScene::create();
    // No scene holds this area, so the reference is what keeps it alive through the test.
    RefPtr<ParentScene> keep(alone);
    alone->onFeedbackTabClicked(nullptr);
    EXPECT_TRUE(logged("No parental gate to show before the page of parentalGateForFeedback"));
    // Without a gate nobody can pass it: the page stays away and the flag stays unset, so a
    // missing gate never counts as a passed one.
    EXPECT_EQ(alone->getChildByTag(ParentScene::kPageTag), nullptr);
    EXPECT_FALSE(alone->getAgeGateCleared());
}

// ---- the back button and the rate-us handler

TEST_F(ParentsArea, TheBackButtonLeavesAsATouchBeginsPoppingOnlyAStackedScene) {
    struct Case {
        const char* name;
        bool stacked;
        const char* runningAfter;  // the running scene's name
    };
    for (const Case& c : {Case{"over another scene", true, "Below"}, Case{"alone", false, "Parents"}}) {
        SCOPED_TRACE(c.name);
        restart();
        Scene* areaScene = ParentScene::scene();
        // The name tells the scenes apart after the tap, when the area itself has gone from both.
        areaScene->setName("Parents");
        open(areaScene, c.stacked);
        const int bleepsBefore = bleeps();
        Button* back = backButton();
        ASSERT_NE(back, nullptr);
        // Only the beginning of a touch is sent. If the button waited for the end, the area would
        // still be there in the next check.
        beganAt(back->getParent()->toWorldSpace(back->getPosition()));
        EXPECT_EQ(area(), nullptr) << "gone before the touch ends";
        EXPECT_EQ(bleeps(), bleepsBefore + 1);
        tick();
        // Alone, the area's scene keeps running without the area in it, since popping the last
        // scene would leave the director with nothing to run.
        EXPECT_EQ(director()->getRunningScene()->getName(), c.runningAfter);
        // One scene is left either way: two less the popped one, or the single one that was not
        // popped.
        EXPECT_EQ(director()->getStackDepth(), 1u);
        EXPECT_EQ(eventCount("Parent/End/Unknown"), 1);
    }
}

TEST_F(ParentsArea, TheRateUsHandlerAsksForTheStoreBehindAGateAsATouchBegins) {
    struct Case {
        const char* name;
        int phase;
        bool asks;
    };
    // The handler gets its gate from this builder, unlike the gates of the tabs, so it has to be
    // set before the button is used.
    LayerBaseNeighbours::setParentalGateBuilder(
        []() -> BaseParentalGateScene* { return ServerSettings::sharedInstance()->buildDefaultParentalGate(); });
    for (const Case& c : {Case{"touch began", 1, true}, Case{"touch ended", 0, false}}) {
        SCOPED_TRACE(c.name);
        restart();
        ParentScene* shown = open();
        // The phase arrives as a boxed number: 1 makes the handler ask, 0 is ignored, so one tap
        // does not ask twice.
        shown->onRateUsInParentsSectionButtonClickedIsTouchStarted(nullptr, BoxedInteger::create(c.phase));
        EXPECT_EQ(eventCount("Setup/RateUsParentsClicked/"), c.asks ? 1 : 0);
        EXPECT_EQ(gate() != nullptr, c.asks);
        if (c.asks) {
            EXPECT_EQ(gate()->getText()->text(), "RateUsParentsClickedParentalGate");
        }
        EXPECT_TRUE(Application::openedURLs().empty()) << "nothing opens before the gate is passed";
    }
}

// ---- the learner

TEST_F(ParentsArea, AnotherLearnerChosenInsideTheAreaGetsTheSameTabWhileTheLoggedInOneStays) {
    // Held for the whole test, since her login and id are needed many frames after the pool has
    // been drained.
    RefPtr<StudentModel> ann(learner("Ann", 2));
    ASSERT_NE(ann.get(), nullptr);
    ParentScene* shown = open();
    // The gate is passed now so that the end of the test can show that the pass outlives the
    // choice of another learner.
    tapTab("Support");
    passGate();
    advance(0.5f);  // the tab row's touches back
    tapTab("Curriculum");
    ASSERT_EQ(pageClass(), "SkillFilterParentView");

    auto* button = page()->getChildByTagAs<IconWithText>(BaseSkillView::kStudentNameButtonTag);
    ASSERT_NE(button, nullptr);
    tapNode(button);
    tick(2);
    auto* picker =
        director()->getRunningScene()->getChildByTagAs<SelectUserLayer>(SelectUserLayer::kLayerTag);
    ASSERT_NE(picker, nullptr);
    // The cast turns the area into its delegate base, so that the two pointers are compared as the
    // same type.
    EXPECT_EQ(picker->getDelegate(), static_cast<SelectUserDelegate*>(shown));
    EXPECT_FALSE(picker->getCanDeleteStudents());
    // Opening the picker takes the area off the stage, which is logged as the end of a visit
    // although the area lives on.
    EXPECT_EQ(eventCount("Parent/End/Unknown"), 1);
    EXPECT_EQ(shown->getChildByTag(ParentScene::kPageTag), nullptr) << "the area left the stage";

    picker->handleLoginIdAndGrade(ann->getLogin(), 0);
    advance(0.2f);
    tick(3);
    // The same area returns instead of a new one, so it still knows its tab and its passed gate
    // and only builds the page anew for Ann.
    ASSERT_EQ(area(), shown);
    EXPECT_EQ(pageClass(), "SkillFilterParentView");
    EXPECT_EQ(loginOfPage(page()), ann->getLogin()->text());
    EXPECT_EQ(shown->getStudentId()->getValue(), ann->entityIdValue());
    EXPECT_EQ(shown->getTabToShow(), "Curriculum");
    // The choice concerns the area alone; the session still belongs to Mia.
    EXPECT_EQ(loginOf(Session::getSharedInstance()->getLoggedInStudentLogin()), "Mia");
    // One start for the first opening and one for the return from the picker, each with its
    // request for a rating.
    EXPECT_EQ(eventCount("Parent/Start/Unknown"), 2);
    EXPECT_EQ(ratingPages.size(), 2u);

    // The gate passed before the learner choice stays passed.
    tapTab("Support");
    EXPECT_EQ(gate(), nullptr);
    EXPECT_EQ(pageClass(), "FeedbackParentView");
}

TEST_F(ParentsArea, ACancelledOrEmptyChoiceKeepsTheLearner) {
    ParentScene* shown = open();
    EXPECT_TRUE(shown->studentSelectionCanceled());
    // A null choice is ignored, so the area keeps both the login and the id it had.
    shown->studentSelected(nullptr);
    EXPECT_EQ(loginOf(shown->getStudentLogin()), "Mia");
    EXPECT_EQ(shown->getStudentId()->getValue(), mia_);
}

TEST_F(ParentsArea, WithoutTheLoggedInLearnerInTheStoreTheAreaOpensOnTheFirstLearner) {
    ASSERT_NE(learner("Ann", 2), nullptr);
    FacadeFactory::getSharedStudentFacadeInstance()->deleteStudentWithLogin(BoxedString::create("Mia"));
    // Makes sure of the state under test: the session still names a learner whom the store no
    // longer has.
    ASSERT_EQ(loginOf(Session::getSharedInstance()->getLoggedInStudentLogin()), "Mia") << "still logged in";
    // Read after the deletion, so it is the learner that the area has to fall back on.
    const std::string first = loginsInStore().at(0);
    ParentScene* shown = open();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(loginOf(shown->getStudentLogin()), first);
    EXPECT_EQ(loginOfPage(page()), first);
    EXPECT_TRUE(logged("The parents' area opens on the first learner: the logged-in one is not in the store"));
    // Falling back is only logged; the alert is kept for a store with no learner at all.
    EXPECT_TRUE(alerts().empty());
}

TEST_F(ParentsArea, WithNoLearnerAtAllTheAreaSaysSoAndGoesBack) {
    struct Case {
        const char* name;
        bool stacked;
        const char* runningAfter;
    };
    // The way out for the case without a scene below: there is nothing to pop, so the area has to
    // run the home scene instead.
    LayerBaseNeighbours::setHomeSceneBuilder([] {
        Scene* home = Scene::create();
        home->setName("Home");
        return home;
    });
    FacadeFactory::getSharedStudentFacadeInstance()->deleteStudentWithLogin(BoxedString::create("Mia"));
    ASSERT_TRUE(loginsInStore().empty());
    for (const Case& c : {Case{"over another scene", true, "Below"}, Case{"alone", false, "Home"}}) {
        SCOPED_TRACE(c.name);
        restart();
        // The result is not used, since the area has already gone back by the time the frames have
        // run.
        open(ParentScene::scene(), c.stacked);
        ASSERT_EQ(alerts().size(), 1u);
        EXPECT_EQ(alerts()[0].title, "Unknown Error");
        EXPECT_EQ(alerts()[0].message, kSetupErrorMessage);
        EXPECT_EQ(alerts()[0].captions.at(0), "Ok");
        EXPECT_EQ(area(), nullptr);
        EXPECT_EQ(director()->getRunningScene()->getName(), c.runningAfter);
        // The area leaves before the visit counts, so neither the start event nor the request for
        // a rating may appear.
        EXPECT_EQ(eventCount("Parent/Start/Unknown"), 0) << "no visit";
        EXPECT_TRUE(ratingPages.empty());
    }
}

}  // namespace
