/*
 * Records where a learner stands in a world, with the learner and the world held as ids until they
 * are asked for. setValues fills the status, the current mark and both ids; getStudent and
 * getWorld each resolve one id through its shared facade. isNotStarted works on the status text
 * alone and needs no lookup.
 */
#include "data/models/StudentWorldModel.h"

#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/facades/WorldFacade.h"
#include "data/models/StudentModel.h"
#include "data/models/WorldModel.h"

StudentWorldModel::StudentWorldModel() = default;
StudentWorldModel::~StudentWorldModel() = default;
StudentWorldModel* StudentWorldModel::create() { return makeAutoreleased<StudentWorldModel>(); }

void StudentWorldModel::setValues(int entityId, int studentId, int worldId, const std::string& status,
                                  int isCurrent, const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setStatus(BoxedString::create(status));
    setIsCurrent(BoxedInteger::create(isCurrent));
    studentId_.reset(BoxedInteger::create(studentId));
    worldId_.reset(BoxedInteger::create(worldId));
    setRemoteId(BoxedString::create(remoteId));
}

StudentModel* StudentWorldModel::getStudent() {
    return fetchOnce(student_, [this]() -> BaseModel* {
        StudentFacade* facade = FacadeFactory::getSharedStudentFacadeInstance();
        return facade ? facade->findByEntityId(studentId_.get()) : nullptr;
    });
}

WorldModel* StudentWorldModel::getWorld() {
    return fetchOnce(world_, [this]() -> BaseModel* {
        WorldFacade* facade = FacadeFactory::getSharedWorldFacadeInstance();
        return facade ? facade->findByEntityId(worldId_.get()) : nullptr;
    });
}

bool StudentWorldModel::isNotStarted() const {
    const BoxedString* status = getStatus();
    // The match is on the exact text, so a null or any other status gives false; false therefore
    // does not prove that the world was started.
    return status != nullptr && status->equals(std::string("NOT_STARTED"));
}
