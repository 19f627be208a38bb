// The way to the app-store page: at once, or only behind a passed parental gate.
#include <string>
#include <vector>

#include "engine/BoxedString.h"
#include "engine/Scene.h"
#include "services/analytics/LegacyAnalytics.h"
#include "ui/BaseParentalGateScene.h"
#include "ui/TessavonLayerBase.h"
#include "UiFixture.h"

namespace {

// Drives a layer's request for the app-store page and watches what comes of it: opened addresses,
// log lines, bleeps and analytics events. With the immediate flag the address opens within the
// call; without it the layer asks the installed builder for a gate, and the address waits for that
// gate's success. The builder leaves each gate in gate_, so a test can end it by hand through
// onSuccess or handleExitButtonClicked. The expected address carries the package id that UiFixture
// gives its default device.
const std::string kStorePage = "market://details?id=com.tessavon.quazzle2";

// The analytics events of the edition's tracker, as "category/action".
class RecordingTracker : public LegacyAnalytics {
public:
    // Being constructed is what puts the tracker in place, so a test must declare it before the
    // call it wants to record. The destructor takes it out again at the end of the test body,
    // before TearDown runs.
    RecordingTracker() { replaceSharedInstance(this); }
    ~RecordingTracker() override { replaceSharedInstance(nullptr); }
    void send(const std::string& trackingId, const std::string& category, const std::string& action,
              const std::string&, const int*) override {
        // The first tracking id seen is the one kept. An event sent again under a second id is
        // dropped, so it counts once in events.
        if (first.empty()) first = trackingId;
        if (trackingId == first) events.push_back(category + "/" + action);
    }
    std::string first;
    std::vector<std::string> events;
};

class StorePage : public UiFixture {
protected:
    // The base set-up comes first because it resets the engine that the layer is then built on.
    // The builder lambda holds this, and stays valid because the base TearDown resets the
    // neighbours while the fixture still exists.
    void SetUp() override {
        UiFixture::SetUp();
        LayerBaseNeighbours::setParentalGateBuilder([this] {
            gate_ = BaseParentalGateScene::create();
            return gate_;
        });
        layer_ = TessavonLayerBase::create();
        layer_->setUserInteractionEnabled(true);
        sceneWith(layer_);
        DesktopJavaSide::instance().clearAnalyticsCalls();
    }
    // UiFixture clears this list in TearDown, so a test sees just the addresses it opened itself.
    static const std::vector<std::string>& opened() { return Application::openedURLs(); }

    // Neither pointer owns its object: the scene holds the layer, and a gate lives as long as its
    // parent keeps it. gate_ stays null until the builder first runs and is overwritten by every
    // later gate.
    TessavonLayerBase* layer_ = nullptr;
    BaseParentalGateScene* gate_ = nullptr;
};

TEST_F(StorePage, ARateUsActionWithTheImmediateFlagOpensTheStoreAtOnce) {
    layer_->showStoreDialog(BoxedString::create("SettingsRateUs"), true);
    EXPECT_EQ(opened(), (std::vector<std::string>{kStorePage}));
    // A null gate_ shows that the builder was not even asked.
    EXPECT_EQ(gate_, nullptr);
    EXPECT_EQ(bleeps(), 1);
    EXPECT_TRUE(logged("Initializing keys"));
}

TEST_F(StorePage, AnotherAppsPageOpensAtOnceForThatApp) {
    // The overload with an id puts that id into the address in place of the device's own package.
    layer_->showStoreDialog(BoxedString::create("CrossPromo"), "com.tessavon.nimbrel", true);
    EXPECT_EQ(opened(), (std::vector<std::string>{"market://details?id=com.tessavon.nimbrel"}));
}

TEST_F(StorePage, BehindTheGateTheStoreOpensOnlyAfterSuccess) {
    layer_->showStoreDialog(BoxedString::create("SettingsRateUs"), false);
    // An assertion that stops the test, since the lines below dereference gate_.
    ASSERT_NE(gate_, nullptr);
    EXPECT_EQ(gate_->getParent(), director()->getRunningScene());
    EXPECT_EQ(gate_->getLocalZOrder(), 10000);
    // The text key is the action name with "ParentalGate" added. It appears unchanged because the
    // fixture loads no localisation texts.
    EXPECT_EQ(gate_->getText()->text(), "SettingsRateUsParentalGate");
    EXPECT_FALSE(layer_->getUserInteractionEnabled());
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(logged("Parental gate starting"));

    gate_->onSuccess();
    EXPECT_EQ(opened(), (std::vector<std::string>{kStorePage}));
    EXPECT_TRUE(layer_->getUserInteractionEnabled());
    EXPECT_TRUE(logged("Parental gate success"));
    EXPECT_TRUE(logged("Parental gate tracking completed"));
}

// A screen that has just popped the scene over it (which still runs until
// the next frame) gets the gate over itself, not over the leaving scene;
// a layer in no scene gets it over the running one.
TEST_F(StorePage, TheGateGoesOverTheAskingLayersOwnScene) {
    Scene* own = director()->getRunningScene();
    director()->pushScene(Scene::create());
    // The pushed scene becomes the running one on the next frame, so the tick is needed before
    // panel is read.
    tick();
    Scene* panel = director()->getRunningScene();
    ASSERT_NE(panel, own);
    director()->popScene();
    layer_->showStoreDialog(BoxedString::create("SettingsRateUs"), false);
    ASSERT_NE(gate_, nullptr);
    EXPECT_EQ(gate_->getParent(), own);
    tick();
    EXPECT_EQ(director()->getRunningScene(), own);
    EXPECT_TRUE(gate_->isRunning()) << "shown once its scene is back";

    // No scene holds this layer, so the RefPtr must keep it alive. Its request replaces gate_ with
    // a second gate.
    RefPtr<TessavonLayerBase> loose(TessavonLayerBase::create());
    loose->showStoreDialog(BoxedString::create("SettingsRateUs"), false);
    EXPECT_EQ(gate_->getParent(), own) << "the running scene";
}

TEST_F(StorePage, AFailedGateGivesTheTouchesBackAndOpensNothing) {
    layer_->showStoreDialog(BoxedString::create("SettingsRateUs"), false);
    ASSERT_NE(gate_, nullptr);
    gate_->handleExitButtonClicked();
    EXPECT_TRUE(opened().empty());
    EXPECT_TRUE(layer_->getUserInteractionEnabled());
    EXPECT_TRUE(logged("Parental gate failed"));
    EXPECT_EQ(director()->getRunningScene()->getChildrenCount(), 1u);  // the gate is gone
}

TEST_F(StorePage, WithoutAGateTheTouchesStayOn) {
    // With no builder there is nothing that could later switch the touches on again, so the layer
    // must not leave them off.
    LayerBaseNeighbours::setParentalGateBuilder(nullptr);
    layer_->showStoreDialog(BoxedString::create("SettingsRateUs"), false);
    EXPECT_TRUE(layer_->getUserInteractionEnabled());
    EXPECT_TRUE(opened().empty());
}

TEST_F(StorePage, EachStepIsReportedToAnalytics) {
    RecordingTracker tracker;
    layer_->showStoreDialog(BoxedString::create("HomeRateUs"), false);
    gate_->onSuccess();
    // Success may be followed by further events, so this is a lower bound and just the first two
    // are compared. The failed gate below must give exactly two.
    ASSERT_GE(tracker.events.size(), 2u);
    EXPECT_EQ(tracker.events[0], "Setup/HomeRateUs");
    EXPECT_EQ(tracker.events[1], "Setup/HomeRateUsAgeGateCleared");

    // Clearing events leaves first as it was, so the second round is filtered by the same tracking
    // id.
    tracker.events.clear();
    layer_->showStoreDialog(BoxedString::create("HomeRateUs"), false);
    gate_->handleExitButtonClicked();
    ASSERT_EQ(tracker.events.size(), 2u);
    EXPECT_EQ(tracker.events[1], "Setup/HomeRateUsAgeGateFailed");
}

}  // namespace
