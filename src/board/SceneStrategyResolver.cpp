/*
 * Turns a constant table of acts into strategy objects and looks them up by scene record or by
 * level name. `getSharedInstance` makes the resolver and runs `init`, which fills the list and the
 * fallback that the lookups read, so a resolver made by hand needs `init` before its first lookup.
 * Both lookups scan the list from the front and end at the fallback. The lookup by mode builds a
 * fresh strategy outside the list and may go through the scene lookup to pick its world.
 */
#include "board/SceneStrategyResolver.h"

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "board/DefaultSceneStrategy.h"
#include "data/models/StudentSceneModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

namespace {
SceneStrategyResolver* sharedResolver = nullptr;

// One act as plain constants, boxed by `init`. Row order matters, because a lookup returns the
// first match. A null `other` means the act has no second character.
struct ActRow {
    const char* world;
    const char* act;
    int candies;  // before the candy multiplication factor
    // When false, `candies` is taken as it stands: with a factor of 2 the first act asks for 5 * 2
    // = 10 candies, while "Unknown" stays at 100000.
    bool multiplied;
    int seconds;
    bool shown;
    const char* revediz;
    const char* other;
    bool newWorld;
};

// The story's acts in order.
const ActRow kActs[] = {
    {"Monster", "TikTok", 5, true, 1000, true, "TikTok", nullptr, false},
    {"Monster", "Dozorevu", 7, true, 1000, true, "Dozorevu", nullptr, false},
    {"Monster", "Rivuzidi", 9, true, 1000, true, "Rivuzidi", nullptr, false},
    {"Monster", "Vidavir", 9, true, 1000, true, "Vidavir", nullptr, false},
    {"Monster", "SecretsRevealed", 7, true, 1000, true, "TikTok", "DarkMagician", false},
    {"Magic", "MovingToNextPlanet", 0, false, 0, false, "Rodaruv", nullptr, true},
    {"Magic", "AStrangeWorld", 0, false, 0, false, "Rodaruv", nullptr, false},
    {"Magic", "Rodaruv", 20, true, 1000, true, "Rodaruv", nullptr, false},
    {"Magic", "Hypno", 30, true, 1000, true, "Hypno", nullptr, false},
    {"Magic", "Darkagon", 35, true, 1000, true, "Darkagon", nullptr, false},
    {"Magic", "DarkFly", 40, true, 1000, true, "DarkFly", nullptr, false},
    {"Magic", "Platos", 20, true, 1000, true, "Platos", "DarkMagician", false},
    {"Fire", "MovingToFirePlanet", 0, false, 0, false, "Razurozad", nullptr, true},
    {"Fire", "Razurozad", 20, true, 1000, true, "Razurozad", nullptr, false},
    {"Fire", "Pyromancer", 30, true, 1000, true, "Pyromancer", nullptr, false},
    {"Fire", "PartyFig", 40, true, 1000, true, "PartyFig", nullptr, false},
    {"Fire", "Snagon", 40, true, 1000, true, "Snagon", nullptr, false},
    {"Fire", "FireBoss", 25, true, 1000, true, "FireBoss", nullptr, false},
    {"Light", "MovingToLightPlanet", 0, false, 0, false, "DarkBlob", nullptr, true},
    {"Light", "DarkBlob", 20, true, 1000, true, "DarkBlob", nullptr, false},
    {"Light", "FireFly", 30, true, 1000, true, "FireFly", nullptr, false},
    {"Light", "Gecko", 40, true, 1000, true, "Gecko", nullptr, false},
    {"Light", "DJBooth", 40, true, 1000, true, "DJBooth", nullptr, false},
    {"Light", "LightBoss", 30, true, 1000, true, "Photozenic", nullptr, false},
    {"Light", "LightWorldEnd", 30, true, 1000, true, "Photozenic", nullptr, false},
    {"Magic", "Unknown", 100000, false, 75, true, "Rodaruv", "DarkMagician", false},
};

// Keeps a null table entry as a null pointer, so that no string is ever built from a null `const
// char*`.
BoxedString* boxedOrNull(const char* text) { return text ? BoxedString::create(text) : nullptr; }

// The result is autoreleased. A caller that needs it for longer has to retain it, as the list and
// the default holder do for theirs.
DefaultSceneStrategy* makeStrategy(BoxedString* world, BoxedString* act, int candies, int seconds, bool shown,
                                   BoxedString* revediz, BoxedString* other) {
    DefaultSceneStrategy* strategy = makeAutoreleased<DefaultSceneStrategy>();
    strategy->initWithWorldWithActWithTotalCandiesToCollectWithTimeInSecondsWithRevedizToBeShownWithRevedizCharacterWithOtherCharacter(
        world, act, candies, seconds, shown, revediz, other);
    return strategy;
}
}  // namespace

SceneStrategyResolver* SceneStrategyResolver::getSharedInstance() {
    if (sharedResolver == nullptr) {
        auto* resolver = new SceneStrategyResolver();
        resolver->init();
        // Published after `init` has finished, so `init` must not call `getSharedInstance`: it
        // would find null and start building another resolver.
        sharedResolver = resolver;
    }
    return sharedResolver;
}

SceneStrategyResolver::~SceneStrategyResolver() {
    // The check lets a separately made resolver die without clearing the shared pointer.
    if (sharedResolver == this) sharedResolver = nullptr;
}

void SceneStrategyResolver::setDefaultStrategy(DefaultSceneStrategy* strategy) { defaultStrategy_.reset(strategy); }

bool SceneStrategyResolver::init() {
    // Read once here and baked into the targets, so a factor that changes later does not reach
    // strategies already built.
    const int multiplicationFactor =
        AppStrategyFactory::sharedInstance()->getAppStrategy()->getCandyMultiplicationFactor();
    RefArray* strategies = RefArray::create();
    for (const ActRow& row : kActs) {
        int candies = row.multiplied ? row.candies * multiplicationFactor : row.candies;
        DefaultSceneStrategy* strategy =
            makeStrategy(BoxedString::create(row.world), BoxedString::create(row.act), candies, row.seconds, row.shown,
                         boxedOrNull(row.revediz), boxedOrNull(row.other));
        // Set separately because the long initialiser has no parameter for it.
        strategy->setIsNewWorldUnlocked(row.newWorld);
        strategies->append(strategy);
    }
    setStrategies(strategies);
    // The fallback is not in the list and its 3 candies are not multiplied, unlike the table's own
    // "TikTok" act with 5 times the factor and 1000 seconds.
    setDefaultStrategy(makeStrategy(BoxedString::create("Monster"), BoxedString::create("TikTok"), 3, 90, true,
                                    BoxedString::create("TikTok"), nullptr));
    return true;
}

SceneStrategy* SceneStrategyResolver::findStrategyFor(StudentSceneModel* studentScene) {
    // A null record skips the search and gets the default strategy.
    if (studentScene != nullptr) {
        for (RefCounted* object : *strategies_) {
            auto* strategy = dynamic_cast<DefaultSceneStrategy*>(object);
            if (strategy && strategy->isValidFor(studentScene)) return strategy;
        }
    }
    return defaultStrategy_.get();
}

SceneStrategy* SceneStrategyResolver::findStrategyWithName(BoxedString* name) {
    // A null name is searched as an empty one, which cannot equal a text ending in "Level", so it
    // yields the default.
    return findStrategyWithName(name ? name->text() : std::string());
}

SceneStrategy* SceneStrategyResolver::findStrategyWithName(const std::string& name) {
    for (RefCounted* object : *strategies_) {
        auto* strategy = dynamic_cast<DefaultSceneStrategy*>(object);
        if (strategy == nullptr || strategy->getAct() == nullptr) continue;
        // The comparison is exact and case-sensitive: "HypnoLevel" finds the act "Hypno", but
        // "Hypno" or "hypnoLevel" falls through to the default.
        if (strategy->getAct()->text() + "Level" == name) return strategy;
    }
    return defaultStrategy_.get();
}

SceneStrategy* SceneStrategyResolver::findStrategyForModeForStudent(int mode, BoxedInteger* studentId) {
    BoxedString* world = nullptr;
    BoxedString* revediz = nullptr;
    if (mode == 1) {
        StudentSceneModel* scene = AppStrategyFactory::sharedInstance()->getAppStrategy()->getRandomSceneFor(studentId);
        // A null scene is fine here, since the lookup then gives the default and the board gets
        // "Monster" with "TikTok".
        SceneStrategy* random = findStrategyFor(scene);
        world = random->getWorld();
        revediz = random->getRevedizCharacter();
    }
    // In modes other than 1 the world and bad character stay null, and the act is null in every
    // mode, so users of this strategy must cope with missing names.
    return makeStrategy(world, nullptr, 100, 90, true, revediz, nullptr);
}
