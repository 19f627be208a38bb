/*
 * Forwards each call to the service that owns the data: e-mail, learners, app use or source app.
 * The class holds no data itself; what it adds is the choice between the local and the device-wide
 * store when reading, the flags of a learner record, and the running edition's app code. Call
 * loadConfiguration() at launch, before reading, so that the local store has been refreshed.
 */
#include "app/AppConfiguration.h"

#include "app/AppConstants.h"
#include "app/configuration/AppService.h"
#include "app/configuration/LocalStorage.h"
#include "app/configuration/SourceAppService.h"
#include "app/configuration/StudentService.h"
#include "app/configuration/UserService.h"

namespace tessavon {
namespace configuration {

AppConfiguration* AppConfiguration::getInstance() {
    // Allocated once and not deleted, so the pointer stays valid until the process ends.
    static AppConfiguration* instance = new AppConfiguration();
    return instance;
}

void AppConfiguration::loadConfiguration() {
    // Comes first because the two refreshes copy into the local store.
    localStorage::LocalStorage::initializeLocalStorage();
    UserService::getInstance()->refreshLocalStore();
    StudentService::getInstance()->refreshLocalStore();
}

std::string AppConfiguration::getUserEmail() {
    UserService* users = UserService::getInstance();
    const std::string local = users->getStoredEmailFromLocalStore();
    // Only an empty local value falls through. A local "email_removed" is not empty, so it is
    // returned even when the device-wide store still holds an address.
    return local.empty() ? users->getStoredEmailFromGlobalStore() : local;
}

void AppConfiguration::setUserEmail(const std::string& email) { UserService::getInstance()->storeEmail(email); }

void AppConfiguration::addNewStudent(const std::string& name, const std::string& gradeCode, int gradeId) {
    // The flags mark the record as active and not deleted.
    StudentService::getInstance()->addNewStudent(Student(name, gradeCode, gradeId, true, false));
}

void AppConfiguration::deleteStudent(const std::string& name, const std::string& gradeCode, int gradeId) {
    // The flags are the reverse of those for adding: not active, deleted. The learner stays in the
    // stored lists as a record marked deleted instead of vanishing from them.
    StudentService::getInstance()->deleteStudent(Student(name, gradeCode, gradeId, false, true));
}

std::vector<Student*> AppConfiguration::getAllStudents() {
    StudentService* students = StudentService::getInstance();
    std::vector<Student*> local = students->getStudentsFromLocalStore();
    // The lists are not merged: one local learner is enough to hide five device-wide ones.
    return local.empty() ? students->getStudentsFromGlobalStore() : local;
}

bool AppConfiguration::isFirstUsageOfApp() { return AppService::getInstance()->isAppUsedForFirstTime(); }

void AppConfiguration::incrementAppUsage() { AppService::getInstance()->incrementAppUsageCount(); }

int AppConfiguration::getAppUsage() { return AppService::getInstance()->getAppUsage(); }

bool AppConfiguration::shouldCreateNewStudentForClassRoom() {
    return StudentService::getInstance()->shouldCreateNewStudent();
}

void AppConfiguration::setCreateNewStudentForClassRoom(bool createNew) {
    StudentService::getInstance()->setCreateNewStudent(createNew);
}

bool AppConfiguration::loadSourceAppData() {
    // Looks under this edition's own code, "unknown" for an unrecognised package, while
    // setSourceAppDetails() takes the code from its caller.
    return SourceAppService::getInstance()->loadSourceAppData(AppConstants::getInstance()->getAppCode());
}

void AppConfiguration::setSourceAppDetails(const std::string& appCode, SourceAppDetails* details) {
    SourceAppService::getInstance()->setSourceAppDetails(appCode, details);
}

SourceAppDetails* AppConfiguration::getSourceAppDetails() {
    return SourceAppService::getInstance()->getSourceAppDetails();
}

bool AppConfiguration::isSourceAppDetailAvailable() {
    return SourceAppService::getInstance()->isSourceAppDetailAvailable();
}

void AppConfiguration::deleteSourceAppDetails() {
    SourceAppService::getInstance()->deleteSourceAppDetails(AppConstants::getInstance()->getAppCode());
}

}  // namespace configuration
}  // namespace tessavon
