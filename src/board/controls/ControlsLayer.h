#pragma once
#include <string>

#include "ui/TessavonLayerBase.h"

class Answer;
class BaseCandyCounter;
class BasePlayStrategy;
class BoxedString;
class TextLabel;

// The heads-up strip over a board, a designed level or a story scene: the
// pause button, the prompt (with the answer drawn after its last letter),
// the count-down, the candy counters of the learner and of the opponent
// (built through the play strategy, on the board), the settings button that
// opens the learner's skill filter and, in story scenes, a forward button.
//
// Named "controlsLayer", tag 9999 wherever it is added. Set the strategy
// before `addControls`. Tags on the layer: 1001 pause, 9090 prompt (its
// answer child 353521), 99 timer, 4732 settings, 4733 forward; on the
// parent 9189 the prompt's overlay. Observes "trigger_autopause" and
// "trigger_autounpause" while it is in the scene.
class ControlsLayer : public TessavonLayerBase {
public:
    static constexpr int kTag = 9999;
    static constexpr int kPromptTag = 9090;
    static constexpr int kPromptZ = 100;
    static constexpr int kAnswerNodeTag = 353521;
    static constexpr int kTimerTag = 99;
    static constexpr int kSettingsTag = 4732;
    static constexpr int kForwardTag = 4733;
    static constexpr int kOverlayTag = 9189;
    static constexpr int kOverlayZ = 50;
    static constexpr int kSkillFilterTag = 9823;
    static constexpr int kSkillFilterZ = 1000;
    static constexpr const char* kName = "controlsLayer";

    static ControlsLayer* create();
    static ControlsLayer* create(float width, float height);
    ~ControlsLayer() override;

    // ---- fields (setters retain)
    virtual TextLabel* getPromptLabel() const { return promptLabel_; }
    virtual void setPromptLabel(TextLabel* label);
    virtual BasePlayStrategy* getPlayStrategy() const { return playStrategy_; }
    virtual void setPlayStrategy(BasePlayStrategy* strategy);
    virtual BaseCandyCounter* getCandiesEatenLabel() const { return candiesEatenLabel_; }
    virtual void setCandiesEatenLabel(BaseCandyCounter* counter);
    virtual BaseCandyCounter* getOpponentCandiesEatenLabel() const { return opponentCandiesEatenLabel_; }
    virtual void setOpponentCandiesEatenLabel(BaseCandyCounter* counter);
    virtual TextLabel* getTimerLabel() const { return timerLabel_; }
    virtual void setTimerLabel(TextLabel* label);

    // ---- own
    // Prompt and settings button; on a board also the timer and the counters.
    virtual void addControls(bool onBoard);
    virtual void updatePrompt(BoxedString* text, Answer* answer, bool animate);
    virtual void addForwardButton();
    virtual void updateCandiesEatenLabel();
    virtual bool initWithSize(float width, float height);
    virtual void addCandyEatenLabels();
    virtual void addTimerLabel();
    virtual void addHeaderLabel();
    // In the label's space; (width, height / 2) for a label without letters.
    virtual PointF getLastLetterPostionOfHeaderLabel();
    virtual void resetLastLetterOpacityOfHeaderLabel();
    virtual void addSettingsButton(bool onBoard);
    virtual void showSummarySkillFilter();
    virtual void onForward();
    virtual void onRewind();
    virtual void addOverlay();
    virtual SceneNode* getOverlay();
    virtual void onAutoPause();

    // ---- layer base
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void onRestartClicked(RefCounted* sender) override;
    void onPauseClicked(RefCounted* sender, int touchPhase) override;
    std::string className() const override { return "ControlsLayer"; }

    ControlsLayer() = default;

private:
    bool setUpControls();
    void releaseFields();
    void putPromptBack();

    TextLabel* promptLabel_ = nullptr;                   // retained
    BasePlayStrategy* playStrategy_ = nullptr;           // retained
    BaseCandyCounter* candiesEatenLabel_ = nullptr;      // retained
    BaseCandyCounter* opponentCandiesEatenLabel_ = nullptr;  // retained
    TextLabel* timerLabel_ = nullptr;                    // retained
};
