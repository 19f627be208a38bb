/*
 * Sends touches at chosen points to a Button in a test scene and checks the touch events, clicks
 * and looks that follow. The fixture's place() puts a button at a fixed spot and hooks handlers
 * that write to clicks_, lastSender_ and events_, which the tests then compare. Other tests cover
 * how the button gets its size from a picture, a title or a nine-slice size, and what happens when
 * a picture is missing. The last ones check that a button listens from its creation until its
 * destruction, even when a subclass replaces init().
 */
#include "NodeTestScene.h"

#include "engine/Button.h"
#include "engine/NineSliceSprite.h"
#include "engine/TextLabel.h"
#include "engine/TouchListener.h"

namespace {

using Phase = EventDispatcher::TouchPhase;
using Type = Button::TouchEventType;

class ButtonTouchesTest : public NodeTestScene {
protected:
    void SetUp() override {
        NodeTestScene::SetUp();
        // A plain button takes its size from its picture, so the coordinates used throughout these
        // tests rest on these 100 by 40 sizes.
        image("Assets/image/tessavon/controls/button.png", SizeF(100, 40));
        image("Assets/image/tessavon/controls/buttonHighlighted.png", SizeF(100, 40));
        image("Assets/image/tessavon/controls/buttonDisabled.png", SizeF(100, 40));
    }
    // A button centred at (200, 100), so it spans x 150..250 and y 80..120.
    Button* place(Button* button) {
        // The same pointer is returned, so a call to place() can wrap the creation of the button.
        button->setPosition(PointF(200, 100));
        scene_->addChild(button);
        button->onClick([this](RefCounted* sender) {
            ++clicks_;
            lastSender_ = sender;
        });
        button->onTouch([this](RefCounted*, Type type) { events_.push_back(type); });
        return button;
    }
    Button* plainButton() { return place(Button::create("Assets/image/tessavon/controls/button.png")); }

    int clicks_ = 0;
    RefCounted* lastSender_ = nullptr;
    std::vector<Type> events_;
};

// One row of the click table. prepare runs after the button is placed and before the touch begins;
// events and clicks are what the touch from begin to end must produce.
struct TouchCase {
    const char* name;
    std::function<void(Button*, SceneNode* scene)> prepare;
    PointF begin;
    PointF end;
    std::vector<Type> events;
    int clicks;
};

TEST_F(ButtonTouchesTest, AClickIsATouchThatBeginsAndEndsInside) {
    auto none = [](Button*, SceneNode*) {};
    // The edge row uses the corners (150, 120) and (250, 80), so the border counts as inside. The
    // last row doubles the scale of the button itself, which then spans x 100..300 and y 60..140,
    // so (290, 135) hits it. In the rows where the touch is not taken, no event at all is
    // expected, not even CANCELED.
    const std::vector<TouchCase> cases = {
        {"tap inside", none, {200, 100}, {200, 100}, {Type::BEGAN, Type::ENDED}, 1},
        {"tap on the edge", none, {150, 120}, {250, 80}, {Type::BEGAN, Type::ENDED}, 1},
        {"begins outside", none, {260, 100}, {200, 100}, {}, 0},
        {"ends outside", none, {200, 100}, {300, 100}, {Type::BEGAN, Type::CANCELED}, 0},
        {"hidden button", [](Button* b, SceneNode*) { b->setVisible(false); }, {200, 100}, {200, 100}, {}, 0},
        {"hidden ancestor",
         [](Button* b, SceneNode* scene) {
             SceneNode* holder = SceneNode::create();
             // Holds the button while it has no parent; leaving the scene gives up the scene's
             // reference, and holder takes its own only in addChild.
             b->retain();
             b->removeFromParent();
             holder->addChild(b);
             b->release();
             scene->addChild(holder);
             holder->setVisible(false);
         },
         {200, 100}, {200, 100}, {}, 0},
        {"touch disabled", [](Button* b, SceneNode*) { b->setTouchEnabled(false); }, {200, 100}, {200, 100}, {}, 0},
        {"disabled", [](Button* b, SceneNode*) { b->setEnabled(false); }, {200, 100}, {200, 100}, {}, 0},
        {"scaled up by its parent",
         [](Button* b, SceneNode*) { b->setScale(2.0f); }, {290, 135}, {290, 135}, {Type::BEGAN, Type::ENDED}, 1},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The buttons of all rows sit at the same place, so one left from an earlier row could
        // take this row's touch.
        scene_->removeAllChildren();
        clicks_ = 0;
        events_.clear();
        Button* b = plainButton();
        c.prepare(b, scene_);
        touchAt(Phase::Began, c.begin);
        touchAt(Phase::Ended, c.end);
        EXPECT_EQ(events_, c.events);
        EXPECT_EQ(clicks_, c.clicks);
    }
}

TEST_F(ButtonTouchesTest, TheSenderIsTheButtonAndItMayRemoveItselfInTheClick) {
    Button* b = plainButton();
    // Replaces the handler that place() set. If both ran, the count below would be 2.
    b->onClick([this](RefCounted* sender) {
        lastSender_ = sender;
        // The button leaves the scene while its own click is still being delivered, so the
        // delivery must not depend on the button keeping its parent.
        static_cast<Button*>(sender)->removeFromParent();
        ++clicks_;
    });
    tapAt(PointF(200, 100));
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
    tick();
    tapAt(PointF(200, 100));  // gone: no second click
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTouchesTest, AClaimedTouchIsSwallowed) {
    plainButton();
    int below = 0;
    TouchListener* layerTouches = TouchListener::create();
    layerTouches->onTouchBegan = [&below](Touch*, InputEvent*) {
        ++below;
        return true;
    };
    // Listeners with a positive priority come after those tied to nodes in the scene, so the
    // button is offered the touch first. This one claims whatever reaches it, and a count of 0
    // means the button kept the touch to itself.
    director()->getEventDispatcher()->addListener(layerTouches, 30);
    tapAt(PointF(200, 100));
    EXPECT_EQ(below, 0);
    tapAt(PointF(400, 100));  // not on the button: the layer gets it
    EXPECT_EQ(below, 1);
}

TEST_F(ButtonTouchesTest, TheFrontButtonAnswersWhenTwoOverlap) {
    Button* back = plainButton();
    Button* front = Button::create("Assets/image/tessavon/controls/button.png");
    front->setPosition(PointF(200, 100));
    // The order of 5 puts this button in front of the one from plainButton(), which covers exactly
    // the same area. It does not go through place(), so its clicks are counted apart from clicks_.
    scene_->addChild(front, 5);
    int frontClicks = 0;
    front->onClick([&frontClicks](RefCounted*) { ++frontClicks; });
    tapAt(PointF(200, 100));
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(clicks_, 0);
    (void)back;
}

TEST_F(ButtonTouchesTest, MovingOutAndBackFollowsThePressedLook) {
    Button* b = place(Button::create("Assets/image/tessavon/controls/button.png",
                                     "Assets/image/tessavon/controls/buttonHighlighted.png"));
    EXPECT_EQ(b->getShownSprite(), b->getNormalSprite());
    touchAt(Phase::Began, PointF(200, 100));
    EXPECT_EQ(b->getShownSprite(), b->getPressedSprite());
    // The point x 300 lies beyond the right edge at 250. The touch stays with the button and still
    // reports MOVED, but the look goes back to normal until the finger returns.
    touchAt(Phase::Moved, PointF(300, 100));
    EXPECT_EQ(b->getShownSprite(), b->getNormalSprite());
    touchAt(Phase::Moved, PointF(210, 100));
    EXPECT_EQ(b->getShownSprite(), b->getPressedSprite());
    touchAt(Phase::Ended, PointF(210, 100));
    EXPECT_EQ(b->getShownSprite(), b->getNormalSprite());
    // Leaving the button on the way does not spoil the click; what counts is that the touch ends
    // inside.
    EXPECT_EQ(events_, (std::vector<Type>{Type::BEGAN, Type::MOVED, Type::MOVED, Type::ENDED}));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTouchesTest, ACancelledTouchIsNoClick) {
    plainButton();
    touchAt(Phase::Began, PointF(200, 100));
    // The point is inside the button, so it is the phase and not the position that prevents the
    // click.
    touchAt(Phase::Cancelled, PointF(200, 100));
    EXPECT_EQ(events_, (std::vector<Type>{Type::BEGAN, Type::CANCELED}));
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ButtonTouchesTest, WithoutAPressedImageThePressZooms) {
    Button* b = plainButton();
    touchAt(Phase::Began, PointF(200, 100));
    // The zoom is applied to the picture and not to the button node: 0.1 is added to the scale of
    // 1 while pressed and taken away at the end.
    EXPECT_FLOAT_EQ(b->getNormalSprite()->getScale(), 1.1f);
    touchAt(Phase::Ended, PointF(200, 100));
    EXPECT_FLOAT_EQ(b->getNormalSprite()->getScale(), 1.0f);
    b->setZoomScale(0.0f);
    b->setHighlighted(true);  // highlighted with zoom 0: the normal image at its size
    EXPECT_TRUE(b->isHighlighted());
    EXPECT_FLOAT_EQ(b->getNormalSprite()->getScale(), 1.0f);
    EXPECT_EQ(b->getShownSprite(), b->getNormalSprite());
}

TEST_F(ButtonTouchesTest, LooksFollowHighlightAndEnabled) {
    Button* b = place(Button::create("Assets/image/tessavon/controls/button.png",
                                     "Assets/image/tessavon/controls/buttonHighlighted.png",
                                     "Assets/image/tessavon/controls/buttonDisabled.png"));
    b->setHighlighted(true);
    EXPECT_EQ(b->getShownSprite(), b->getPressedSprite());
    b->setHighlighted(false);
    EXPECT_EQ(b->getShownSprite(), b->getNormalSprite());
    b->setEnabled(false);
    EXPECT_EQ(b->getShownSprite(), b->getDisabledSprite());
    // The highlight was cleared before disabling, so enabling leads back to the normal picture.
    b->setEnabled(true);
    EXPECT_EQ(b->getShownSprite(), b->getNormalSprite());
}

TEST_F(ButtonTouchesTest, NineSliceScalingUsesTheGivenSize) {
    Button* b = plainButton();
    // The size has no effect yet but is remembered: turning nine-slice on below applies 300 by 60
    // without another call.
    b->setContentSize(SizeF(300, 60));
    EXPECT_EQ(b->getContentSize(), SizeF(100, 40));  // without nine-slice the image decides
    b->setScale9Enabled(true);
    EXPECT_EQ(b->getContentSize(), SizeF(300, 60));
    EXPECT_EQ(b->getNormalSprite()->getContentSize(), SizeF(300, 60));
    // The picture is kept in the middle of the button: half of 300 and half of 60.
    EXPECT_EQ(b->getNormalSprite()->getPosition(), PointF(150, 30));
    // At 300 by 60 around (200, 100) the button spans x 50..350 and y 70..130. With the picture's
    // size the right edge would be at 250 and the tap would miss.
    tapAt(PointF(340, 125));  // inside the larger button, outside the image's size
    EXPECT_EQ(clicks_, 1);
    b->setScale9Enabled(false);
    EXPECT_EQ(b->getContentSize(), SizeF(100, 40));
}

TEST_F(ButtonTouchesTest, TheTitleIsCentredAndSizesAButtonWithoutImages) {
    Button* close = Button::create();
    ASSERT_NE(close, nullptr);
    close->setTitleText("X");
    close->setTitleColor(ColorRgb::WHITE);
    close->setTitleFontSize(40.0f);
    close->setTitleFontName("Lato-Regular.ttf");
    // With no picture the title alone gives the size, and the label sits at half of it, (10, 24).
    EXPECT_EQ(close->getContentSize(), SizeF(20, 48));
    ASSERT_NE(close->getTitleLabel(), nullptr);
    EXPECT_EQ(close->getTitleLabel()->getPosition(), PointF(10, 24));
    EXPECT_EQ(close->getTitleFontName(), "Lato-Regular.ttf");

    Button* grade = Button::create("Assets/image/tessavon/controls/button.png");
    grade->setTitleText("Grade 1");
    // Once there is a picture, the title no longer affects the size; it is only centred on it.
    EXPECT_EQ(grade->getContentSize(), SizeF(100, 40));
    EXPECT_EQ(grade->getTitleLabel()->getPosition(), PointF(50, 20));
    EXPECT_EQ(grade->describe(), "image=\"Assets/image/tessavon/controls/button.png\" title=\"Grade 1\"");
}

TEST_F(ButtonTouchesTest, ImagesComeFromFramesToo) {
    // Makes the sheet and its two frame sizes known before the frame cache is asked to load it.
    ImageSizeRegistry::getInstance()->registerSheet("controls.plist",
                                                    {{"music.png", SizeF(50, 50)}, {"music off.png", SizeF(50, 50)}});
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("controls.plist");
    // SPRITE_FRAME makes the names refer to frames in the cache and not to image files.
    Button* toggle = Button::create("music.png", "music off.png", "", Button::TextureType::SPRITE_FRAME);
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getContentSize(), SizeF(50, 50));
    ASSERT_NE(toggle->getPressedSprite(), nullptr);
    EXPECT_EQ(toggle->getPressedSprite()->getFrameName(), "music off.png");
    // A picture can be replaced on a finished button, here with the frame that the pressed look
    // already uses.
    ASSERT_TRUE(toggle->loadTextureNormal("music off.png", Button::TextureType::SPRITE_FRAME));
    EXPECT_EQ(toggle->getNormalSprite()->getFrameName(), "music off.png");
}

TEST_F(ButtonTouchesTest, MissingImages) {
    AndroidLog::clear();
    // The normal picture is required: without it there is no button, and one line is logged.
    EXPECT_EQ(Button::create("Assets/none.png"), nullptr);
    EXPECT_EQ(logLinesTagged("Button"), 1u);
    AndroidLog::clear();
    Button* b = Button::create("Assets/image/tessavon/controls/button.png", "Assets/none.png");
    ASSERT_NE(b, nullptr);  // a missing pressed image is left out
    EXPECT_EQ(b->getPressedSprite(), nullptr);
    EXPECT_EQ(logLinesTagged("Button"), 1u);
    // A failed replacement reports false and leaves the old picture in place, so the button never
    // loses its look.
    EXPECT_FALSE(b->loadTextureNormal("Assets/none.png"));
    EXPECT_EQ(b->getNormalSprite()->getFileName(), "Assets/image/tessavon/controls/button.png");
}

// A game button that overrides `init()` and sets its picture in an init of its own.
class ValueButton : public Button {
public:
    // Does not call Button::init(), so a button whose listening were set up there would be deaf.
    bool init() override { return true; }
    // Declaring init in this class hides the overloads of the base class, so the call has to name
    // Button.
    bool init(const std::string& image) { return Button::init(image, "", "", TextureType::LOCAL_FILE); }
};

TEST_F(ButtonTouchesTest, ASubclassWithItsOwnInitStillTakesClicks) {
    Button* b = place(makeAutoreleased<ValueButton>(std::string("Assets/image/tessavon/controls/button.png")));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getContentSize(), SizeF(100, 40));
    tapAt(PointF(200, 100));
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ButtonTouchesTest, ADestroyedButtonLeavesNoListenerBehind) {
    std::size_t before = director()->getEventDispatcher()->listenerCount();
    {
        Button* b = Button::create("Assets/image/tessavon/controls/button.png");
        // The listener is there from creation on; the button does not need to be in a scene first.
        EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), before + 1);
        (void)b;
    }
    // The button was never given a parent, so the release pool holds its one reference and
    // draining destroys it. Leaving the block above frees nothing, since b is a plain pointer.
    ReleasePool::current().drain();
    EXPECT_EQ(director()->getEventDispatcher()->listenerCount(), before);
    tapAt(PointF(200, 100));  // nothing to call
}

}  // namespace
