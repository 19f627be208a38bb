#pragma once
#include <string>

namespace tessavon {
namespace configuration {

// The learner list and the new-learner flag in the device-wide store.
class StudentGlobalServiceHandler {
public:
    static StudentGlobalServiceHandler* getInstance();
    // The stored JSON text; "[]" when nothing is stored.
    virtual std::string getStoredStudents();
    virtual void storeStudents(const std::string& json);
    virtual void setCreateNewStudent(bool createNew);
    virtual bool shouldCreateNewStudent();
    virtual ~StudentGlobalServiceHandler() = default;
};

}  // namespace configuration
}  // namespace tessavon
