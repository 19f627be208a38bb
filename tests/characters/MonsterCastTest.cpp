// The monster cast, the friend, the decorative figures and the home-screen
// figures: what each class makes of itself (skeleton, catalogue, powers in
// order, shots, sizes, reach, steps, name), the ones the character table
// makes by name and the few with behaviour of their own.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "CharacterFixture.h"
#include "app/TessavonEnum.h"
#include "app/TessavonUtil.h"
#include "characters/BadCharacter.h"
#include "characters/GoodCharacter.h"
#include "characters/animation/AnimationData.h"
#include "characters/animation/AnimationDataCollection.h"
#include "characters/events/EventHandlerCollection.h"
#include "characters/figures/DiamondFire.h"
#include "characters/figures/Lock.h"
#include "characters/figures/PeelingHomeScreen.h"
#include "characters/figures/PixelCharacter.h"
#include "characters/figures/RivuzidiHome.h"
#include "characters/figures/TikTokHome.h"
#include "characters/monsters/DarkFly.h"
#include "characters/monsters/DarkFlySting.h"
#include "characters/monsters/DarkMagician.h"
#include "characters/monsters/Platos.h"
#include "characters/monsters/Zavuvu.h"
#include "characters/powers/ai/AppearFromAnywhereEventHandler.h"
#include "characters/powers/ai/ChangeBadCharacterEventHandler.h"
#include "characters/powers/ai/ChangeEquationEventHandler.h"
#include "characters/powers/ai/FlipLandEventHandler.h"
#include "characters/powers/ai/GuardRegionEventHandler.h"
#include "characters/powers/ai/HealthChangeEventHandler.h"
#include "characters/powers/attacks/BoothAttackEventHandler.h"
#include "characters/powers/attacks/BurnOpponentEventHandler.h"
#include "characters/powers/attacks/DarkBlobAttackEventHandler.h"
#include "characters/powers/attacks/ExplosionEventHandler.h"
#include "characters/powers/attacks/FartAttackEventHandler.h"
#include "characters/powers/attacks/FlyPushEventHandler.h"
#include "characters/powers/attacks/FlyStingEventHandler.h"
#include "characters/powers/attacks/HypnotiseEventHandler.h"
#include "characters/powers/attacks/LaserAttackEventHandler.h"
#include "characters/powers/attacks/PhotozenicAttackEventHandler.h"
#include "characters/powers/attacks/PunchEventHandler.h"
#include "characters/powers/attacks/PyroAttackEventHandler.h"
#include "characters/powers/attacks/RodaruvAttackEventHandler.h"
#include "characters/powers/attacks/ShockEventHandler.h"
#include "characters/powers/attacks/SquashOpponentEventHandler.h"
#include "characters/powers/attacks/StingEventHandler.h"
#include "characters/powers/attacks/SwimAttackSwimEventHandler.h"
#include "characters/powers/attacks/TailStingEventHandler.h"
#include "characters/powers/attacks/ZapEventHandler.h"
#include "characters/powers/candy/ChooseCandyTargetEventHandler.h"
#include "characters/powers/candy/FollowDozeTargetEventHandler.h"
#include "characters/powers/moves/DarkBlobMoveEventHandler.h"
#include "characters/powers/moves/FlyRandomlyEventHandler.h"
#include "characters/powers/moves/GrowRandomlyEventHandler.h"
#include "characters/powers/moves/MoveAndCheckCollisionEventHandler.h"
#include "characters/powers/moves/MoveDirectlyEventHandler.h"
#include "characters/powers/moves/MoveTowardsTargetEventHandler.h"
#include "characters/powers/moves/PlatosMoveEventHandler.h"
#include "characters/powers/moves/PyroMoveEventHandler.h"
#include "characters/powers/reactions/ReincarnationEventHandler.h"
#include "board/NodeInterface.h"
#include "engine/ActionStep.h"
#include "engine/ParticleSystem.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/Scene.h"
#include "engine/SkeletonAnimator.h"
#include "levels/TessavonFactory.h"

namespace {

// The class of a power, by the name it is known under.
std::string powerName(RefCounted* power) {
    // Pairs a readable name with the runtime type it stands for. The type is held by reference
    // because std::type_info cannot be copied; the objects typeid yields live as long as the
    // program, so the references stay valid.
    struct Known {
        const char* name;
        const std::type_info& type;
    };
    // The strings must be spelled exactly as in castTable(), which is compared with them word for
    // word. A power class used by a cast row needs an entry here too, or its row fails with an
    // "unknown" name.
    static const Known known[] = {
        {"HealthChangeEventHandler", typeid(HealthChangeEventHandler)},
        {"ChangeEquationEventHandler", typeid(ChangeEquationEventHandler)},
        {"GuardRegionEventHandler", typeid(GuardRegionEventHandler)},
        {"FlipLandEventHandler", typeid(FlipLandEventHandler)},
        {"AppearFromAnywhereEventHandler", typeid(AppearFromAnywhereEventHandler)},
        {"ChangeBadCharacterEventHandler", typeid(ChangeBadCharacterEventHandler)},
        {"ChooseCandyTargetEventHandler", typeid(ChooseCandyTargetEventHandler)},
        {"FollowDozeTargetEventHandler", typeid(FollowDozeTargetEventHandler)},
        {"MoveTowardsTargetEventHandler", typeid(MoveTowardsTargetEventHandler)},
        {"MoveDirectlyEventHandler", typeid(MoveDirectlyEventHandler)},
        {"DarkBlobMoveEventHandler", typeid(DarkBlobMoveEventHandler)},
        {"FlyRandomlyEventHandler", typeid(FlyRandomlyEventHandler)},
        {"GrowRandomlyEventHandler", typeid(GrowRandomlyEventHandler)},
        {"PlatosMoveEventHandler", typeid(PlatosMoveEventHandler)},
        {"PyroMoveEventHandler", typeid(PyroMoveEventHandler)},
        {"MoveAndCheckCollisionEventHandler", typeid(MoveAndCheckCollisionEventHandler)},
        {"ReincarnationEventHandler", typeid(ReincarnationEventHandler)},
        {"BoothAttackEventHandler", typeid(BoothAttackEventHandler)},
        {"ZapEventHandler", typeid(ZapEventHandler)},
        {"ShockEventHandler", typeid(ShockEventHandler)},
        {"PunchEventHandler", typeid(PunchEventHandler)},
        {"ExplosionEventHandler", typeid(ExplosionEventHandler)},
        {"StingEventHandler", typeid(StingEventHandler)},
        {"BurnOpponentEventHandler", typeid(BurnOpponentEventHandler)},
        {"DarkBlobAttackEventHandler", typeid(DarkBlobAttackEventHandler)},
        {"HypnotiseEventHandler", typeid(HypnotiseEventHandler)},
        {"SquashOpponentEventHandler", typeid(SquashOpponentEventHandler)},
        {"LaserAttackEventHandler", typeid(LaserAttackEventHandler)},
        {"RodaruvAttackEventHandler", typeid(RodaruvAttackEventHandler)},
        {"FlyPushEventHandler", typeid(FlyPushEventHandler)},
        {"FlyStingEventHandler", typeid(FlyStingEventHandler)},
        {"PhotozenicAttackEventHandler", typeid(PhotozenicAttackEventHandler)},
        {"SwimAttackSwimEventHandler", typeid(SwimAttackSwimEventHandler)},
        {"TailStingEventHandler", typeid(TailStingEventHandler)},
        {"FartAttackEventHandler", typeid(FartAttackEventHandler)},
        {"PyroAttackEventHandler", typeid(PyroAttackEventHandler)},
    };
    // The search compares the object's exact runtime class. A class derived from a listed one does
    // not match its parent's entry and needs an entry of its own.
    for (const Known& k : known) {
        if (typeid(*power) == k.type) return k.name;
    }
    // The library's own type name is added so that a failed comparison still tells which class
    // turned up. No expected list holds such a text, so an unlisted power cannot pass unnoticed.
    return std::string("unknown ") + typeid(*power).name();
}

// Lists the character's powers in the order of its handler list. The order is part of what is
// compared: the same powers attached in another order make a row fail.
std::vector<std::string> powersOf(SkeletonCharacter* character) {
    std::vector<std::string> names;
    for (RefCounted* power : *character->getPowers()->getHandlers()) names.push_back(powerName(power));
    return names;
}

// "name" for an idle animation, "name*" for one that can always play,
// "name:s" for a health change of life status s, "name!" for a power's own.
std::vector<std::string> catalogueOf(SkeletonCharacter* character) {
    // Turns the catalogue into short texts that can be compared with one vector. Each text is the
    // animation's name plus a mark for its kind, so one failed comparison shows name, kind, life
    // status and order together.
    std::vector<std::string> entries;
    // The order of these three kinds fixes the order of the result: idles first, then health
    // changes, then the powers' attacks. That is why "death:2" follows the idles in the cast rows
    // and "magic!" closes the magician's list.
    for (AnimationType type : {kIdleAnimation, kHealthChangeAnimation, kAttackAnimation}) {
        RefArray* list = character->getAnimationCatalogue()->getAllFor(type);
        // A kind without a list adds nothing. A figure with no animations of any of the three
        // kinds therefore gives an empty vector, which is what the DiamondFire and
        // PeelingHomeScreen rows expect.
        if (list == nullptr) continue;
        for (RefCounted* entry : *list) {
            // The cast is unchecked and relies on the catalogue's lists holding nothing but
            // AnimationData.
            auto* animation = static_cast<AnimationData*>(entry);
            std::string text = animation->getName()->text();
            // The star is written for idles only. A health change or an attack that can always
            // play is not marked, so this test says nothing about that flag on them.
            if (type == kIdleAnimation && animation->getCanPlayAlways()) text += "*";
            // The number is the life status itself. For TikTok, "rt_hand_falling:0",
            // "lt_hand_falling:1" and "death_animation3:2" tie three animations to three different
            // states.
            if (type == kHealthChangeAnimation) text += ":" + std::to_string(animation->getLifeStatus());
            if (type == kAttackAnimation) text += "!";
            // A rule in both directions: a health change must name a status other than kHealthy,
            // and an idle or attack must carry kHealthy. It is an EXPECT, so the text is still
            // recorded when the rule is broken and the list comparison goes on.
            EXPECT_EQ(animation->getLifeStatus() == kHealthy, type != kHealthChangeAnimation) << text;
            entries.push_back(text);
        }
    }
    return entries;
}

// Which of the two character bases a class must derive from, tested by dynamic_cast to
// BadCharacter and to GoodCharacter. kNeither demands that both casts fail.
enum Side { kBad, kGood, kNeither };
constexpr int kBase = -1;  // the base's icon size by context (2, 2, 3)

// One row of the cast table: how to make a character and what it must look like right after its
// initialiser. The rows fill the fields by position, so a field added or moved here has to be
// added or moved in each row of castTable().
struct Member {
    const char* name;
    // Makes and initialises the character; gives what the initialiser answered.
    std::function<bool(RefPtr<SkeletonCharacter>&)> make;
    // The path the loaded skeleton must report through getJsonFile(), folder included.
    const char* skeleton;
    // The catalogue in the notation of catalogueOf(), in order: idles, health changes, attacks.
    std::vector<std::string> catalogue;
    // Class names as powerName() gives them, in the order the powers are attached.
    std::vector<std::string> powers;
    int shots;  // shots count and total after the initialiser; 0 for the default of one shot and no total
    // Either one icon size that holds in all three contexts, or kBase for the base's own set. The
    // number is also an index into the table of sizes in the test, so it must stay between 0 and
    // 4.
    int iconSize;
    // Compared with getAttackRadius(). It has two parts: Vidavir's {0, 1} differs from the {1, 0}
    // of Gecko or Snagon.
    PointF reach;
    // What canBuildJumpAction() must answer. The five rows with true here are the same five
    // monsters whose straight step is timed in the gliding test further down.
    bool jump;
    bool hasHealth;
    Side side;
    // What the initialiser must answer. A false does not mean that nothing was made: RivuzidiHome
    // answers false here and still has to show its skeleton, idles and shots.
    bool initAnswer;
};

// Made by the character table, as layer files and strategies make them.
std::function<bool(RefPtr<SkeletonCharacter>&)> fromTable(const char* name) {
    // The pointer is captured by value, so the name it points to must outlive the returned
    // function. The string literals passed in castTable() do.
    return [name](RefPtr<SkeletonCharacter>& out) {
        out = TessavonFactory::createCharacterInstance(name);
        // When the table makes nothing, the answer is false and out stays empty. The test then
        // stops at its own check with the row's name in the message, instead of calling through a
        // null pointer.
        return out ? out->initCharacter() : false;
    };
}

// Made directly by their users.
template <class Class>
std::function<bool(RefPtr<SkeletonCharacter>&)> direct() {
    // Takes the same path as fromTable() but names the class at compile time. It is for classes
    // that the character table does not know, such as Lock, and suits those with a create() and an
    // initCharacter() that need no arguments.
    return [](RefPtr<SkeletonCharacter>& out) {
        out = Class::create();
        return out ? out->initCharacter() : false;
    };
}

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. The board,
// the captured log lines and the clock helpers come from CharacterFixture.
class MonsterCast : public CharacterFixture {};

// Names the empty list of powers, so that a row such as DiamondFire's shows which of its two
// neighbouring lists is which.
const std::vector<std::string> kNoPowers;

// The expectations for the whole cast, built afresh on each call. No character exists yet when the
// table is returned: each row only carries a function that makes one, and that function runs
// inside the test, when the fixture's board is set up.
std::vector<Member> castTable() {
    // Short names for the powers that several rows share. They keep the rows readable, and a
    // renamed class needs its text changed in one place here and once in powerName().
    const std::string H = "HealthChangeEventHandler", CE = "ChangeEquationEventHandler",
                      MT = "MoveTowardsTargetEventHandler", CC = "ChooseCandyTargetEventHandler",
                      GR = "GuardRegionEventHandler";
    // An example of reading a row: Dozorevu is made by name, has one plain idle and three health
    // changes, attaches its punch first and its health change last, has 2 shots, icon size 3 in
    // all contexts, no reach, no jump step, health, is a BadCharacter, and its initialiser answers
    // true.
    return {
        {"DJBooth", fromTable("DJBooth"), "djbooth/djbooth.json",
         {"idle_body_shaking*", "idle_head_bobbing*", "idle_lights*", "death:2"},
         {H, CE, MT, "BoothAttackEventHandler", CC}, 0, 4, {1, 0}, true, true, kBad, true},
        {"Gecko", fromTable("Gecko"), "gecko/gecko.json", {"idle_breathing*", "idle_movement*", "death:2"},
         {H, CC, CE, "ZapEventHandler", "MoveDirectlyEventHandler"}, 0, 0, {1, 0}, true, true, kBad, true},
        {"TikTok", fromTable("TikTok"), "tiktok/tiktok.json",
         {"idle", "rt_hand_falling:0", "lt_hand_falling:1", "death_animation3:2"},
         {H, CC, MT, "ShockEventHandler"}, 1, kBase, {0, 0}, false, true, kBad, true},
        {"Dozorevu", fromTable("Dozorevu"), "dozorevu/dozorevu.json",
         {"idle", "rt_hand_fall:0", "lt_hand_fall:1", "death3:2"}, {"PunchEventHandler", CC, MT, CE, H}, 2, 3,
         {0, 0}, false, true, kBad, true},
        {"Razurozad", fromTable("Razurozad"), "razurozad/razurozad.json", {"idle4", "notes", "death:2"},
         {CC, MT, CE, H, "ExplosionEventHandler", "FollowDozeTargetEventHandler", "ReincarnationEventHandler"}, 2, 3,
         {0, 0}, false, true, kBad, true},
        {"Vidavir", fromTable("Vidavir"), "vidavir/vidavir.json", {"idle", "death:2"},
         {H, CE, "FlipLandEventHandler", CC, MT}, 2, kBase, {0, 1}, false, true, kBad, true},
        {"Rivuzidi", fromTable("Rivuzidi"), "rivuzidi/rivuzidi.json", {"idle-2", "death:2", "player_attack_3!"},
         {"StingEventHandler", CC, MT, CE, H}, 2, kBase, {0, 0}, false, true, kBad, true},
        {"Snagon", fromTable("Snagon"), "snagon/snagon.json", {"idle_movement", "idle_fire_movement", "death:2"},
         {H, CC, MT, CE, GR, "BurnOpponentEventHandler"}, 0, kBase, {1, 0}, true, true, kBad, true},
        {"DarkBlob", fromTable("DarkBlob"), "darkblob/darkblob.json",
         {"squish", "eye_movement_2", "drop_1", "chocolate_drops", "death:2"},
         {H, CC, "DarkBlobMoveEventHandler", "DarkBlobAttackEventHandler", CE, GR}, 0, 3, {1, 0}, false, true, kBad,
         true},
        {"Hypno", fromTable("Hypno"), "hypno/hypno.json", {"blinking2", "idle", "death:2"},
         {H, CC, MT, CE, "HypnotiseEventHandler"}, 0, kBase, {1, 0}, false, true, kBad, true},
        {"Darkagon", fromTable("Darkagon"), "darkagon/darkagon.json", {"eyes_glowing*", "tail_moving", "death:2"},
         {H, CE, CC, MT, "SquashOpponentEventHandler"}, 0, 3, {1, 0}, false, true, kBad, true},
        {"FireFly", fromTable("FireFly"), "firefly/firefly.json",
         {"bobbing_up_n_dwn*", "brain_moving*", "wing_fluttring*", "jello_like*", "eye_moving*", "death:2"},
         {H, "FlyRandomlyEventHandler", CE, GR, MT, "LaserAttackEventHandler"}, 0, kBase, {0, 0}, true, true, kBad,
         true},
        {"Rodaruv", fromTable("Rodaruv"), "rodaruv/rodaruv.json", {"idle", "death_2:2"},
         {H, "GrowRandomlyEventHandler", CE, "RodaruvAttackEventHandler"}, 0, kBase, {1, 0}, false, true, kBad, true},
        {"DarkMagician", fromTable("DarkMagician"), "dark_magician/dark_magician.json",
         {"idle", "eyes_glow*", "moving_tentacles", "shadow2", "magic!"},
         {"AppearFromAnywhereEventHandler", "ChangeBadCharacterEventHandler"}, 0, 3, {0, 0}, false, false, kBad,
         true},
        {"DarkFly", fromTable("DarkFly"), "dark_fly_minion/dark_fly_minion.json",
         {"wings_fluttering*", "tongue_in_out*", "death:2"},
         {H, "FlyRandomlyEventHandler", CE, "FlyPushEventHandler", "FlyStingEventHandler"}, 0, kBase, {0, 0}, false,
         true, kBad, true},
        {"Photozenic", fromTable("Photozenic"), "photozenic/photozenic.json", {"idle*"},
         {"PhotozenicAttackEventHandler"}, 0, 3, {0, 0}, false, true, kBad, true},
        {"FireBoss", fromTable("FireBoss"), "fire_boss/fire_boss.json", {"lava_eye_glow*", "lava_spurt*", "swimming"},
         {"SwimAttackSwimEventHandler"}, 0, 3, {0, 0}, false, false, kBad, true},
        {"Platos", fromTable("Platos"), "platos/platos.json", {"idle", "death_2:2"},
         {H, CC, "PlatosMoveEventHandler", CE, "TailStingEventHandler"}, 2, kBase, {1, 0}, false, true, kBad, true},
        {"PartyFig", fromTable("PartyFig"), "party_fig/party_fig.json",
         {"idle_breathing", "idle_ear_flicking", "idle_ghantlet_flashing", "idle_kilt_flapping", "death:2"},
         {H, CC, MT, CE, GR, "FartAttackEventHandler"}, 0, kBase, {1, 0}, true, true, kBad, true},
        {"Pyromancer", fromTable("Pyromancer"), "pyromancer/pyromancer.json",
         {"robe_flowing_hands_moving", "head_fire", "left_hand_fire", "right_hand_fire", "idle_pose",
          "death_staff_fall:2"},
         {H, CC, CE, "PyroAttackEventHandler", "PyroMoveEventHandler"}, 0, 3, {1, 0}, false, true, kBad, true},
        {"Zavuvu", fromTable("Zavuvu"), "zavuvu/zavuvu.json", {"idle", "blinking*"}, {MT}, 0, kBase, {0, 0}, false,
         false, kGood, true},
        {"DarkFlySting", direct<DarkFlySting>(), "darkflySting/darkflySting.json", {"animation"},
         {"MoveAndCheckCollisionEventHandler", "ShockEventHandler"}, 0, kBase, {0, 0}, false, false, kBad, true},
        {"Lock", direct<Lock>(), "lock/lock.json", {"open_lock:2"}, {H}, 0, kBase, {0, 0}, false, false, kBad, true},
        {"DiamondFire", direct<DiamondFire>(), "diamond_fire/diamond_fire.json", {}, kNoPowers, 0, kBase, {0, 0},
         false, false, kNeither, true},
        {"PixelCharacter",
         [](RefPtr<SkeletonCharacter>& out) {
             // The pointer has the concrete type because this figure is initialised through
             // initCharacterWithName(), called here on PixelCharacter. A plain initCharacter()
             // would not tell it which figure to load.
             RefPtr<PixelCharacter> pixel(PixelCharacter::create());
             // The caller's pointer takes its share before the local one goes out of scope, so the
             // figure lives on after this function returns.
             out = pixel.get();
             // The name becomes both folder and file: "TikTok" must lead to
             // "pixel/TikTok/TikTok.json". It does not change the class name, which the row still
             // expects to be PixelCharacter.
             return pixel->initCharacterWithName(BoxedString::create("TikTok"));
         },
         "pixel/TikTok/TikTok.json", {"animation*"}, kNoPowers, 0, kBase, {0, 0}, false, false, kNeither, true},
        {"TikTokHome", direct<TikTokHome>(), "tiktok_home/tiktok_home.json", {"brearhing*"}, kNoPowers, 1, kBase,
         {0, 0}, false, false, kBad, true},
        {"RivuzidiHome", direct<RivuzidiHome>(), "rivuzidi_home/rivuzidi_home.json",
         {"hands_moving*", "blinking*", "breathing*"}, kNoPowers, 2, kBase, {0, 0}, false, false, kBad, false},
        {"PeelingHomeScreen",
         [](RefPtr<SkeletonCharacter>& out) {
             // This figure gets its name when it is created, and again the name serves as folder
             // and as file. That is why it needs its own function and cannot use direct(), which
             // calls create() without arguments.
             out = PeelingHomeScreen::create(BoxedString::create("HomeScreenPeelingAnimation"), false);
             return out->initCharacter();
         },
         "HomeScreenPeelingAnimation/HomeScreenPeelingAnimation.json", {}, kNoPowers, 0, kBase, {0, 0}, false, false,
         kNeither, true},
    };
}

// Makes each row's character and compares it with the row field by field. Most checks are EXPECTs,
// so one run reports all the differences of a character; the two ASSERTs guard the pointers that
// the later checks call through.
TEST_F(MonsterCast, EveryClassMakesItselfAsItsTableSays) {
    const float h = charactertest::TestBoard::kHeight;
    // Heights by icon size, for a board 768 high: icon size 0 gives 100, 1 gives 60, 2 gives 121,
    // 3 gives 165 and 4 gives 200. They do not rise with the index, so the order must not be
    // tidied.
    const float sizes[] = {100.0f, 60.0f, 121.0f, 165.0f, 200.0f};
    for (const Member& m : castTable()) {
        SCOPED_TRACE(m.name);
        // A new pointer for each row, so the previous character is let go before the next one is
        // made.
        RefPtr<SkeletonCharacter> c;
        EXPECT_EQ(m.make(c), m.initAnswer);
        // Stops the whole test, not just this row, because all the lines below call through this
        // pointer.
        ASSERT_TRUE(c);
        EXPECT_EQ(c->className()->text(), m.name);
        ASSERT_NE(c->getCharacterNode(), nullptr) << "the skeleton was loaded";
        EXPECT_EQ(c->getCharacterNode()->getJsonFile(), m.skeleton);
        EXPECT_EQ(catalogueOf(c.get()), m.catalogue);
        EXPECT_EQ(powersOf(c.get()), m.powers);
        // A power reaches its owner through getCharacter(), so being in the handler list is not
        // enough: each one must also point back to this very character.
        for (RefCounted* power : *c->getPowers()->getHandlers()) {
            EXPECT_EQ(static_cast<BaseEventHandler*>(power)->getCharacter(), c.get()) << "attached to it";
        }
        // A row's 0 means that the shots were never set: the count is then 1 and the total 0.
        // TikTok's row says 1, which gives 1 and 1, so only the total tells these two cases apart.
        EXPECT_EQ(c->getShotsCount(), m.shots == 0 ? 1 : m.shots);
        EXPECT_EQ(c->getTotalShotsCount(), m.shots);
        // Spreads the row's icon size over the three contexts. kBase becomes {2, 2, 3}, while
        // DJBooth's 4 becomes {4, 4, 4}.
        const int expected[] = {m.iconSize == kBase ? 2 : m.iconSize, m.iconSize == kBase ? 2 : m.iconSize,
                                m.iconSize == kBase ? 3 : m.iconSize};
        // The context values themselves serve as indexes into the array of three, so they must
        // stay within 0 to 2 for this loop to be valid.
        for (Context context : {kPlayContext, kSceneContext, kSecondPlayerContext}) {
            EXPECT_EQ(c->computeIconSizeFromContext(context), expected[context]) << "context " << context;
        }
        EXPECT_EQ(c->getAttackRadius(), m.reach);
        EXPECT_EQ(c->canBuildJumpAction(), m.jump);
        EXPECT_EQ(c->hasHealth(), m.hasHealth);
        // Both casts are checked for each row. A class that derived from the wrong base, or from
        // neither when it should have one, fails one of the two lines.
        EXPECT_EQ(dynamic_cast<BadCharacter*>(c.get()) != nullptr, m.side == kBad);
        EXPECT_EQ(dynamic_cast<GoodCharacter*>(c.get()) != nullptr, m.side == kGood);

        // Sizes: the base's (a phone: 1.35 on the board) unless overridden below.
        const float base1 = sizes[expected[1]] * h / 768.0f;
        // The play board enlarges the icon by 1.35 and the scene does not. On a board 768 high,
        // icon size 2 gives 121 in a scene and 121 * 1.35 = 163.35 in play.
        const float base0 = sizes[expected[0]] * h / 768.0f * 1.35f;
        const std::string name = m.name;
        // These three ignore their icon size on the play board and stand a quarter of the board's
        // height: 192 on a board 768 high, where icon size 3 would otherwise give 165 * 1.35 =
        // 222.75.
        if (name == "DarkMagician" || name == "Photozenic" || name == "FireBoss") {
            EXPECT_FLOAT_EQ(c->getSizeByContext(kPlayContext), h / 4.0f);
            // In a scene the icon size does count, times a factor of the class. With icon size 3
            // and a height of 768 the magician gets 165, Photozenic 206.25 and FireBoss 247.5.
            const float factor = name == "Photozenic" ? 1.25f : name == "FireBoss" ? 1.5f : 1.0f;
            EXPECT_FLOAT_EQ(c->getSizeByContext(kSceneContext), base1 * factor);
        } else {
            EXPECT_FLOAT_EQ(c->getSizeByContext(kPlayContext), base0);
            EXPECT_FLOAT_EQ(c->getSizeByContext(kSceneContext), base1);
        }
    }
}

// Covers the character table from both sides: the 24 names it must know, and names it must turn
// down with a log line. A class added to the table belongs in the first list.
TEST_F(MonsterCast, TheCharacterTableMakesTheHeroesTheFriendAndTheTwentyMonstersOnlyByName) {
    const std::vector<std::string> byName = {
        "Doze",   "Zodoz",     "Zavo",       "DarkMagician", "Zavuvu",   "TikTok",  "Dozorevu", "Rivuzidi",
        "Vidavir", "Rodaruv",  "Hypno",      "Darkagon",     "DarkFly",  "Platos",  "Razurozad", "Pyromancer",
        "PartyFig", "Snagon",  "FireBoss",   "DarkBlob",     "FireFly",  "Gecko",   "DJBooth",  "Photozenic"};
    for (const std::string& name : byName) {
        RefPtr<SkeletonCharacter> made(TessavonFactory::createCharacterInstance(name));
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(made->className()->text(), name);
        // Making and initialising are two separate steps. No skeleton node may exist until the
        // caller runs an initialiser, which leaves it free to choose one with a state, as the
        // Zavuvu and magician tests do.
        EXPECT_EQ(made->getCharacterNode(), nullptr) << name << ": the initialiser is the caller's";
    }
    // The first seven are real classes that the table leaves to their direct users. The last two
    // show that the match is exact: neither another letter case nor a trailing space is forgiven.
    for (const char* name : {"DarkFlySting", "Lock", "DiamondFire", "PixelCharacter", "TikTokHome", "RivuzidiHome",
                             "PeelingHomeScreen", "tiktok", "TikTok "}) {
        // Cleared for each name, so that the single line counted below belongs to this name alone.
        // Without it the second name would already find two lines.
        logLines_.clear();
        EXPECT_EQ(TessavonFactory::createCharacterInstance(name), nullptr) << name;
        EXPECT_EQ(logLines_.size(), 1u) << name;
    }
}

// Runs the magician through its three states and checks what each changes: the idles it has, and
// the pictures in three slots. The skin is the same in all of them.
TEST_F(MonsterCast, TheMagicianHasItsShadowOnlyWhenMysteriousAndTurnsItsFaceWhenLookingRight) {
    // The idles use the notation of catalogueOf(); the three texts after them are the attachments
    // expected in the slots head, eyes_glow and Goggles_glow.
    struct Case {
        const char* name;
        int state;
        std::vector<std::string> idle;
        std::string head, eyesGlow, gogglesGlow;
    };
    const std::vector<std::string> withShadow = {"idle", "eyes_glow*", "moving_tentacles", "shadow2"};
    const std::vector<std::string> without = {"idle", "eyes_glow*", "moving_tentacles"};
    // Two independent rules meet here. Only kMysterious adds shadow2, and only kLookingRight swaps
    // the three pictures for their right-hand ones, so kRevealed shows the plain case of both.
    for (const Case& c : {Case{"mysterious", kMysterious, withShadow, "head", "eyes_glow", "Goggles_glow"},
                          Case{"revealed", kRevealed, without, "head", "eyes_glow", "Goggles_glow"},
                          Case{"looking right", kLookingRight, without, "rt_side_face", "rt_eyes_glow",
                               "rt_goggles_glow"}}) {
        SCOPED_TRACE(c.name);
        RefPtr<DarkMagician> magician(DarkMagician::create());
        EXPECT_TRUE(magician->initCharacter(c.state));
        std::vector<std::string> expected = c.idle;
        // The attack comes last because catalogueOf() lists attacks after the idles. It is
        // expected in each state, with or without the shadow.
        expected.push_back("magic!");
        EXPECT_EQ(catalogueOf(magician.get()), expected);
        SkeletonAnimator* node = magician->getCharacterNode();
        EXPECT_EQ(node->getSkinName(), "dark_magician");
        EXPECT_EQ(node->getSlotAttachment("head"), c.head);
        EXPECT_EQ(node->getSlotAttachment("eyes_glow"), c.eyesGlow);
        EXPECT_EQ(node->getSlotAttachment("Goggles_glow"), c.gogglesGlow);
        // The last idle is looked up at its own place in the list. With the shadow there are 4
        // idles, so index 3 plays shadow2; without it index 2 plays moving_tentacles.
        EXPECT_EQ(playing(magician.get(), static_cast<int>(c.idle.size()) - 1), c.idle.back());
    }
    RefPtr<DarkMagician> magician(DarkMagician::create());
    magician->initCharacter(kRevealed);
    // The state is changed after the initialiser has run, and no second one follows. setState()
    // must therefore change the pictures by itself, not merely store the value.
    magician->setState(kLookingRight);
    EXPECT_EQ(magician->getState(), kLookingRight);
    EXPECT_EQ(magician->getCharacterNode()->getSlotAttachment("head"), "rt_side_face") << "a new state shows at once";
}

// The state decides only the first idle. In the cast table the initialiser without a state gives
// "idle", the same as kZavuvuFree here, so a tied figure has to be asked for.
TEST_F(MonsterCast, ZavuvuStartsTiedUnlessItsStateIsFree) {
    struct Case {
        const char* name;
        int state;
        const char* firstIdle;
    };
    // The 7 stands for a value that is neither of the two constants. It must fall back to the tied
    // figure, which makes kZavuvuFree the only state tested for by value.
    for (const Case& c : {Case{"free", kZavuvuFree, "idle"}, Case{"tied", kZavuvuTied, "tied"},
                          Case{"any other state", 7, "tied"}}) {
        SCOPED_TRACE(c.name);
        RefPtr<SkeletonCharacter> zavuvu(TessavonFactory::createCharacterInstance("Zavuvu"));
        // The walking layer passes a layer file's state this way.
        zavuvu->initCharacter(c.state);
        EXPECT_EQ(playing(zavuvu.get(), 0), c.firstIdle);
        // The blinking keeps its place at index 1 whichever idle is chosen, so the choice replaces
        // the first entry and does not add one.
        EXPECT_EQ(playing(zavuvu.get(), 1), "blinking");
    }
}

// Mirroring works through the sign of the horizontal scale. The figure must keep whatever size it
// has been given and must accept the same answer twice.
TEST_F(MonsterCast, APixelFigureMirrorsWithoutChangingItsSizeAndLoadsFromThePixelFolder) {
    RefPtr<PixelCharacter> pixel(PixelCharacter::create());
    pixel->initCharacterWithName(BoxedString::create("Doze"));
    EXPECT_EQ(pixel->getName()->text(), "Doze");
    EXPECT_EQ(pixel->getCharacterNode()->getJsonFile(), "pixel/Doze/Doze.json");
    EXPECT_EQ(playing(pixel.get(), 0), "animation");
    // A size other than 1 is set before the flip, so that a flip which simply wrote -1 or 1 into
    // the scale would show up.
    pixel->getCharacterNode()->setScale(1.5f);
    pixel->setFlippedX(true);
    EXPECT_FLOAT_EQ(pixel->getCharacterNode()->getScaleX(), -1.5f);
    // Asking again for what is already so must change nothing. If the flip merely reversed the
    // sign, this second call would bring the scale back to +1.5.
    pixel->setFlippedX(true);
    EXPECT_FLOAT_EQ(pixel->getCharacterNode()->getScaleX(), -1.5f) << "flipping twice stays flipped";
    pixel->setFlippedX(false);
    EXPECT_FLOAT_EQ(pixel->getCharacterNode()->getScaleX(), 1.5f);
    // The vertical scale must have stayed at 1.5 through all three calls.
    EXPECT_FLOAT_EQ(pixel->getCharacterNode()->getScaleY(), 1.5f);
}

// A diamond brings a fire along when it is put on a parent. The fire takes over the diamond's
// scale and turn, lies one layer lower, and sits half a bounding box above the diamond's position.
TEST_F(MonsterCast, ADiamondFireBurnsBehindItTurnedAndScaledAsItIsAndSaysWhenItGoes) {
    RefPtr<DiamondFire> diamond(DiamondFire::create());
    diamond->initCharacter();
    diamond->setPosition(PointF(300, 100));
    // Scale and turn are set before the diamond is added, because the fire is expected to carry
    // the values that hold at that moment.
    diamond->getRootNode()->setScale(0.5f);
    diamond->getRootNode()->setRotation(20.0f);
    // Read after scaling and turning, so that it is the height of the diamond as it stands on the
    // board. For a height of 40 the fire would have to be at y = 100 + 40 / 2 = 120.
    const float height = diamond->getRootNode()->getBoundingBox().size.height;
    // Layer 1 is asked for the diamond, and the fire must go to layer 0. The fire is a child of
    // the board next to the diamond, not of the diamond itself.
    diamond->addToParentZ(static_cast<NodeInterface*>(board_), 1);
    // The fire is picked out by its type from among the board's children. If there were several
    // particle systems, the last would be taken.
    ParticleSystem* fire = nullptr;
    for (SceneNode* child : board_->getChildren()) {
        if (auto* particles = dynamic_cast<ParticleSystem*>(child)) fire = particles;
    }
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(diamond->getRootNode()->getParent(), board_);
    EXPECT_EQ(diamond->getRootNode()->getLocalZOrder(), 1);
    EXPECT_EQ(fire->getLocalZOrder(), 0) << "drawn behind the diamond";
    EXPECT_EQ(fire->getPosition(), PointF(300, 100 + height / 2.0f));
    EXPECT_FLOAT_EQ(fire->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(fire->getRotation(), 20.0f);
    diamond->removeFromParentAndCleanup();
    // Cleared after the removal from the parent, so the message counted below can only come from
    // the steps that follow, when the last references are dropped.
    logLines_.clear();
    // Gives up the test's own reference. The autorelease pool may still hold one, which is why a
    // tick follows before the log is read.
    diamond = nullptr;
    tick();  // the autorelease pool lets go
    EXPECT_EQ(logLinesContaining("I have been removed now"), 1);
}

// The fly does not stand where it is put: its position is shifted left by 1/80 and down by 1/100
// of the board's width, and getPosition() gives the shifted point.
TEST_F(MonsterCast, TheFlyIsDrawnLeftOfAndBelowThePointItIsAskedToStandOn) {
    RefPtr<SkeletonCharacter> fly(TessavonFactory::createCharacterInstance("DarkFly"));
    fly->initCharacter();
    fly->setPosition(PointF(400, 300));
    const float w = charactertest::TestBoard::kWidth;
    // On a board 800 wide the shift is 10 to the left and 8 down, so a request for (400, 300)
    // would give (390, 292). Both shifts use the width, the vertical one included.
    EXPECT_EQ(fly->getPosition(), PointF(400 - w / 80.0f, 300 - w / 100.0f));
    // The second way to initialise a fly, with a state. Its powers must equal those of the fly
    // made without one, in the same order.
    RefPtr<DarkFly> direct(DarkFly::create());
    EXPECT_TRUE(direct->initCharacterWithState(kMysterious)) << "any state makes the same fly";
    EXPECT_EQ(powersOf(direct.get()), powersOf(fly.get()));
}

// The two large monsters are hit at a point raised by their own height, each by a different share
// of it.
TEST_F(MonsterCast, TheBossesAreHitAboveTheirFeet) {
    for (const char* name : {"Photozenic", "FireBoss"}) {
        SCOPED_TRACE(name);
        RefPtr<SkeletonCharacter> boss(TessavonFactory::createCharacterInstance(name));
        boss->initCharacter();
        // The scale must be set before the box is measured, since the lift is a share of the size
        // at which the boss is shown in play.
        boss->adjustScaleFor(kPlayContext);
        boss->setPosition(PointF(500, 50));
        const float height = boss->getRootNode()->getBoundingBox().size.height;
        // Photozenic is hit at its full height and FireBoss at half. With a height of 200, feet at
        // y = 50 and no context offset, that gives 250 and 150.
        const float lift = std::string(name) == "Photozenic" ? height : height / 2.0f;
        EXPECT_FLOAT_EQ(boss->getImpactPosition().y, 50 + lift + boss->getOffsetByContext());
        EXPECT_FLOAT_EQ(boss->getImpactPosition().x, 500);
    }
}

// Calls the walking hooks directly, without a real walk, and looks at which animations play
// afterwards. It covers the step animation as well as the return to the idles.
TEST_F(MonsterCast, WalkingMonstersPlayTheirStepsAndComeBackToTheirIdles) {
    struct Case {
        const char* name;
        // What is done to the monster before looking. It runs on a freshly initialised character,
        // so the idles of the initialiser are the starting point.
        std::function<void(SkeletonCharacter*)> hook;
        // Neither this list nor the next claims to be complete. An animation named in neither is
        // not checked, so a row can leave open whether some idle goes on during a step.
        std::vector<std::string> playing;  // after the hook
        std::vector<std::string> stopped;
    };
    auto up = [](SkeletonCharacter* c) { c->onAboutToMoveUp(); };
    auto down = [](SkeletonCharacter* c) { c->onAboutToMoveDown(); };
    auto side = [](SkeletonCharacter* c) { c->onAboutToMoveSideways(); };
    // A sideways step cut short. The answers differ by class: DJBooth drops its fly and goes back
    // to its idles, while Pyromancer keeps moving_side_strech and head_fire stays off.
    auto sideAndStop = [](SkeletonCharacter* c) {
        c->onAboutToMoveSideways();
        c->stopMovingSideways();
    };
    // A step that ends. An upward move comes first so that there is a step animation to be
    // replaced when the destination is reached.
    auto arrive = [](SkeletonCharacter* c) {
        c->onAboutToMoveUp();
        c->onReachedDestination();
    };
    // Platos's first row stops the idles before moving up. Only then does a playing "idle" prove
    // that the upward move itself starts it; otherwise it could be left over from the initialiser.
    for (const Case& c : std::vector<Case>{
             {"DJBooth", up, {"fly", "idle_body_shaking"}, {}},
             {"DJBooth", sideAndStop, {"idle_body_shaking", "idle_lights"}, {"fly"}},
             {"Razurozad", down, {"hop_with_splash", "idle4"}, {}},
             {"Razurozad", side, {"hop_with_splash"}, {}},
             {"Snagon", side, {"jump"}, {"idle_movement", "idle_fire_movement"}},
             {"Snagon", arrive, {"idle_movement", "idle_fire_movement"}, {"jump"}},
             {"DarkBlob", up, {"jump"}, {"squish"}},
             {"DarkBlob", side, {"moving"}, {"squish"}},
             {"DarkBlob", arrive, {"squish", "chocolate_drops"}, {"jump", "moving"}},
             {"Darkagon", up, {"walk_cycle_2", "tail_moving"}, {}},
             {"Platos", [](SkeletonCharacter* c) { c->stopIdleAnimations(); c->onAboutToMoveUp(); }, {"idle"}, {}},
             {"Platos", side, {"walk_cycle"}, {}},
             {"PartyFig", up, {"jumping"}, {}},
             {"PartyFig", side, {"moving"}, {}},
             {"Pyromancer", up, {"moving_upward"}, {"head_fire"}},
             {"Pyromancer", sideAndStop, {"moving_side_strech"}, {"head_fire"}},
             {"Pyromancer", arrive, {"head_fire", "idle_pose"}, {"moving_upward"}},
         }) {
        SCOPED_TRACE(c.name);
        RefPtr<SkeletonCharacter> monster(TessavonFactory::createCharacterInstance(c.name));
        monster->initCharacter();
        c.hook(monster.get());
        // The animations are looked up after two ticks and not straight after the hook.
        tick(2);
        for (const std::string& name : c.playing) EXPECT_TRUE(isPlaying(monster.get(), name)) << name;
        for (const std::string& name : c.stopped) EXPECT_FALSE(isPlaying(monster.get(), name)) << name;
    }
}

// Times the step of the monsters that build their own action instead of hopping. Position is
// checked on the way and at the end.
TEST_F(MonsterCast, GlidingMonstersStepStraightToTheirTargetInFourTenthsOfASecond) {
    for (const char* name : {"DJBooth", "Gecko", "Snagon", "FireFly", "PartyFig"}) {
        SCOPED_TRACE(name);
        RefPtr<SkeletonCharacter> monster(TessavonFactory::createCharacterInstance(name));
        monster->initCharacter();
        // Start and target lie side by side in one row, so a straight step changes x alone and any
        // change in y would be a hop.
        monster->setPosition(at(PointF(0, 1)));
        monster->addToParentZ(static_cast<SceneNode*>(board_), 10);
        // The target has to be set before the action is built, because buildJumpAction() takes no
        // argument and works from the target stored on the character.
        monster->setCurrentTargetPosition(at(PointF(1, 1)));
        monster->runAction(monster->buildJumpAction());
        // Half of the 0.4 seconds. This is about where a hop would be highest, so an unchanged y
        // here tells the two kinds of step apart, while x must already have moved.
        advance(0.2f);
        EXPECT_EQ(monster->getPosition().y, at(PointF(0, 1)).y) << "no hop";
        EXPECT_GT(monster->getPosition().x, at(PointF(0, 1)).x);
        // Brings the total to 0.42 seconds, just past the end, so the target must be reached
        // exactly and not roughly.
        advance(0.22f);
        EXPECT_EQ(monster->getPosition(), at(PointF(1, 1)));
        // Takes the monster off the board, which all rounds of the loop share, before the next one
        // is placed in the same cell.
        monster->removeFromParentAndCleanup();
    }
}

// Two small overrides: Platos's death must push out its idle, and Dozorevu speaks in a larger size
// than TikTok.
TEST_F(MonsterCast, PlatosDiesWithItsDeathLoopAloneAndDozorevuTalksLarger) {
    RefPtr<Platos> platos(Platos::create());
    platos->initCharacter();
    platos->dieNow();
    tick(2);
    EXPECT_TRUE(isPlaying(platos.get(), "death_2"));
    EXPECT_FALSE(isPlaying(platos.get(), "idle"));

    // Neither character is initialised here, so the font size must not depend on a loaded
    // skeleton.
    RefPtr<SkeletonCharacter> dozorevu(TessavonFactory::createCharacterInstance("Dozorevu"));
    RefPtr<SkeletonCharacter> tiktok(TessavonFactory::createCharacterInstance("TikTok"));
    // In units the two sizes are 0.3125 and 0.25, a quarter larger for Dozorevu. Both go through
    // the same conversion, so the comparison holds whatever the screen's scale.
    EXPECT_EQ(dozorevu->fontSize(), TessavonUtil::getSharedInstance()->unitToFontSize(0.3125f));
    EXPECT_EQ(tiktok->fontSize(), TessavonUtil::getSharedInstance()->unitToFontSize(0.25f));
}

}  // namespace
