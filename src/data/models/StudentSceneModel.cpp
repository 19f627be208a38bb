/*
 * Tracks a learner's progress in a scene and decides when the scene counts as completed. One
 * isComplete overload reads the stored status; the other judges an ended game from its end reason
 * and the scene's type, and leaves the status as it is, so recording the outcome is up to the
 * caller. getScene and getStudent resolve the ids written by setValues, which has to run first.
 */
#include "data/models/StudentSceneModel.h"

#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/facades/SceneFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/SceneModel.h"
#include "data/models/StudentModel.h"

StudentSceneModel::StudentSceneModel() = default;
StudentSceneModel::~StudentSceneModel() = default;

StudentSceneModel* StudentSceneModel::create() { return makeAutoreleased<StudentSceneModel>(); }

bool StudentSceneModel::isComplete() const {
    // A row with no status yet counts as not complete.
    BoxedString* status = getStatus();
    return status != nullptr && status->equals(SharedStringConstants::kStatusCompleted);
}

bool StudentSceneModel::isComplete(EndReason reason) {
    if (reason == kEndReasonWin) return true;
    SceneModel* scene = getScene();
    BoxedString* type = scene ? scene->getType() : nullptr;
    // Without a win, a game level gives false and a scene of another type gives true. A missing
    // scene or type also gives true, since only a known game level insists on a win.
    return !(type != nullptr && type->equals(SharedStringConstants::kSceneKindGameLevel));
}

StudentModel* StudentSceneModel::getStudent() {
    return fetchOnce(student_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedStudentFacadeInstance();
        return facade ? facade->findByEntityId(studentId_.get()) : nullptr;
    });
}

SceneModel* StudentSceneModel::getScene() {
    return fetchOnce(scene_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedSceneFacadeInstance();
        return facade ? facade->findByEntityId(sceneId_.get()) : nullptr;
    });
}

void StudentSceneModel::setValues(int entityId, int studentId, int sceneId, const std::string& status, int isCurrent,
                                  int attempts, int completedAttempts, const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    studentId_.reset(BoxedInteger::create(studentId));
    sceneId_.reset(BoxedInteger::create(sceneId));
    setStatus(BoxedString::create(status));
    setIsCurrent(BoxedInteger::create(isCurrent));
    setAttempts(BoxedInteger::create(attempts));
    setCompletedAttempts(BoxedInteger::create(completedAttempts));
    setRemoteId(BoxedString::create(remoteId));
}
