#pragma once

class StudentModel;

// Whoever asks the learner picker for a learner.
class SelectUserDelegate {
public:
    virtual ~SelectUserDelegate() = default;
    // A learner was chosen or created.
    virtual void studentSelected(StudentModel* student) = 0;
    // The back button was pressed; true lets the picker close itself.
    virtual bool studentSelectionCanceled() = 0;
};
