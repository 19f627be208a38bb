#include "data/facades/LearnerFacadeRegistry.h"

#include "data/FacadeFactory.h"
#include "data/facades/SQLGameLogFacade.h"
#include "data/facades/SQLGamePlayEquationFacade.h"
#include "data/facades/SQLGamePlayFacade.h"
#include "data/facades/SQLGamePlaySkillFacade.h"
#include "data/facades/SQLStudentFacade.h"
#include "data/facades/SQLStudentSceneFacade.h"
#include "data/facades/SQLStudentSkillSummaryFacade.h"
#include "data/facades/SQLUserEmailLogFacade.h"
#include "data/facades/SQLUserFacade.h"

namespace {
template <class Interface, class Implementation>
void installIfEmpty(Interface* current) {
    if (current != nullptr) return;
    auto* facade = new Implementation();
    FacadeFactory::install<Interface>(facade);
    facade->release();  // the registry keeps it for the run
}
}  // namespace

void LearnerFacadeRegistry::installAll() {
    installIfEmpty<StudentSceneFacade, SQLStudentSceneFacade>(FacadeFactory::getSharedStudentSceneFacadeInstance());
    installIfEmpty<StudentSkillSummaryFacade, SQLStudentSkillSummaryFacade>(
        FacadeFactory::getSharedStudentSkillSummaryFacadeInstance());
    installIfEmpty<StudentFacade, SQLStudentFacade>(FacadeFactory::getSharedStudentFacadeInstance());
    installIfEmpty<GamePlayFacade, SQLGamePlayFacade>(FacadeFactory::getSharedGamePlayFacadeInstance());
    installIfEmpty<GamePlaySkillFacade, SQLGamePlaySkillFacade>(FacadeFactory::getSharedGamePlaySkillFacadeInstance());
    installIfEmpty<UserFacade, SQLUserFacade>(FacadeFactory::getSharedUserFacadeInstance());
    installIfEmpty<UserEmailLogFacade, SQLUserEmailLogFacade>(FacadeFactory::getSharedUserEmailLogFacadeInstance());
    installIfEmpty<GameLogFacade, SQLGameLogFacade>(FacadeFactory::getSharedGameLogFacadeInstance());
    installIfEmpty<GamePlayEquationFacade, SQLGamePlayEquationFacade>(
        FacadeFactory::getSharedGamePlayEquationFacadeInstance());
}
