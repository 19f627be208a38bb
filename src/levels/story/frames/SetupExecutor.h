#pragma once
#include <string>

#include "json/Json.h"
#include "levels/story/frames/BaseExecutor.h"

class SkeletonCharacter;

// Places the scene's characters and makes the scene data the later frames
// act on. Without a command: a new scene data with the frame's
// "characters" ("Doze" at its "positionX"/"positionY", "Zavuvu" at grid
// point (5, 3), "DarkMagician" just outside the top right corner; other
// names skipped). Command "Terminate" keeps the scene data as it is; any
// other command leaves the scene without scene data.
class SetupExecutor : public BaseExecutor {
public:
    static SetupExecutor* create();

    BaseSceneData* executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                       BaseSceneData* sceneData) override;
    virtual BaseSceneData* initialize();
    virtual BaseSceneData* terminate() { return getSceneData(); }
    // Made by the character table, sized for a story scene, silent, on the
    // story layer at z 3 and stored under the name; null when the table
    // has no such character.
    virtual SkeletonCharacter* addCharacterName(const std::string& type, const std::string& name);
    // A character registered app-wide under the name is taken as it is.
    virtual void addCharacterWithNameAtGridXAndGridY(const std::string& type, const std::string& name, float x,
                                                     float y);
    virtual void addDoze(const json::value& character);
    virtual void addZavuvu();
    virtual void addDarkMagician();

    SetupExecutor() = default;
};
