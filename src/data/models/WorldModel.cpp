/*
 * Fills a world record and derives its display texts and name comparison from the stored name.
 */
#include "data/models/WorldModel.h"

WorldModel::WorldModel() = default;
WorldModel::~WorldModel() = default;
WorldModel* WorldModel::create() { return makeAutoreleased<WorldModel>(); }

void WorldModel::setValues(int entityId, const std::string& name, int sequence) {
    setEntityId(BoxedInteger::create(entityId));
    setName(BoxedString::create(name));
    setSequence(BoxedInteger::create(sequence));
}

// "Magic" gives "Magic World"; a null name gives " World" with its leading space.
std::string WorldModel::getTitle() const {
    const BoxedString* name = getName();
    return (name ? name->text() : std::string()) + " World";
}

std::string WorldModel::getMessage() const { return "Complete previous worlds first"; }

// A null on either side is no match, even when both names are null.
bool WorldModel::isMatching(const BoxedString* name) const {
    const BoxedString* mine = getName();
    return mine != nullptr && name != nullptr && mine->equals(name);
}
