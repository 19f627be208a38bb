/*
 * Answers a tip's questions from the one story frame it retains. Nothing is parsed ahead or
 * cached: each question fetches the frame's data again, so replacing the frame changes the answers
 * at once. The blocking status builds on the duration, and validity on comparing the board's mode
 * with the frame's list.
 */
#include "levels/tips/TipData.h"

#include <climits>
#include <cmath>

#include "board/GameBoardDetail.h"
#include "board/PindroScene.h"
#include "board/strategies/BasePlayStrategy.h"
#include "engine/BoxedString.h"
#include "json/Json.h"
#include "levels/story/FrameData.h"

TipData* TipData::create() { return makeAutoreleased<TipData>(); }

TipData::~TipData() {
    if (frameData_) frameData_->release();
}

void TipData::setFrameData(FrameData* frame) { assignRetained(frameData_, frame); }

TipData* TipData::initWithFrameData(FrameData* frame) {
    setFrameData(frame);
    return this;
}

json::value TipData::frame() const { return frameData_ ? frameData_->getData() : json::value(); }

bool TipData::isValidFor(PindroScene* board) {
    // Kept in a local because modes refers into it and must stay valid through the comparison.
    const json::value data = frame();
    const json::value& modes = data["mode"];
    if (!modes.is_array()) throw json::invalid_type_cast("a tip's \"mode\" is not an array");
    // "only" and "except" may stand beside "mode"; they decide nothing.
    return isMatchingModeForScene(modes, board);
}

bool TipData::isMatchingModeForScene(const json::value& modes, PindroScene* board) {
    BasePlayStrategy* strategy = board ? board->getPlayStrategy() : nullptr;
    GameBoardDetail* detail = strategy ? strategy->getGameBoardDetail() : nullptr;
    // Without a board, strategy or detail the mode counts as 0, so a tip that lists 0 still
    // matches.
    const int mode = detail ? static_cast<int>(detail->getMode()) : 0;
    for (const json::value& entry : modes.as_array()) {
        // Truncation goes toward zero, so an entry of 2.9 matches mode 2.
        if (std::trunc(entry.as_double()) == static_cast<double>(mode)) return true;
    }
    return false;
}

BoxedString* TipData::getText() {
    const json::value data = frame();
    const json::value& text = data["text"];
    if (text.is_object() || text.is_array()) throw json::invalid_type_cast("a tip's \"text\" is not a text");
    return BoxedString::create(text.text());
}

bool TipData::isHideCommandToBeExecuted() {
    BoxedString* command = frameData_ ? frameData_->getCommand() : nullptr;
    return command != nullptr && command->text() == "Hide";
}

TipExecutionStatusEnum TipData::getStatus() {
    if (frameData_ == nullptr || !frameData_->getIsBlocking()) return kTipNotBlocked;
    // The duration is read only for a blocking frame. It is in whole seconds, so 0.9 counts as 0
    // and gives kTipBlocked.
    return duration() > 0 ? kTipBlockedWithDuration : kTipBlocked;
}

int TipData::duration() {
    const json::value data = frame();
    const double seconds = std::trunc(data["inSeconds"].as_double());
    // Converting a double outside int's range is undefined behaviour, so such values are clamped:
    // 1e12 gives INT_MAX.
    if (seconds >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (seconds <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(seconds);
}
