#pragma once
#include "data/facades/SQLBaseFacade.h"
#include "data/facades/StudentFacade.h"

class StudentModel;

// Students: creating a learner with every per-learner row, finding, listing,
// regrading and deleting learners, and the weekly skill report.
class SQLStudentFacade : public SQLBaseFacade, public StudentFacade {
public:
    BaseModel* findByEntityId(BoxedInteger* entityId) override;
    void bootstrapTable() override;
    std::string getSQLObjectSubclass() const override { return "Students"; }
    std::string className() const override { return "SQLStudentFacade"; }

    StudentModel* findOrCreateStudentAndGrade(BoxedString* login, int gradeId) override;
    StudentModel* fetchStudentByLogin(BoxedString* login) override;
    RefArray* fetchAllStudents() override;
    int countAllStudents() override;
    StudentModel* createParentAndStudentIfRequiredAndGrade(BoxedString* login, int gradeId) override;
    void deleteStudentWithLogin(BoxedString* login) override;
    StudentModel* updateGradeForStudentAndGrade(BoxedInteger* studentId, BoxedInteger* gradeId) override;
    std::vector<StudentSkillReport*>* fetchStudentSkillReport() override;

    // The login whose learner starts with the whole story completed (a test
    // login); kept in the settings store under kAllCompletedTestLoginKey.
    static std::string allCompletedTestLogin();
    static const char* const kAllCompletedTestLoginKey;

    static void fill(StudentModel* record, const SqlRow& row);
};
