/*
 * Binds each facade interface to its SQL implementation. A getter hands the two types to created,
 * which returns what the interface's slot holds and fills it with a new object only when it is
 * null. A facade installed earlier is therefore returned in place of the SQL one, and installing a
 * null pointer empties the slot, so that the next call creates a new SQL facade. The order of the
 * getters here has no effect; the order in which tables are made is the one in SQLDataStore.
 */
#include "data/FacadeFactory.h"

#include "data/facades/SQLGameLogFacade.h"
#include "data/facades/SQLGamePlayEquationFacade.h"
#include "data/facades/SQLGamePlayFacade.h"
#include "data/facades/SQLGamePlaySkillFacade.h"
#include "data/facades/SQLDomainFacade.h"
#include "data/facades/SQLGradeFacade.h"
#include "data/facades/SQLResultSubTypeFacade.h"
#include "data/facades/SQLResultTypeFacade.h"
#include "data/facades/SQLSceneFacade.h"
#include "data/facades/SQLSkillFacade.h"
#include "data/facades/SQLSkillTypeFacade.h"
#include "data/facades/SQLStudentDomainFacade.h"
#include "data/facades/SQLStudentLevelFacade.h"
#include "data/facades/SQLStudentResultTypeFacade.h"
#include "data/facades/SQLStudentWorldFacade.h"
#include "data/facades/SQLTopicFacade.h"
#include "data/facades/SQLTopicResultSubTypeFacade.h"
#include "data/facades/SQLWorldFacade.h"
#include "data/facades/SQLStudentFacade.h"
#include "data/facades/SQLStudentSceneFacade.h"
#include "data/facades/SQLStudentSkillSummaryFacade.h"
#include "data/facades/SQLUserEmailLogFacade.h"
#include "data/facades/SQLUserFacade.h"
#include "math/SQLTopicResultSubTypeSkillTypesFacade.h"

// Implemented here.
DomainFacade* FacadeFactory::getSharedDomainFacadeInstance() { return created<DomainFacade, SQLDomainFacade>(); }
// Both types must be complete here, which the includes above provide: new needs the
// implementation's definition, and the conversion to the interface pointer needs to see its base
// class.
StudentDomainFacade* FacadeFactory::getSharedStudentDomainFacadeInstance() {
    return created<StudentDomainFacade, SQLStudentDomainFacade>();
}
StudentLevelFacade* FacadeFactory::getSharedStudentLevelFacadeInstance() {
    return created<StudentLevelFacade, SQLStudentLevelFacade>();
}
// SQLDataStore lists two tables for this facade but runs those statements only when the getter
// gives null, so a substitute's bootstrapTable has to create both. The same holds for the skill
// facade.
SkillTypeFacade* FacadeFactory::getSharedSkillTypeFacadeInstance() {
    return created<SkillTypeFacade, SQLSkillTypeFacade>();
}
ResultSubTypeFacade* FacadeFactory::getSharedResultSubTypeFacadeInstance() {
    return created<ResultSubTypeFacade, SQLResultSubTypeFacade>();
}
SkillFacade* FacadeFactory::getSharedSkillFacadeInstance() { return created<SkillFacade, SQLSkillFacade>(); }
ResultTypeFacade* FacadeFactory::getSharedResultTypeFacadeInstance() {
    return created<ResultTypeFacade, SQLResultTypeFacade>();
}
WorldFacade* FacadeFactory::getSharedWorldFacadeInstance() { return created<WorldFacade, SQLWorldFacade>(); }
GradeFacade* FacadeFactory::getSharedGradeFacadeInstance() { return created<GradeFacade, SQLGradeFacade>(); }
TopicFacade* FacadeFactory::getSharedTopicFacadeInstance() { return created<TopicFacade, SQLTopicFacade>(); }
SceneFacade* FacadeFactory::getSharedSceneFacadeInstance() { return created<SceneFacade, SQLSceneFacade>(); }
TopicResultSubTypeFacade* FacadeFactory::getSharedTopicResultSubTypeFacadeInstance() {
    return created<TopicResultSubTypeFacade, SQLTopicResultSubTypeFacade>();
}
StudentResultTypeFacade* FacadeFactory::getSharedStudentResultTypeFacadeInstance() {
    return created<StudentResultTypeFacade, SQLStudentResultTypeFacade>();
}
StudentWorldFacade* FacadeFactory::getSharedStudentWorldFacadeInstance() {
    return created<StudentWorldFacade, SQLStudentWorldFacade>();
}

StudentSceneFacade* FacadeFactory::getSharedStudentSceneFacadeInstance() { return created<StudentSceneFacade, SQLStudentSceneFacade>(); }
StudentSkillSummaryFacade* FacadeFactory::getSharedStudentSkillSummaryFacadeInstance() {
    return created<StudentSkillSummaryFacade, SQLStudentSkillSummaryFacade>();
}
// A facade replaced through install is released, so callers should ask again after an install
// rather than keep an earlier pointer.
StudentFacade* FacadeFactory::getSharedStudentFacadeInstance() { return created<StudentFacade, SQLStudentFacade>(); }
GamePlayFacade* FacadeFactory::getSharedGamePlayFacadeInstance() { return created<GamePlayFacade, SQLGamePlayFacade>(); }
GamePlaySkillFacade* FacadeFactory::getSharedGamePlaySkillFacadeInstance() { return created<GamePlaySkillFacade, SQLGamePlaySkillFacade>(); }
TopicResultSubTypeSkillTypesFacade* FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance() {
    return created<TopicResultSubTypeSkillTypesFacade, SQLTopicResultSubTypeSkillTypesFacade>();
}
UserFacade* FacadeFactory::getSharedUserFacadeInstance() { return created<UserFacade, SQLUserFacade>(); }
UserEmailLogFacade* FacadeFactory::getSharedUserEmailLogFacadeInstance() { return created<UserEmailLogFacade, SQLUserEmailLogFacade>(); }
GameLogFacade* FacadeFactory::getSharedGameLogFacadeInstance() { return created<GameLogFacade, SQLGameLogFacade>(); }
// The slot follows the static type of the pointer given to install: one typed as
// SQLGamePlayEquationFacade would land in a slot that this getter does not read, so it has to be
// passed as a GamePlayEquationFacade pointer.
GamePlayEquationFacade* FacadeFactory::getSharedGamePlayEquationFacadeInstance() {
    return created<GamePlayEquationFacade, SQLGamePlayEquationFacade>();
}
