#pragma once
#include <functional>

class SceneNode;

// What the controls layer asks of subsystems built later than the board: the
// learner's skill-filter view (parents' area) and the end of a story scene
// (story). Each installs its answer when it starts; a step whose answer is
// missing is logged and left out. Engine thread only.
class ControlsLayerNeighbours {
public:
    // A new learner skill-filter view, not yet shown, or null.
    using SkillFilterViewBuilder = std::function<SceneNode*()>;
    // Shows the view with its animation.
    using SkillFilterViewAnimator = std::function<void(SceneNode* view)>;
    // Ends the node when it is a story scene; answers whether it was one.
    using StorySceneEnder = std::function<bool(SceneNode* node)>;

    static void setSkillFilterView(SkillFilterViewBuilder builder, SkillFilterViewAnimator animator);
    static void setStorySceneEnder(StorySceneEnder ender);

    static SceneNode* buildSkillFilterView();
    static void animateSkillFilterViewIn(SceneNode* view);
    // False when the node is no story scene or nobody answers.
    static bool endStoryScene(SceneNode* node);

    // Test hook: every answer uninstalled.
    static void reset();
};
