/*
 * Joins one learner to one domain with an on/off value. setValues records both ends as boxed ids,
 * and getDomain and getStudent each turn their own id into a model through a shared facade.
 * Neither lookup triggers the other, so a caller needing one end pays for that one alone.
 */
#include "data/models/StudentDomainModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/DomainFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/DomainModel.h"
#include "data/models/StudentModel.h"

StudentDomainModel::StudentDomainModel() = default;
StudentDomainModel::~StudentDomainModel() = default;
StudentDomainModel* StudentDomainModel::create() { return makeAutoreleased<StudentDomainModel>(); }

void StudentDomainModel::setValues(int entityId, int isEnabled, int domainId, int studentId) {
    setEntityId(BoxedInteger::create(entityId));
    setIsEnabled(BoxedInteger::create(isEnabled));
    // The two ids have no public setter, so this is where the lookups get their keys.
    domainId_.reset(BoxedInteger::create(domainId));
    studentId_.reset(BoxedInteger::create(studentId));
}

DomainModel* StudentDomainModel::getDomain() {
    return fetchOnce(domain_, [this]() -> BaseModel* {
        DomainFacade* facade = FacadeFactory::getSharedDomainFacadeInstance();
        return facade ? facade->findByEntityId(domainId_.get()) : nullptr;
    });
}

StudentModel* StudentDomainModel::getStudent() {
    return fetchOnce(student_, [this]() -> BaseModel* {
        StudentFacade* facade = FacadeFactory::getSharedStudentFacadeInstance();
        return facade ? facade->findByEntityId(studentId_.get()) : nullptr;
    });
}
