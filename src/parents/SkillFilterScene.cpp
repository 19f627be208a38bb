/*
 * Runs the learner's review of grade and skills as a scene of its own and decides what comes after
 * it. Entering the layer adds the review view with this layer as its delegate. The view's button
 * later calls skillFilterDone, which goes on to the story only for a new learner.
 */
#include "parents/SkillFilterScene.h"

#include "app/CLSLOG.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "levels/story/StoryController.h"
#include "parents/SkillFilterStudentLoginView.h"

Scene* SkillFilterScene::scene(bool isNewStudent) {
    Scene* scene = Scene::create();
    if (SkillFilterScene* layer = create()) {
        layer->setIsNewStudent(isNewStudent);
        layer->setName("SkillFilterScene");
        scene->addChild(layer, 0, kLayerTag);
    }
    return scene;
}

SkillFilterScene* SkillFilterScene::create() { return makeAutoreleased<SkillFilterScene>(); }

bool SkillFilterScene::init() { return TessavonLayerBase::init(); }

void SkillFilterScene::onEnter() {
    TessavonLayerBase::onEnter();
    addSkillFilterStudentLoginView();
}

void SkillFilterScene::addSkillFilterStudentLoginView() {
    if (SkillFilterStudentLoginView* view = SkillFilterStudentLoginView::buildSkillFilterStudentLoginViewLayer(this)) {
        addChild(view, 1);
    }
}

// The view pops the running scene before it calls this, so the story goes over the screen below,
// not over the finished review.
void SkillFilterScene::skillFilterDone() {
    if (isNewStudent_) startStoryMode();
}

void SkillFilterScene::startStoryMode() {
    Scene* next = StoryController::getSharedInstance()->nextSceneWrappedWithPlanetsLayer();
    if (next == nullptr) {
        CLSLOG("The story has no next scene for the learner: the screen below stays");
        return;
    }
    SceneDirector::getInstance()->pushScene(next);
}
