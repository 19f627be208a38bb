// The story's navigation screens as a player meets them: the home and its
// welcome line, the default learner of an empty store, the planets map and
// its dimmed worlds, the world map's walk to a level, the level loading
// screen and the application strategy's first scene.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ScreensFixture.h"
#include "app/AppStrategy.h"
#include "app/AppConfiguration.h"
#include "app/AppStrategyFactory.h"
#include "app/Session.h"
#include "characters/SkeletonCharacter.h"
#include "characters/figures/PixelCharacter.h"
#include "data/sql/SqlDatabase.h"
#include "engine/ScrollView.h"
#include "engine/SkeletonAnimator.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TileMapObjectGroup.h"
#include "levels/GameLevel.h"
#include "screens/home/HomeQZ2Story.h"
#include "screens/launch/ConvertWebpToPng.h"
#include "screens/loading/LoadingScene.h"
#include "screens/map/MapScene.h"
#include "screens/planets/Planet.h"
#include "screens/planets/PlanetsLayer.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "screens/web/PrivacyPolicyLayer.h"
#include "ui/LayerBaseNeighbours.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/IconWithText.h"

namespace {

class StoryNavigation : public ScreensFixture {
protected:
    // The framework calls just the most derived SetUp, so a fixture further down, such as
    // HomeWithGate, has to call this one itself, as this one calls the base before adding its
    // pictures.
    void SetUp() override {
        ScreensFixture::SetUp();
        for (const char* name : {"yellow_round_off", "green_round_off", "edit", "play", "progress", "setting"}) {
            image(std::string("Assets/image/tessavon/new_design/") + name + ".png", SizeF(100.0f, 100.0f));
        }
        for (const char* world : {"monster", "magic", "fire", "light"}) {
            image(std::string("Assets/image/activities/math/pindromenu/planets/") + world + "-planet.png",
                  SizeF(200.0f, 200.0f));
        }
        for (int i = 1; i <= 4; ++i) {
            image("Assets/image/tessavon/video-thumbnails/thumbnail-" + std::to_string(i) + ".png", SizeF(160.0f, 90.0f));
        }
        // The builder notes the flag it was given and returns an empty scene that the tests know
        // by its name. It captures the fixture, so it must not be called once the test is over.
        ScreenNeighbours::setSkillFilterSceneBuilder([this](bool isNew) {
            skillFilters_.push_back(isNew);
            Scene* scene = Scene::create();
            scene->setName("SkillFilter");
            return scene;
        });
    }

    // Creates the learner and starts its session. A test that leaves this call out begins with an
    // empty store, where the home makes its own default learner.
    StudentModel* loggedIn(const std::string& login) {
        StudentModel* student = learner(login, 3);
        Session::getSharedInstance()->beginSessionFor(student);
        return student;
    }

    // Makes the scene of that name the learner's current one.
    static void makeCurrent(StudentModel* student, const std::string& sceneName) {
        // The old current scene is cleared before the new one is set, so that two rows of one
        // learner are not current at once. A scene name missing from Scenes makes the subselect
        // null, which matches no row and leaves the learner without a current scene. StudentWorlds
        // is left alone, so a test on another world has to switch the world itself.
        const int id = student->getEntityId()->getValue();
        const SqlDatabase& database = SQLDataStore::getDatabase();
        database.execute("update StudentScenes set isCurrent = 0 where studentId = " + std::to_string(id));
        database.execute("update StudentScenes set isCurrent = 1, status = 'IN_PROGRESS' where studentId = " +
                         std::to_string(id) + " and sceneId = (select entityId from Scenes where name = '" + sceneName +
                         "')");
    }

    // Gives null when no scene runs or when the running one has no direct child named "Home", for
    // instance while the skill filter covers it. Look it up again after a change of scene instead
    // of keeping the pointer.
    HomeQZ2Story* home() {
        Scene* scene = director()->getRunningScene();
        return scene ? scene->getChildByNameAs<HomeQZ2Story>("Home") : nullptr;
    }

    // One entry per skill filter built, in order, holding the isNew flag of that call. Comparing
    // the whole vector therefore checks the number of calls as well as their flag.
    std::vector<bool> skillFilters_;
};

// The name becomes the suffix of the test's name, firstName is used as the learner's login, and
// shown is the text expected after "Welcome ".
struct WelcomeCase {
    const char* name;
    const char* firstName;
    const char* shown;
};
// Without this overload a failing parameterised test would print the raw bytes of the case instead
// of its name.
void PrintTo(const WelcomeCase& c, std::ostream* out) { *out << c.name; }

class HomeWelcome : public StoryNavigation, public ::testing::WithParamInterface<WelcomeCase> {};

TEST_P(HomeWelcome, ShowsTheLearnersFirstNameCutAfterElevenLetters) {
    loggedIn(GetParam().firstName);
    runScene(HomeQZ2Story::scene());
    tick();
    ASSERT_NE(home(), nullptr);
    // The texts of the home's direct labels are gathered first, so the check needs no tag for the
    // welcome label and a failure prints what was really shown.
    std::vector<std::string> texts;
    for (SceneNode* child : home()->getChildren()) {
        if (auto* label = dynamic_cast<TextLabel*>(child)) texts.push_back(label->getString());
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), std::string("Welcome ") + GetParam().shown), texts.end())
        << ::testing::PrintToString(texts);
}

// The two cases sit on either side of the limit. Eleven letters stay whole; the twelve of
// "Maximilianas" become its first eight letters and three dots, which is eleven characters again.
INSTANTIATE_TEST_SUITE_P(Names, HomeWelcome,
                         ::testing::Values(WelcomeCase{"ElevenLettersWhole", "Maximiliana", "Maximiliana"},
                                           WelcomeCase{"TwelveLettersCut", "Maximilianas", "Maximili..."}),
                         [](const ::testing::TestParamInfo<WelcomeCase>& info) { return std::string(info.param.name); });

TEST_F(StoryNavigation, HomeShowsItsButtonsAndThePlayButtonAsksForTheWrappedNextScene) {
    loggedIn("Tom");
    // Counts how often the home asks for the next scene, so that one tap leading to two requests
    // would fail the test.
    int asked = 0;
    ScreenNeighbours::setStory(
        [&asked]() -> Scene* {
            ++asked;
            Scene* planets = Scene::create();
            planets->setName("Planets");
            return planets;
        },
        nullptr, nullptr, nullptr);
    // The scene is kept so that the pop further down can be shown to return to this very scene and
    // not to a new home.
    Scene* scene = runScene(HomeQZ2Story::scene());
    tick();
    HomeQZ2Story* layer = home();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTag(), 8888);
    for (int tag : {HomeQZ2Story::kPlayerButtonTag, HomeQZ2Story::kPlayButtonTag, HomeQZ2Story::kSettingsButtonTag,
                    HomeQZ2Story::kPrivacyLinkTag}) {
        EXPECT_NE(layer->getChildByTag(tag), nullptr) << tag;
    }
    auto* play = layer->getChildByTagAs<IconWithText>(HomeQZ2Story::kPlayButtonTag);
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getPosition(), PointF(W() / 2, 2 * H() / 5));
    // The button's position is in its parent's space and is used here as a screen point without
    // conversion, so this tap relies on the home layer lying unmoved and unscaled at the origin.
    // Compare tapNode, which converts.
    tapAt(play->getPosition());
    tick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(director()->getRunningScene()->getName(), "Planets");
    EXPECT_NE(std::find(events().begin(), events().end(), "Game/StoryMode/"), events().end());
    // This works because the home stays on the stack below the planets. The button is then fetched
    // afresh through home(), as the home rebuilds its children on its return and the earlier play
    // pointer may no longer be valid.
    director()->popScene();
    tick();
    EXPECT_EQ(director()->getRunningScene(), scene);
    EXPECT_NE(home()->getChildByTag(HomeQZ2Story::kPlayButtonTag), nullptr) << "rebuilt on its return";
}

// The privacy link and the reports button open what lies behind them only
// through the parental gate; the gate's X gives the home its touches back.
struct HomeGateCase {
    // In each case gateName serves twice: it picks what is tapped, "privacyLink" meaning the link
    // and other values the reports button, and it is the text the opened gate must carry.
    const char* name;
    const char* gateName;
    bool passed;
    const char* opened;  // the scene shown afterwards: "Privacy", "Parents" or "Home"
};
void PrintTo(const HomeGateCase& c, std::ostream* out) { *out << c.name; }

// Adds the gate's pictures and a parents scene to the navigation fixture. It is kept apart from
// the parameterised HomeGates so that a plain test can use the same helpers.
class HomeWithGate : public StoryNavigation {
protected:
    void SetUp() override {
        StoryNavigation::SetUp();
        const std::string images = "Assets/image/tessavon/parental_gate/numbers/";
        image(images + "background.png", SizeF(800.0f, 600.0f));
        image(images + "blank.png", SizeF(100.0f, 100.0f));
        image(images + "X.png", SizeF(50.0f, 50.0f));
        for (int key = 1; key <= 12; ++key) image(images + std::to_string(key) + ".png", SizeF(80.0f, 80.0f));
        // The parents scene is recognised by its name alone, which shown() returns when the
        // running scene has neither a privacy layer nor a home.
        ScreenNeighbours::setParentsSceneBuilder([] {
            Scene* parents = Scene::create();
            parents->setName("Parents");
            return parents;
        });
    }

    // Converts from the parent's space to the screen, so it also reaches nodes nested in moved or
    // scaled parents. The node must not be null and must have a parent.
    void tapNode(SceneNode* node) { tapAt(node->getParent()->toWorldSpace(node->getPosition())); }

    // The home's reports button: the only push button tagged 0.
    static SceneNode* reportsButton(HomeQZ2Story* layer) {
        // The cast goes before the tag test because other kinds of children may share the tag 0.
        // What is returned is the button's icon sprite, whose position is the one to tap, and null
        // if there is no such button.
        for (SceneNode* child : layer->getChildren()) {
            auto* button = dynamic_cast<PushButton*>(child);
            if (button != nullptr && button->getTag() == HomeQZ2Story::kReportsButtonTag) {
                return button->getIconSprite();
            }
        }
        return nullptr;
    }

    // Looks among the scene's direct children, since the gate is laid beside the home and not
    // inside it. Null means that no gate is open, which the tests use to check that it has gone.
    static NumericParentalGateScene* gateOn(Scene* scene) {
        for (SceneNode* child : scene->getChildren()) {
            if (auto* gate = dynamic_cast<NumericParentalGateScene*>(child)) return gate;
        }
        return nullptr;
    }

    // The privacy layer is looked for first: if it lies in the same scene as the home, asking for
    // the home first would hide it.
    std::string shown() {
        Scene* scene = director()->getRunningScene();
        if (scene->getChildByTagAs<PrivacyPolicyLayer>(PrivacyPolicyLayer::kLayerTag) != nullptr) return "Privacy";
        return scene->getChildByName("Home") != nullptr ? "Home" : scene->getName();
    }
};

class HomeGates : public HomeWithGate, public ::testing::WithParamInterface<HomeGateCase> {};

TEST_P(HomeGates, WhatLiesBehindTheGateOpensOnlyWhenItIsPassed) {
    loggedIn("Tom");
    Scene* scene = runScene(HomeQZ2Story::scene());
    tick();
    HomeQZ2Story* layer = home();
    ASSERT_NE(layer, nullptr);
    // A push button is tapped through its icon while the link is tapped itself; tapNode handles
    // both, as it works from whichever parent the node has.
    SceneNode* target = std::string(GetParam().gateName) == "privacyLink"
                            ? layer->getChildByTag(HomeQZ2Story::kPrivacyLinkTag)
                            : reportsButton(layer);
    ASSERT_NE(target, nullptr);
    tapNode(target);
    advance(0.35f);  // the gate's slide-in
    NumericParentalGateScene* gate = gateOn(scene);
    ASSERT_NE(gate, nullptr);
    // The gate must carry the name of what was tapped and stand far above the home, whose touches
    // are off while it is open. One bleep shows that the tap was taken once.
    EXPECT_EQ(gate->getText()->text(), GetParam().gateName);
    EXPECT_EQ(gate->getLocalZOrder(), 10000);
    EXPECT_FALSE(layer->getUserInteractionEnabled());
    EXPECT_EQ(bleeps(), 1);

    if (GetParam().passed) {
        // The expected digits are read from the gate itself, so the test holds whatever number it
        // asks for. A 7 is the key tagged 567, but a 0 is 571 and not 560, which is why it needs
        // its own branch.
        for (int k = 0; k < NumericParentalGateScene::kDigitCount; ++k) {
            const int digit = gate->getExpectedDigits()[k];
            tapNode(gate->getChildByTag(digit == 0 ? 571 : 560 + digit));
        }
    } else {
        tapNode(gate->getChildByTag(NumericParentalGateScene::kXButtonTag));
    }
    // Time for the gate to leave and for what it guards to open. The digits and the X both end
    // here, so the checks that follow serve both ways.
    advance(0.5f);
    EXPECT_EQ(gateOn(scene), nullptr);
    EXPECT_EQ(shown(), GetParam().opened);
    // The home's touches are checked just for a closed gate, as passing it leads on to another
    // screen.
    if (!GetParam().passed) {
        EXPECT_TRUE(layer->getUserInteractionEnabled());
    }
}

// Both ways in are crossed with both outcomes. The two closed cases expect the home again, which
// shows that the X opens nothing.
INSTANTIATE_TEST_SUITE_P(
    LinkAndButton, HomeGates,
    ::testing::Values(HomeGateCase{"PrivacyLinkPassed", "privacyLink", true, "Privacy"},
                      HomeGateCase{"PrivacyLinkClosed", "privacyLink", false, "Home"},
                      HomeGateCase{"ReportsPassed", "reports parental section", true, "Parents"},
                      HomeGateCase{"ReportsClosed", "reports parental section", false, "Home"}),
    [](const ::testing::TestParamInfo<HomeGateCase>& info) { return std::string(info.param.name); });

// Two fingers on the privacy link: the first to lift opens the gate, which
// turns the home's touches off; the second is ignored.
TEST_F(HomeWithGate, TwoFingersOnThePrivacyLinkOpenOneGate) {
    loggedIn("Tom");
    Scene* scene = runScene(HomeQZ2Story::scene());
    tick();
    SceneNode* link = home()->getChildByTag(HomeQZ2Story::kPrivacyLinkTag);
    ASSERT_NE(link, nullptr);
    // The point is worked out once, before a gate exists, so both fingers land on exactly the same
    // spot.
    const PointF at = link->getParent()->toWorldSpace(link->getPosition());
    // Both touches must begin before either ends. If the first finger lifted earlier, the second
    // would come down with the gate already open and the case of two touches pending on the link
    // would not arise.
    beganAt(at, 0);
    beganAt(at, 1);
    endedAt(at, 0);
    endedAt(at, 1);
    int gates = 0;
    // Counts the gates instead of using gateOn, which stops at the first and would not notice a
    // second.
    for (SceneNode* child : scene->getChildren()) gates += dynamic_cast<NumericParentalGateScene*>(child) ? 1 : 0;
    EXPECT_EQ(gates, 1);
    EXPECT_TRUE(logged("User interaction has been disabled for me, should ignore the touches!"));
}

TEST_F(StoryNavigation, TheHomeShowsBothItsMonsters) {
    loggedIn("Tom");
    runScene(HomeQZ2Story::scene());
    tick();
    // Two skeletons from the same file would fall into one entry, while a skeleton from a further
    // file would add an entry and fail the comparison.
    std::map<std::string, float> rotations;  // skeleton -> its root's rotation
    for (SceneNode* child : home()->getChildren()) {
        for (SceneNode* part : child->getChildren()) {
            if (auto* skeleton = dynamic_cast<SkeletonAnimator*>(part)) {
                // The rotation is taken from the home's child that holds the skeleton, not from
                // the skeleton, because the tilt is set on the monster's root.
                rotations[skeleton->getJsonFile()] = child->getRotation();
            }
        }
    }
    EXPECT_EQ(rotations, (std::map<std::string, float>{{"rivuzidi_home/rivuzidi_home.json", 10.0f},
                                                       {"tiktok_home/tiktok_home.json", -20.0f}}));
}

TEST_F(StoryNavigation, AnEmptyStoreGetsTheDefaultLearnerInGradeOneAndItsSkillFilter) {
    // No learner is logged in beforehand: running the home on the empty store is what creates
    // "learner", starts its session in grade G1 and asks once for the skill filter, with the flag
    // for a new learner set.
    runScene(HomeQZ2Story::scene());
    tick();
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"learner"});
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentLogin()->text(), "learner");
    EXPECT_EQ(Session::getSharedInstance()->getLoggedInStudentGradeCode()->text(), "G1");
    EXPECT_EQ(skillFilters_, std::vector<bool>{true});
    EXPECT_EQ(director()->getRunningScene()->getName(), "SkillFilter");
    EXPECT_NE(std::find(events().begin(), events().end(), "Setup/LoginStudent/"), events().end());
}

TEST_F(StoryNavigation, WithoutASkillFilterTheDefaultLearnersHomeIsBuiltAtOnce) {
    // Takes away the skill filter builder that SetUp installed. With nothing to show over it, the
    // home goes on and builds its own children, among them the play button.
    ScreenNeighbours::reset();
    runScene(HomeQZ2Story::scene());
    tick();
    EXPECT_EQ(loginsInStore(), std::vector<std::string>{"learner"});
    ASSERT_NE(home(), nullptr);
    EXPECT_NE(home()->getChildByTag(HomeQZ2Story::kPlayButtonTag), nullptr);
}

TEST_F(StoryNavigation, PlanetsComeInSequenceAndAWorldNotStartedIsDimmedAndExplained) {
    StudentModel* tom = loggedIn("Tom");
    makeCurrent(tom, "TikTokLevel");
    const int id = tom->getEntityId()->getValue();
    // World 3 is Fire, the planet at index 2 below. Its status is changed before the layer is
    // built, so that the planets are created from it.
    SQLDataStore::getDatabase().execute("update StudentWorlds set status = 'NOT_STARTED' where studentId = " +
                                        std::to_string(id) + " and worldId = 3");
    runScene(PlanetsLayer::scene(BoxedString::create("ShowWorldsToChooseScene")));
    tick();
    auto* layer = director()->getRunningScene()->getChildByTagAs<PlanetsLayer>(8888);
    ASSERT_NE(layer, nullptr);
    RefArray* planets = layer->getPlanets();
    ASSERT_NE(planets, nullptr);
    std::vector<std::string> names;
    // Names are collected in the array's own order, so this comparison checks the sequence as well
    // as the set of worlds.
    for (RefCounted* object : *planets) names.push_back(static_cast<Planet*>(object)->getName()->text());
    EXPECT_EQ(names, (std::vector<std::string>{"Monster", "Magic", "Fire", "Light"}));
    auto* fire = planets->atAs<Planet>(2);
    EXPECT_FALSE(fire->getStarted());
    EXPECT_TRUE(planets->atAs<Planet>(0)->getStarted());
    // The dimming is a colour on the icon sprite: 50 of 255 in each channel for the world not
    // started, and full white for the one that is.
    EXPECT_EQ(fire->getIconWithText()->getIconSprite()->getColor(), ColorRgb(50, 50, 50));
    EXPECT_EQ(planets->atAs<Planet>(0)->getIconWithText()->getIconSprite()->getColor(), ColorRgb(255, 255, 255));

    // The current world's planet stands at the centre, 1.3 times its size.
    IconWithText* monster = planets->atAs<Planet>(0)->getIconWithText();
    // The planet's position is relative to its container, so it is converted to the screen before
    // it is compared with the middle of the width.
    EXPECT_NEAR(monster->getIconSprite()->getParent()->toWorldSpace(monster->position()).x, W() / 2, 0.5f);

    // The handler is called directly with a position in the planets' own space, so unlike a tap it
    // needs no conversion. The world is not started, hence the locked event.
    layer->sliderClicked(fire->getIconWithText()->position());
    tick();
    EXPECT_NE(std::find(events().begin(), events().end(), "PlanetsLayer/OpenLockedPlanetClicked/"), events().end());
    EXPECT_EQ(bleeps(), 1);
}

TEST_F(StoryNavigation, TouchingTheCurrentMarkerWalksTheHeroThereAndStartsItsLevel) {
    // The map is 32 by 24 tiles of 32 units, that is 1024 by 768. The hero starts at "origin",
    // "revediz" is the marker to touch and "lastStep" is where the walk ends.
    writeAsset("Assets/image/tessavon/monster/map/map.tmx",
               R"(<map orientation="orthogonal" width="32" height="24" tilewidth="32" tileheight="32">
 <objectgroup name="TikTok">
  <object name="revediz" x="300" y="400"/><object name="origin" x="200" y="300"/><object name="lastStep" x="300" y="300"/>
 </objectgroup>
</map>)");
    image("Assets/image/tessavon/allWorlds/button/hand.png", SizeF(64.0f, 64.0f));
    StudentModel* tom = loggedIn("Tom");
    makeCurrent(tom, "TikTokLevel");
    std::vector<std::string> started;
    // The third callback stands for starting a level. It notes the name together with the pop
    // flag, so "kept" below means that the level was started with that flag false.
    ScreenNeighbours::setStory(nullptr, nullptr,
                               [&started](const std::string& level, bool pop) {
                                   started.push_back(level + (pop ? " popped" : " kept"));
                               },
                               nullptr);
    runScene(MapScene::scene(BoxedString::create("TikTokLevel")));
    advance(0.1f);
    auto* map = director()->getRunningScene()->getChildByTagAs<MapScene>(8888);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getHero(), nullptr) << "built 0.05 s after entering";
    const float scale = map->getMapScale();
    // Nine tenths of the map's 1024 units fill the screen's width. On a screen 1024 points wide
    // the scale would be 1.111, and the origin at x 200 would land at 222.2 - 51.2 = 171 points.
    EXPECT_NEAR(scale, W() / (0.9f * 1024.0f), 1e-4f);
    // Map objects count y up from the map's bottom edge, 768 points below its top.
    const PointF origin(200 * scale - 0.05f * W(), (768 - 300) * scale - 0.05f * H());
    EXPECT_NEAR(map->getHero()->getPosition().x, origin.x, 0.5f);
    EXPECT_NEAR(map->getHero()->getPosition().y, origin.y, 0.5f);
    EXPECT_NE(map->getChildByName(MapScene::kHelpingHandName), nullptr) << "the first level of the first world";

    // The marker's y of 400 turns into 768 - 400 = 368 units above the bottom edge. The helping
    // hand has to go with the touch itself, as no time passes before the next check.
    tapAt(PointF(300 * scale - 0.05f * W(), (768 - 400) * scale - 0.05f * H()));
    EXPECT_EQ(map->getChildByName(MapScene::kHelpingHandName), nullptr);
    // The walk to the last step lasts one second, with 0.05 s to spare here. The level must not
    // have started yet, since a further second of waiting follows the walk.
    advance(1.05f);
    EXPECT_NEAR(map->getHero()->getPosition().x, 300 * scale - 0.05f * W(), 0.5f);
    EXPECT_TRUE(started.empty());
    advance(1.05f);
    EXPECT_EQ(started, std::vector<std::string>{"TikTokLevel kept"});
}

// Three levels of the first world, 300 map units apart; Dozorevu's hero
// stands on its own last step.
const char* const kThreeLevelMap = R"(<map orientation="orthogonal" width="32" height="24" tilewidth="32" tileheight="32">
 <objectgroup name="TikTok">
  <object name="revediz" x="100" y="600"/><object name="origin" x="20" y="650"/><object name="lastStep" x="100" y="650"/>
 </objectgroup>
 <objectgroup name="Dozorevu">
  <object name="revediz" x="400" y="600"/><object name="origin" x="400" y="650"/><object name="lastStep" x="400" y="650"/>
 </objectgroup>
 <objectgroup name="Rivuzidi">
  <object name="revediz" x="700" y="600"/><object name="origin" x="680" y="650"/><object name="lastStep" x="700" y="650"/>
 </objectgroup>
</map>)";

// The fields current and started hold full level names such as "TikTokLevel", while touched holds
// the name of a group in the map, "TikTok". stepsX must not be empty, because the test reads its
// last element.
struct MarkerWalkCase {
    const char* name;
    const char* current;        // the learner's current level
    float originX;              // where its hero stands, in map units
    const char* touched;        // the marker touched
    std::vector<float> stepsX;  // the last step of each level walked to, a second each
    const char* started;
};
void PrintTo(const MarkerWalkCase& c, std::ostream* out) { *out << c.name; }

class MarkerWalks : public StoryNavigation, public ::testing::WithParamInterface<MarkerWalkCase> {};

TEST_P(MarkerWalks, TheHeroWalksLevelByLevelToTheTouchedMarkerAndStartsIt) {
    const MarkerWalkCase& c = GetParam();
    writeAsset("Assets/image/tessavon/monster/map/map.tmx", kThreeLevelMap);
    StudentModel* tom = loggedIn("Tom");
    const int id = tom->getEntityId()->getValue();
    // Every level of the map started, so each has its marker.
    SQLDataStore::getDatabase().execute(
        "update StudentScenes set status = 'COMPLETED' where studentId = " + std::to_string(id) +
        " and sceneId in (select entityId from Scenes"
        " where name in ('TikTokLevel', 'DozorevuLevel', 'RivuzidiLevel'))");
    // This has to come after the update above, which would otherwise turn the current level's
    // status from IN_PROGRESS into COMPLETED.
    makeCurrent(tom, c.current);
    std::vector<std::string> started;
    ScreenNeighbours::setStory(nullptr, nullptr,
                               [&started](const std::string& level, bool) { started.push_back(level); }, nullptr);
    runScene(MapScene::scene(BoxedString::create(c.current)));
    advance(0.1f);
    auto* map = director()->getRunningScene()->getChildByTagAs<MapScene>(8888);
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->getHero(), nullptr);
    const float scale = map->getMapScale();
    // Turns map units into screen points with the same scale and left shift as the map scene. On a
    // screen 1024 points wide, x 400 gives 444.4 - 51.2 = 393.2.
    const auto screenX = [&](float x) { return x * scale - 0.05f * W(); };
    // These repeat the x of each "revediz" in kThreeLevelMap and must be changed along with it. An
    // unknown touched name makes at() throw instead of tapping at a wrong place.
    const std::map<std::string, float> markerX = {{"TikTok", 100.0f}, {"Dozorevu", 400.0f}, {"Rivuzidi", 700.0f}};
    const float touchedX = markerX.at(c.touched);
    tapAt(PointF(screenX(touchedX), (768 - 600) * scale - 0.05f * H()));
    // Half way through each second the hero is half way to that level's last step.
    float from = c.originX;
    for (std::size_t step = 0; step < c.stepsX.size(); ++step) {
        // Half a second reaches the middle of the first step, and each full second after it the
        // middle of the next. Going from 680 by 400 to 100, the hero is checked at 540 and then at
        // 250. The tolerance of 8 points is wide because the hero is moving and time passes in
        // whole frames.
        advance(step == 0 ? 0.5f : 1.0f);
        EXPECT_NEAR(map->getHero()->getPosition().x, screenX((from + c.stepsX[step]) / 2), 8.0f) << "step " << step + 1;
        from = c.stepsX[step];
    }
    // The last check was half a second before the end of the walk, so the hero has now stood still
    // for about 0.1 s. The full second below then outlasts the wait.
    advance(0.6f);
    EXPECT_NEAR(map->getHero()->getPosition().x, screenX(c.stepsX.back()), 0.5f);
    EXPECT_TRUE(started.empty()) << "a second's wait after the walk";
    advance(1.0f);
    EXPECT_EQ(started, std::vector<std::string>{c.started});
}

// The number of steps depends on where the hero stands. Dozorevu's origin is its last step, so
// going on from it takes one step, to 700. TikTok's origin at 20 lies short of its last step at
// 100, so that stretch is walked first and 400 comes second.
INSTANTIATE_TEST_SUITE_P(
    Walks, MarkerWalks,
    ::testing::Values(
        MarkerWalkCase{"TwoLevelsBackPassesTheLevelBetween", "RivuzidiLevel", 680.0f, "TikTok", {400.0f, 100.0f},
                       "TikTokLevel"},
        MarkerWalkCase{"OneLevelOnFromItsOwnLastStepIsOneStep", "DozorevuLevel", 400.0f, "Rivuzidi", {700.0f},
                       "RivuzidiLevel"},
        MarkerWalkCase{"OneLevelOnFromItsOriginWalksItsOwnStepFirst", "TikTokLevel", 20.0f, "Dozorevu",
                       {100.0f, 400.0f}, "DozorevuLevel"}),
    [](const ::testing::TestParamInfo<MarkerWalkCase>& info) { return std::string(info.param.name); });

// Three revedizs stand for levels of other names, each only on its own world.
struct LevelNameCase {
    // Here revediz is the name of a map object group and level the name of the level it must start
    // while the map shows the world of currentLevel.
    const char* name;
    const char* currentLevel;  // a level of the world the map shows
    const char* revediz;
    const char* level;
};
void PrintTo(const LevelNameCase& c, std::ostream* out) { *out << c.name; }

class MapLevelNames : public StoryNavigation, public ::testing::WithParamInterface<LevelNameCase> {};

TEST_P(MapLevelNames, ARevedizStartsTheLevelOfItsName) {
    const LevelNameCase& c = GetParam();
    StudentModel* tom = loggedIn("Tom");
    makeCurrent(tom, c.currentLevel);
    // The comparison gives 1 for the world that holds the level and 0 for the learner's other
    // worlds, so one statement both sets the new current world and clears the old one. makeCurrent
    // alone changes just the scene.
    SQLDataStore::getDatabase().execute("update StudentWorlds set isCurrent = (worldId = (select worldId from Scenes "
                                        "where name = '" + std::string(c.currentLevel) + "')) where studentId = " +
                                        std::to_string(tom->getEntityId()->getValue()));
    runScene(MapScene::scene(BoxedString::create(c.currentLevel)));
    tick();
    auto* map = director()->getRunningScene()->getChildByTagAs<MapScene>(8888);
    ASSERT_NE(map, nullptr);
    // The lookup is called directly with a group that has nothing but a name, so the test needs no
    // map file with such an object in it.
    RefPtr<TileMapObjectGroup> group(TileMapObjectGroup::create(c.revediz));
    BoxedString* level = map->getLevelName(group.get());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->text(), c.level);
}

// DarkMagician changes its level on Monster and Magic, Photozenic on Light. The other cases show
// the plain rule, the group's name followed by "Level", including for these two names on the
// remaining worlds.
INSTANTIATE_TEST_SUITE_P(
    Worlds, MapLevelNames,
    ::testing::Values(LevelNameCase{"DarkMagicianOnMonster", "TikTokLevel", "DarkMagician", "SecretsRevealedLevel"},
                      LevelNameCase{"DarkMagicianOnMagic", "RodaruvLevel", "DarkMagician", "PlatosLevel"},
                      LevelNameCase{"PhotozenicOnLight", "DarkBlobLevel", "Photozenic", "LightBossLevel"},
                      LevelNameCase{"DarkMagicianOnLight", "DarkBlobLevel", "DarkMagician", "DarkMagicianLevel"},
                      LevelNameCase{"DarkMagicianOnFire", "RazurozadLevel", "DarkMagician", "DarkMagicianLevel"},
                      LevelNameCase{"PhotozenicOnMonster", "TikTokLevel", "Photozenic", "PhotozenicLevel"},
                      LevelNameCase{"PhotozenicOnMagic", "RodaruvLevel", "Photozenic", "PhotozenicLevel"},
                      LevelNameCase{"AnyOtherOnMagic", "RodaruvLevel", "Hypno", "HypnoLevel"}),
    [](const ::testing::TestParamInfo<LevelNameCase>& info) { return std::string(info.param.name); });

TEST_F(StoryNavigation, AMapWithoutTheCurrentLevelsGroupPopsItself) {
    writeAsset("Assets/image/tessavon/monster/map/map.tmx",
               R"(<map orientation="orthogonal" width="32" height="24" tilewidth="32" tileheight="32"></map>)");
    StudentModel* tom = loggedIn("Tom");
    makeCurrent(tom, "TikTokLevel");
    // A scene has to lie below the map, so that popping the map has somewhere to return to and the
    // result can be seen.
    Scene* under = runScene();
    director()->pushScene(MapScene::scene(BoxedString::create("TikTokLevel")));
    advance(0.2f);
    EXPECT_TRUE(logged("Map data is null need to exit the map scene so that we do not crash!"));
    EXPECT_EQ(director()->getRunningScene(), under);
}

TEST_F(StoryNavigation, TheLevelLoadingScreenBuildsTheLevelBesideItselfAndLeavesHalfASecondAfterItsStart) {
    makeCurrent(loggedIn("Tom"), "TikTokLevel");
    Scene* scene = runScene(LoadingScene::scene(BoxedString::create("TikTokLevel")));
    auto* loading = scene->getChildByTagAs<LoadingScene>(LoadingScene::kLoadingTag);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getName(), "TikTokLevel");
    EXPECT_EQ(loading->getLocalZOrder(), LoadingScene::kLoadingZ);
    // Checked before any time has passed: running the scene shows the loading screen but does not
    // build the level yet.
    EXPECT_EQ(scene->getChildByTag(GameLevel::kLevelTag), nullptr) << "built a frame after the first stage delay";

    advance(0.15f);
    auto* level = scene->getChildByTagAs<GameLevel>(GameLevel::kLevelTag);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getLocalZOrder(), LoadingScene::kLevelZ);
    // The level's hero is taken onto the loading screen, so its root node has that screen as its
    // parent although the hero belongs to the level.
    ASSERT_NE(loading->getHero(), nullptr);
    EXPECT_EQ(loading->getHero()->getRootNode()->getParent(), loading) << "the level's hero waits on top";

    // About 0.95 s have passed in all. The cover must outlast the start of the level; the next
    // half second brings the total to 1.45 s, by which time it has gone and the same level is
    // still there.
    advance(0.8f);  // the level's stages have run and it has started
    EXPECT_EQ(scene->getChildByTag(LoadingScene::kLoadingTag), loading) << "still covering the level";
    advance(0.5f);
    EXPECT_EQ(scene->getChildByTag(LoadingScene::kLoadingTag), nullptr);
    EXPECT_EQ(scene->getChildByTag(GameLevel::kLevelTag), level);
}

// The loading screen with each stage noted with the frame it ran in.
class NotedLoadingScene : public LoadingScene {
public:
    // stages and frames grow together in note(), so the same index in both describes one stage.
    // Each override notes its stage before calling the base, which keeps the order of entry even
    // if the base should lead on to another stage.
    std::vector<std::string> stages;
    std::vector<std::uint64_t> frames;
    void doTheConversion() override {
        note("build");
        LoadingScene::doTheConversion();
    }
    void doTheConversion1() override {
        note("parent components");
        LoadingScene::doTheConversion1();
    }
    void doTheConversion2() override {
        note("components");
        LoadingScene::doTheConversion2();
    }
    void doTheConversion2_1() override {
        note("components 0-1");
        LoadingScene::doTheConversion2_1();
    }
    void doTheConversion3() override {
        note("components 1");
        LoadingScene::doTheConversion3();
    }
    void doTheConversion3_1() override {
        note("components 0-2");
        LoadingScene::doTheConversion3_1();
    }
    // Noted as "start" and not as a removal, because this step sets the level going while the
    // screen still covers it. The screen itself leaves in removeAndCleanup_back.
    void removeSelf() override {
        note("start");
        LoadingScene::removeSelf();
    }
    void removeAndCleanup_back() override {
        note("removal");
        LoadingScene::removeAndCleanup_back();
    }

private:
    void note(const char* stage) {
        stages.push_back(stage);
        frames.push_back(SceneDirector::getInstance()->getTotalFrames());
    }
};

TEST_F(StoryNavigation, TheLoadingStagesRunInTheirOrderEachInALaterFrame) {
    makeCurrent(loggedIn("Tom"), "TikTokLevel");
    // The RefPtr keeps the loading screen alive after the scene has dropped it, so its notes can
    // still be read once the removal stage has run.
    RefPtr<NotedLoadingScene> loading(makeAutoreleased<NotedLoadingScene>());
    ASSERT_NE(loading.get(), nullptr);
    // The screen takes the level to build from its own name, so the name must be set before the
    // scene runs.
    loading->setName("TikTokLevel");
    Scene* scene = Scene::create();
    scene->addChild(loading.get(), LoadingScene::kLoadingZ, LoadingScene::kLoadingTag);
    runScene(scene);
    // Part of the way through the stages the level is already in the scene but not started. The
    // next 0.8 s cover the remaining stages, the start and the removal.
    advance(0.65f);
    auto* level = scene->getChildByTagAs<GameLevel>(GameLevel::kLevelTag);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->getIsLevelStarted()) << "still building";
    advance(0.8f);
    EXPECT_EQ(loading->stages, (std::vector<std::string>{"build", "parent components", "components", "components 0-1",
                                                         "components 1", "components 0-2", "start", "removal"}));
    // Starts at 1 to compare each stage with the one before. Two stages in the same frame would
    // have equal counts and fail, which guards the frames left between them for drawing.
    for (std::size_t i = 1; i < loading->frames.size(); ++i) {
        EXPECT_GT(loading->frames[i], loading->frames[i - 1]) << loading->stages[i];
    }
    EXPECT_TRUE(level->getIsLevelStarted());
    EXPECT_TRUE(level->getUserInteractionEnabled());
    EXPECT_EQ(scene->getChildByTag(LoadingScene::kLoadingTag), nullptr);
}

// An empty loading screen would swallow every touch: it goes back instead.
TEST_F(StoryNavigation, ALevelThatCannotBeBuiltGoesBackToTheSceneBelow) {
    loggedIn("Tom");
    // The scene to go back to. The depth of 1 at the end shows that the loading screen was popped
    // and not covered by a new scene.
    Scene* map = runScene();
    director()->pushScene(LoadingScene::scene(BoxedString::create("NoSuchLevel")));
    advance(0.5f);
    EXPECT_TRUE(logged("The level NoSuchLevel could not be built: going back"));
    EXPECT_EQ(director()->getRunningScene(), map);
    EXPECT_EQ(director()->getStackDepth(), 1);
}

TEST_F(StoryNavigation, ALevelThatCannotBeBuiltAloneInTheStackGoesHome) {
    loggedIn("Tom");
    // With the loading screen alone on the stack there is nothing to pop to, so the way out is the
    // home builder, which must be installed before the failed build asks for it.
    LayerBaseNeighbours::setHomeSceneBuilder([] {
        Scene* home = Scene::create();
        home->setName("TheHome");
        return home;
    });
    runScene(LoadingScene::scene(BoxedString::create("NoSuchLevel")));
    advance(0.5f);
    EXPECT_EQ(director()->getRunningScene()->getName(), "TheHome");
}

// The waiting screen is not a launch screen: the first use and later ones open the home.
TEST_F(StoryNavigation, EveryLaunchWithoutADownloadOpensTheHome) {
    AppStrategy* strategy = AppStrategyFactory::sharedInstance()->getAppStrategy();
    // The usage count is raised at the end of each pass, so the first pass is a first use and the
    // second a later one. The launch scenes are built but not run.
    for (int use = 0; use < 2; ++use) {
        Scene* scene = strategy->getLaunchScreen(BoxedString::create("Launch"));
        ASSERT_NE(scene, nullptr) << "use " << use;
        EXPECT_EQ(scene->getChildByName(ConvertWebpToPng::kLayerName), nullptr) << "use " << use;
        auto* layer = scene->getChildByNameAs<HomeQZ2Story>("Home");
        ASSERT_NE(layer, nullptr) << "use " << use;
        EXPECT_EQ(layer->getTag(), 8888);
        tessavon::configuration::AppConfiguration::getInstance()->incrementAppUsage();
    }
    EXPECT_NE(strategy->getHomeScreenLayer(), nullptr);
    // Each launch says once that nothing fetches a locale, as every missing neighbour does.
    int said = 0;
    // Counts lines instead of asking whether one was logged: two launches must give exactly two,
    // so both a missing and a repeated message would fail.
    for (const std::string& line : DesktopJavaSide::instance().loggedLines()) {
        said += line.find("No locale download at launch is installed: nothing is fetched") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 2);
}

TEST_F(StoryNavigation, TheWaitingScreenWithoutAnIntroOverlayMovesToTheHomeWithItsFadeIn) {
    runScene(ConvertWebpToPng::scene());
    advance(0.1f);
    EXPECT_TRUE(logged("No intro overlay is installed: the intro counts as ended"));
    // The home of the empty store made the default learner and shows its skill filter over itself.
    ASSERT_EQ(director()->getStackDepth(), 2u);
    EXPECT_NE(director()->getSceneAt(0)->getChildByName("Home"), nullptr);
    EXPECT_EQ(skillFilters_, std::vector<bool>{true});
    // The duration is static and so shared by homes built later. It is 2.5 s for this first home
    // and falls to 0 when the home's own timer has run out.
    EXPECT_EQ(HomeQZ2Story::getFadeInDuration(), 2.5f);
    advance(2.6f);
    EXPECT_EQ(HomeQZ2Story::getFadeInDuration(), 2.5f) << "the home's timer waits while the filter covers it";
    // Uncovers the home, whose timer resumes now. The 2.6 s spent under the filter did not count,
    // so it needs its full 2.5 s from here.
    director()->popScene();
    advance(2.6f);
    EXPECT_EQ(HomeQZ2Story::getFadeInDuration(), 0.0f);
}

}  // namespace
