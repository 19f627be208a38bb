#pragma once

class StudentModel;

class StudentUtils {
public:
    // Adds a just-created learner to the device-wide learner list as the
    // active one: its first name, its grade's code ("unknown" for each when
    // missing) and the grade id.
    static void updateAppConfigurationForNewStudent(int gradeId, StudentModel* student);
};
