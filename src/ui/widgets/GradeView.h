#pragma once
#include "engine/SceneNode.h"

class GradeModel;

// A row of grade buttons ("KG", "Grade 1", ... from the utility singleton;
// tags 93920 + index) of which exactly one is highlighted. A click
// highlights the clicked one alone and posts "studentGradeChanged" with a
// BoxedInteger of its grade's entity id, also when it was already chosen.
class GradeView : public SceneNode {
public:
    static constexpr int kFirstButtonTag = 93920;
    static constexpr const char* kGradeChanged = "studentGradeChanged";

    // An empty view; `init` with the position and the learner's grade fills it.
    static GradeView* create();
    ~GradeView() override;

    void onEnter() override;
    bool init() override;
    virtual bool init(const PointF& position, GradeModel* grade);
    // Window height / 10.
    virtual float getHeight() const;
    // The buttons' widths together.
    virtual float getWidth() const { return width_; }

    int getSelectEntityId() const;
    int getSelectedIndex() const { return selectedIndex_; }
    // Highlights that grade's button alone, telling nobody (a grade shown
    // again after a refused choice).
    virtual void selectGrade(GradeModel* grade);

    GradeView() = default;

private:
    void onGradeClicked(SceneNode* button, int count);

    PointF position_;
    SizeF windowSize_;
    int selectedIndex_ = 0;
    int buttonCount_ = 0;
    float width_ = 0.0f;
};
