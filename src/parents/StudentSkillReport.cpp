/*
 * Creates a learner's report with three empty lists and frees it together with everything in them.
 */
#include "parents/StudentSkillReport.h"

#include "parents/StudentSkillReportDetail.h"

StudentSkillReport::StudentSkillReport()
    : doingWell(new std::vector<StudentSkillReportDetail*>()),
      struggling(new std::vector<StudentSkillReportDetail*>()),
      notStarted(new std::vector<StudentSkillReportDetail*>()) {}

// The destructor is private and leaves the lists alone, so reports must be destroyed through here.
// A null report is ignored.
void StudentSkillReport::deleteInstance(StudentSkillReport* report) {
    if (report == nullptr) return;
    StudentSkillReportDetail::deleteInstances(report->doingWell);
    StudentSkillReportDetail::deleteInstances(report->struggling);
    StudentSkillReportDetail::deleteInstances(report->notStarted);
    delete report;
}

void StudentSkillReport::deleteInstances(std::vector<StudentSkillReport*>* reports) {
    if (reports == nullptr) return;
    for (StudentSkillReport* report : *reports) deleteInstance(report);
    delete reports;
}
