/*
 * Keeps the learner list as JSON text and the new-learner flag as a word in the device-wide store.
 * Both go through two file-local helpers that fix the Java class and method names, so a member
 * supplies just its key. Nothing is cached: a read asks the store again.
 */
#include "app/configuration/StudentGlobalServiceHandler.h"

#include "app/ConfigurationStoreKeys.h"
#include "app/configuration/StorageJNIHelper.h"

namespace tessavon {
namespace configuration {

namespace {
std::string readGlobal(const std::string& key) {
    return StorageJNIHelper::getter(StorageJNIHelper::kGlobalStoreClassPath, StorageJNIHelper::kGlobalGetter, key);
}
void writeGlobal(const std::string& key, const std::string& value) {
    StorageJNIHelper::setter(StorageJNIHelper::kGlobalStoreClassPath, StorageJNIHelper::kGlobalSetter, key, value);
}
}  // namespace

StudentGlobalServiceHandler* StudentGlobalServiceHandler::getInstance() {
    static StudentGlobalServiceHandler* instance = new StudentGlobalServiceHandler();
    return instance;
}

std::string StudentGlobalServiceHandler::getStoredStudents() {
    const std::string stored = readGlobal(ConfigurationStoreKeys::kStudents);
    // The getter gives "" for a list never stored and for a missing Java method alike; "[]" lets
    // callers parse the result in both cases.
    return stored.empty() ? std::string("[]") : stored;
}

void StudentGlobalServiceHandler::storeStudents(const std::string& json) {
    writeGlobal(ConfigurationStoreKeys::kStudents, json);
}

void StudentGlobalServiceHandler::setCreateNewStudent(bool createNew) {
    writeGlobal(ConfigurationStoreKeys::kStudentsCreateNew, createNew ? "true" : "false");
}

bool StudentGlobalServiceHandler::shouldCreateNewStudent() {
    // Text other than exactly "true" reads as false, so a flag never stored means no new learner.
    return readGlobal(ConfigurationStoreKeys::kStudentsCreateNew) == "true";
}

}  // namespace configuration
}  // namespace tessavon
