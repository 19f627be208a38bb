/*
 * Brings this app's learners into line with the configured ones: AppConfiguration supplies the
 * entries, the facades delete, find or create the matching learners, and Session logs them out or
 * in. The entries are handled in one pass, in the order the configuration gives them, so that
 * order decides which active learner gets the login.
 */
#include "app/ConfigurationApplication.h"

#include <memory>
#include <vector>

#include "app/AppConfiguration.h"
#include "app/CLSLOG.h"
#include "app/PersonalDataMask.h"
#include "app/ConfigurationStoreKeys.h"
#include "app/Session.h"
#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/SettingsStore.h"

using tessavon::configuration::AppConfiguration;
using tessavon::configuration::Student;

void ConfigurationApplication::loadTessavonConfigurations() {
    if (SettingsStore::getInstance()->getBoolForKey(ConfigurationStoreKeys::kSkipTessavonConfiguration, false)) return;

    Session* session = Session::getSharedInstance();
    session->removeEmailSubscriptions();
    AppConfiguration* configuration = AppConfiguration::getInstance();
    configuration->loadConfiguration();

    std::vector<std::unique_ptr<Student>> students;
    // The unique_ptrs take ownership of the Student objects here, before any early return, so each
    // way out of the function frees them.
    for (Student* s : configuration->getAllStudents()) students.emplace_back(s);
    if (students.empty()) return;

    StudentFacade* learners = FacadeFactory::getSharedStudentFacadeInstance();
    GradeFacade* grades = FacadeFactory::getSharedGradeFacadeInstance();
    if (learners == nullptr || grades == nullptr) {
        CLSLOG("The learner store is not open: the configured learners were not applied");
        return;
    }
    for (const auto& entry : students) {
        BoxedString* name = BoxedString::create(entry->getName());
        // Handled before the grade lookup, so a deleted entry is removed even when its grade is
        // unknown. Logging out here also lets a later active entry in the same pass take the
        // login.
        if (entry->isDeleted()) {
            learners->deleteStudentWithLogin(name);
            session->terminateSessionForLogin(name);
            continue;
        }
        const std::string code = entry->getGrade().empty() ? std::string("KG") : entry->getGrade();
        GradeModel* grade = grades->findByGradeCode(BoxedString::create(code));
        if (grade == nullptr) {
            CLSLOG("Configured learner %s names the unknown grade %s: skipped",
                   PersonalDataMask::name(entry->getName()).c_str(), code.c_str());
            continue;
        }
        StudentModel* learner = learners->findOrCreateStudentAndGrade(name, grade->entityIdValue());
        // Tested again for each entry: a learner who is already logged in keeps the session,
        // whatever the entry marks as active.
        if (entry->isActive() && !session->isStudentLoggedIn()) session->beginSessionFor(learner);
    }
}
