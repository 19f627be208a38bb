/*
 * Keeps the event and parameters of a run alive between calls by retaining both until they are
 * replaced or the object dies.
 */
#include "levels/tips/TipExecutionStatus.h"

#include "engine/BoxedString.h"
#include "engine/RefDictionary.h"

TipExecutionStatus* TipExecutionStatus::create() { return makeAutoreleased<TipExecutionStatus>(); }

TipExecutionStatus::~TipExecutionStatus() {
    if (event_) event_->release();
    if (parameters_) parameters_->release();
}

bool TipExecutionStatus::init() {
    // Only the status is reset; the event and parameters stay.
    status_ = kTipNotBlocked;
    return true;
}

void TipExecutionStatus::setEvent(BoxedString* event) { assignRetained(event_, event); }

void TipExecutionStatus::setParameters(RefDictionary* parameters) { assignRetained(parameters_, parameters); }
