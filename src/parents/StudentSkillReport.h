#pragma once
#include <string>
#include <vector>

class StudentSkillReportDetail;

// One learner of the weekly report: the time played over the last seven days
// and the learner's skills in three owned lists.
class StudentSkillReport {
public:
    StudentSkillReport();

    int studentId = 0;
    std::string firstName;
    std::string login;
    int weeklyTimeOnApp = 0;  // seconds
    std::vector<StudentSkillReportDetail*>* doingWell;
    std::vector<StudentSkillReportDetail*>* struggling;
    std::vector<StudentSkillReportDetail*>* notStarted;

    // Deletes the three lists with their details, then the report.
    static void deleteInstance(StudentSkillReport* report);
    // deleteInstance on every report of the list, then the list.
    static void deleteInstances(std::vector<StudentSkillReport*>* reports);

private:
    ~StudentSkillReport() = default;
};
