// The peer messages as text: what each record writes, that every record
// reads back field for field (the limits included), and how the readers
// take numbers, flags, texts and the grid.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "json/Json.h"
#include "multiplayer/GameStructUtil.h"

namespace {

// Checks how peer messages become JSON text and how text becomes records again. One table writes
// each record with GameStructUtil, parses the text and compares the fields; another feeds broken
// messages to the readers and expects a refusal with a reason. A third runs the same texts through
// json::parse and through PeerMessageDocument, and the two must agree. Hand-written begin messages
// are built from the inside out, cell, grid, then message, so a case can replace one part and keep
// the rest valid. Tests share no changing state: helpers build their values afresh on each call.
json::value parsed(const std::string& text) { return json::parse(text); }

// A grid whose every cell differs from its neighbours, with the extreme values
// of each field somewhere.
void fillGrid(GridCellInfo (&grid)[6][6]) {
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) {
            GridCellInfo& cell = grid[a][b];
            // Numbers the cells from 0 to 35, row by row: a = 2, b = 3 gives 15. The special
            // values below each go to one low number, so that no cell carries two of the extremes.
            const int n = a * 6 + b;
            cell.num1 = n == 0 ? INT_MIN : n * 7;
            cell.num2 = n == 1 ? INT_MAX : -n;
            cell.i = a;
            cell.j = b;
            cell.tag = n % 2 == 0 ? -8888 : n;
            // Cell 2 gets the lowest signed byte and cell 3 the highest; the others cycle through
            // the five characters, so cell 4 has 'Z' and cell 7 has '*'. The casts are there
            // because a plain char may be signed or unsigned.
            cell.op = n == 2 ? static_cast<char>(-128) : n == 3 ? static_cast<char>(127) : "+-*/Z"[n % 5];
            cell.candyIndex = n % 8 - 1;  // -1 .. 6
            // Cell 4 gets 49 characters, the longest skill code that reads back. The copy below
            // takes size() + 1 bytes to bring the terminating zero along.
            std::string code = n == 4 ? std::string(49, 'k') : "SK" + std::to_string(n);
            std::memcpy(cell.skillCode, code.c_str(), code.size() + 1);
            cell.skillTypeSequence = n == 5 ? -1 : 100 + n;
            cell.correctAnswer = n * 3;
            // Right in every third cell and one too high elsewhere, in step with isCorrect: cell 3
            // has 9 for 9 and true, cell 4 has 13 for 12 and false.
            cell.answer = n % 3 == 0 ? n * 3 : n * 3 + 1;
            cell.isCorrect = n % 3 == 0;
        }
    }
}

// Uses expectations that do not stop, so one run shows every field that differs, and the trace
// names the cell. A caller that needs a yes or no must ask the test whether it has failed.
void expectSameCell(const GridCellInfo& read, const GridCellInfo& written, int a, int b) {
    SCOPED_TRACE("cell " + std::to_string(a) + "," + std::to_string(b));
    EXPECT_EQ(read.num1, written.num1);
    EXPECT_EQ(read.num2, written.num2);
    EXPECT_EQ(read.i, written.i);
    EXPECT_EQ(read.j, written.j);
    EXPECT_EQ(read.tag, written.tag);
    EXPECT_EQ(read.op, written.op);
    EXPECT_EQ(read.candyIndex, written.candyIndex);
    // Compared as C strings, so whatever lies in the array behind the terminating zero does not
    // matter.
    EXPECT_STREQ(read.skillCode, written.skillCode);
    EXPECT_EQ(read.skillTypeSequence, written.skillTypeSequence);
    EXPECT_EQ(read.correctAnswer, written.correctAnswer);
    EXPECT_EQ(read.answer, written.answer);
    EXPECT_EQ(read.isCorrect, written.isCorrect);
}

// ---- every record, written and read back

struct RoundTripCase {
    const char* name;
    // The messageType expected in the text. The writers in the table mostly leave it unset, so
    // this also checks the default each record carries.
    int code;
    // Writes the record and checks what reads back; false when it did not read.
    std::function<std::string()> write;
    // Gets the parsed message and answers true only if the record was read and its fields hold
    // what write() put in.
    std::function<bool(const json::value&)> readBack;
};

// GoogleTest finds this by the argument's type and prints the name when a case fails; without it
// the message would show the raw bytes of the struct.
void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }

class EveryRecord : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(EveryRecord, IsWrittenAsItsCodeAndReadsBackFieldForField) {
    const RoundTripCase& c = GetParam();
    const std::string text = c.write();
    // Searches the whole text, so a space inside a text field would fail it as well. The records
    // in the table therefore use texts without spaces.
    EXPECT_EQ(text.find_first_of(" \n\t\r"), std::string::npos) << "compact: " << text;
    const json::value message = parsed(text);
    // Starts at a value no case uses, so a reader that reports success without setting the code is
    // noticed.
    int code = -1;
    ASSERT_TRUE(GameStructUtil::readMessageType(message, code));
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(c.readBack(message)) << text;
}

// Builds the same record on every call. That lets the reading side of a case rebuild what was
// written instead of sharing it with the writing side.
MessageGameBegin limitsBegin() {
    MessageGameBegin begin;
    begin.timeout = INT_MAX;
    begin.prompt = INT_MIN;
    begin.studentGrade = 6;
    fillGrid(begin.grid);
    begin.resultSubTypeEnum = 3;
    // 51 characters are the longest topic code that reads back; 52 are refused in a test further
    // down. The zero behind them is copied too.
    const std::string topic(51, 't');
    std::memcpy(begin.topicCode, topic.c_str(), topic.size() + 1);
    return begin;
}

// The function at the end of the list makes each case's name part of its test name, so names must
// be unique and made of letters and digits only. Records with no field besides messageType are
// checked by the size of the object, which must be 1.
INSTANTIATE_TEST_SUITE_P(
    Table, EveryRecord,
    ::testing::Values(
        RoundTripCase{"RandomNumber", 0,
                      [] {
                          MessageRandomNumber m;
                          m.randomNumber = 9999;
                          m.maxRows = 6;
                          return GameStructUtil::toJSON(m);
                      },
                      [](const json::value& v) {
                          auto r = GameStructUtil::fromJSONToMessageRandomNumber(v);
                          // The result is tested first, since a refused message gives a null
                          // result that must not be followed.
                          return r && r->messageType == 0 && r->randomNumber == 9999 && r->maxRows == 6;
                      }},
        RoundTripCase{"GameBeginAtItsLimits", 1, [] { return GameStructUtil::toJSON(limitsBegin()); },
                      [](const json::value& v) {
                          auto r = GameStructUtil::fromJSONToMessageGameBegin(v);
                          if (!r) return false;
                          const MessageGameBegin written = limitsBegin();
                          for (int a = 0; a < 6; ++a) {
                              for (int b = 0; b < 6; ++b) expectSameCell(r->grid[a][b], written.grid[a][b], a, b);
                          }
                          // expectSameCell() only records its failures, so HasFailure() is asked
                          // here to turn a differing cell into a false result.
                          return r->messageType == 1 && r->timeout == INT_MAX && r->prompt == INT_MIN &&
                                 r->studentGrade == 6 && r->resultSubTypeEnum == 3 &&
                                 std::string(r->topicCode) == std::string(51, 't') && !::testing::Test::HasFailure();
                      }},
        RoundTripCase{"AfterInitFromData", 2,
                      [] { return GameStructUtil::toJSON(MessageAfterInitFromData()); },
                      [](const json::value& v) {
                          auto r = GameStructUtil::fromJSONToMessageAfterInitFromData(v);
                          return r && r->messageType == 2;
                      }},
        RoundTripCase{"Move", 3,
                      [] {
                          MessageMove m;
                          m.x = 5;
                          m.y = INT_MIN;
                          // Set to true because the record writes false when left alone; a flag
                          // lost on the way would otherwise go unnoticed.
                          m.isRevediz = true;
                          m.index = INT_MAX;
                          return GameStructUtil::toJSON(m);
                      },
                      [](const json::value& v) {
                          auto r = GameStructUtil::fromJSONToMessageMove(v);
                          return r && r->messageType == 3 && r->x == 5 && r->y == INT_MIN && r->isRevediz &&
                                 r->index == INT_MAX;
                      }},
        RoundTripCase{"ConsumeCandy", 4,
                      [] {
                          MessageConsumeCandy m;
                          m.x = 0;
                          m.y = 3;
                          return GameStructUtil::toJSON(m);
                      },
                      [](const json::value& v) {
                          auto r = GameStructUtil::fromJSONToMessageConsumeCandy(v);
                          return r && r->messageType == 4 && r->x == 0 && r->y == 3;
                      }},
        RoundTripCase{"DismissPopup", 5, [] { return GameStructUtil::toJSON(MessageDismissPopup()); },
                      [](const json::value& v) { return v.as_object().size() == 1; }},
        RoundTripCase{"Active", 6, [] { return GameStructUtil::toJSON(MessageActive()); },
                      [](const json::value& v) { return v.as_object().size() == 1; }},
        RoundTripCase{"GameOver", 11,
                      [] {
                          MessageGameOver m;
                          m.player1Won = true;
                          return GameStructUtil::toJSON(m);
                      },
                      [](const json::value& v) {
                          auto r = GameStructUtil::fromJSONToMessageGameOver(v);
                          return r && r->messageType == 11 && r->player1Won;
                      }},
        RoundTripCase{"CandyCounts", 12,
                      [] {
                          MessageCandyCounts m;
                          m.player1CandyCount = 36;
                          // Zero and, below, a negative number must be written and read like any
                          // other value, not treated as absent.
                          m.player2CandyCount = 0;
                          m.timeRemaining = -1;
                          return GameStructUtil::toJSON(m);
                      },
                      [](const json::value& v) {
                          auto r = GameStructUtil::fromJSONToMessageCandyCounts(v);
                          return r && r->messageType == 12 && r->player1CandyCount == 36 &&
                                 r->player2CandyCount == 0 && r->timeRemaining == -1;
                      }},
        RoundTripCase{"WaitingForRefresh", 13,
                      [] {
                          MessageRefreshing m;
                          // One record type serves two codes. Left alone it writes 14, as the case
                          // after this one shows, so 13 has to be set by hand.
                          m.messageType = kMessageWaitingForRefresh;
                          return GameStructUtil::toJSON(m);
                      },
                      [](const json::value& v) { return v.as_object().size() == 1; }},
        RoundTripCase{"Refreshing", 14, [] { return GameStructUtil::toJSON(MessageRefreshing()); },
                      [](const json::value& v) { return v.as_object().size() == 1; }}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return std::string(info.param.name); });

// ---- the text written

TEST(PeerMessageText, IsCompactJsonWithTheFieldsAsKeys) {
    MessageRandomNumber number;
    number.randomNumber = 4821;
    number.maxRows = 6;
    // Compared as a whole text, which fixes the order of the keys as well as their names and the
    // absence of spaces.
    EXPECT_EQ(GameStructUtil::toJSON(number), R"({"messageType":0,"randomNumber":4821,"maxRows":6})");
    EXPECT_EQ(GameStructUtil::toJSON(MessageDismissPopup()), R"({"messageType":5})");
    MessageMove move;
    move.x = 2;
    move.y = 3;
    // isRevediz and index were not set above, so the text also fixes their defaults, false and 1.
    EXPECT_EQ(GameStructUtil::toJSON(move), R"({"messageType":3,"x":2,"y":3,"isRevediz":false,"index":1})");
}

TEST(PeerMessageText, ACellOfDefaultsWritesMinusOnesZedAndFalse) {
    GridCellInfo grid[6][6] = {};
    for (auto& row : grid) {
        for (GridCellInfo& cell : row) {
            // The values stand in the order of the struct's fields, which is also the order of the
            // keys expected below.
            cell = GridCellInfo{-1, -1, 2, 3, 7, 'Z', -1, "", -1, -1, -1, false};
        }
    }
    // For a grid, toJSON gives a JSON value rather than a text, so rows and cells can be looked up
    // by index.
    const json::value written = GameStructUtil::toJSON(grid);
    ASSERT_EQ(written.as_array().size(), 6u);
    ASSERT_EQ(written[0].as_array().size(), 6u);
    // The last cell still says i 2 and j 3, because every cell was given the same values: the
    // writer takes them from the cell and not from its place in the grid. The operator 'Z' is
    // written as its number, 90.
    EXPECT_EQ(json::stringify(written[5][5]),
              R"({"num1":-1,"num2":-1,"i":2,"j":3,"tag":7,"op":90,"candyIndex":-1,"skillCode":"",)"
              R"("skillTypeSequence":-1,"correctAnswer":-1,"answer":-1,"isCorrect":false})");
}

TEST(PeerMessageText, EveryControlByteOfATextIsEscaped) {
    MessageGameBegin begin = limitsBegin();
    // Two control bytes with no short escape (1 and 31), one that has one (the newline), and the
    // two printable characters JSON must escape. The final 0 ends the text and is included in
    // sizeof.
    const char topic[] = {'a', 1, '\n', 31, '"', '\\', 'z', 0};
    std::memcpy(begin.topicCode, topic, sizeof topic);
    const std::string text = GameStructUtil::toJSON(begin);
    // The cast matters where char is signed: a byte above 0x7F would be negative there and count
    // as a control byte.
    for (char c : text) EXPECT_GE(static_cast<unsigned char>(c), 0x20u) << "a raw control byte";
    EXPECT_NE(text.find(R"("topicCode":"a\u0001\n\u001f\"\\z")"), std::string::npos) << text;
    auto read = GameStructUtil::fromJSONToMessageGameBegin(parsed(text));
    ASSERT_TRUE(read);
    EXPECT_STREQ(read->topicCode, topic);
}

TEST(PeerMessageText, ToJsonArrayTakesTheFirstSixObjects) {
    std::vector<json::value> objects;
    // Eight objects numbered 0 to 7; the last two must be left out, so the array ends with number
    // 5.
    for (int i = 0; i < 8; ++i) objects.push_back(json::value(json::object{{"n", i}}));
    const json::value array = GameStructUtil::toJSONArray(objects);
    ASSERT_EQ(array.as_array().size(), 6u);
    EXPECT_EQ(array[5]["n"].as_int(), 5);
}

// ---- reading what a peer may send

std::string cellText(const std::string& op = "43", const std::string& candyIndex = "2",
                     const std::string& skillCode = R"("S1")", const std::string& isCorrect = "true") {
    // The arguments are pasted in as raw JSON, so a text must bring its own quotes. That is how a
    // case can put a number, null or a wrongly typed value where a text or flag belongs. With the
    // defaults the cell is valid: 43 is the code of '+'.
    return R"({"num1":3,"num2":4,"i":0,"j":0,"tag":-8888,"op":)" + op + R"(,"candyIndex":)" + candyIndex +
           R"(,"skillCode":)" + skillCode + R"(,"skillTypeSequence":1,"correctAnswer":7,"answer":7,"isCorrect":)" +
           isCorrect + "}";
}

// Repeats one cell in every place, with a comma before all but the first: gridText(2, 1, "7")
// gives [[7],[7]]. The counts are free, so a test can ask for too few rows or cells.
std::string gridText(int rows, int cells, const std::string& cell = cellText()) {
    std::string text = "[";
    for (int a = 0; a < rows; ++a) {
        text += a > 0 ? ",[" : "[";
        for (int b = 0; b < cells; ++b) text += (b > 0 ? "," : "") + cell;
        text += "]";
    }
    return text + "]";
}

// Wraps any JSON as the grid, even one that is no array. The topic code is raw JSON here too, and
// needs its quotes when it is a text.
std::string beginText(const std::string& grid, const std::string& topicCode = R"("ADD")") {
    return R"({"messageType":1,"timeout":90,"prompt":7,"studentGrade":2,"grid":)" + grid +
           R"(,"resultSubTypeEnum":1,"topicCode":)" + topicCode + "}";
}

TEST(PeerMessageReading, NumbersAreTruncatedTowardZeroAndClampedToThirtyTwoBits) {
    // Keeps the numbers as text, so the parser sees them exactly as a peer would write them,
    // exponents and "-0" included.
    struct Case {
        const char* x;
        const char* y;
        int readX;
        int readY;
    };
    // -0.5 gives 0 and -2.9 gives -2, where rounding down would give -1 and -3. 2147483648 is one
    // more than an int holds and stops at INT_MAX instead of wrapping to a negative number.
    const Case cases[] = {{"3.7", "-0.5", 3, 0},       {"2.9", "-2.9", 2, -2},
                          {"1e12", "-1e12", INT_MAX, INT_MIN}, {"2147483648", "-2147483649", INT_MAX, INT_MIN},
                          {"0", "-0", 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + ", " + c.y);
        // The additional key "extra" must not disturb the reading.
        auto move = GameStructUtil::fromJSONToMessageMove(parsed(std::string(R"({"messageType":3,"x":)") + c.x +
                                                                 R"(,"y":)" + c.y +
                                                                 R"(,"isRevediz":false,"index":1,"extra":[1]})"));
        ASSERT_TRUE(move);
        EXPECT_EQ(move->x, c.readX);
        EXPECT_EQ(move->y, c.readY);
    }
}

TEST(PeerMessageReading, TheOperatorTakesTheLowEightBitsOfItsNumber) {
    struct Case {
        const char* op;
        char read;
    };
    // 299 is 256 + 43, so its low eight bits are 43 and it reads as '+'. The casts make the
    // negative cases compare the same whether char is signed or not.
    const Case cases[] = {{"43", '+'}, {"90", 'Z'}, {"299", '+'}, {"-1", static_cast<char>(-1)}, {"-128", static_cast<char>(-128)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        auto begin = GameStructUtil::fromJSONToMessageGameBegin(parsed(beginText(gridText(6, 6, cellText(c.op)))));
        ASSERT_TRUE(begin);
        // The choice of cell does not matter, since gridText() repeats the same one everywhere.
        EXPECT_EQ(begin->grid[2][3].op, c.read);
    }
}

TEST(PeerMessageReading, ATextFieldTakesTheLiteralTextOfANumberFlagOrNull) {
    struct Case {
        const char* written;
        const char* read;
    };
    // "-1.50" keeps its last zero, so the reader must use the characters of the message; a number
    // turned back into text would lose it. Null likewise becomes the four letters, not an empty
    // text.
    const Case cases[] = {{"12", "12"}, {"true", "true"}, {"null", "null"}, {R"("")", ""}, {"-1.50", "-1.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        auto begin =
            GameStructUtil::fromJSONToMessageGameBegin(parsed(beginText(gridText(6, 6, cellText("43", "2", c.written)))));
        ASSERT_TRUE(begin);
        EXPECT_STREQ(begin->grid[0][0].skillCode, c.read);
    }
}

TEST(PeerMessageReading, AGridOfSevenBySevenReadsItsFirstSixBySix) {
    GridCellInfo grid[6][6] = {};
    std::string rows = "[";
    // Too many rows or cells are cut off at six, while too few are refused, as the malformed cases
    // show.
    for (int a = 0; a < 7; ++a) {
        rows += a > 0 ? ",[" : "[";
        for (int b = 0; b < 7; ++b) {
            std::string cell = cellText();
            const std::string from = R"("i":0,"j":0)";
            // cellText() gives every cell the place 0,0, so its own row and column are written
            // over that. After reading, each cell then tells which entry it came from, and swapped
            // rows and columns would show.
            cell.replace(cell.find(from), from.size(), R"("i":)" + std::to_string(a) + R"(,"j":)" + std::to_string(b));
            rows += (b > 0 ? "," : "") + cell;
        }
        rows += "]";
    }
    rows += "]";
    ASSERT_TRUE(GameStructUtil::copyGrid(grid, parsed(rows)));
    for (int a = 0; a < 6; ++a) {
        for (int b = 0; b < 6; ++b) {
            EXPECT_EQ(grid[a][b].i, a);
            EXPECT_EQ(grid[a][b].j, b) << "cell [a][b] comes from entry b of entry a";
        }
    }
}

TEST(PeerMessageReading, TextFieldsHoldTheirWidthsAndNoMore) {
    // A text that is too long makes the whole message unreadable instead of being cut. The topic
    // code takes 51 characters and the skill code 49, each tried with one more.
    EXPECT_TRUE(GameStructUtil::fromJSONToMessageGameBegin(
        parsed(beginText(gridText(6, 6), "\"" + std::string(51, 'c') + "\""))));
    EXPECT_FALSE(GameStructUtil::fromJSONToMessageGameBegin(
        parsed(beginText(gridText(6, 6), "\"" + std::string(52, 'c') + "\""))));
    EXPECT_TRUE(GameStructUtil::fromJSONToMessageGameBegin(
        parsed(beginText(gridText(6, 6, cellText("43", "2", "\"" + std::string(49, 's') + "\""))))));
    EXPECT_FALSE(GameStructUtil::fromJSONToMessageGameBegin(
        parsed(beginText(gridText(6, 6, cellText("43", "2", "\"" + std::string(50, 's') + "\""))))));
}

TEST(PeerMessageReading, CandyPicturesRunFromMinusOneToSix) {
    // Goes two steps past either end of the accepted range, so both borders are crossed: -2 and 7
    // are refused, -1 and 6 are read.
    for (int index = -3; index <= 8; ++index) {
        auto begin = GameStructUtil::fromJSONToMessageGameBegin(
            parsed(beginText(gridText(6, 6, cellText("43", std::to_string(index))))));
        // The reader's result is turned into a bool so that it can be compared with the expected
        // answer.
        EXPECT_EQ(static_cast<bool>(begin), index >= -1 && index <= 6) << index;
    }
}

// ---- malformed messages

TEST(PeerMessageReading, ANumberBeyondADoubleOrATextThatIsNoJsonIsRefusedByTheParser) {
    // 1e400 is more than a double can hold, so the text already fails in the parser. A number such
    // as 1e12 does parse, and it is the reader that clamps it.
    EXPECT_THROW(json::parse(R"({"messageType":3,"x":1e400,"y":1,"isRevediz":false,"index":1})"), json::parse_error);
    EXPECT_THROW(json::parse(R"({"messageType":)"), json::parse_error);
}

struct MalformedCase {
    const char* name;
    // Must be valid JSON although the message is wrong: the test parses it outside any
    // expectation, so a parse error would fail the case before its reader ran.
    std::string text;
    // Reads the code's record; true when it read.
    std::function<bool(const json::value&, std::string*)> read;
};

void PrintTo(const MalformedCase& c, std::ostream* os) { *os << c.name; }

class MalformedRecord : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedRecord, ReadsAsNothingAndSaysWhy) {
    const MalformedCase& c = GetParam();
    const json::value message = json::parse(c.text);
    std::string problem;
    // The two checks are nested so that a reader which throws fails the case as well: a bad
    // message must be answered with an empty result, not with an exception.
    EXPECT_NO_THROW(EXPECT_FALSE(c.read(message, &problem)));
    EXPECT_FALSE(problem.empty());
}

// These small functions give the readers one common shape for the table. The readers return
// different record types, so only whether there was a result is passed on, together with the
// reason.
bool readBegin(const json::value& v, std::string* p) { return GameStructUtil::fromJSONToMessageGameBegin(v, p) != nullptr; }
bool readMove(const json::value& v, std::string* p) { return GameStructUtil::fromJSONToMessageMove(v, p) != nullptr; }
bool readOver(const json::value& v, std::string* p) { return GameStructUtil::fromJSONToMessageGameOver(v, p) != nullptr; }
bool readCounts(const json::value& v, std::string* p) {
    return GameStructUtil::fromJSONToMessageCandyCounts(v, p) != nullptr;
}
bool readNumber(const json::value& v, std::string* p) {
    return GameStructUtil::fromJSONToMessageRandomNumber(v, p) != nullptr;
}
// The code is read into a variable that is dropped; only success or failure counts here.
bool readCode(const json::value& v, std::string* p) {
    int code = 0;
    return GameStructUtil::readMessageType(v, code, p);
}

// Most cases spoil a single thing, so the refusal can have only that cause. Flags must be real
// JSON flags, so 0, 1 and "true" are all refused. A null is refused for a number although a text
// field takes it, and five rows or cells are refused although seven are accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedRecord,
    ::testing::Values(
        MalformedCase{"TopLevelArray", "[1,2]", readCode},
        MalformedCase{"TopLevelNumber", "12", readCode},
        MalformedCase{"NoMessageType", R"({"x":1})", readCode},
        MalformedCase{"MessageTypeAsText", R"({"messageType":"3"})", readCode},
        MalformedCase{"MoveWithoutY", R"({"messageType":3,"x":1,"isRevediz":false,"index":1})", readMove},
        MalformedCase{"MoveWithTextX", R"({"messageType":3,"x":"1","y":1,"isRevediz":false,"index":1})", readMove},
        MalformedCase{"MoveFlagAsNumber", R"({"messageType":3,"x":1,"y":1,"isRevediz":0,"index":1})", readMove},
        MalformedCase{"GameOverFlagAsOne", R"({"messageType":11,"player1Won":1})", readOver},
        MalformedCase{"CountsWithNull", R"({"messageType":12,"player1CandyCount":null,"player2CandyCount":1,"timeRemaining":3})",
                      readCounts},
        MalformedCase{"NumberMissingRows", R"({"messageType":0,"randomNumber":5})", readNumber},
        MalformedCase{"IsCorrectAsText", beginText(gridText(6, 6, cellText("43", "2", R"("S1")", R"("true")"))),
                      readBegin},
        MalformedCase{"GridOfFiveRows", beginText(gridText(5, 6)), readBegin},
        MalformedCase{"RowOfFiveCells", beginText(gridText(6, 5)), readBegin},
        MalformedCase{"GridAsObject", beginText(R"({"0":[]})"), readBegin},
        MalformedCase{"CellAsNumber", beginText(gridText(6, 6, "7")), readBegin},
        MalformedCase{"CellWithoutAnswer", beginText(gridText(6, 6, R"({"num1":1})")), readBegin},
        MalformedCase{"TopicCodeAsArray", beginText(gridText(6, 6), "[1]"), readBegin},
        MalformedCase{"TopicCodeOfFiftyTwo", beginText(gridText(6, 6), "\"" + std::string(52, 'c') + "\""), readBegin},
        MalformedCase{"TopicCodeWithAZeroByte", beginText(gridText(6, 6), R"("a\u0000b")"), readBegin},
        MalformedCase{"CandyPictureSeven", beginText(gridText(6, 6, cellText("43", "7"))), readBegin},
        MalformedCase{"TextAsFlag", R"({"messageType":11,"player1Won":"true"})", readOver}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// ---- a received text read the fast way reads as its JSON value does

// What every reader makes of a message, as one comparable text.
template <class Message>
std::string readings(const Message& message) {
    // A template because a message may be a JSON value or the root of a PeerMessageDocument; both
    // go through the same calls. Every reader is tried, whatever the code says, so a difference in
    // a reader that does not fit the message shows up too.
    std::string seen;
    int code = 0;
    seen += GameStructUtil::readMessageType(message, code) ? "code " + std::to_string(code) : "no code";
    if (auto r = GameStructUtil::fromJSONToMessageRandomNumber(message)) {
        // Most records are turned back into text with toJSON, which brings all their fields into
        // the comparison.
        seen += " number " + std::to_string(r->randomNumber) + "/" + std::to_string(r->maxRows);
    }
    if (auto r = GameStructUtil::fromJSONToMessageGameBegin(message)) {
        seen += " begin " + GameStructUtil::toJSON(*r);
    }
    if (auto r = GameStructUtil::fromJSONToMessageMove(message)) {
        seen += " move " + GameStructUtil::toJSON(*r);
    }
    if (auto r = GameStructUtil::fromJSONToMessageConsumeCandy(message)) seen += " eat " + GameStructUtil::toJSON(*r);
    if (auto r = GameStructUtil::fromJSONToMessageGameOver(message)) seen += " over " + GameStructUtil::toJSON(*r);
    if (auto r = GameStructUtil::fromJSONToMessageCandyCounts(message)) seen += " counts " + GameStructUtil::toJSON(*r);
    // This record has no fields besides its code, so that it was read at all is everything there
    // is to note.
    if (GameStructUtil::fromJSONToMessageAfterInitFromData(message)) seen += " after";
    return seen;
}

std::string readAsJsonValue(const std::string& text) {
    // Only a parse error becomes "not JSON". Any other exception passes through and fails the
    // test.
    try {
        return readings(json::parse(text));
    } catch (const json::parse_error&) {
        return "not JSON";
    }
}

std::string readAsDocument(const std::string& text) {
    PeerMessageDocument document;
    // The root belongs to the document, so it is used up while the document still exists;
    // readings() returns a text of its own. A refusal gives the same words as in
    // readAsJsonValue(), so two refusals count as agreement.
    return document.parse(text) ? readings(document.root()) : "not JSON";
}

struct SameReadingCase {
    const char* name;
    std::string text;
};

void PrintTo(const SameReadingCase& c, std::ostream* os) { *os << c.name; }

class FastReading : public ::testing::TestWithParam<SameReadingCase> {};

TEST_P(FastReading, ReadsAsTheJsonValueReads) {
    // No expected reading is written down: json::parse sets the rule, and the document has to
    // accept, refuse and read exactly as it does.
    EXPECT_EQ(readAsDocument(GetParam().text), readAsJsonValue(GetParam().text));
}

// Covers the places where two parsers easily part ways: repeated keys, text after the value, zero
// bytes, malformed UTF-8, lone surrogates, odd numbers and deep nesting. Texts with a raw zero
// byte are given with a length, because a string made from a plain literal would stop at that
// byte. Bad bytes are written as \x escapes in ordinary literals, since a raw literal would keep
// the backslashes.
INSTANTIATE_TEST_SUITE_P(
    Table, FastReading,
    ::testing::Values(
        SameReadingCase{"EveryRecordAtItsLimits", GameStructUtil::toJSON(limitsBegin())},
        SameReadingCase{"RepeatedKeyKeepsTheLast", R"({"messageType":3,"x":1,"y":2,"x":5,"isRevediz":true,"index":1})"},
        SameReadingCase{"UnknownKeysAndNesting", R"({"a":[[{}]],"messageType":12.5,"player1CandyCount":-0.5,)"
                                                 R"("player2CandyCount":1e3,"timeRemaining":2147483648})"},
        SameReadingCase{"TextAfterTheValue", R"({"messageType":11,"player1Won":true}garbage)"},
        SameReadingCase{"ZeroByteEndsTheText", std::string("{\"messageType\":5}\0{", 20)},
        SameReadingCase{"ZeroByteInsideAString", std::string("{\"messageType\":5,\"s\":\"a\0b\"}", 26)},
        SameReadingCase{"EscapedZeroByte", R"({"messageType":11,"player1Won":false,"s":"\u0000"})"},
        SameReadingCase{"TwoByteCharacter", "{\"messageType\":5,\"s\":\"\xC3\xA9\"}"},
        SameReadingCase{"FourByteCharacter", "{\"messageType\":5,\"s\":\"\xF0\x9F\x98\x80\"}"},
        SameReadingCase{"OverlongSlash", "{\"messageType\":5,\"s\":\"\xC0\xAF\"}"},
        SameReadingCase{"EncodedSurrogate", "{\"messageType\":5,\"s\":\"\xED\xA0\x80\"}"},
        SameReadingCase{"EscapedLoneLowSurrogate", R"({"messageType":5,"s":"\uDC00"})"},
        SameReadingCase{"EscapedPair", R"({"messageType":5,"s":"\uD83D\uDE00"})"},
        SameReadingCase{"BeyondTheLastCodePoint", "{\"messageType\":5,\"s\":\"\xF4\x90\x80\x80\"}"},
        SameReadingCase{"CharacterCutShortAtTheEnd", "{\"messageType\":5,\"s\":\"\xE2\x82"},
        SameReadingCase{"BadByteInAKey", "{\"\xFF\":1,\"messageType\":5}"},
        SameReadingCase{"ControlCharacterInAString", "{\"messageType\":5,\"s\":\"\x01\"}"},
        SameReadingCase{"NumberBeyondADouble", R"({"messageType":1e400})"},
        SameReadingCase{"WholeNumberBeyondADouble", "{\"messageType\":" + std::string(400, '9') + "}"},
        SameReadingCase{"WholeNumberOfSixteenDigits", R"({"messageType":3,"x":9007199254740993,"y":1,"isRevediz":false,"index":1})"},
        SameReadingCase{"LeadingZero", R"({"messageType":05})"},
        SameReadingCase{"LeadingZeroAtTheTop", "05"},
        SameReadingCase{"MinusAlone", R"({"messageType":-})"},
        SameReadingCase{"TrailingComma", R"({"messageType":5,})"},
        SameReadingCase{"EscapedQuote", R"({"messageType":5,"s":"a"b"})"},
        SameReadingCase{"LongWholeNumber", R"({"messageType":3,"x":123456789012345678901234,"y":-0,"isRevediz":false,"index":1})"},
        SameReadingCase{"DeepNesting", std::string(600, '[') + std::string(600, ']')},
        SameReadingCase{"NestedJustEnough", "{\"messageType\":5,\"a\":" + std::string(510, '[') + std::string(510, ']') + "}"},
        SameReadingCase{"WhitespaceAround", " \t\n{ \"messageType\" : 6 } \n"},
        SameReadingCase{"Empty", ""},
        SameReadingCase{"LiteralTexts", beginText(gridText(6, 6, cellText("43", "2", "null")), "-1.50")}),
    [](const ::testing::TestParamInfo<SameReadingCase>& info) { return std::string(info.param.name); });

TEST(FastWriting, TheBeginMessageIsWrittenAsTheJsonLayerWritesItsValue) {
    // Compares one record with extreme values and one with nothing but defaults, so empty texts
    // are covered as well as the longest.
    for (const MessageGameBegin& begin : {limitsBegin(), MessageGameBegin()}) {
        // Builds the message a second time as a JSON value. The keys are set in the order the
        // writer uses, since the two texts must match byte for byte.
        json::object object;
        object.set("messageType", begin.messageType);
        object.set("timeout", begin.timeout);
        object.set("prompt", begin.prompt);
        object.set("studentGrade", begin.studentGrade);
        // Uses the overload that gives a JSON value for the grid, so the cells in the message are
        // checked against the ones built by the JSON layer.
        object.set("grid", GameStructUtil::toJSON(begin.grid));
        object.set("resultSubTypeEnum", begin.resultSubTypeEnum);
        object.set("topicCode", std::string(begin.topicCode));
        // The object is moved because it is not needed again; the next round of the loop makes a
        // new one.
        EXPECT_EQ(GameStructUtil::toJSON(begin), json::stringify(json::value(std::move(object))));
    }
}

}  // namespace
