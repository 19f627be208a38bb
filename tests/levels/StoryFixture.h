#pragma once
// The story on a phone (1365 x 768): the shipped learner database in a fresh
// data folder with one more scene, the story scene "StoryFixture" (type
// "StoryScene", sequence 15, between the first video "ZavoCaptureScene" and
// the first level "TikTokLevel"), the learner "ava" logged in, seeded random
// numbers, the build's assets and the story-scene files of
// tests/levels/fixtures/, a silent recorded audio engine, recorded
// analytics, the desktop Java side of the story edition, the story's
// answers installed and stand-ins for the screens the story opens:
// `screens_` records each world map, planets map and level loading screen
// asked for, and each such scene holds a main layer (tag 8888) of the class
// "MapScene", "PlanetsLayer" or "LoadingScene" named after what it opens.
// The videos play for `kVideoSeconds`.
//
//   runStory()              a stand-in planets map "Root" as the root scene
//   story() / video()       the running scene's story or video layer
//   row(scene)              the learner's row of that scene:
//                           "status current attempts completedAttempts"
//   makeCurrent(scene)      that row alone current and IN_PROGRESS, its world the learner's
//   events()                analytics events "category/action/label", in order
//   writeStory / playStory  a story-scene file of the test's own, and its scene
#include <string>
#include <vector>

#include "engine/RefCounted.h"
#include "levels/story/StoryScene.h"
#include "support/EngineFixture.h"
#include "support/PhoneTestDevice.h"

class Scene;
class VideoScene;

class StoryFixture : public EngineFixture {
protected:
    static constexpr float kPhoneWidth = PhoneTestDevice::kWidth;
    static constexpr float kPhoneHeight = PhoneTestDevice::kHeight;
    static constexpr float kVideoSeconds = 2.0f;

    void SetUp() override;
    void TearDown() override;

    Scene* runStory();
    // A new scene whose main layer is of that class and name.
    static Scene* standIn(const std::string& className, const std::string& name);
    Scene* running() const;
    std::string mainLayerOf(Scene* scene) const;  // "<class> <name>", "" without one
    StoryScene* story() const;
    VideoScene* video() const;
    std::string row(const std::string& scene) const;
    void makeCurrent(const std::string& scene) const;
    void execute(const std::string& sql) const;
    int queryInt(const std::string& sql) const;
    std::vector<std::string> events() const;
    // Writes a file into the asset folder; a story-scene file of that name.
    void writeAsset(const std::string& path, const std::string& text) const;
    void writeStory(const std::string& name, const std::string& frames) const;
    // Runs the stand-in root, pushes the story scene of that name and steps
    // one frame; answers its layer (retained in `storyLayer_`).
    StoryScene* playStory(const std::string& name);
    std::vector<std::string> screensAskedFor() const { return screens_; }
    static bool logged(const std::string& text);

    std::string root_;
    int studentId_ = 0;
    std::vector<std::string> screens_;
    RefPtr<StoryScene> storyLayer_;

private:
    struct RecordingAnalytics;
    RecordingAnalytics* analytics_ = nullptr;
};
