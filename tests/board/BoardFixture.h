#pragma once
// A phone (1365 x 768, 4 land rows) with the shipped learner database
// installed in a fresh data folder, a learner logged in, seeded random
// numbers, the build's assets, the candy and land sheets loaded (and the
// frosted glass, settings and pause pictures the build does not ship), a silent
// recorded audio engine and the desktop Java side of the story edition.
//
//   startSoloBoard()        a solo board without the story (mode 1), run
//                           until its count-down has started; answers the board
//   board()                 the running scene's board (tag 1000)
//   tapCell(column, row)    a tap on the middle of a cell of the board
//   walkTo(column, row)     taps (a move covers at most a few cells) until the
//                           hero stands there, then (settle) a second for
//                           the eating
//   candyAt(column, row)    the board's candy on that cell, or null
//   cellsWhere(correct)     the cells of the visible correct or wrong candies
//   removeBadCharacter()    the board's opponent goes: it eats candies and
//                           strikes the hero as the run's draws decide
//   queryInt / queryText    the first column of the first row, read from the
//                           data folder's database file
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/sql/SqlDatabase.h"
#include "support/EngineFixture.h"
#include "support/PhoneTestDevice.h"

class BaseConsumable;
class Character;
class PindroScene;

class BoardFixture : public EngineFixture {
protected:
    static constexpr float kPhoneWidth = PhoneTestDevice::kWidth;
    static constexpr float kPhoneHeight = PhoneTestDevice::kHeight;

    void SetUp() override;
    void TearDown() override;

    PindroScene* startSoloBoard();
    PindroScene* board() const;
    Character* hero() const;
    void tapCell(int column, int row);
    bool walkTo(int column, int row, bool settle = true);
    // Frames until the condition holds: the seconds it took, -1 past the limit.
    float secondsUntil(const std::function<bool()>& condition, float limit);
    BaseConsumable* candyAt(int column, int row) const;
    std::vector<std::pair<int, int>> cellsWhere(bool correct) const;
    // Taps the flash message away when one shows (the story edition pauses
    // the director behind it).
    void dismissFlash();
    // The board's bad character leaves the board and its strategy.
    void removeBadCharacter();

    int queryInt(const std::string& sql) const;
    std::string queryText(const std::string& sql) const;
    std::vector<std::string> playedSounds() const;
    bool played(const std::string& part) const;
    static bool logged(const std::string& text);

    std::string root_;
    int studentId_ = 0;
};
