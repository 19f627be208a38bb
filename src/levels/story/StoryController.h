#pragma once
#include "engine/RefCounted.h"

class BoxedString;
class Scene;
class StudentSceneModel;

// Where the learner goes next in the story, and opening it. It keeps no
// state: every decision is read from the learner data store (through the
// app strategy) and from the director's scene stack at the moment of the
// call.
//
// The operations that answer a scene never push it; the caller pushes a
// scene that is not null. `onEndScene`, `onStartLevelWithPopScene` and
// `onStartNextLevel` change the stack themselves; a pop is skipped while
// fewer than two scenes are stacked, so the root scene stays. Every scene
// these operations build holds its main layer under tag 8888, which the
// duplicate check compares with the scene the director shows next.
//
// Scene types of a record: "StoryScene" a story scene, "GameLevel" the
// world map (the planets map when wrapped), "PlanetsLayer" the planets map,
// "PindroScene" a story board, "VideoScene" a story video; no record or any
// other type the choice of worlds. Engine thread only.
class StoryController : public RefCounted {
public:
    static StoryController* getSharedInstance();
    ~StoryController() override;

    // Marks the learner's current scene "IN_PROGRESS" (a completed one stays
    // so) and answers its scene; with no scene left, the world map named
    // "GameLevel". The argument does not change the result.
    virtual Scene* nextScene(bool wrapped);
    // Completes the ended scene, makes the next one current, pops the ended
    // scene and pushes the next.
    virtual void onEndScene(BoxedString* sceneName);
    // One more attempt at the level, which becomes the current scene; its
    // loading screen is pushed.
    virtual void onStartLevelWithPopScene(BoxedString* levelName, bool popRunningScene);
    // Leaves a result or restarts: starts the current designed level again,
    // goes back to the planets map, or opens the next scene.
    virtual void onStartNextLevel();
    // Boards named "PindroScene" outside the story, in game modes 1 to 4.
    virtual Scene* nextSceneSoloPlayerWithoutStory();
    virtual Scene* nextSceneMultiplayerMultipleDevicesOnline();
    virtual Scene* nextSceneMultiplayerMultipleDevicesNearby();
    virtual Scene* nextSceneMultiplayerSingleDevice();
    // The current scene with a designed level shown on the planets map; writes no status.
    virtual Scene* nextSceneWrappedWithPlanetsLayer();
    // Null when the scene the director shows next has a main layer of the
    // same class (no main layer on either side counts as the same).
    virtual Scene* nextSceneNoDuplicate(Scene* scene);
    virtual bool init() { return true; }

    Scene* getSceneByType(StudentSceneModel* record, bool wrapped) const;

    StoryController() = default;
};
