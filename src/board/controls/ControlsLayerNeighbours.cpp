/*
 * Holds replaceable callbacks that let the controls open the skill filter and end a story scene
 * without including the classes behind them. Until one is installed, its call gives null, false or
 * no action.
 */
#include "board/controls/ControlsLayerNeighbours.h"

#include "app/CLSLOG.h"

namespace {

struct Answers {
    ControlsLayerNeighbours::SkillFilterViewBuilder skillFilterView;
    ControlsLayerNeighbours::SkillFilterViewAnimator skillFilterAnimator;
    ControlsLayerNeighbours::StorySceneEnder storySceneEnder;
};

// Created on first use, so callbacks can be installed even during static initialisation.
Answers& answers() {
    static Answers installed;
    return installed;
}

}  // namespace

void ControlsLayerNeighbours::setSkillFilterView(SkillFilterViewBuilder builder, SkillFilterViewAnimator animator) {
    answers().skillFilterView = std::move(builder);
    answers().skillFilterAnimator = std::move(animator);
}

void ControlsLayerNeighbours::setStorySceneEnder(StorySceneEnder ender) { answers().storySceneEnder = std::move(ender); }

SceneNode* ControlsLayerNeighbours::buildSkillFilterView() {
    if (!answers().skillFilterView) {
        CLSLOG("ControlsLayer: no skill-filter view is installed");
        return nullptr;
    }
    return answers().skillFilterView();
}

void ControlsLayerNeighbours::animateSkillFilterViewIn(SceneNode* view) {
    // The animation is optional: without an animator the view simply stays as it was added.
    if (answers().skillFilterAnimator && view != nullptr) answers().skillFilterAnimator(view);
}

bool ControlsLayerNeighbours::endStoryScene(SceneNode* node) {
    if (!answers().storySceneEnder) return false;
    return answers().storySceneEnder(node);
}

// Assigning a fresh value empties all three callbacks at once.
void ControlsLayerNeighbours::reset() { answers() = Answers(); }
