/*
 * Builds ResultTypes rows: create makes an empty one, and setValues then boxes the plain id, code
 * and name into its fields.
 */
#include "data/models/ResultTypeModel.h"

ResultTypeModel::ResultTypeModel() = default;
ResultTypeModel::~ResultTypeModel() = default;
ResultTypeModel* ResultTypeModel::create() { return makeAutoreleased<ResultTypeModel>(); }

void ResultTypeModel::setValues(int entityId, const std::string& code, const std::string& name) {
    setEntityId(BoxedInteger::create(entityId));
    setCode(BoxedString::create(code));
    setName(BoxedString::create(name));
}
