/*
 * Swaps the retained entityId only when a different object is passed; the test compares pointers,
 * not numbers.
 */
#include "data/models/BaseModel.h"

BaseModel::~BaseModel() = default;

void BaseModel::setEntityId(BoxedInteger* entityId) {
    if (entityId_.get() != entityId) {
        entityId_.reset(entityId);
    }
}
