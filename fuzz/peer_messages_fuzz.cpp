// Any text as a peer message: reading it raises nothing, the fast reading
// of a received text (PeerMessageDocument) gives what the reading of its
// JSON value gives, a record that reads writes out as a text that reads back
// as the same record, and what is written is JSON of printable bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "json/Json.h"
#include "multiplayer/GameStructUtil.h"
#include "multiplayer/PeerMessageDocument.h"

namespace {

// Aborts by hand instead of using assert, which vanishes when NDEBUG is defined.
void check(bool holds) {
    if (!holds) std::abort();
}

void checkPrintable(const std::string& text) {
    // The cast matters where char is signed: byte 0xC3 would read as -61 and fail, while as 195 it
    // passes. Bytes from 0x7F up are accepted.
    for (char c : text) check(static_cast<unsigned char>(c) >= 0x20);
}

// Cells match when all the fields listed here do. The skill code is compared up to its terminating
// zero, so leftover bytes behind it do not count. A field added to the record goes unchecked by
// the round trip until it is added here too.
bool sameCell(const GridCellInfo& a, const GridCellInfo& b) {
    return a.num1 == b.num1 && a.num2 == b.num2 && a.i == b.i && a.j == b.j && a.tag == b.tag && a.op == b.op &&
           a.candyIndex == b.candyIndex && std::strcmp(a.skillCode, b.skillCode) == 0 &&
           a.skillTypeSequence == b.skillTypeSequence && a.correctAnswer == b.correctAnswer && a.answer == b.answer &&
           a.isCorrect == b.isCorrect;
}

// Walks the 6 by 6 grid, 36 cells, before the other fields and stops at the first cell that
// differs.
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
    // The parse is not guarded: written text that is not JSON throws out of the target and ends
    // the run. The null second argument means that no reason is asked for when the reader refuses.
    std::unique_ptr<Record> again = reader(json::parse(written), nullptr);
    check(again != nullptr && same(record, *again));
}

}  // namespace

// Every reader's result on the message, as one comparable text.
template <class Message>
std::string readings(const Message& message) {
    // Each reader that accepts adds its own letter, and all but the last add their record written
    // out. Two results therefore differ when one side accepts and the other refuses, or when a
    // written field differs. With code 3 and only the first and last readers accepting, the text
    // is "code 3 n", the written record, then " a".
    std::string seen;
    int code = 0;
    seen += GameStructUtil::readMessageType(message, code) ? "code " + std::to_string(code) : "no code";
    if (auto r = GameStructUtil::fromJSONToMessageRandomNumber(message)) seen += " n" + GameStructUtil::toJSON(*r);
    if (auto r = GameStructUtil::fromJSONToMessageGameBegin(message)) seen += " b" + GameStructUtil::toJSON(*r);
    if (auto r = GameStructUtil::fromJSONToMessageMove(message)) seen += " m" + GameStructUtil::toJSON(*r);
    if (auto r = GameStructUtil::fromJSONToMessageConsumeCandy(message)) seen += " e" + GameStructUtil::toJSON(*r);
    if (auto r = GameStructUtil::fromJSONToMessageGameOver(message)) seen += " o" + GameStructUtil::toJSON(*r);
    if (auto r = GameStructUtil::fromJSONToMessageCandyCounts(message)) seen += " c" + GameStructUtil::toJSON(*r);
    // This record is only marked as read; nothing it holds enters the comparison.
    if (GameStructUtil::fromJSONToMessageAfterInitFromData(message)) seen += " a";
    return seen;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    PeerMessageDocument document;
    const bool parsed = document.parse(text);
    json::value message;
    try {
        message = json::parse(text);
    } catch (const json::parse_error&) {
        // The fast parser must refuse what this one refuses. The reverse case, refusing what this
        // one reads, is caught by the check after the catch.
        check(!parsed);
        return 0;
    }
    // The && keeps root() from being used after a failed parse. Comparing before the type test
    // means that messages without a readable type are compared as well.
    check(parsed && readings(document.root()) == readings(message));
    int code = 0;
    std::string problem;
    if (!GameStructUtil::readMessageType(message, code, &problem)) {
        // A refusal has to give its reason: an empty problem text aborts.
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
            // The round trip would pass an out-of-range index that survives unchanged, so the
            // range -1 to 6 is checked on the record itself first.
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
    // A readable type is all this reader may ask for, so it has to accept here whatever the other
    // fields hold.
    check(GameStructUtil::fromJSONToMessageAfterInitFromData(message) != nullptr);
    return 0;
}
