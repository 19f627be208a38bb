/*
 * Installs the SQL-backed facade once: a filled slot ends the call early, so calling again neither
 * replaces the facade nor creates another.
 */
#include "math/MathFacadeRegistry.h"

#include "data/FacadeFactory.h"
#include "math/SQLTopicResultSubTypeSkillTypesFacade.h"

void MathFacadeRegistry::installAll() {
    if (FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance() != nullptr) {
        return;
    }
    auto* facade = new SQLTopicResultSubTypeSkillTypesFacade();
    FacadeFactory::install<TopicResultSubTypeSkillTypesFacade>(facade);
    facade->release();  // the registry keeps it for the run
}
