#pragma once
#include <string>

#include "parents/SkillFilterDoneDelegate.h"
#include "ui/TessavonLayerBase.h"

class Scene;

// The scene a learner meets after being chosen or created: the learner's
// review of grade and skills (SkillFilterStudentLoginView), which pops this
// scene when done. A new learner then goes on to the story's next scene; a
// returning one is back on the screen below.
class SkillFilterScene : public TessavonLayerBase, public SkillFilterDoneDelegate {
public:
    static constexpr int kLayerTag = 8888;

    static Scene* scene(bool isNewStudent);
    static SkillFilterScene* create();

    void onEnter() override;
    std::string className() const override { return "SkillFilterScene"; }

    virtual bool getIsNewStudent() const { return isNewStudent_; }
    virtual void setIsNewStudent(bool isNew) { isNewStudent_ = isNew; }
    void skillFilterDone() override;

    void addSkillFilterStudentLoginView();
    // Pushes the story's next scene for the learner (when there is one).
    void startStoryMode();

    bool init() override;
    SkillFilterScene() = default;

private:
    bool isNewStudent_ = false;
};
