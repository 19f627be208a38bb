#include "data/FacadeFactory.h"

#include "data/facades/GameLogFacade.h"
#include "data/facades/GamePlayEquationFacade.h"
#include "data/facades/GamePlayFacade.h"
#include "data/facades/GamePlaySkillFacade.h"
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
#include "data/facades/StudentFacade.h"
#include "data/facades/StudentSceneFacade.h"
#include "data/facades/StudentSkillSummaryFacade.h"
#include "data/facades/TopicResultSubTypeSkillTypesFacade.h"
#include "data/facades/UserEmailLogFacade.h"
#include "data/facades/UserFacade.h"

// Implemented here.
DomainFacade* FacadeFactory::getSharedDomainFacadeInstance() { return created<DomainFacade, SQLDomainFacade>(); }
StudentDomainFacade* FacadeFactory::getSharedStudentDomainFacadeInstance() {
    return created<StudentDomainFacade, SQLStudentDomainFacade>();
}
StudentLevelFacade* FacadeFactory::getSharedStudentLevelFacadeInstance() {
    return created<StudentLevelFacade, SQLStudentLevelFacade>();
}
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

// Installed by the learner-data facades and the math content.
StudentSceneFacade* FacadeFactory::getSharedStudentSceneFacadeInstance() { return slotOf<StudentSceneFacade>(); }
StudentSkillSummaryFacade* FacadeFactory::getSharedStudentSkillSummaryFacadeInstance() {
    return slotOf<StudentSkillSummaryFacade>();
}
StudentFacade* FacadeFactory::getSharedStudentFacadeInstance() { return slotOf<StudentFacade>(); }
GamePlayFacade* FacadeFactory::getSharedGamePlayFacadeInstance() { return slotOf<GamePlayFacade>(); }
GamePlaySkillFacade* FacadeFactory::getSharedGamePlaySkillFacadeInstance() { return slotOf<GamePlaySkillFacade>(); }
TopicResultSubTypeSkillTypesFacade* FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance() {
    return slotOf<TopicResultSubTypeSkillTypesFacade>();
}
UserFacade* FacadeFactory::getSharedUserFacadeInstance() { return slotOf<UserFacade>(); }
UserEmailLogFacade* FacadeFactory::getSharedUserEmailLogFacadeInstance() { return slotOf<UserEmailLogFacade>(); }
GameLogFacade* FacadeFactory::getSharedGameLogFacadeInstance() { return slotOf<GameLogFacade>(); }
GamePlayEquationFacade* FacadeFactory::getSharedGamePlayEquationFacadeInstance() {
    return slotOf<GamePlayEquationFacade>();
}
