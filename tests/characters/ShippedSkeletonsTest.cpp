// Every animation a character's own code, its powers or the attacks on the
// hero ask of a shipped skeleton is in that skeleton: a missing one leaves
// its track empty and the figure frozen where it should move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterFixture.h"
#include "characters/SkeletonCharacter.h"
#include "characters/animation/AnimationData.h"
#include "characters/animation/AnimationDataCollection.h"
#include "characters/animation/AnimationType.h"
#include "characters/consumables/AuraEffectCharacter.h"
#include "characters/consumables/BaseConsumableWithEffectAndAura.h"
#include "characters/monsters/DarkFlySting.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/SkeletonAnimator.h"
#include "levels/TessavonFactory.h"
#include "math/shapes/BaseShapeDetail.h"
#include "math/shapes/ShapeDetailBuilder.h"
#include "math/shapes/ThreeDimentionalShapeDetail.h"
#include "math/shapes/TwoDimentionalShapeDetail.h"

namespace {

// What the heroes play themselves (moves, eating, the loading screen, the fire
// power-up, firing a shot) and what the attacks and reactions play on them.
const std::vector<std::string> kOnEveryHero{"attack", "power_up_aura", "power_up", "shock", "squashed",
                                            "damaged_eye_rolling", "burnt"};

struct Played {
    // Handed to make() as the name to create, and compared with the three hero names to decide
    // whether kOnEveryHero applies.
    const char* character;
    std::vector<std::string> names;  // besides its catalogue
};

// Names are looked up exactly as written, and the skeletons differ in spelling: Doze has
// "run_cycle4" and "eating_candy", Zavo "run_cycle_4" and "eating candy" with a space. Making them
// uniform here would fail the test. An empty list, as for Vidavir, still gets the character's
// catalogue checked.
std::vector<Played> playedByTheCode() {
    return {
        // The multiplayer home's heroes jump with "jump3a".
        {"Doze", {"run_cycle4", "jump", "eating_candy", "idle_waiting", "jump3a"}},
        {"Zodoz", {"run_cycle4", "jump", "eating_candy", "idle_waiting", "jump3a"}},
        {"Zavo", {"run_cycle_4", "eating candy"}},
        {"DJBooth", {"happy_to_mad", "attack", "fly"}},
        {"Gecko", {"attack", "travel"}},
        {"TikTok", {"attack_4"}},
        {"Dozorevu", {"attack"}},
        {"Razurozad", {"exploding", "hop_with_splash"}},
        {"Vidavir", {}},
        {"Rivuzidi", {"player_attack_3"}},
        {"Snagon", {"attack", "jump"}},
        {"DarkBlob", {"attack2", "jump", "moving"}},
        {"Hypno", {"player_attack_2", "hand_wave"}},
        {"Darkagon", {"player_attack2", "walk_cycle_2"}},
        {"FireFly", {"laser_attack"}},
        {"Rodaruv", {"player_attack", "walk3", "walk_reverse"}},
        {"DarkMagician", {"magic"}},
        {"DarkFly", {"attack_wings fluttering"}},
        {"Photozenic", {"attack3"}},
        {"FireBoss", {"attack"}},
        {"Platos", {"player_attack_3", "player_attack2", "walk_cycle", "death_2"}},
        {"PartyFig", {"attack", "jumping", "moving"}},
        {"Pyromancer", {"attack", "robe_flowing_hands_moving", "moving_side_strech", "moving_upward"}},
        {"DarkFlySting", {"attack_4", "death"}},
    };
}

class ShippedSkeletons : public CharacterFixture {
protected:
    // DarkFlySting is created through its own class, the other names through the factory. If no
    // character comes back, the null is passed on and the caller's ASSERT_TRUE reports it.
    // initCharacter must run before the skeleton node is asked for, because that call builds it.
    static RefPtr<SkeletonCharacter> make(const std::string& name) {
        RefPtr<SkeletonCharacter> character;
        if (name == "DarkFlySting") {
            character = DarkFlySting::create();
        } else {
            character = TessavonFactory::createCharacterInstance(name);
        }
        if (character) character->initCharacter();
        return character;
    }

    // Gathers the animation names that the character registered for itself, so a new catalogue
    // entry of these four types is checked without touching the table above. The names are copied
    // into strings and do not depend on the lists afterwards.
    static std::vector<std::string> catalogued(SkeletonCharacter* character) {
        std::vector<std::string> names;
        for (AnimationType type : {kIdleAnimation, kHealthChangeAnimation, kAttackAnimation, kSurpriseAnimation}) {
            RefArray* list = character->getAnimationCatalogue()->getAllFor(type);
            // A character may have no animation of a type, such as no surprise, and then there is
            // no list to walk.
            if (list == nullptr) continue;
            for (RefCounted* entry : *list) names.push_back(static_cast<AnimationData*>(entry)->getName()->text());
        }
        return names;
    }
};

TEST_F(ShippedSkeletons, HoldEveryAnimationTheCodePlaysOnThem) {
    for (const Played& entry : playedByTheCode()) {
        SCOPED_TRACE(entry.character);
        RefPtr<SkeletonCharacter> character = make(entry.character);
        // This and the node check below are fatal and end the whole test, so the characters later
        // in the table go unchecked until the failing one is mended. A missing animation is
        // reported without stopping, which lists all the gaps of a skeleton in one run.
        ASSERT_TRUE(character);
        SkeletonAnimator* node = character->getCharacterNode();
        ASSERT_NE(node, nullptr) << "the skeleton loads";
        // The wanted names come from up to three sources. Doze gets his catalogue, the five names
        // of his table entry and the seven of kOnEveryHero; Vidavir gets his catalogue alone. A
        // name that occurs twice is just looked up twice.
        std::vector<std::string> wanted = catalogued(character.get());
        wanted.insert(wanted.end(), entry.names.begin(), entry.names.end());
        const std::string name(entry.character);
        if (name == "Doze" || name == "Zodoz" || name == "Zavo") {
            wanted.insert(wanted.end(), kOnEveryHero.begin(), kOnEveryHero.end());
        }
        for (const std::string& animation : wanted) {
            EXPECT_NE(node->getSkeletonData()->findAnimation(animation), nullptr)
                << node->getJsonFile() << " has no \"" << animation << "\"";
        }
    }
}

// A shape candy's aura plays "<solid>_<its colour>" of the solid auras, or
// "<effect colour>_aura_<shape>" of the flat ones, for every shape of the
// catalogues.
TEST_F(ShippedSkeletons, TheAurasHoldEveryShapeInEveryColour) {
    ShapeDetailBuilder* shapes = ShapeDetailBuilder::getSharedInstance();
    // The fatal check inside this lambda returns from the lambda only, so one aura that fails to
    // load does not keep the loops from trying the remaining shapes and colours.
    const auto expectAura = [](BaseShapeDetail* shape, const std::string& colour, const std::string& animation) {
        AuraEffectCharacter* aura = AuraEffectCharacter::create();
        aura->initEffectCharacter(BoxedString::create(colour), shape, BoxedString::create(animation));
        ASSERT_NE(aura->getCharacterNode(), nullptr) << "the skeleton loads";
        EXPECT_NE(aura->getCharacterNode()->getSkeletonData()->findAnimation(animation), nullptr)
            << aura->getCharacterNode()->getJsonFile() << " has no \"" << animation << "\"";
    };
    for (RefCounted* entry : *shapes->getThreeDimentionalShapes()) {
        auto* solid = static_cast<ThreeDimentionalShapeDetail*>(entry);
        // Solid shapes bring their own colours, and the shape comes first in the name. For an
        // invented prefix "cube" and the colour "red" this asks for "cube_red", while the flat
        // branch below would ask for "red_aura_cube".
        for (const std::string& colour : solid->getColors()) expectAura(solid, colour, solid->getPrefix() + "_" + colour);
    }
    // The flat catalogues are walked separately, so a shape that stands in two of them is tested
    // twice, which costs time but changes no result.
    for (RefArray* flat : {shapes->getTwoDimentionalShapes(), shapes->getIrregularTwoDimentionalShapes(),
                           shapes->getSymmetryTwoDimentionalShapes(), shapes->getOpenTwoDimentionalShapes(),
                           shapes->getCloseTwoDimentionalShapes()}) {
        for (RefCounted* entry : *flat) {
            auto* shape = static_cast<BaseShapeDetail*>(entry);
            // Flat shapes are paired with the shared colour list, not with colours of their own,
            // so a colour added there needs an animation for each flat shape.
            for (RefCounted* colour : *BaseConsumableWithEffectAndAura::getInitializedAllColors()) {
                const std::string name = static_cast<BoxedString*>(colour)->text();
                expectAura(shape, name, name + "_aura_" + shape->getPrefix());
            }
        }
    }
}

TEST_F(ShippedSkeletons, DozorevusPunchLandsOnItsAttacksEvent26) {
    RefPtr<SkeletonCharacter> dozorevu = make("Dozorevu");
    ASSERT_TRUE(dozorevu);
    const auto* attack = dozorevu->getCharacterNode()->getSkeletonData()->findAnimation("attack");
    ASSERT_NE(attack, nullptr);
    bool lands = false;
    // The event must come strictly before the end: in an attack of 1 s, one at 0.5 s counts and
    // one at exactly 1 s does not. Once true, `lands` stays true whatever events follow.
    for (const auto& event : attack->events) lands = lands || (event.intValue == 26 && event.time < attack->duration);
    EXPECT_TRUE(lands);
}

}  // namespace
