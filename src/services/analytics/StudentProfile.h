#pragma once
#include <string>

namespace tessavon {
namespace analytics {

// A learner as analytics would name one.
class StudentProfile {
public:
    StudentProfile(const std::string& login, const std::string& grade) : login(login), grade(grade) {}
    const std::string& getLogin() const { return login; }
    const std::string& getGrade() const { return grade; }

private:
    std::string login;
    std::string grade;
};

}  // namespace analytics
}  // namespace tessavon
