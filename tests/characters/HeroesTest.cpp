// The three heroes: skeletons, expressions and blinking by state, skins,
// their walking and eating animations, and the ten powers in order.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "CharacterFixture.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/heroes/Doze.h"
#include "characters/heroes/Zavo.h"
#include "characters/heroes/Zodoz.h"
#include "characters/powers/candy/CollectCandyEventHandler.h"
#include "characters/powers/moves/GoThroughPortalEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "characters/powers/reactions/BurntByOpponentEventHandler.h"
#include "characters/powers/reactions/EarthquakeByOpponentEventHandler.h"
#include "characters/powers/reactions/HypnotisedByOpponentEventHandler.h"
#include "characters/powers/reactions/PunchedByOpponentEventHandler.h"
#include "characters/powers/reactions/ReincarnationEventHandler.h"
#include "characters/powers/reactions/StungByOpponentEventHandler.h"
#include "characters/powers/reactions/ThrowBranchesByOpponentEventHandler.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SkeletonAnimator.h"
#include "levels/TessavonFactory.h"

using charactertest::TestBoard;

namespace {

// One row holds what differs between the heroes, so the same tests can run on each. The strings
// are names of files, slots, skins and animations and must match letter for letter.
struct HeroCase {
    const char* name;
    const char* skeleton;
    int defaultState;
    // The slot whose attachment shows the expression; Zavo's face is read from its jaw.
    const char* slot;
    const char* skin;  // "" for none
    const char* loading;
    const char* sideways;
    const char* upward;
    const char* eating;
};

// GoogleTest finds this overload through the type's namespace and prints the hero's name in
// failures instead of the struct's bytes.
void PrintTo(const HeroCase& c, std::ostream* out) { *out << c.name; }

// Zavo is the odd one out: it has no skin, uses a single running animation for loading, sideways
// and upward moves, and spells its eating animation with a space.
const HeroCase kHeroes[] = {
    {"Doze", "doze/doze.json", 0, "expressions", "blue", "idle_waiting", "run_cycle4", "jump", "eating_candy"},
    {"Zodoz", "zodoz/zodoz.json", 0, "expressions", "blue", "idle_waiting", "run_cycle4", "jump", "eating_candy"},
    {"Zavo", "zavo/zavo.json", 2, "jaw", "", "run_cycle_4", "run_cycle_4", "run_cycle_4", "eating candy"},
};

// The parameter interface is added beside the fixture, since the fixture is already the test base
// and the usual parameterised base would bring in a second one.
class Heroes : public CharacterFixture, public ::testing::WithParamInterface<HeroCase> {
protected:
    // Keeps the order in which the character stores its handlers, so a comparison with a list
    // checks order as well as presence.
    std::vector<std::string> powerNames(SkeletonCharacter* character) {
        std::vector<std::string> names;
        for (RefCounted* power : *character->getPowers()->getHandlers()) {
            names.push_back(nameOf(power));
        }
        return names;
    }
    // Compares the exact dynamic type, so even a subclass of a listed power comes out as "other"
    // and breaks the expected list. A new hero power needs a line here as well as in that list.
    static std::string nameOf(RefCounted* power) {
        const std::type_info& type = typeid(*power);
        if (type == typeid(MoveTowardsTargetEventHandler)) return "MoveTowardsTarget";
        if (type == typeid(CollectCandyEventHandler)) return "CollectCandy";
        if (type == typeid(ReincarnationEventHandler)) return "Reincarnation";
        if (type == typeid(PunchedByOpponentEventHandler)) return "PunchedByOpponent";
        if (type == typeid(ThrowBranchesByOpponentEventHandler)) return "ThrowBranchesByOpponent";
        if (type == typeid(StungByOpponentEventHandler)) return "StungByOpponent";
        if (type == typeid(EarthquakeByOpponentEventHandler)) return "EarthquakeByOpponent";
        if (type == typeid(HypnotisedByOpponentEventHandler)) return "HypnotisedByOpponent";
        if (type == typeid(GoThroughPortalEventHandler)) return "GoThroughPortal";
        if (type == typeid(BurntByOpponentEventHandler)) return "BurntByOpponent";
        return "other";
    }
    std::string face(SkeletonCharacter* character, const char* slot) {
        return character->getCharacterNode()->getSlotAttachment(slot);
    }
};

TEST_P(Heroes, AreBuiltFromTheirSkeletonWithTheTenPowersInOrder) {
    const HeroCase& c = GetParam();
    SkeletonCharacter* made = hero(c.name, PointF(1, 1));
    // An assertion rather than an expectation, as everything below dereferences the hero.
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->className()->text(), c.name);
    EXPECT_EQ(made->getCharacterNode()->getJsonFile(), c.skeleton);
    EXPECT_EQ(made->getCharacterNode()->getSkinName(), c.skin);
    EXPECT_EQ(made->getLoadingAnimation()->text(), c.loading);
    EXPECT_EQ(made->getHealthIndicator(), nullptr);
    EXPECT_FALSE(made->hasHealth());
    EXPECT_FALSE(made->facesLeft());
    EXPECT_FALSE(made->jumpsToSide());
    EXPECT_EQ(made->getCandyCount(), 0);
    EXPECT_TRUE(made->hasFeelings());
    EXPECT_EQ(powerNames(made), (std::vector<std::string>{"MoveTowardsTarget", "CollectCandy", "Reincarnation",
                                                         "PunchedByOpponent", "ThrowBranchesByOpponent",
                                                         "StungByOpponent", "EarthquakeByOpponent",
                                                         "HypnotisedByOpponent", "GoThroughPortal",
                                                         "BurntByOpponent"}));
    // The top track is the next free one: with 0 and 1 taken by the idle animations it is 2.
    EXPECT_EQ(made->getTopTrack(), 2) << "breathing and blinking";
    EXPECT_EQ(playing(made, 0), "idle_breathing");
}

TEST_P(Heroes, AreOfTheSameSizeInEveryContext) {
    SkeletonCharacter* made = hero(GetParam().name, PointF(1, 1));
    // Inside the loop this variable hides the context() helper used elsewhere.
    for (Context context : {kPlayContext, kSceneContext, kSecondPlayerContext}) {
        EXPECT_FLOAT_EQ(made->get1XSizeByContext(context), 121.0f) << context;
    }
}

// A new animation goes on the track that getTopTrack() gives just before, so the number is read
// ahead of each start. Stopping the sideways run clears its track. The jump is not stopped, so the
// eating track has to be read afresh after it.
TEST_P(Heroes, RunSidewaysJumpUpAndEatWithTheirOwnAnimations) {
    const HeroCase& c = GetParam();
    SkeletonCharacter* made = hero(c.name, PointF(1, 1));
    const int sideways = made->getTopTrack();
    made->onAboutToMoveSideways();
    EXPECT_EQ(playing(made, sideways), c.sideways);
    made->stopMovingSideways();
    EXPECT_EQ(posedBy(made, sideways), "");
    const int upward = made->getTopTrack();
    made->onAboutToMoveUp();
    EXPECT_EQ(playing(made, upward), c.upward);
    const int eating = made->getTopTrack();
    made->onAboutToConsumeConsumable();
    EXPECT_EQ(playing(made, eating), c.eating);
    // 0.6 s lies beyond the half second after which the multiplayer edition resets the hero.
    advance(0.6f);
    EXPECT_EQ(playing(made, eating), c.eating) << "the story edition lets it run out";
}

// The two checks at 0.45 s and 0.55 s enclose the reset at half a second. After it the eating
// track holds no pose and breathing plays on track 0.
TEST_P(Heroes, AreResetHalfASecondAfterEatingInTheMultiplayerEdition) {
    Device device;
    device.packageId = "com.tessavon.quazzle_2_mp";
    onDevice(device);
    const HeroCase& c = GetParam();
    SkeletonCharacter* made = hero(c.name, PointF(1, 1));
    const int eating = made->getTopTrack();
    made->onAboutToConsumeConsumable();
    advance(0.45f);
    EXPECT_EQ(playing(made, eating), c.eating);
    advance(0.1f);
    EXPECT_EQ(posedBy(made, eating), "");
    EXPECT_EQ(playing(made, 0), "idle_breathing");
}

TEST_P(Heroes, TheirStateGoesBackWithAReset) {
    const HeroCase& c = GetParam();
    SkeletonCharacter* made = hero(c.name, PointF(1, 1));
    // The resting face is taken from the hero itself, so the test does not depend on which state
    // each one starts in.
    const std::string resting = face(made, c.slot);
    made->setState(3);
    // State 3 has to look different from the resting face, as with Zavo's happy jaw turning
    // scared; otherwise the check after the reset would pass without anything having been
    // restored.
    EXPECT_NE(face(made, c.slot), resting);
    made->resetCharacter();
    EXPECT_EQ(face(made, c.slot), resting);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. The table's display names meet that.
INSTANTIATE_TEST_SUITE_P(Each, Heroes, ::testing::ValuesIn(kHeroes),
                         [](const ::testing::TestParamInfo<HeroCase>& info) { return std::string(info.param.name); });

// These tests look at single faces, so a helper builds heroes in a chosen state instead of taking
// the state that hero() gives them.
class HeroFaces : public CharacterFixture {
protected:
    // Face and second idle animation of a hero built in a state.
    std::pair<std::string, std::string> builtIn(SkeletonCharacter* made, int state, const char* slot) {
        // The state goes in at initialisation, before the hero joins the board, because this is
        // when the blinking is chosen; a later setState() does not change it.
        made->initCharacter(state);
        made->addToParentZ(static_cast<SceneNode*>(board_), 1);
        // A top track of 2 means breathing and blinking both run. With any other value the state
        // is taken to have no blinking, and an empty name stands for that.
        const std::string blinking = made->getTopTrack() == 2 ? playing(made, 1) : "";
        return {made->getCharacterNode()->getSlotAttachment(slot), blinking};
    }
};

// Doze has faces for states 0 to 5, Zavo for 0 to 4. Beyond those, and for -1, each falls back to
// a fixed face without blinking. Zavo's fallback jaw is the angry one of state 0, so for state 5
// only the missing blinking tells the two apart.
TEST_F(HeroFaces, EachStateHasItsExpressionAndBlinking) {
    struct Case {
        int state;
        const char* dozeFace;
        const char* dozeBlink;
        const char* zavoFace;
        const char* zavoBlink;
    };
    for (const Case& c : {Case{0, "angry", "blinking_angry_doze", "jaw_angry", "blinking_angry_zavo"},
                          Case{1, "pugg", "blinking_pugg_doze", "jaw_confident", "blinking_confident_zavo"},
                          Case{2, "happy", "blinking_happy_doze", "jaw_happy", "blinking_happy_zavo"},
                          Case{3, "surprised", "blinking_surprised_doze", "jaw_scared", "blinking_scared_zavo"},
                          Case{4, "ecstatic", "blinking_ecstatic_doze", "jaw_Surprised", "blinking_surprised_zavo"},
                          Case{5, "thinking", "blinking_thinking_doze", "jaw_angry", ""},
                          Case{6, "doze_final_happy1", "", "jaw_angry", ""},
                          Case{-1, "doze_final_happy1", "", "jaw_angry", ""}}) {
        // Fresh heroes for each state, since the blinking is settled once per hero.
        RefPtr<Doze> doze(Doze::create());
        RefPtr<Zavo> zavo(Zavo::create());
        EXPECT_EQ(builtIn(doze.get(), c.state, "expressions"), std::make_pair(std::string(c.dozeFace), std::string(c.dozeBlink)))
            << "Doze in state " << c.state;
        EXPECT_EQ(builtIn(zavo.get(), c.state, "jaw"), std::make_pair(std::string(c.zavoFace), std::string(c.zavoBlink)))
            << "Zavo in state " << c.state;
    }
}

TEST_F(HeroFaces, ZavoWithoutAStateIsHappyAndALaterStateKeepsTheFirstBlinking) {
    SkeletonCharacter* zavo = hero("Zavo", PointF(0, 0));
    EXPECT_EQ(zavo->getCharacterNode()->getSlotAttachment("jaw"), "jaw_happy");
    EXPECT_EQ(playing(zavo, 1), "blinking_happy_zavo");
    // State 0 would blink angrily if Zavo were built in it. Set afterwards and followed by a
    // reset, it leaves track 1 on the happy blinking from the start.
    zavo->setState(0);
    zavo->resetCharacter();
    EXPECT_EQ(playing(zavo, 1), "blinking_happy_zavo");
}

// Doze is used because it has a skin to switch, unlike Zavo. Going back to the primary skin must
// restore the blue it was built with.
TEST_F(HeroFaces, TheSecondarySkinIsYellow) {
    SkeletonCharacter* doze = hero("Doze", PointF(0, 0));
    doze->applySecondarySkin();
    EXPECT_EQ(doze->getCharacterNode()->getSkinName(), "yellow");
    doze->applyPrimarySkin();
    EXPECT_EQ(doze->getCharacterNode()->getSkinName(), "blue");
}

}  // namespace
