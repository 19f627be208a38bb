#pragma once
#include <string>
#include <vector>

#include "app/SourceAppDetails.h"
#include "app/Student.h"

namespace tessavon {
namespace configuration {

// The facade over the Java side's two key-value stores: the app's own and the
// device-wide one shared with the maker's other apps. It holds the parent's
// e-mail, the learner list, the new-learner flag, the app-use count and the
// details of a sibling app that launched this one.
class AppConfiguration {
public:
    static AppConfiguration* getInstance();
    virtual ~AppConfiguration() = default;

    // Copies the device-wide e-mail and learner list into the local store.
    void loadConfiguration();
    // Local first, then device-wide; either may be "email_removed".
    std::string getUserEmail();
    // Both stores; "" is stored as "email_removed".
    void setUserEmail(const std::string& email);
    void addNewStudent(const std::string& name, const std::string& gradeCode, int gradeId);
    void deleteStudent(const std::string& name, const std::string& gradeCode, int gradeId);
    // The local list, or the device-wide one when it is empty. The caller
    // owns the records and deletes each one.
    std::vector<Student*> getAllStudents();
    bool isFirstUsageOfApp();
    void incrementAppUsage();
    int getAppUsage();
    bool shouldCreateNewStudentForClassRoom();
    void setCreateNewStudentForClassRoom(bool createNew);

    // True when a launching app's details were waiting (never on this platform).
    bool loadSourceAppData();
    void setSourceAppDetails(const std::string& appCode, SourceAppDetails* details);
    // Null when none are held.
    SourceAppDetails* getSourceAppDetails();
    bool isSourceAppDetailAvailable();
    void deleteSourceAppDetails();

private:
    AppConfiguration() = default;
};

}  // namespace configuration
}  // namespace tessavon
