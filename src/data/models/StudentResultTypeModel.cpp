/*
 * Stores a learner's switch for one result type and gives access to both ends of the link.
 * setValues writes the two linked ids next to the row's own id; getStudent and getResultType use
 * them as lookup keys, each fetching its model separately. The row must therefore be filled before
 * either getter can find its model.
 */
#include "data/models/StudentResultTypeModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/ResultTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/ResultTypeModel.h"
#include "data/models/StudentModel.h"

StudentResultTypeModel::StudentResultTypeModel() = default;
StudentResultTypeModel::~StudentResultTypeModel() = default;
StudentResultTypeModel* StudentResultTypeModel::create() { return makeAutoreleased<StudentResultTypeModel>(); }

// resultTypeId comes before studentId, and the four leading arguments are all ints, so swapped ids
// would compile and link the wrong rows.
void StudentResultTypeModel::setValues(int entityId, int isEnabled, int resultTypeId, int studentId,
                                       const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setIsEnabled(BoxedInteger::create(isEnabled));
    resultTypeId_.reset(BoxedInteger::create(resultTypeId));
    studentId_.reset(BoxedInteger::create(studentId));
    setRemoteId(BoxedString::create(remoteId));
}

StudentModel* StudentResultTypeModel::getStudent() {
    return fetchOnce(student_, [this]() -> BaseModel* {
        StudentFacade* facade = FacadeFactory::getSharedStudentFacadeInstance();
        return facade ? facade->findByEntityId(studentId_.get()) : nullptr;
    });
}

ResultTypeModel* StudentResultTypeModel::getResultType() {
    return fetchOnce(resultType_, [this]() -> BaseModel* {
        ResultTypeFacade* facade = FacadeFactory::getSharedResultTypeFacadeInstance();
        return facade ? facade->findByEntityId(resultTypeId_.get()) : nullptr;
    });
}
