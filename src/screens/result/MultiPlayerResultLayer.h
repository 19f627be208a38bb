#pragma once
#include <string>

#include "screens/result/ResultLayer.h"
#include "ui/TessavonLayerBase.h"

class GameBoardDetail;

// The two-player result over a finished board (play against the computer,
// two nearby devices, split screen): both sides' candies, "You Win!",
// "Bad Luck!" or "Its a Tie!", the split screen's win counts, up to three
// stars from 1 s on, and exit and replay buttons (on the split screen only
// on player 1's half, without text; none in the story mode). Replay starts
// a rematch with the same two learners on the split screen, else a new game
// of the same mode. Tags: 799-801 / 899-901 stars, 55 captions, 9108 candy
// counters, 1003 replay, 1004 exit (the buttons on the layer's parent).
class MultiPlayerResultLayer : public TessavonLayerBase, public ResultLayer {
public:
    static constexpr int kCaptionTag = 55;
    static constexpr int kCounterTag = 9108;
    static constexpr int kReplayTag = 1003;
    static constexpr int kExitTag = 1004;
    static constexpr int kButtonZ = 9999;
    static constexpr int kFirstFilledStarTag = 899;

    static MultiPlayerResultLayer* create();
    ~MultiPlayerResultLayer() override;

    void setupWithAndGameBoardDetail(BoxedString* name, GameBoardDetail* detail) override;
    virtual void addNavigationButtonWithTagXYIconTouchSelectorLabel(int tag, float x, float y, BoxedString* icon,
                                                                    SelectorVoid selector, BoxedString* label);
    virtual void onRematchWithSamePlayerClicked();
    virtual void onRematchWithUnknownPlayerClicked();
    virtual void addWinLossesCount();
    virtual void addResultCountLabelsXResultCount(BoxedString* label, float x, int count);
    virtual void addWinLooseLabel();
    virtual void addCandyInformationXIconCandiesEatenByPlayer(BoxedString* label, float x, BoxedString* icon,
                                                              int count);
    virtual void addCandiesEatenIconCandiesEatenByPlayer(float x, BoxedString* icon, int count);
    virtual void computeNumberOfStars();
    virtual void showNextStar(float dt);
    virtual void showStarsByTagAndExplosionAndAnimation(int tag, bool explosion, bool animation);
    virtual void addStarsSizeMultiplierCenterTagMarginFromCenterStar(BoxedString* suffix, float sizeMultiplier,
                                                                     int centerTag, float margin);
    virtual void showStars();

    bool init() override;
    void onExit() override;
    std::string className() const override { return "MultiPlayerResultLayer"; }
    void onQuitClickedCallback() override;

    int getNumberOfStars() const { return numberOfStars_; }
    GameBoardDetail* getGameBoardDetail() const { return gameBoardDetail_; }

    MultiPlayerResultLayer() = default;

private:
    void startRematch(bool samePlayers);

    int currentStarTag_ = 0;
    int numberOfStars_ = 0;
    int starsShown_ = 0;
    GameBoardDetail* gameBoardDetail_ = nullptr;  // retained
};
