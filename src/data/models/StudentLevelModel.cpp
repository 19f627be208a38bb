/*
 * Carries a learner's level and points as boxed numbers, stored as given: the level is not
 * computed from the points, so whoever changes one must supply the matching other. setValues also
 * records the id that getStudent needs to fetch the learner.
 */
#include "data/models/StudentLevelModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"

StudentLevelModel::StudentLevelModel() = default;
// Defined here because the header only forward-declares StudentModel, the type student_ points to.
StudentLevelModel::~StudentLevelModel() = default;
StudentLevelModel* StudentLevelModel::create() { return makeAutoreleased<StudentLevelModel>(); }

void StudentLevelModel::setValues(int entityId, int currentLevel, int pointsInCurrentLevel, int totalPoints,
                                  int studentId) {
    setEntityId(BoxedInteger::create(entityId));
    setCurrentLevel(BoxedInteger::create(currentLevel));
    setPointsInCurrentLevel(BoxedInteger::create(pointsInCurrentLevel));
    setTotalPoints(BoxedInteger::create(totalPoints));
    studentId_.reset(BoxedInteger::create(studentId));
}

StudentModel* StudentLevelModel::getStudent() {
    return fetchOnce(student_, [this]() -> BaseModel* {
        StudentFacade* facade = FacadeFactory::getSharedStudentFacadeInstance();
        return facade ? facade->findByEntityId(studentId_.get()) : nullptr;
    });
}
