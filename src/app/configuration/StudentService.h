#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Student.h"

namespace json {
class array;
}

namespace tessavon {
namespace configuration {

// The learner list ("com.tessavon.students") in both stores. A stored list
// that cannot be read (not JSON, not an array of learner objects, members of
// the wrong kind) is logged and read as empty; reading never writes it over.
// A change (a new learner, a deletion) starts from the other store's list
// when one cannot be read, and when neither can, from the entries that still
// read, and writes the list anew.
class StudentService {
public:
    using StudentList = std::vector<std::unique_ptr<Student>>;

    static StudentService* getInstance();
    // Replaces the local list with the device-wide one.
    virtual void refreshLocalStore();
    // New records the caller owns and frees.
    virtual std::vector<Student*> getStudentsFromGlobalStore();
    virtual std::vector<Student*> getStudentsFromLocalStore();
    virtual bool shouldCreateNewStudent();
    virtual void setCreateNewStudent(bool createNew);
    virtual ~StudentService() = default;

    // Names match without regard to the case of A-Z; the match (or the new
    // entry) becomes active and every other entry inactive.
    void addNewStudent(const Student& student);
    // Names match byte for byte; when the deleted one was active the first
    // undeleted entry becomes active.
    void deleteStudent(const Student& student);
    // The same JSON text to the local store and then the device-wide one.
    void saveStudentList(const StudentList& students);

    // Parsing and writing of the list format. `parseStudentList` answers false
    // (and logs, naming `origin`) when the text cannot be read as a list.
    static bool parseStudentList(const std::string& text, const char* origin, StudentList& out);
    static std::string toJSONString(const StudentList& students);

private:
    // Merges entries of the same name; a bad entry raises the JSON error, or
    // is left out when `skipBadEntries`.
    static void readEntries(const json::array& entries, bool skipBadEntries, StudentList& list);
    void listForChange(bool deviceWideWhenEmpty, StudentList& out);
    bool readLocal(StudentList& out);
    bool readGlobal(StudentList& out);
};

}  // namespace configuration
}  // namespace tessavon
