/*
 * Fills a result subtype from plain column values, tests its enum number against a list and finds
 * its parent result type on demand. The test relies on the number stored by setValues, and the
 * parent lookup on the stored resultTypeId_.
 */
#include "data/models/ResultSubTypeModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/ResultTypeFacade.h"
#include "data/models/ResultTypeModel.h"

ResultSubTypeModel::ResultSubTypeModel() = default;
ResultSubTypeModel::~ResultSubTypeModel() = default;
ResultSubTypeModel* ResultSubTypeModel::create() { return makeAutoreleased<ResultSubTypeModel>(); }

void ResultSubTypeModel::setValues(int entityId, const std::string& code, const std::string& name,
                                   int subTypeEnumValue, int resultTypeId) {
    setEntityId(BoxedInteger::create(entityId));
    setCode(BoxedString::create(code));
    setName(BoxedString::create(name));
    setSubTypeEnumValue(BoxedInteger::create(subTypeEnumValue));
    resultTypeId_.reset(BoxedInteger::create(resultTypeId));
}

// Compares by number, not by object, so separately boxed equal values match. A null list or an
// unset enum number gives false.
bool ResultSubTypeModel::isOneOf(const RefArray* values) const {
    if (values == nullptr || getSubTypeEnumValue() == nullptr) return false;
    const int mine = getSubTypeEnumValue()->getValue();
    for (RefCounted* element : *values) {
        // A null element ends the list: with 3, null, 5 a subtype of 3 matches, but one of 5 does
        // not.
        if (element == nullptr) break;
        auto* value = dynamic_cast<BoxedInteger*>(element);
        // Elements that are not boxed integers fail the cast and are skipped, and the search goes
        // on.
        if (value != nullptr && value->getValue() == mine) return true;
    }
    return false;
}

ResultTypeModel* ResultSubTypeModel::getResultType() {
    // The parent is kept after the first hit, so later calls do not reach the facade.
    return fetchOnce(resultType_, [this]() -> BaseModel* {
        ResultTypeFacade* facade = FacadeFactory::getSharedResultTypeFacadeInstance();
        return facade ? facade->findByEntityId(resultTypeId_.get()) : nullptr;
    });
}
