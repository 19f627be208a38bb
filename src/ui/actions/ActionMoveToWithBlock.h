#pragma once
#include <functional>

#include "engine/actions/MoveToStep.h"

class SkeletonCharacter;

// A timed move of a character's node to the point the character is heading
// for when the action is made, running a block after every step. While the
// character is dead (or when it has none) the move freezes and the block
// does not run. The character is not retained.
class ActionMoveToWithBlock : public MoveToStep {
public:
    using StepBlock = std::function<void()>;

    static ActionMoveToWithBlock* create(float duration, SkeletonCharacter* character, StepBlock block);
    bool init(float duration, SkeletonCharacter* character, StepBlock block);

    ActionStep* clone() const override;
    void update(float t) override;

    virtual SkeletonCharacter* getTargetCharacter() const { return character_; }
    virtual void setTargetCharacter(SkeletonCharacter* character) { character_ = character; }

    ActionMoveToWithBlock() = default;
    ~ActionMoveToWithBlock() override = default;

private:
    SkeletonCharacter* character_ = nullptr;
    StepBlock block_;
};
