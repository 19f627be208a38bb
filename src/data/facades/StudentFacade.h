#pragma once
#include <vector>

#include "data/facades/BaseFacade.h"

class StudentModel;
class StudentSkillReport;

// The learners: a child profile with all of its per-learner rows.
class StudentFacade : public virtual BaseFacade {
public:
    // The learner with that login (case ignored), or a new one in the grade.
    virtual StudentModel* findOrCreateStudentAndGrade(BoxedString* login, int gradeId) = 0;
    virtual StudentModel* fetchStudentByLogin(BoxedString* login) = 0;
    virtual RefArray* fetchAllStudents() = 0;
    virtual int countAllStudents() = 0;
    virtual StudentModel* createParentAndStudentIfRequiredAndGrade(BoxedString* login, int gradeId) = 0;
    virtual void deleteStudentWithLogin(BoxedString* login) = 0;
    virtual StudentModel* updateGradeForStudentAndGrade(BoxedInteger* studentId, BoxedInteger* gradeId) = 0;
    // A new list the caller frees with StudentSkillReport::deleteInstances.
    virtual std::vector<StudentSkillReport*>* fetchStudentSkillReport() = 0;
};
