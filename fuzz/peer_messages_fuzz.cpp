// Any text as a peer message: reading it raises nothing, a record that reads
// writes out as a text that reads back as the same record, and what is
// written is JSON of printable bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "json/Json.h"
#include "multiplayer/GameStructUtil.h"

namespace {

void check(bool holds) {
    if (!holds) std::abort();
}

void checkPrintable(const std::string& text) {
    for (char c : text) check(static_cast<unsigned char>(c) >= 0x20);
}

bool sameCell(const GridCellInfo& a, const GridCellInfo& b) {
    return a.num1 == b.num1 && a.num2 == b.num2 && a.i == b.i && a.j == b.j && a.tag == b.tag && a.op == b.op &&
           a.candyIndex == b.candyIndex && std::strcmp(a.skillCode, b.skillCode) == 0 &&
           a.skillTypeSequence == b.skillTypeSequence && a.correctAnswer == b.correctAnswer && a.answer == b.answer &&
           a.isCorrect == b.isCorrect;
}

bool sameBegin(const MessageGameBegin& a, const MessageGameBegin& b) {
    for (int x = 0; x < 6; ++x) {
        for (int y = 0; y < 6; ++y) {
            if (!sameCell(a.grid[x][y], b.grid[x][y])) return false;
        }
    }
    return a.timeout == b.timeout && a.prompt == b.prompt && a.studentGrade == b.studentGrade &&
           a.resultSubTypeEnum == b.resultSubTypeEnum && std::strcmp(a.topicCode, b.topicCode) == 0;
}

// Writes the record, reads the text back and hands both to `same`.
template <class Record, class Same>
void roundTrip(const Record& record, std::unique_ptr<Record> (*reader)(const json::value&, std::string*), Same same) {
    const std::string written = GameStructUtil::toJSON(record);
    checkPrintable(written);
    std::unique_ptr<Record> again = reader(json::parse(written), nullptr);
    check(again != nullptr && same(record, *again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    json::value message;
    try {
        message = json::parse(text);
    } catch (const json::parse_error&) {
        return 0;
    }
    int code = 0;
    std::string problem;
    if (!GameStructUtil::readMessageType(message, code, &problem)) {
        check(!problem.empty());
        return 0;
    }
    // Every reader is tried, whatever the code says.
    if (auto r = GameStructUtil::fromJSONToMessageRandomNumber(message)) {
        roundTrip(*r, &GameStructUtil::fromJSONToMessageRandomNumber, [](const auto& a, const auto& b) {
            return a.randomNumber == b.randomNumber && a.maxRows == b.maxRows;
        });
    }
    if (auto r = GameStructUtil::fromJSONToMessageGameBegin(message)) {
        for (const auto& column : r->grid) {
            for (const GridCellInfo& cell : column) check(cell.candyIndex >= -1 && cell.candyIndex <= 6);
        }
        roundTrip(*r, &GameStructUtil::fromJSONToMessageGameBegin, sameBegin);
    }
    if (auto r = GameStructUtil::fromJSONToMessageMove(message)) {
        roundTrip(*r, &GameStructUtil::fromJSONToMessageMove, [](const auto& a, const auto& b) {
            return a.x == b.x && a.y == b.y && a.isRevediz == b.isRevediz && a.index == b.index;
        });
    }
    if (auto r = GameStructUtil::fromJSONToMessageConsumeCandy(message)) {
        roundTrip(*r, &GameStructUtil::fromJSONToMessageConsumeCandy,
                  [](const auto& a, const auto& b) { return a.x == b.x && a.y == b.y; });
    }
    if (auto r = GameStructUtil::fromJSONToMessageGameOver(message)) {
        roundTrip(*r, &GameStructUtil::fromJSONToMessageGameOver,
                  [](const auto& a, const auto& b) { return a.player1Won == b.player1Won; });
    }
    if (auto r = GameStructUtil::fromJSONToMessageCandyCounts(message)) {
        roundTrip(*r, &GameStructUtil::fromJSONToMessageCandyCounts, [](const auto& a, const auto& b) {
            return a.player1CandyCount == b.player1CandyCount && a.player2CandyCount == b.player2CandyCount &&
                   a.timeRemaining == b.timeRemaining;
        });
    }
    check(GameStructUtil::fromJSONToMessageAfterInitFromData(message) != nullptr);
    return 0;
}
