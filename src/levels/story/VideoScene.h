#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "ui/TessavonLayerBase.h"

class RefDictionary;
class Scene;
class VideoPlayer;

// Plays the story video of one scene, by the scene's name, in a framed
// player with a skip link, and hands over to the story controller when the
// video has played or was skipped. The back key completes the scene without
// choosing the next one (the application's back handling pops it); going to
// the background pops it and completes nothing. Either way the player's
// listener is dropped first, so a late report of the player cannot end the
// scene a second time.
//
// Nodes: in the scene the layer (z 1, tag 8888, the scene's name); on the
// layer the player "VideoPlayer" and the skip link "kSkipLink". Observes
// "trigger_autopause" and "trigger_backbutton" while it is on screen; posts
// "RaiseEvent" "Level Played" with the seconds it was shown when it leaves.
class VideoScene : public TessavonLayerBase {
public:
    static constexpr int kLayerTag = 8888;
    static constexpr int kLayerZ = 1;
    static constexpr const char* kPlayerName = "VideoPlayer";
    static constexpr const char* kSkipLinkName = "kSkipLink";

    static VideoScene* create();
    static Scene* scene(const std::string& sceneName);
    // The story video table: scene name -> video asset.
    static const std::map<std::string, std::string>& videoTable();

    virtual void endSceneOnBack(RefCounted* sender);
    virtual void onAutoPause(RefCounted* sender);
    virtual void onSkipButtonClicked();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBeganWithEvent(Touch* touch, InputEvent* event) override;
    std::string className() const override { return "VideoScene"; }

    // "EventName" "Level Played", "Name" the scene name, "Duration" the seconds shown.
    RefDictionary* getLevelProperties();
    std::int64_t getStartTime() const { return startTime_; }

    VideoScene() = default;

private:
    VideoPlayer* player() const;
    void detachPlayerListener();
    void onPlayerEnded(bool completed);

    std::int64_t startTime_ = 0;
};
