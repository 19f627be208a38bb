#pragma once
#include <string>

#include "levels/story/frames/BaseExecutor.h"

class ChangeCharacterFrameData;

// Puts a new Doze or Zavuvu in the given state in the place of the scene's
// character of that name; any other name changes nothing.
class ChangeCharacterExecutor : public BaseExecutor {
public:
    static ChangeCharacterExecutor* create();
    ~ChangeCharacterExecutor() override;

    virtual ChangeCharacterFrameData* getChangeCharacterFrameData() const { return changeCharacterFrameData_; }
    virtual void setChangeCharacterFrameData(ChangeCharacterFrameData* view);
    BaseSceneData* executeForWithFrameDataWithSceneData(StoryScene* scene, FrameData* frame,
                                                       BaseSceneData* sceneData) override;
    virtual void changeCharacterDoze();
    virtual void changeCharacterZavuvu();

    ChangeCharacterExecutor() = default;

private:
    void replaceCharacter(const std::string& type, int iconSize);

    ChangeCharacterFrameData* changeCharacterFrameData_ = nullptr;  // retained
};
