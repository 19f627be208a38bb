/*
 * Represents a learner whose grade and parent account are stored as ids and looked up when first
 * needed. setValues fills the row, including the two ids; getGrade and getPrimaryCoach then
 * resolve them through their shared facades. getKeyProperties builds on getGrade, so asking for
 * analytics properties can itself trigger the grade lookup.
 */
#include "data/models/StudentModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/UserFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/UserModel.h"
#include "engine/RefDictionary.h"

StudentModel::StudentModel() = default;
StudentModel::~StudentModel() = default;
StudentModel* StudentModel::create() { return makeAutoreleased<StudentModel>(); }

void StudentModel::setValues(int entityId, const std::string& firstname, const std::string& lastname,
                             const std::string& login, const std::string& gender, int totalCandies,
                             int primaryCoachId, int gradeId, const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setFirstname(BoxedString::create(firstname));
    setLastname(BoxedString::create(lastname));
    setLogin(BoxedString::create(login));
    setGender(BoxedString::create(gender));
    setTotalCandies(BoxedInteger::create(totalCandies));
    primaryCoachId_.reset(BoxedInteger::create(primaryCoachId));
    gradeId_.reset(BoxedInteger::create(gradeId));
    setRemoteId(BoxedString::create(remoteId));
}

GradeModel* StudentModel::getGrade() {
    return fetchOnce(grade_, [this]() -> BaseModel* {
        GradeFacade* facade = FacadeFactory::getSharedGradeFacadeInstance();
        return facade ? facade->findByEntityId(gradeId_.get()) : nullptr;
    });
}

UserModel* StudentModel::getPrimaryCoach() {
    return fetchOnce(primaryCoach_, [this]() -> BaseModel* {
        UserFacade* facade = FacadeFactory::getSharedUserFacadeInstance();
        return facade ? facade->findByEntityId(primaryCoachId_.get()) : nullptr;
    });
}

RefDictionary* StudentModel::getKeyProperties() {
    // A new dictionary is built on each call, so a caller may add entries without changing the
    // learner.
    RefDictionary* properties = RefDictionary::create();
    GradeModel* grade = getGrade();
    // Two things can be missing, the grade row or its code; either leaves code null and puts an
    // empty string under "Grade", so the key is present in both cases.
    BoxedString* code = grade ? grade->getCode() : nullptr;
    properties->set("Grade", code ? code : BoxedString::create(""));
    return properties;
}
