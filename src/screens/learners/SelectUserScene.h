#pragma once
#include <string>

#include "screens/learners/SelectUserDelegate.h"
#include "ui/TessavonLayerBase.h"

class Scene;

// The story home's "Change Learner" screen: the learner picker (deleting
// allowed) over an empty layer. The chosen learner is logged in and its
// skill filter pushed; the picker's back button just closes it.
class SelectUserScene : public TessavonLayerBase, public SelectUserDelegate {
public:
    static Scene* scene();
    static SelectUserScene* create();

    void onEnter() override;
    std::string className() const override { return "SelectUserScene"; }

    // The picker has already left its scene.
    void studentSelected(StudentModel* student) override;
    bool studentSelectionCanceled() override { return true; }
    // Pushes the logged-in learner's skill filter.
    virtual void onAfterStudentSelected(bool isNewStudent);

    bool init() override;
    SelectUserScene() = default;
};
