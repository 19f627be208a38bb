/*
 * Asks the application strategy for its worlds, sorts them by sequence and makes a Planet from
 * each one that has a name. A planet's position in the result is its index in PlanetsLayer, where
 * it decides the place on the strip, the tags and the video.
 */
#include "screens/planets/PlanetsBuilder.h"

#include <string>

#include "app/AppStrategy.h"
#include "app/AppStrategyFactory.h"
#include "app/TessavonColor.h"
#include "data/models/WorldModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "levels/AsciiLetters.h"
#include "screens/planets/Planet.h"

namespace {
// Not retained; the destructor clears it, so that a later call makes a new builder instead of
// returning a dead one.
PlanetsBuilder* sharedBuilder = nullptr;

// A world without a sequence counts as 0 and so sorts before positive sequences.
int sequenceOf(RefCounted* object) {
    auto* world = dynamic_cast<WorldModel*>(object);
    BoxedInteger* sequence = world != nullptr ? world->getSequence() : nullptr;
    return sequence != nullptr ? sequence->getValue() : 0;
}
}  // namespace

PlanetsBuilder* PlanetsBuilder::getSharedInstance() {
    if (sharedBuilder == nullptr) sharedBuilder = makeAutoreleased<PlanetsBuilder>();
    return sharedBuilder;
}

PlanetsBuilder::~PlanetsBuilder() {
    if (sharedBuilder == this) sharedBuilder = nullptr;
}

RefArray* PlanetsBuilder::buildPlanets() {
    RefArray* planets = RefArray::create();
    AppStrategy* strategy = AppStrategyFactory::sharedInstance()->getAppStrategy();
    RefArray* worlds = strategy->fetchAllValidWorlds();
    if (worlds == nullptr) return planets;
    worlds->sort([](RefCounted* a, RefCounted* b) { return sequenceOf(a) < sequenceOf(b); });
    int index = 0;
    for (RefCounted* object : *worlds) {
        auto* world = dynamic_cast<WorldModel*>(object);
        BoxedString* name = world != nullptr ? world->getName() : nullptr;
        // A skipped entry uses up no index: if the second of three has no name, the third is asked
        // about as index 1, its place in the result.
        if (name == nullptr) continue;
        Planet* planet = Planet::create();
        planet->initPlanet(name, TessavonColor::whiteColor(), BoxedString::create(lowerAsciiLetters(name->text())),
                           world->getTitle(), world->getMessage(), strategy->isWorldStarted(index, name));
        planets->append(planet);
        ++index;
    }
    return planets;
}
