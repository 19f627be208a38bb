/*
 * Keeps a tip's data retained until it is replaced or the tip dies.
 */
#include "levels/tips/TipFrameExecutor.h"

#include "levels/tips/TipData.h"

TipFrameExecutor::~TipFrameExecutor() {
    if (tipData_) tipData_->release();
}

void TipFrameExecutor::setTipData(TipData* data) { assignRetained(tipData_, data); }
