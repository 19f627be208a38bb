/*
 * Registers callbacks through which other screens get the parents' scenes and views without
 * including their headers. Installing builds nothing; each screen is created when its callback
 * runs. The board receives two callbacks, one to create the filter and one to animate it in, the
 * latter ignoring other node types.
 */
#include "parents/ParentsAnswers.h"

#include "board/controls/ControlsLayerNeighbours.h"
#include "parents/ParentScene.h"
#include "parents/SkillFilterScene.h"
#include "parents/SkillFilterStudentLoginView.h"
#include "parents/SkillFilterStudentView.h"
#include "screens/ScreenNeighbours.h"

void ParentsAnswers::install() {
    ScreenNeighbours::setParentsSceneBuilder([]() { return ParentScene::scene(); });
    ScreenNeighbours::setSkillFilterSceneBuilder([](bool isNewStudent) { return SkillFilterScene::scene(isNewStudent); });
    ScreenNeighbours::setLoginSkillFilterSceneBuilder(
        [](SkillFilterDoneDelegate* delegate) { return SkillFilterStudentLoginView::scene(delegate); });
    ControlsLayerNeighbours::setSkillFilterView(
        []() -> SceneNode* { return SkillFilterStudentView::create(); },
        [](SceneNode* view) {
            if (auto* filter = dynamic_cast<SkillFilterStudentView*>(view)) filter->animateIn(true);
        });
}
