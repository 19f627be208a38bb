/*
 * Summarises how a learner does in one skill type and answers two separate questions about it.
 * isCompleted looks at the stored status and isDoingWell at the stored accuracy, so a row may
 * satisfy one and not the other. setValues stores the figures as given, without deriving accuracy
 * from the answer counts, and records the ids that getStudent and getSkillType later resolve
 * through their facades.
 */
#include "data/models/StudentSkillSummaryModel.h"

#include "app/SharedStringConstants.h"
#include "data/FacadeFactory.h"
#include "data/facades/SkillTypeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"

StudentSkillSummaryModel::StudentSkillSummaryModel() = default;
StudentSkillSummaryModel::~StudentSkillSummaryModel() = default;

StudentSkillSummaryModel* StudentSkillSummaryModel::create() { return makeAutoreleased<StudentSkillSummaryModel>(); }

StudentModel* StudentSkillSummaryModel::getStudent() {
    return fetchOnce(student_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedStudentFacadeInstance();
        return facade ? facade->findByEntityId(studentId_.get()) : nullptr;
    });
}

SkillTypeModel* StudentSkillSummaryModel::getSkillType() {
    return fetchOnce(skillType_, [this]() -> BaseModel* {
        auto* facade = FacadeFactory::getSharedSkillTypeFacadeInstance();
        return facade ? facade->findByEntityId(skillTypeId_.get()) : nullptr;
    });
}

void StudentSkillSummaryModel::setValues(int entityId, int accuracy, int speed, const std::string& status,
                                         int correctAnswers, int wrongAnswers, int skillTypeId, int studentId,
                                         int isEnabled, const std::string& remoteId) {
    setEntityId(BoxedInteger::create(entityId));
    setAccuracy(BoxedInteger::create(accuracy));
    setSpeed(BoxedInteger::create(speed));
    setStatus(BoxedString::create(status));
    setCorrectAnswers(BoxedInteger::create(correctAnswers));
    setWrongAnswers(BoxedInteger::create(wrongAnswers));
    skillTypeId_.reset(BoxedInteger::create(skillTypeId));
    studentId_.reset(BoxedInteger::create(studentId));
    setIsEnabled(BoxedInteger::create(isEnabled));
    setRemoteId(BoxedString::create(remoteId));
}

bool StudentSkillSummaryModel::isCompleted() const {
    // Null is tested first, so a row without a status is simply not completed.
    return getStatus() != nullptr && getStatus()->equals(SharedStringConstants::kStatusCompleted);
}

// The bound is inclusive: 70 passes and 69 does not. An unfilled accuracy reads as 0 and so fails.
bool StudentSkillSummaryModel::isDoingWell() const { return intOf(getAccuracy()) >= 70; }
