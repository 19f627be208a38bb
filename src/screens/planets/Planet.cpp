/*
 * Holds what is known of one planet, gathered in two stages: PlanetsBuilder fills in the world's
 * facts through initPlanet, and PlanetsLayer adds the icon and the bounds while it lays out its
 * strip.
 */
#include "screens/planets/Planet.h"

#include "app/TessavonColor.h"
#include "engine/BoxedString.h"
#include "screens/planets/EntityWithBounds.h"
#include "ui/widgets/IconWithText.h"

Planet* Planet::create() { return makeAutoreleased<Planet>(); }

// Passing null to the retaining setters lets go of each object held.
Planet::~Planet() {
    setName(nullptr);
    setColor(nullptr);
    setIdentifier(nullptr);
    setEntityWithBounds(nullptr);
    setIconWithText(nullptr);
}

void Planet::setName(BoxedString* name) { assignRetained(name_, name); }
void Planet::setColor(TessavonColor* color) { assignRetained(color_, color); }
void Planet::setIdentifier(BoxedString* identifier) { assignRetained(identifier_, identifier); }
void Planet::setEntityWithBounds(EntityWithBounds* entity) { assignRetained(entityWithBounds_, entity); }
void Planet::setIconWithText(IconWithText* icon) { assignRetained(iconWithText_, icon); }

// Leaves the icon and the bounds alone; on a new planet both are null until the layer sets them.
bool Planet::initPlanet(BoxedString* name, TessavonColor* color, BoxedString* identifier, const std::string& title,
                        const std::string& message, bool started) {
    setName(name);
    setColor(color);
    setIdentifier(identifier);
    setTitle(title);
    setMessage(message);
    setStarted(started);
    return true;
}
