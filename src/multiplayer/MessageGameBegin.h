#pragma once
#include "board/records/GridCellInfo.h"
#include "multiplayer/MessageType.h"

// The peer message that starts a two-player board: the count-down, the
// prompt's answer, the learner's grade, the board's cells and what the board
// tests. messageType 1.
struct MessageGameBegin {
    static constexpr int kType = kMessageGameBegin;
    static constexpr int kTopicCodeSize = 52;

    int messageType = kType;
    int timeout = 0;
    int prompt = 0;
    int studentGrade = 0;
    GridCellInfo grid[6][6] = {};
    int resultSubTypeEnum = 0;
    char topicCode[kTopicCodeSize] = {};  // at most 51 bytes and the terminator
};
