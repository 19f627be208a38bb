/*
 * Puts a learner picker over an empty layer on entering and serves as its delegate. A choice
 * reported by the picker starts that learner's session and then pushes the skill filter scene.
 */
#include "screens/learners/SelectUserScene.h"

#include "app/LocalizationSystem.h"
#include "app/Session.h"
#include "data/models/StudentModel.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "screens/ScreenNeighbours.h"
#include "screens/learners/SelectUserLayer.h"

Scene* SelectUserScene::scene() {
    Scene* scene = Scene::create();
    if (SelectUserScene* layer = create()) scene->addChild(layer);
    return scene;
}

SelectUserScene* SelectUserScene::create() { return makeAutoreleased<SelectUserScene>(); }

bool SelectUserScene::init() { return TessavonLayerBase::init(); }

void SelectUserScene::onEnter() {
    TessavonLayerBase::onEnter();
    SelectUserLayer* picker = SelectUserLayer::buildExceptStudentAndTitleCanDeleteStudentsLayer(
        this, nullptr, NSLocalizedString2("Change Learner"), true);
    if (picker != nullptr) addChild(picker, 1);
}

void SelectUserScene::studentSelected(StudentModel* student) {
    if (student == nullptr) return;
    // The session has to begin before the push: the skill filter builder is handed only the
    // new-learner flag, not the learner.
    Session::getSharedInstance()->beginSessionFor(student);
    onAfterStudentSelected(student->getIsNew());
}

void SelectUserScene::onAfterStudentSelected(bool isNewStudent) {
    // When no scene is built nothing is pushed, though the session has already begun.
    if (Scene* skillFilter = ScreenNeighbours::buildSkillFilterScene(isNewStudent)) {
        SceneDirector::getInstance()->pushScene(skillFilter);
    }
}
