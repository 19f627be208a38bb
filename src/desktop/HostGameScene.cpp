/*
 * Chooses between pushing, replacing and running by stack depth, so showing one game after another
 * does not deepen the stack.
 */
#include "desktop/HostGameScene.h"

#include "engine/SceneDirector.h"

void HostGameScene::showOverTheHome(Scene* scene) {
    SceneDirector* director = SceneDirector::getInstance();
    if (director->getStackDepth() >= 2) {
        director->replaceScene(scene);
    } else if (director->getStackDepth() == 1) {
        director->pushScene(scene);
    } else {
        director->runWithScene(scene);
    }
}
