// The multiplayer edition's home on the shipped pictures: the launch and the
// first run open it, its mode icons per device, the default learner of an
// empty store, the mode a sibling app asks for, the gate before a nearby
// match, the fade-in, and the two heroes running as mirror images.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AppConfiguration.h"
#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/Session.h"
#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/strategies/BasePlayStrategy.h"
#include "characters/heroes/Doze.h"
#include "data/facades/GradeFacade.h"
#include "data/models/GradeModel.h"
#include "characters/heroes/Zodoz.h"
#include "characters/lights/Sun.h"
#include "engine/Application.h"
#include "engine/NodeTreeDump.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextLabel.h"
#include "multiplayer/HomeMultiplayer.h"
#include "screens/ScreensFixture.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/ToolkitAnswers.h"
#include "screens/launch/ConvertWebpToPng.h"
#include "ui/widgets/IconWithText.h"

namespace {

using tessavon::configuration::SourceAppGameMode;

// Shared ground for the home's tests: a phone with the multiplayer package id, and a learner's
// review screen replaced by an empty scene. Tests log a learner in first, then run the home's
// scene and tick once, so that the layer has entered before anything is looked up on it.
class MultiplayerHome : public ScreensFixture {
protected:
    // The phone is the starting point here; a test that needs a tablet calls useEdition again
    // before it builds the home.
    void SetUp() override {
        ScreensFixture::SetUp();
        useEdition(false);
        ScreenNeighbours::setLoginSkillFilterSceneBuilder([this](SkillFilterDoneDelegate* delegate) {
            skillFilters_.push_back(delegate);
            Scene* scene = Scene::create();
            scene->setName("SkillFilter");
            return scene;
        });
    }

    // Makes the app believe it runs on the given kind of device. The package id matters beyond the
    // setup: the rating test expects it again inside the store address.
    void useEdition(bool tablet) {
        Device device;
        device.tablet = tablet;
        device.packageId = "com.tessavon.quazzle_2_mp";
        useDevice(device);
        // The two button sheets go into the frame cache after the device is chosen, on each call,
        // so that the home's icons can find their pictures when it is built.
        for (const char* sheet : {"Assets/image/tessavon/buttons/buttons.plist",
                                  "Assets/image/tessavon/controlbuttons/control-buttons.plist"}) {
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        }
    }

    // Stores a learner and begins a session for it. Without this step the store is empty and the
    // home makes a default learner of its own, which would bring up the review scene over it.
    StudentModel* loggedIn(const std::string& login) {
        StudentModel* student = learner(login, 3);
        Session::getSharedInstance()->beginSessionFor(student);
        return student;
    }

    // Looks at the running scene afresh on each call. It gives null while another scene, such as
    // the review or the settings panel, lies on top, so a test that opens one keeps the layer's
    // pointer beforehand.
    HomeMultiplayer* home() {
        Scene* scene = director()->getRunningScene();
        return scene ? scene->getChildByNameAs<HomeMultiplayer>("Home") : nullptr;
    }

    // The mode of the board the running scene shows: 0 without one; the
    // split screen shows its right half too.
    int boardMode() {
        // The mode is reached through scene, board, strategy and detail, and a missing link
        // anywhere ends in 0. The boards expected in these tests have modes 1, 3 and 4, so 0
        // cannot be mistaken for one of them.
        Scene* scene = director()->getRunningScene();
        auto* board = scene ? scene->getChildByTagAs<PindroScene>(PindroScene::kLeftBoardTag) : nullptr;
        auto* strategy = board ? dynamic_cast<BasePlayStrategy*>(board->getPlayStrategy()) : nullptr;
        GameBoardDetail* detail = strategy ? strategy->getGameBoardDetail() : nullptr;
        return detail ? static_cast<int>(detail->getMode()) : 0;
    }

    // The gate hangs on the scene beside the home layer, not inside it, so the scene's direct
    // children are searched by type. The first match is returned, or null when there is none.
    static NumericParentalGateScene* gateOn(Scene* scene) {
        for (SceneNode* child : scene->getChildren()) {
            if (auto* gate = dynamic_cast<NumericParentalGateScene*>(child)) return gate;
        }
        return nullptr;
    }

    // Needs the home to be the running scene. A failed assertion leaves this helper but not the
    // calling test, which goes on and fails at its own next check.
    void tapIcon(int tag) {
        auto* icon = home()->getChildByTagAs<IconWithText>(tag);
        ASSERT_NE(icon, nullptr) << tag;
        tapAt(icon->getPosition());
    }

    // The layers that asked for the review, in order of asking. They are plain pointers without a
    // reference, meant for comparing and counting.
    std::vector<SkillFilterDoneDelegate*> skillFilters_;
};

// Asks the strategy for the home in three ways, as home screen, as launch screen and as bare
// layer, and then lets the first-run scene arrive at it by itself.
TEST_F(MultiplayerHome, TheLaunchAndTheFirstRunOpenIt) {
    AppStrategy* strategy = AppStrategyFactory::sharedInstance()->getAppStrategy();
    tessavon::configuration::AppConfiguration::getInstance()->incrementAppUsage();
    // Both scenes are built but not run; it is enough that each already carries the layer with its
    // name and tag.
    for (Scene* scene : {strategy->getHomeScreen(), strategy->getLaunchScreen(BoxedString::create("Launch"))}) {
        ASSERT_NE(scene, nullptr);
        auto* layer = scene->getChildByNameAs<HomeMultiplayer>("Home");
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getTag(), 8888);
    }
    EXPECT_NE(dynamic_cast<HomeMultiplayer*>(strategy->getHomeScreenLayer()), nullptr);

    // The first run ends on it, with fade-in, and the learner's review over it.
    loggedIn("ava");
    // The first-run scene moves on within a tenth of a second. The stack then holds two scenes,
    // the home at index 0 and the review above it, which is why the layer is taken from the stack
    // and not through home().
    runScene(ConvertWebpToPng::scene());
    advance(0.1f);
    ASSERT_EQ(director()->getStackDepth(), 2u);
    auto* layer = director()->getSceneAt(0)->getChildByNameAs<HomeMultiplayer>("Home");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(skillFilters_, std::vector<SkillFilterDoneDelegate*>{layer});
    EXPECT_EQ(HomeMultiplayer::getFadeInDuration(), 2.5f);
}

// One device and what it must show. The two lists run in parallel: at[i] is the place of tags[i],
// and the tags must stand in the order in which the test looks for them.
struct IconsCase {
    const char* name;
    bool tablet;
    std::vector<int> tags;
    // Where each icon stands, in fractions of the window.
    std::vector<PointF> at;
};
// googletest finds this by argument lookup and prints the case by its name; without it a failure
// would show the struct as raw bytes.
void PrintTo(const IconsCase& c, std::ostream* out) { *out << c.name; }

class MultiplayerHomeIcons : public MultiplayerHome, public ::testing::WithParamInterface<IconsCase> {};

TEST_P(MultiplayerHomeIcons, ShowTheModesOfTheDevice) {
    useEdition(GetParam().tablet);
    loggedIn("ava");
    runScene(HomeMultiplayer::scene());
    tick();
    ASSERT_NE(home(), nullptr);
    // Tags are gathered in a fixed order and compared as a whole, so an icon too many fails as
    // surely as a missing one. On the phone the split-screen icon must be absent.
    std::vector<int> shown;
    for (int tag : {HomeMultiplayer::kVsComputerTag, HomeMultiplayer::kSplitScreenTag}) {
        if (home()->getChildByTag(tag) != nullptr) shown.push_back(tag);
    }
    ASSERT_EQ(shown, GetParam().tags);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* icon = home()->getChildByTagAs<IconWithText>(shown[i]);
        EXPECT_NEAR(icon->getPosition().x, W() * GetParam().at[i].x, 0.01f) << shown[i];
        EXPECT_NEAR(icon->getPosition().y, H() * GetParam().at[i].y, 0.01f) << shown[i];
        ASSERT_NE(icon->getIconSprite(), nullptr) << shown[i];
        // The drawn width is the picture's own width times its scale, and must be a seventh of the
        // window. In a window 1400 wide that is 200, so a picture 100 wide would be scaled by 2.
        EXPECT_FLOAT_EQ(icon->getIconSprite()->getContentSize().width * icon->getIconSprite()->getScaleX(), W() / 7);
    }
    // These icons and the privacy link are expected on both devices, which is why they are not
    // part of the case.
    for (int tag : {HomeMultiplayer::kPlayerIconTag, HomeMultiplayer::kReportsIconTag, HomeMultiplayer::kSettingsIconTag}) {
        auto* icon = home()->getChildByTagAs<IconWithText>(tag);
        ASSERT_NE(icon, nullptr) << tag;
        EXPECT_NE(icon->getIconSprite(), nullptr) << tag << " has its picture";
    }
    EXPECT_NE(home()->getChildByTag(HomeMultiplayer::kPrivacyLinkTag), nullptr);
}

// The single phone icon stands in the middle, the two tablet icons at one and two thirds of the
// width. The fractions are divided as floats, since 1 / 3 in whole numbers would be 0. The names
// become part of the test names and so must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Devices, MultiplayerHomeIcons,
    ::testing::Values(IconsCase{"Phone",
                                false,
                                {HomeMultiplayer::kVsComputerTag},
                                {PointF(0.5f, 0.6f)}},
                      IconsCase{"Tablet",
                                true,
                                {HomeMultiplayer::kVsComputerTag, HomeMultiplayer::kSplitScreenTag},
                                {PointF(1.0f / 3, 0.6f), PointF(2.0f / 3, 0.6f)}}),
    [](const ::testing::TestParamInfo<IconsCase>& info) { return std::string(info.param.name); });

// Follows the home through two entries: the first makes the learner, logs it in and puts the
// review on top, the second finds it there and greets it.
TEST_F(MultiplayerHome, AnEmptyStoreGetsOneDefaultLearnerLoggedInWithItsReviewAndTheNextEntryWelcomesIt) {
    ASSERT_TRUE(loginsInStore().empty());
    runScene(HomeMultiplayer::scene());
    tick();
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"learner"});
    // The learner is fetched by the session's id and not by its login, which proves that the one
    // just made is also the one logged in.
    auto* made = dynamic_cast<StudentModel*>(FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(
        Session::getSharedInstance()->getLoggedInStudentId()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getLogin()->text(), "learner");
    // The grade is looked up by its code, so the test does not depend on the id the store gave it.
    GradeModel* g1 = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G1"));
    ASSERT_NE(g1, nullptr);
    EXPECT_EQ(made->getGradeIdValue(), g1->entityIdValue());
    EXPECT_EQ(director()->getRunningScene()->getName(), "SkillFilter");
    EXPECT_NE(std::find(events().begin(), events().end(), "Setup/LoginStudent/"), events().end());
    // Taking the review off the stack makes the home enter again. This time it finds a learner
    // logged in, so the store must still hold one login and the review count must stay at 1.
    director()->popScene();
    tick();
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"learner"}) << "no second default learner";
    EXPECT_EQ(skillFilters_.size(), 1u);
    bool welcomed = false;
    // The greeting is found by its text among the home's direct children, since any other label
    // there would match by type alone.
    for (SceneNode* child : home()->getChildren()) {
        auto* label = dynamic_cast<TextLabel*>(child);
        welcomed = welcomed || (label != nullptr && label->getString() == "Welcome learner");
    }
    EXPECT_TRUE(welcomed);
}

// A mode as a sibling app names it, and the number boardMode must report for the board that opens.
// The two numberings are separate, hence both columns.
struct HandOverCase {
    const char* name;
    SourceAppGameMode mode;
    int boardMode;
};
void PrintTo(const HandOverCase& c, std::ostream* out) { *out << c.name; }

class MultiplayerHomeHandOver : public MultiplayerHome, public ::testing::WithParamInterface<HandOverCase> {};

// On a phone, so that a split screen asked for is started without its icon.
// (No sibling app hands over on this platform: the home is told the mode.)
TEST_P(MultiplayerHomeHandOver, StartsTheModeTheSiblingAppAskedForWithoutAGate) {
    loggedIn("ava");
    // A gate would be a child of the home's own scene, so that scene is remembered and searched
    // even if another one is running by then.
    Scene* homeScene = runScene(HomeMultiplayer::scene());
    tick();
    ASSERT_NE(home(), nullptr);
    home()->startSourceAppMode(GetParam().mode);
    tick();
    EXPECT_EQ(gateOn(homeScene), nullptr);
    EXPECT_EQ(boardMode(), GetParam().boardMode);
}

// Split screen and nearby lead to boards of their own. Story, practice, Vs Computer and an unknown
// request all end on a board of mode 1, so a request the home does not recognise still starts a
// game.
INSTANTIATE_TEST_SUITE_P(
    Modes, MultiplayerHomeHandOver,
    ::testing::Values(HandOverCase{"SplitScreen", tessavon::configuration::SPLIT_SCREEN_MODE, 4},
                      HandOverCase{"NearBy", tessavon::configuration::NEAR_BY_MODE, 3},
                      HandOverCase{"Story", tessavon::configuration::STORY_MODE, 1},
                      HandOverCase{"Practice", tessavon::configuration::PRACTICE_MODE, 1},
                      HandOverCase{"VsComputer", tessavon::configuration::VS_COMPUTER_MODE, 1},
                      HandOverCase{"Unknown", tessavon::configuration::UNKNOWN, 1}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

// The counterpart of the hand-over cases: the same steps without the request leave the home
// standing, which shows that those boards came from the request.
TEST_F(MultiplayerHome, WithoutAHandOverTheHomeStartsNothing) {
    loggedIn("ava");
    runScene(HomeMultiplayer::scene());
    tick();
    EXPECT_NE(home(), nullptr);
    EXPECT_EQ(boardMode(), 0);
}

// The gated nearby entry asks for the gate first; only a passed gate starts the search.
class MultiplayerHomeNearbyGate : public MultiplayerHome, public ::testing::WithParamInterface<bool> {};

TEST_P(MultiplayerHomeNearbyGate, StartsTheSearchOnlyWhenPassed) {
    const bool passed = GetParam();
    loggedIn("ava");
    Scene* scene = runScene(HomeMultiplayer::scene());
    tick();
    home()->multiPlayerNearbyMode();
    // The gate is given 0.35 s to appear before it is looked for.
    advance(0.35f);
    NumericParentalGateScene* gate = gateOn(scene);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getText()->text(), "parentalGateForRateUs");
    // While the gate is up the home takes no touches, so a tap on the gate cannot also start a
    // mode beneath it, and no board has opened yet.
    EXPECT_FALSE(home()->getUserInteractionEnabled());
    EXPECT_EQ(boardMode(), 0);
    if (passed) {
        for (int k = 0; k < NumericParentalGateScene::kDigitCount; ++k) {
            // The key for a digit has the tag 560 plus the digit, except zero, which has 571. A 7
            // is therefore tapped at tag 567, while 560 is not used for a digit.
            const int digit = gate->getExpectedDigits()[k];
            SceneNode* key = gate->getChildByTag(digit == 0 ? 571 : 560 + digit);
            // A key's position counts from its parent, so it is turned into a window position
            // before the tap.
            tapAt(key->getParent()->toWorldSpace(key->getPosition()));
        }
    } else {
        SceneNode* x = gate->getChildByTag(NumericParentalGateScene::kXButtonTag);
        tapAt(x->getParent()->toWorldSpace(x->getPosition()));
    }
    advance(0.5f);
    const auto logged = [this](const std::string& event) {
        return std::find(events().begin(), events().end(), event) != events().end();
    };
    if (passed) {
        EXPECT_EQ(boardMode(), 3);
        EXPECT_TRUE(logged("NearbyMode/NearbyModeClearedAgeGate/"));
        EXPECT_TRUE(logged("Game/NearbyMode/"));
    } else {
        // A closed gate must give the home its touches back, or the learner would be stuck on a
        // screen that answers nothing. The cleared event must be missing too, so that the two
        // outcomes stay apart in the log.
        EXPECT_EQ(boardMode(), 0);
        ASSERT_NE(home(), nullptr);
        EXPECT_TRUE(home()->getUserInteractionEnabled());
        EXPECT_TRUE(logged("NearbyMode/NearbyModeFailedAgeGate/"));
        EXPECT_FALSE(logged("NearbyMode/NearbyModeClearedAgeGate/"));
    }
}

INSTANTIATE_TEST_SUITE_P(Gate, MultiplayerHomeNearbyGate, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Passed" : "Closed");
                         });

// The settings panel's rate-us handler closes the panel and takes the parent
// to the store only behind the parental gate, under its own key.
TEST_F(MultiplayerHome, RatingFromTheSettingsPanelClosesItAndAsksForTheGateFirst) {
    ToolkitAnswers::install();
    loggedIn("ava");
    Scene* homeScene = runScene(HomeMultiplayer::scene());
    tick();
    // Kept now because home() finds nothing once the settings panel is the running scene.
    HomeMultiplayer* layer = home();
    ASSERT_NE(layer, nullptr);
    tapIcon(HomeMultiplayer::kSettingsIconTag);
    tick();
    ASSERT_NE(director()->getRunningScene(), homeScene) << "the settings panel is up";
    ASSERT_NE(director()->getRunningScene()->getChildByTag(HomeMultiplayer::kSettingsPanelTag), nullptr);

    // The handler is called directly, with no sender, so the test does not depend on where the
    // panel places its button.
    layer->onRateUsClicked(nullptr);
    tick();
    EXPECT_EQ(director()->getRunningScene(), homeScene) << "the panel went first";
    NumericParentalGateScene* gate = gateOn(homeScene);
    ASSERT_NE(gate, nullptr) << "the store waits behind the gate";
    EXPECT_EQ(gate->getText()->text(), "RateUsSettingsClickedParentalGate");
    EXPECT_NE(std::find(events().begin(), events().end(), "Setup/RateUsSettingsClicked/"), events().end());
    EXPECT_TRUE(Application::openedURLs().empty());
    // The gate's success is reported without typing digits; the nearby test covers the typing. Up
    // to this call no address may have been opened.
    gate->onSuccess();
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"market://details?id=com.tessavon.quazzle_2_mp"});
}

// What the home shows, back to front: its backgrounds under the heroes, the
// heroes under the mode icons, the light over everything.
TEST_F(MultiplayerHome, ItsPartsLieAtTheirDepths) {
    // The test holds a reference of its own, so the node is alive before the home takes it in and
    // while its parent is checked. The builder has to be in place before the scene is built.
    RefPtr<SceneNode> outreach(SceneNode::create());
    ScreenNeighbours::setHomeBackgroundBuilder([&outreach]() { return outreach.get(); });
    loggedIn("ava");
    runScene(HomeMultiplayer::scene());
    tick();
    HomeMultiplayer* layer = home();
    ASSERT_NE(layer, nullptr);
    struct Part {
        const char* name;
        SceneNode* node;
        int z;
    };
    // The sun is searched by its type among the children. If there is none the pointer stays null
    // and the loop below fails under the name of the sun.
    const SceneNode* sun = nullptr;
    for (SceneNode* child : layer->getChildren()) {
        if (dynamic_cast<Sun*>(child) != nullptr) sun = child;
    }
    // The learner, reports and settings icons and the privacy link lie at 2, behind the heroes at
    // 9, while the mode icon at 11 stays in front of them as they run past.
    const Part parts[] = {
        {"background", layer->getBackground(), 0},
        {"play background", layer->getPlaybg(), 1},
        {"cross-promotion background", outreach.get(), 0},
        {"first hero", layer->getDoze()->getRootNode(), 9},
        {"second hero", layer->getDoze2()->getRootNode(), 9},
        {"learner icon", layer->getChildByTag(HomeMultiplayer::kPlayerIconTag), 2},
        {"reports icon", layer->getChildByTag(HomeMultiplayer::kReportsIconTag), 2},
        {"settings icon", layer->getChildByTag(HomeMultiplayer::kSettingsIconTag), 2},
        {"privacy link", layer->getChildByTag(HomeMultiplayer::kPrivacyLinkTag), 2},
        {"Vs Computer", layer->getChildByTag(HomeMultiplayer::kVsComputerTag), 11},
        {"sun", const_cast<SceneNode*>(sun), 200},
    };
    for (const Part& part : parts) {
        SCOPED_TRACE(part.name);
        ASSERT_NE(part.node, nullptr);
        // Depths order siblings only, so the numbers mean something just when all these nodes
        // share the home as their parent.
        EXPECT_EQ(part.node->getParent(), layer);
        EXPECT_EQ(part.node->getLocalZOrder(), part.z);
    }
}

TEST_F(MultiplayerHome, IconsBuiltWithinTheFadeInStartTransparentAndLaterOnesAtOnce) {
    loggedIn("ava");
    runScene(HomeMultiplayer::scene(true));
    tick();
    EXPECT_EQ(HomeMultiplayer::getFadeInDuration(), 2.5f);
    auto* icon = home()->getChildByTagAs<IconWithText>(HomeMultiplayer::kVsComputerTag);
    ASSERT_NE(icon, nullptr);
    // One frame into a fade of 2.5 s an even rise would have reached about 255 / 150, near 2, so
    // 20 leaves ample room and still tells a transparent icon from a finished one.
    EXPECT_LT(icon->getIconSprite()->getOpacity(), 20);
    // Just past the 2.5 s the duration is back at 0. It is shared by all homes, not kept per
    // layer, and that is what makes the icons of the next home appear at once. The label ends at
    // 0.6 of full opacity, 153.
    advance(2.6f);
    EXPECT_EQ(HomeMultiplayer::getFadeInDuration(), 0.0f);
    EXPECT_EQ(icon->getIconSprite()->getOpacity(), 255);
    EXPECT_NEAR(icon->getLabel()->getOpacity(), 0.6f * 255, 1.0f);

    director()->replaceScene(HomeMultiplayer::scene());
    tick();
    auto* later = home()->getChildByTagAs<IconWithText>(HomeMultiplayer::kVsComputerTag);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->getIconSprite()->getOpacity(), 255);
}

// Where the heroes stand while they wait, and what they play, through the
// first round of Tumble, Jump, Tumble, Dash (13.8 s) and into the next.
struct HeroesAt {
    // Counted from the start of the scene, not from the checkpoint before.
    float seconds;
    float firstX;   // fractions of the window's width
    float secondX;
    const char* playing;  // an animation both skeletons show then, or ""
};

// Samples both heroes at fixed moments. At each of them their two places add up to the window's
// width and their heights agree, which is what makes them mirror images.
TEST_F(MultiplayerHome, TheTwoHeroesRunAsMirrorImages) {
    loggedIn("ava");
    runScene(HomeMultiplayer::scene());
    tick();
    Doze* first = home()->getDoze();
    Zodoz* second = home()->getDoze2();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<HeroesAt> checkpoints = {
        {2.5f, 0.25f, 0.75f, "damaged_eye_rolling"},  // knocked back in the first Tumble
        {5.1f, 0.25f, 0.75f, "jump3a"},               // about to jump over the middle
        {5.85f, 0.75f, 0.25f, ""},                    // landed on the other side
        {9.0f, 0.25f, 0.75f, "damaged_eye_rolling"},  // the second Tumble
        {16.3f, 0.25f, 0.75f, "damaged_eye_rolling"}, // the next round
    };
    // One frame has already passed with the tick above. Each step then advances by the difference
    // to the next checkpoint: about 2.48 s to the first, then 2.6 s to the one at 5.1 s. The last,
    // 16.3 s, is 13.8 s after the first and so shows the same moment of the next round.
    float now = 1.0f / 60;
    const float y0 = H() / 2.5f;
    for (const HeroesAt& at : checkpoints) {
        SCOPED_TRACE(at.seconds);
        advance(at.seconds - now);
        now = at.seconds;
        EXPECT_NEAR(first->getRootNode()->getPositionX(), at.firstX * W(), 0.5f);
        EXPECT_NEAR(second->getRootNode()->getPositionX(), at.secondX * W(), 0.5f);
        EXPECT_NEAR(first->getRootNode()->getPositionY(), y0, 0.5f);
        EXPECT_NEAR(second->getRootNode()->getPositionY(), y0, 0.5f);
        if (*at.playing != '\0') {
            // The two heroes have different classes, so both are cast to their common base to
            // stand in one list.
            for (SkeletonCharacter* hero : {static_cast<SkeletonCharacter*>(first), static_cast<SkeletonCharacter*>(second)}) {
                // The tree dump writes a playing animation between a colon and an at sign.
                // Searching with both marks matches the whole name and not a longer one that
                // contains it.
                const std::string tree = NodeTreeDump::dump(hero->getCharacterNode());
                EXPECT_NE(tree.find(std::string(":") + at.playing + "@"), std::string::npos) << tree;
            }
        }
    }
    // Leaving lets go of both heroes.
    director()->replaceScene(Scene::create());
    tick();
    EXPECT_EQ(director()->getRunningScene()->getChildByName("Home"), nullptr);
}

}  // namespace
