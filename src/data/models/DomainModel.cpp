/*
 * Makes autoreleased records and fills them by boxing plain column values and passing them through
 * the setters.
 */
#include "data/models/DomainModel.h"

DomainModel::DomainModel() = default;
DomainModel::~DomainModel() = default;
DomainModel* DomainModel::create() { return makeAutoreleased<DomainModel>(); }

void DomainModel::setValues(int entityId, const std::string& code, const std::string& name) {
    setEntityId(BoxedInteger::create(entityId));
    setCode(BoxedString::create(code));
    setName(BoxedString::create(name));
}
