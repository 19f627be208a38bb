#pragma once
#include <string>

#include "screens/result/ResultLayer.h"
#include "ui/TessavonLayerBase.h"

class GameBoardDetail;
class TextLabel;

// The story's result over a finished board: "Level Cleared" or "Level
// Failed", the candies eaten counted up one by one, up to three stars filled
// left to right, then (without a button) the story moves on: the next level
// when the scene is complete, the same scene again when it is not.
//
// Timeline: count-up from 0.1 s, one candy every 0.05 s; 1 s after the last
// candy the stars (every 0.5 s) and, stars x 0.4 + 1 s later, the rating
// prompt; 3 s later (7 s when the prompt showed) the next screen. With no
// candy eaten the count stays "X 0" and the layer goes on 1 s later with no
// star. Tags: 230202 box, 799-801 empty and 899-901 filled stars, 20 the
// count, 21 "Score", 392020-392022 the star bursts.
class DefaultResultLayer : public TessavonLayerBase, public ResultLayer {
public:
    static constexpr int kBoxTag = 230202;
    static constexpr int kCountTag = 20;
    static constexpr int kScoreTag = 21;
    static constexpr int kFirstFilledStarTag = 899;
    static constexpr const char* kSheet = "Assets/image/tessavon/result/result.plist";

    static DefaultResultLayer* create();
    ~DefaultResultLayer() override;

    void setupWithAndGameBoardDetail(BoxedString* name, GameBoardDetail* detail) override;
    virtual void addGreenBox();
    virtual void addLevelIndicator();
    virtual void startDozeAnimation();
    virtual void addCandiesEaten();
    virtual void updateCandiesEatenLabel();
    virtual void computeNumberOfStars();
    virtual void showNextStar(float dt);
    virtual void showStarsByTagAndExplosionAndAnimation(int tag, bool explosion, bool animation);
    virtual void addStarsSizeMultiplierCenterTagMarginFromCenterStar(BoxedString* suffix, float sizeMultiplier,
                                                                     int centerTag, float margin);
    virtual void progressBarAndStars();
    virtual void afterLevel();
    virtual void moveToNextScreen();

    bool init() override;
    void onEnter() override;
    void onExit() override;
    std::string className() const override { return "DefaultResultLayer"; }
    bool handleExitButtonClicked() override;

    int getCandiesCounted() const { return candiesCounted_; }
    int getNumberOfStars() const { return numberOfStars_; }
    int getStarsShown() const { return starsShown_; }
    GameBoardDetail* getGameBoardDetail() const { return gameBoardDetail_; }

    DefaultResultLayer() = default;

private:
    SceneNode* box() const { return getChildByTag(kBoxTag); }

    int candiesCounted_ = 0;
    int currentStarTag_ = 0;
    int numberOfStars_ = 0;
    int starsShown_ = 0;
    GameBoardDetail* gameBoardDetail_ = nullptr;  // retained
};
