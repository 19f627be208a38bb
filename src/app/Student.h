#pragma once
#include <string>

namespace tessavon {
namespace configuration {

// One learner entry of the configuration store's learner list. Lists of them
// are vectors of pointers owned by whoever receives the list.
class Student {
public:
    Student() = default;
    Student(const std::string& name, const std::string& grade, int gradeId, bool active, bool deleted)
        : name(name), grade(grade), grade_id(gradeId), active(active), deleted(deleted) {}

    const std::string& getName() const { return name; }
    const std::string& getGrade() const { return grade; }
    int getGradeId() const { return grade_id; }
    bool isActive() const { return active; }
    bool isDeleted() const { return deleted; }
    void setName(const std::string& value) { name = value; }
    void setGrade(const std::string& value) { grade = value; }
    void setGradeId(int value) { grade_id = value; }
    void setActive(bool value) { active = value; }
    void setDeleted(bool value) { deleted = value; }

    std::string name;   // the learner's login in the database
    std::string grade;  // grade code such as "KG" or "G3"
    int grade_id = 1;
    bool active = false;
    bool deleted = false;
};

}  // namespace configuration
}  // namespace tessavon
