#pragma once
#include "levels/executors/BaseActionExecutor.h"

class BaseConsumable;

// A tap on the land: the tapped candy (if any) loses its helping hand and
// becomes the selected one, the previous selection is cleared, and the hero
// walks to the tapped cell, candy or not. While the board re-spawns nothing
// is selected, but the hero still walks.
class TouchExecutor : public BaseActionExecutor {
public:
    static constexpr float kSelectedScale = 1.2f;

    static TouchExecutor* create() { return makeAutoreleased<TouchExecutor>(); }

    TouchExecutor() = default;
    ~TouchExecutor() override;

    void execute(GameEventType event, GameScene* scene, RefCounted* data, ConditionActionPair* rule,
                 ConditionEvaluationResponse* response) override;
    // The candy the last tap selected, retained.
    virtual BaseConsumable* getHighlightedCandyWithText() const { return highlightedCandyWithText_; }
    virtual void setHighlightedCandyWithText(BaseConsumable* candy);

private:
    BaseConsumable* highlightedCandyWithText_ = nullptr;
};
