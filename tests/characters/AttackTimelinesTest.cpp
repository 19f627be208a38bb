// Every attack of the cast, started by the end of a move of the monster or
// of the hero next to it: the event that lands on the hero, when it lands,
// and what the board plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AttackFixture.h"

namespace {

// One attack as a row of data. The field at counts seconds from the trigger, and 0 means that the
// blow lands while the event is being raised. An empty sounds list is a claim too: neither the zap
// nor the thud may be heard.
struct Timeline {
    const char* monster;
    PointF monsterCell;
    PointF heroCell;
    float heroOffset;  // in cell widths, to the right of the hero's cell
    EventType trigger;
    bool raisedOnHero;
    EventType victimEvent;
    double at;
    std::vector<std::string> sounds;
};

// Found by GoogleTest because it shares the namespace of Timeline. A failure then names the
// monster instead of dumping the bytes of the struct.
void PrintTo(const Timeline& t, std::ostream* os) { *os << t.monster; }

class AttackTimelines : public AttackFixture, public ::testing::WithParamInterface<Timeline> {};

TEST_P(AttackTimelines, TheVictimEventLandsOnTheHeroAtItsTime) {
    const Timeline& t = GetParam();
    SkeletonCharacter* doze = hero("Doze", t.heroCell);
    doze->setPosition(at(t.heroCell) + PointF(t.heroOffset * cellWidth(), 0.0f));
    // The recorder has to be in place before the trigger, or the blows that land at 0 s would be
    // missed.
    listenTo(doze);
    SkeletonCharacter* monster = castMember(t.monster, t.monsterCell);
    ASSERT_NE(monster, nullptr);
    const double start = now();
    raise(t.trigger, t.raisedOnHero ? doze : monster, context(doze, monster));
    // DarkFly's push does not set this flag itself. In that row it comes from the hero's own
    // reaction to being pushed.
    EXPECT_TRUE(doze->getIsVictimOfOpponentsPower()) << "no other attack may start on him";

    const std::string victim = "hero " + std::to_string(t.victimEvent);
    if (t.at > 0.0) {
        // Looks just before and just after the expected moment. For a blow at 1.0 s nothing may
        // have landed at 0.95 s, and it has to be there at 1.05 s. Rows with 0 skip the early
        // look, as there is no time before the blow.
        advance(static_cast<float>(t.at) - 0.05f);
        EXPECT_TRUE(heard(victim).empty()) << "too early";
    }
    advance(0.1f);
    const std::vector<double> landed = heard(victim);
    ASSERT_FALSE(landed.empty()) << victim << " never landed";
    EXPECT_NEAR(landed[0] - start, t.at, 0.035);
    // Some sounds belong to later parts of an attack, so it runs on before they are counted.
    advance(6.0f);
    for (const std::string& sound : t.sounds) EXPECT_GE(soundsPlayed(sound), 1) << sound;
    if (t.sounds.empty()) {
        EXPECT_EQ(soundsPlayed("zap.aac") + soundsPlayed("thud.aac"), 0);
    }
}

const PointF kCell(2, 1), kLeftCell(1, 1);

// Each row becomes a test of its own, named after its monster by the function at the end. Test
// names have to be unique, so a second row for the same monster would need another naming scheme.
// The raisedOnHero column varies to cover both sides of the trigger, the monster's own move and
// that of the hero.
INSTANTIATE_TEST_SUITE_P(
    EveryAttack, AttackTimelines,
    ::testing::Values(
        Timeline{"Dozorevu", kCell, kCell, 0.5f, kAfterMove, false, kPunchedFromLeft, 1.0, {"thud.aac"}},
        Timeline{"DarkFly", kCell, kCell, 0.3f, kAfterMove, true, kPunchedFromLeft, 0.0, {"thud.aac"}},
        Timeline{"Rivuzidi", kCell, kCell, 0.0f, kAfterMove, true, kStung, 1.0, {"zap.aac"}},
        Timeline{"Platos", kLeftCell, kCell, 0.0f, kAfterMove, false, kStung, 0.2, {"zap.aac"}},
        Timeline{"TikTok", kCell, kCell, 0.5f, kAfterMove, true, kStung, 0.5, {"zap.aac"}},
        Timeline{"Gecko", kLeftCell, kCell, 0.0f, kAfterMove, false, kBurnt, 0.5, {"zap.aac"}},
        Timeline{"Rodaruv", kLeftCell, kCell, 0.0f, kAfterMove, true, kStung, 0.0, {}},
        Timeline{"PartyFig", kLeftCell, kCell, 0.0f, kAfterMove, false, kStung, 2.0, {"fart.aac"}},
        Timeline{"Hypno", kLeftCell, kCell, 0.0f, kAfterStep, true, kHypnotised, 0.0, {}},
        Timeline{"Pyromancer", kLeftCell, kCell, 0.0f, kAfterMove, false, kBurnt, 1.2, {"fire_storm_short.aac"}},
        Timeline{"Snagon", kLeftCell, kCell, 0.0f, kAfterMove, true, kBurnt, 1.0,
                 {"fireball.aac", "evil_laugh.aac"}},
        Timeline{"FireFly", kCell, kCell, 0.5f, kAfterStep, false, kBurnt, 0.8, {"laser.aac"}},
        Timeline{"DJBooth", kLeftCell, kCell, 0.0f, kAfterMove, true, kBurnt, 1.0, {"laser.aac"}},
        Timeline{"Razurozad", kCell, kCell, 0.5f, kAfterMove, false, kBurnt, 0.5, {"explosion.aac"}},
        Timeline{"DarkBlob", kLeftCell, kCell, 0.0f, kAfterMove, true, kDied, 4.5, {"suction.aac"}},
        Timeline{"Darkagon", kLeftCell, kCell, 0.0f, kAfterMove, false, kDied, 2.6, {}}),
    [](const ::testing::TestParamInfo<Timeline>& info) { return std::string(info.param.monster); });

}  // namespace
