// The generic loading layer: driven by its six notifications while it is in
// the scene graph, with every element and event handed to its strategy.
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/LoadingLayerNotifications.h"
#include "app/LoadingLayerStrategy.h"
#include "characters/SkeletonCharacter.h"
#include "engine/BoxedValues.h"
#include "engine/Button.h"
#include "engine/LoadingBar.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/loading/LoadingLayer.h"

namespace {

namespace Note = LoadingLayerNotifications;

// Writes down every hook with what it was handed.
class RecordingStrategy : public LoadingLayerStrategy {
public:
    // The recorder comes back autoreleased, so a test has to retain it to keep it; SetUp does that
    // by putting it in strategy_.
    static RecordingStrategy* create() { return makeAutoreleased<RecordingStrategy>(); }
    bool init() { return true; }

    // Holds the init hooks and the event hooks in the order they ran. Its indices don't match
    // those of objects, because only the event hooks go through record(): after the first start
    // there are seven calls but two objects, one for "enter" and one for "start".
    std::vector<std::string> calls;
    // Plain pointers that are not retained. The tests only compare them by identity, so don't read
    // through one after its owner may have gone.
    std::vector<RefCounted*> objects;

    // A null sprite gets its own entry, so a background that failed to load shows up as a
    // different call list and not as a pass.
    void initBackground(Sprite* sprite) override { calls.push_back(sprite ? "background" : "background null"); }
    void initCloseButton(Button*) override { calls.push_back("close button"); }
    // The text is read inside the hook, so the "title Loading..." entry also proves that the label
    // already had its text when the strategy received it.
    void initTitle(TextLabel* title) override { calls.push_back("title " + title->getString()); }
    void initLoadingAnimation(SkeletonCharacter*) override { calls.push_back("hero"); }
    void initProgressBar(LoadingBar*) override { calls.push_back("bar"); }
    void onEnter(RefCounted* layer) override { record("enter", layer); }
    void onExit(RefCounted* layer) override { record("exit", layer); }
    void onStart(RefCounted* object) override { record("start", object); }
    void onCloseButtonClicked(RefCounted* object) override { record("close", object); }
    void onUpdateProgressBar(RefCounted* object) override { record("progress", object); }
    void onSuccess(RefCounted* object) override { record("success", object); }
    void onFailure(RefCounted* object) override { record("failure", object); }
    void onError(RefCounted* object) override { record("error", object); }

private:
    void record(const std::string& call, RefCounted* object) {
        calls.push_back(call);
        objects.push_back(object);
    }
};

// Shows the layer in a running scene with the recorder as its strategy and a loading hero made by
// the test, so that both the call order and the layout can be checked exactly.
class LoadingLayerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // These sizes feed the expected layout numbers: the background scale divides by 1000 and
        // 500, the bar scale divides by the counter background's width of 400, and the bar's
        // height of 30 sets its place when there is no hero.
        image("ui-assets/background.png", SizeF(1000.0f, 500.0f));
        image("Assets/image/tessavon/loading/counter_background_long.png", SizeF(400.0f, 40.0f));
        image("Assets/image/tessavon/loading/candy_counter_bar_long.png", SizeF(380.0f, 30.0f));
        // The first function builds the hero for the height the layer asks for; the second is told
        // which hero to stop when the layer lets go of it.
        ScreenNeighbours::setLoadingHero(
            [this](float height) {
                heroHeights_.push_back(height);
                SkeletonCharacter* hero = SkeletonCharacter::create();
                // The width is fixed at 200 whatever the height, which makes the hero's sideways
                // shift a known 0.1 * 200 = 20.
                hero->getRootNode()->setContentSize(SizeF(200.0f, height));
                // The extra reference keeps the hero alive after the layer is gone, so its address
                // can still be compared with the one in stopped_.
                hero_.reset(hero);
                return hero;
            },
            [this](SkeletonCharacter* hero) { stopped_.push_back(hero); });
        scene_ = runScene();
        strategy_.reset(RecordingStrategy::create());
    }

    // The scene is already running, so addChild makes the layer enter at once, and "enter" is
    // recorded before this returns.
    LoadingLayer* showLayer() {
        LoadingLayer* layer = LoadingLayer::create(strategy_.get());
        scene_->addChild(layer);
        return layer;
    }

    // Observers run inside the post, which is why the tests can check its effects on the very next
    // line.
    static void post(const std::string& name, RefCounted* object = nullptr) {
        NotificationHub::getInstance()->post(name, object);
    }

    Scene* scene_ = nullptr;
    RefPtr<RecordingStrategy> strategy_;
    RefPtr<SkeletonCharacter> hero_;
    // Gets one entry per hero built, so its size also tells whether a second start built another.
    std::vector<float> heroHeights_;
    std::vector<SkeletonCharacter*> stopped_;
};

TEST_F(LoadingLayerTest, NothingIsDrawnUntilTheStartAndThenEveryElementOnce) {
    LoadingLayer* layer = showLayer();
    EXPECT_EQ(layer->getLocalZOrder(), 10000);
    // Entering reaches the strategy but creates no element; those wait for the start notification.
    EXPECT_EQ(strategy_->calls, std::vector<std::string>{"enter"});
    EXPECT_EQ(strategy_->objects[0], layer);
    EXPECT_EQ(layer->getChildrenCount(), 0u);

    post(Note::kOnStart);
    // The init hooks run in the order the elements are added, and "start" comes last, so a
    // strategy's onStart can count on the elements being there.
    EXPECT_EQ(strategy_->calls, (std::vector<std::string>{"enter", "background", "close button", "title Loading...",
                                                          "hero", "bar", "start"}));
    const float w = W(), h = H();
    const std::vector<SceneNode*>& shown = layer->getChildren();
    ASSERT_EQ(shown.size(), 5u);
    auto* background = dynamic_cast<Sprite*>(shown[0]);
    ASSERT_NE(background, nullptr);
    // The larger ratio makes the picture cover the screen, cropping one side if needed. On a 1024
    // by 768 screen the ratios are 768 / 500 = 1.536 and 1024 / 1000 = 1.024, so 1.536 is used.
    EXPECT_FLOAT_EQ(background->getScaleX(), std::max(h / 500.0f, w / 1000.0f));
    EXPECT_EQ(background->getAnchorPoint(), PointF(0.0f, 0.0f));
    EXPECT_EQ(background->getPosition(), PointF(0.0f, 0.0f));

    auto* close = dynamic_cast<Button*>(shown[1]);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getTitleText(), "X");
    // The button is placed by its longer side in both directions: one of 40 by 30 sits 40 in from
    // the right and 40 down from the top.
    const float m = std::max(close->getContentSize().width, close->getContentSize().height);
    EXPECT_EQ(close->getPosition(), PointF(w - m, h - m));

    auto* title = dynamic_cast<TextLabel*>(shown[2]);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getAnchorPoint(), PointF(0.5f, 1.0f));
    // The anchor is the label's top middle, so this leaves a gap of half the label's height above
    // the text.
    EXPECT_EQ(title->getPosition(), PointF(w / 2.0f, h - title->getContentSize().height / 2.0f));

    EXPECT_EQ(heroHeights_, std::vector<float>{h / 2.0f});
    EXPECT_EQ(shown[3], hero_->getRootNode());
    // The hero stands 20 left of the middle, a tenth of its 200 width.
    EXPECT_EQ(hero_->getRootNode()->getPosition(), PointF(w / 2.0f - 0.1f * 200.0f, h / 4.0f));

    LoadingBar* bar = layer->getProgressBar();
    ASSERT_EQ(shown[4], bar);
    EXPECT_EQ(bar->getPosition(), PointF(w / 2.0f, h / 8.0f));
    // The scale is based on the counter background, not on the narrower bar: 400 * w / 800 gives
    // half the screen width, which the check on the child below confirms.
    EXPECT_FLOAT_EQ(bar->getScaleX(), w / (2.0f * 400.0f));
    EXPECT_FLOAT_EQ(bar->getPercent(), 0.0f);
    ASSERT_EQ(bar->getChildren().front()->getLocalZOrder(), -1);  // the counter background behind the bar
    EXPECT_FLOAT_EQ(bar->getChildren().front()->getContentSize().width * bar->getScaleX(), w / 2.0f);

    // A repeated start is still passed to the strategy but adds no elements and builds no second
    // hero.
    post(Note::kOnStart);
    EXPECT_EQ(layer->getChildrenCount(), 5u);
    EXPECT_EQ(strategy_->calls.back(), "start");
    EXPECT_EQ(heroHeights_.size(), 1u);
}

TEST_F(LoadingLayerTest, OnlyAWholePercentFromZeroToAHundredMovesTheBar) {
    LoadingLayer* layer = showLayer();
    post(Note::kOnStart);
    // The last field is what the bar shows after the post, which for a refused value is what it
    // showed before.
    struct Case {
        const char* name;
        RefCounted* object;
        float shown;
    };
    // The order matters, since the cases share one bar. 101, -1 and the text "50" are refused and
    // leave the 100 set by the second case; the closing 0 shows that the lower limit itself is
    // accepted.
    const Case cases[] = {{"40", BoxedInteger::create(40), 40.0f},   {"100", BoxedInteger::create(100), 100.0f},
                          {"101", BoxedInteger::create(101), 100.0f}, {"-1", BoxedInteger::create(-1), 100.0f},
                          {"text", BoxedString::create("50"), 100.0f}, {"0", BoxedInteger::create(0), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case so that exactly one "progress" is expected, with the same object,
        // even when the bar refuses the value.
        strategy_->calls.clear();
        strategy_->objects.clear();
        post(Note::kProgressBar, c.object);
        EXPECT_FLOAT_EQ(layer->getProgressBar()->getPercent(), c.shown);
        EXPECT_EQ(strategy_->calls, std::vector<std::string>{"progress"});
        EXPECT_EQ(strategy_->objects, std::vector<RefCounted*>{c.object});
    }
    strategy_->calls.clear();
    post(Note::kProgressBar);
    EXPECT_TRUE(strategy_->calls.empty());  // no object, nothing at all
}

TEST_F(LoadingLayerTest, SuccessAndFailureRunTheCallbacksBeforeTheStrategy) {
    LoadingLayer* layer = showLayer();
    // One object is used for the posts here, so comparing pointers shows that the callbacks and
    // the strategy receive it unchanged.
    BoxedString* reason = BoxedString::create("Network");
    post(Note::kOnSuccess, reason);  // no callbacks yet: only the strategy hears it
    EXPECT_EQ(strategy_->calls.back(), "success");

    std::vector<std::string> heard;
    // The callbacks capture this test's locals by reference, so they may only run while the test
    // body is still running.
    layer->setupCallbacks(
        [&](RefCounted* object) { heard.push_back(std::string("success ") + (object == reason ? "reason" : "?")); },
        [&](RefCounted* object) {
            heard.push_back(std::string("failure ") + (object == reason ? "reason" : "?"));
            // When the failure callback runs, the strategy's latest call is still "success" from
            // the post before, which proves that the callback comes first.
            heard.push_back("strategy had " + strategy_->calls.back());
        });
    post(Note::kOnSuccess, reason);
    post(Note::kOnFailure, reason);
    post(Note::kOnError, reason);
    // The error post adds nothing here: errors go to the strategy alone.
    EXPECT_EQ(heard, (std::vector<std::string>{"success reason", "failure reason", "strategy had success"}));
    EXPECT_EQ(std::vector<std::string>(strategy_->calls.end() - 3, strategy_->calls.end()),
              (std::vector<std::string>{"success", "failure", "error"}));
    EXPECT_EQ(strategy_->objects.back(), reason);
    EXPECT_EQ(layer->getParent(), scene_);  // none of them closes the layer
}

TEST_F(LoadingLayerTest, TheCloseButtonOnlyTellsTheStrategy) {
    LoadingLayer* layer = showLayer();
    post(Note::kOnStart);
    // Index 1 is the close button because children are added in a fixed order, background first; a
    // change to that order breaks this lookup.
    auto* close = dynamic_cast<Button*>(layer->getChildren()[1]);
    tapAt(close->getPosition());
    EXPECT_EQ(strategy_->calls.back(), "close");
    // The strategy is told of the click with a null object, so its hook can't rely on getting one.
    EXPECT_EQ(strategy_->objects.back(), nullptr);
    EXPECT_EQ(layer->getParent(), scene_);
}

TEST_F(LoadingLayerTest, TheEndRemovesTheLayerAndItHearsNothingAfterwards) {
    LoadingLayer* layer = showLayer();
    // The end takes the layer out of the scene, which could free it; this reference keeps it
    // readable for the checks below.
    RefPtr<LoadingLayer> keep(layer);
    post(Note::kOnStart);
    post(Note::kOnEnd);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(strategy_->calls.back(), "exit");
    // The hero is stopped exactly once, through the function installed in SetUp.
    EXPECT_EQ(stopped_, std::vector<SkeletonCharacter*>{hero_.get()});
    EXPECT_EQ(layer->getDoze(), nullptr);
    EXPECT_EQ(layer->getProgressBar(), nullptr);
    EXPECT_EQ(layer->getLoadingLayerStrategy(), nullptr);

    // The count is taken after "exit", so any later notification that still reached the strategy
    // would change it.
    const std::size_t heard = strategy_->calls.size();
    for (const std::string& name : {Note::kOnStart, Note::kOnSuccess, Note::kOnFailure, Note::kOnError}) post(name);
    post(Note::kProgressBar, BoxedInteger::create(10));
    EXPECT_EQ(strategy_->calls.size(), heard);
}

TEST_F(LoadingLayerTest, NotificationsBeforeTheLayerEntersAreMissed) {
    LoadingLayer* layer = LoadingLayer::create(strategy_.get());
    RefPtr<LoadingLayer> keep(layer);
    // The layer exists but has not entered, and it listens only from entering on.
    post(Note::kOnStart);
    post(Note::kOnSuccess);
    EXPECT_TRUE(strategy_->calls.empty());
    scene_->addChild(layer);
    // The missed start is not made up for on entering, so the layer stays empty until another one
    // is posted.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(LoadingLayerTest, WithoutAHeroTheBarSitsFiveBarHeightsUp) {
    // Removes the hero functions that SetUp installed.
    ScreenNeighbours::reset();
    LoadingLayer* layer = showLayer();
    post(Note::kOnStart);
    EXPECT_TRUE(logged("No loading hero is installed"));
    EXPECT_EQ(layer->getChildrenCount(), 4u);
    // The bar's own image is 30 high, which puts it at 5 * 30 = 150 and not at the usual eighth of
    // the screen.
    EXPECT_EQ(layer->getProgressBar()->getPosition(), PointF(W() / 2.0f, 5.0f * 30.0f));
    // The hero hook is skipped altogether, so a strategy isn't handed a null hero.
    EXPECT_EQ(std::count(strategy_->calls.begin(), strategy_->calls.end(), "hero"), 0);
}

TEST_F(LoadingLayerTest, ItsOwnSceneHoldsItByTag) {
    Scene* scene = LoadingLayer::scene("download", strategy_.get());
    // The layer is found by this tag, so the number must stay the same here and in
    // LoadingLayer::scene.
    auto* layer = scene->getChildByTagAs<LoadingLayer>(-888);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getLocalZOrder(), 10000);
    EXPECT_EQ(layer->getLoadingLayerStrategy(), strategy_.get());
    EXPECT_EQ(layer->className(), "LoadingLayer");
}

}  // namespace
