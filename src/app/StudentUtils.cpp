/*
 * Reduces a student record to plain texts and registers them with the shared app configuration.
 */
#include "app/StudentUtils.h"

#include "app/AppConfiguration.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"

void StudentUtils::updateAppConfigurationForNewStudent(int gradeId, StudentModel* student) {
    std::string name = "unknown";
    std::string gradeCode = "unknown";
    if (student != nullptr) {
        // "unknown" survives only when the student or grade object is null; a null first name or
        // code becomes empty text.
        name = student->getFirstname() ? student->getFirstname()->text() : std::string();
        GradeModel* grade = student->getGrade();
        if (grade != nullptr) gradeCode = grade->getCode() ? grade->getCode()->text() : std::string();
    }
    tessavon::configuration::AppConfiguration::getInstance()->addNewStudent(name, gradeCode, gradeId);
}
