#pragma once
// A phone of the multiplayer edition (1365 x 768, 4 land rows) with the
// shipped learner database in a fresh data folder, the learners "ava"
// (logged in) and "ben" of grade G1, seeded random numbers, the board
// pictures and the desktop Java side. The transports are reset around each
// test.
//
//   secondsUntil(condition, limit)  frames until it holds: the seconds, -1 past the limit
//   touchCell(board, column, row)   a touch on the middle of a cell, handed to that board
//   strategyOf(board)               the board's two-player strategy
//   logged(text)                    whether a log line holds the text
//   queryInt(sql)                   the first column of the first row of the database file
#include <functional>
#include <string>

#include "support/EngineFixture.h"
#include "support/PhoneTestDevice.h"

class PindroScene;
class TwoPlayerPlayStrategy;

class TwoPlayerFixture : public EngineFixture {
protected:
    static constexpr const char* kMultiplayerEdition = "com.tessavon.quazzle_2_mp";

    void SetUp() override;
    void TearDown() override;

    float secondsUntil(const std::function<bool()>& condition, float limit);
    void touchCell(PindroScene* board, int column, int row);
    static TwoPlayerPlayStrategy* strategyOf(PindroScene* board);
    static bool logged(const std::string& text);
    static int loggedCount(const std::string& text);
    int queryInt(const std::string& sql) const;

    std::string root_;
    int avaId_ = 0;
    int benId_ = 0;
};
