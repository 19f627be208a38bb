/*
 * Moves a node to a point read once from a character, with the base class doing the timing and
 * positioning. The update override checks the character before it lets the base move and then
 * calls the block.
 */
#include "ui/actions/ActionMoveToWithBlock.h"

#include "characters/SkeletonCharacter.h"

ActionMoveToWithBlock* ActionMoveToWithBlock::create(float duration, SkeletonCharacter* character, StepBlock block) {
    return makeAutoreleased<ActionMoveToWithBlock>(duration, character, std::move(block));
}

bool ActionMoveToWithBlock::init(float duration, SkeletonCharacter* character, StepBlock block) {
    const PointF destination = character ? character->getCurrentTargetPosition() : PointF();
    if (!MoveToStep::init(duration, destination)) return false;
    character_ = character;
    block_ = std::move(block);
    return true;
}

ActionStep* ActionMoveToWithBlock::clone() const {
    return makeAutoreleasedWith<ActionMoveToWithBlock>([this](ActionMoveToWithBlock* copy) {
        // Reuses the stored end point instead of asking the character again, so the copy heads for
        // the same place even if the character's target has changed since.
        if (!copy->MoveToStep::init(getDuration(), getEndPosition())) return false;
        copy->character_ = character_;
        copy->block_ = block_;
        return true;
    });
}

void ActionMoveToWithBlock::update(float t) {
    if (character_ == nullptr || character_->getIsDead()) return;
    MoveToStep::update(t);
    if (block_) block_();
}
