// The stored learner list ("com.tessavon.students"): the first byte says which
// store holds the rest of the input (1: the local one, 2: the device-wide one,
// 3: both). Whatever it holds, the launch applies it without crashing, and a
// learner added and then deleted afterwards is recorded in both stores as a
// list that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/AppConfiguration.h"
#include "app/ConfigurationApplication.h"
#include "app/ConfigurationStoreKeys.h"
#include "app/Session.h"
#include "app/configuration/StudentService.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "platform/DesktopJavaSide.h"
#include "platform/DesktopPreferenceFile.h"
#include "support/FuzzEnvironment.h"

namespace {

using tessavon::configuration::AppConfiguration;
using tessavon::configuration::StudentService;

const char* const kProbe = "Fuzz Probe";

// The list in one store, read as the game reads it; aborts when it cannot be.
StudentService::StudentList storedList(const std::string& path) {
    std::string text;
    DesktopPreferenceFile(path).get(ConfigurationStoreKeys::kStudents, text);
    StudentService::StudentList list;
    if (!StudentService::parseStudentList(text, "fuzzed", list)) std::abort();
    return list;
}

void expectProbe(bool deleted) {
    DesktopJavaSide& java = DesktopJavaSide::instance();
    for (const std::string& path : {java.localStorePath(), java.globalStorePath()}) {
        bool found = false;
        for (const auto& s : storedList(path)) {
            if (s->name != kProbe) continue;
            found = true;
            if (s->deleted != deleted || s->active == deleted) std::abort();
        }
        if (!found) std::abort();
    }
}

// Learners the launch created go again, so the database stays small.
void removeEveryLearner() {
    StudentFacade* learners = FacadeFactory::getSharedStudentFacadeInstance();
    RefArray* all = learners->fetchAllStudents();
    std::vector<BoxedString*> logins;
    for (RefCounted* entry : *all) logins.push_back(static_cast<StudentModel*>(entry)->getLogin());
    for (BoxedString* login : logins) learners->deleteStudentWithLogin(login);
    Session::getSharedInstance()->terminateSession();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool opened = [] {
        FuzzEnvironment::get().useShippedAssets();
        LearnerFacadeRegistry::installAll();
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
        return true;
    }();
    (void)opened;
    if (size == 0) return 0;
    const std::string list(reinterpret_cast<const char*>(data) + 1, size - 1);
    DesktopJavaSide& java = DesktopJavaSide::instance();
    DesktopPreferenceFile(java.localStorePath()).set(ConfigurationStoreKeys::kStudents, (data[0] & 1) ? list : "");
    DesktopPreferenceFile(java.globalStorePath()).set(ConfigurationStoreKeys::kStudents, (data[0] & 2) ? list : "");

    ConfigurationApplication::loadTessavonConfigurations();
    AppConfiguration* configuration = AppConfiguration::getInstance();
    for (auto* s : configuration->getAllStudents()) delete s;
    configuration->addNewStudent(kProbe, "G1", 2);
    expectProbe(false);
    configuration->deleteStudent(kProbe, "G1", 2);
    expectProbe(true);

    removeEveryLearner();
    FuzzEnvironment::get().endOfInput();
    return 0;
}
