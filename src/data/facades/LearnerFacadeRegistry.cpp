/*
 * Calls nine FacadeFactory getters only for their side effect: each creates its shared facade if
 * it does not exist yet. The returned pointers are dropped because the factory keeps the
 * instances.
 */
#include "data/facades/LearnerFacadeRegistry.h"

#include "data/FacadeFactory.h"

void LearnerFacadeRegistry::installAll() {
    FacadeFactory::getSharedStudentSceneFacadeInstance();
    FacadeFactory::getSharedStudentSkillSummaryFacadeInstance();
    FacadeFactory::getSharedStudentFacadeInstance();
    FacadeFactory::getSharedGamePlayFacadeInstance();
    FacadeFactory::getSharedGamePlaySkillFacadeInstance();
    FacadeFactory::getSharedUserFacadeInstance();
    FacadeFactory::getSharedUserEmailLogFacadeInstance();
    FacadeFactory::getSharedGameLogFacadeInstance();
    FacadeFactory::getSharedGamePlayEquationFacadeInstance();
}
