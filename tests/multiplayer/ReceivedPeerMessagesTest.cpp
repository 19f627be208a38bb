// What a two-player strategy does with the texts a peer sends it: every
// well-formed message reaches the handler of its code, a malformed one
// reaches none (one log line, no exception), an unknown code is ignored.
#include <gtest/gtest.h>

#include <string>

#include "TwoPlayerFixture.h"
#include "board/GameBoardDetail.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "multiplayer/GameStructUtil.h"
#include "multiplayer/strategies/MultiPlayerMultipleDevicesPlayStrategy.h"
#include "multiplayer/strategies/MultiPlayerSingleDevicePlayStrategy.h"

namespace {

// Counts the handlers that run instead of running them.
template <class Strategy>
class CountingStrategy : public Strategy {
public:
    // Stays 0 when a text is dropped or ignored, and a second dispatch of the same text would show
    // as 2.
    int calls = 0;
    // Starts at -1, the same value a table row uses for "no handler", so it cannot be mistaken for
    // code 0.
    int lastCode = -1;
    // The number each override passes to note() is the messageType its handler belongs to. The
    // test compares it with the row's code, so a text routed to the wrong handler fails even
    // though the call count is right.
    void handleReceiveRandomNumber(const MessageRandomNumber&) override { note(0); }
    void handleGameBegin(const MessageGameBegin&) override { note(1); }
    void handleMove(const MessageMove&) override { note(3); }
    void handleConsumeCandy(const MessageConsumeCandy&) override { note(4); }
    void handleDismissPopup() override { note(5); }
    void handleActive() override { note(6); }
    void handleGameOver(const MessageGameOver&) override { note(11); }
    void handleCandyCounts(const MessageCandyCounts&) override { note(12); }

protected:
    // Shared by the overrides here and in CountingNearby, hence protected and not private.
    void note(int code) {
        ++calls;
        lastCode = code;
    }
};

// Adds the three codes that only the two-device strategy is expected to handle. CountingSplit has
// no override for 2, 13 and 14, and its call count must stay 0 for them.
class CountingNearby : public CountingStrategy<MultiPlayerMultipleDevicesPlayStrategy> {
public:
    void handleAfterInitFromData() override { note(2); }
    void handleWaitingForRefresh() override { note(13); }
    void handleRefreshing() override { note(14); }
};

class CountingSplit : public CountingStrategy<MultiPlayerSingleDevicePlayStrategy> {};

// Builds a strategy as far as receiving needs it: the detail gets its mode and learner before the
// strategy is given it. No scene or board is created.
template <class Strategy>
Strategy* made(GameMode mode, int learner) {
    auto* strategy = new Strategy();
    strategy->init();
    GameBoardDetail* detail = GameBoardDetail::create();
    detail->setMode(mode);
    detail->setStudentId(BoxedInteger::create(learner));
    strategy->initWithGameBoardDetail(detail);
    // Hands the reference that came with new to the pool. The caller gets a borrowed pointer that
    // it must not release, good until the pool is drained.
    strategy->autorelease();
    return strategy;
}

// One valid grid cell whose values agree with each other: 3 + 4 = 7, with 43 being the character
// code of '+'. The malformed rows copy this text and change a single field, so only that field can
// be the cause of the rejection.
std::string cell() {
    return R"({"num1":3,"num2":4,"i":0,"j":0,"tag":-8888,"op":43,"candyIndex":2,"skillCode":"S1",)"
           R"("skillTypeSequence":1,"correctAnswer":7,"answer":7,"isCorrect":true})";
}

// Joins the same cell text into nested arrays, with a comma before every element but the first:
// grid(2, 2, "x") gives [[x,x],[x,x]]. Nothing checks the size, so a row can ask for a wrong one,
// such as 5 rows of 6.
std::string grid(int rows, int cells, const std::string& one = cell()) {
    std::string text = "[";
    for (int a = 0; a < rows; ++a) {
        text += a > 0 ? ",[" : "[";
        for (int b = 0; b < cells; ++b) text += (b > 0 ? "," : "") + one;
        text += "]";
    }
    return text + "]";
}

// Both arguments are pasted in as raw JSON, so a topic must bring its own quotes, as the default
// does.
std::string begin(const std::string& cells, const std::string& topic = R"("ADD")") {
    return R"({"messageType":1,"timeout":90,"prompt":7,"studentGrade":2,"grid":)" + cells +
           R"(,"resultSubTypeEnum":1,"topicCode":)" + topic + "}";
}

struct TextCase {
    const char* name;
    std::string text;
    int code;  // the handler it reaches, -1 for none
};

// googletest finds this overload by argument-dependent lookup and prints the row's name in a
// failure instead of the bytes of the struct.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }

class ReceivedText : public TwoPlayerFixture, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ReceivedText, ReachesTheHandlerOfItsCodeOrNone) {
    const TextCase& c = GetParam();
    CountingNearby* nearby = made<CountingNearby>(kGameModeNearbyDevices, avaId_);
    CountingSplit* split = made<CountingSplit>(kGameModeSplitScreen, avaId_);
    // Read before either strategy gets the text, because the check at the end looks at the growth
    // over both calls.
    const int droppedBefore = loggedCount("Dropped a malformed peer message");
    EXPECT_NO_THROW(nearby->didReceiveDataFromPlayer(c.text, BoxedString::create("-1")));
    // A dispatch must happen exactly once. For code 9 the row says -1, so calls has to stay 0.
    EXPECT_EQ(nearby->calls, c.code < 0 ? 0 : 1);
    if (c.code >= 0) {
        EXPECT_EQ(nearby->lastCode, c.code);
    }
    // For code 13 the nearby strategy must count one call and the split one none; for code 3 both
    // count one.
    const bool splitHandles = c.code >= 0 && c.code != 2 && c.code != 13 && c.code != 14;
    EXPECT_NO_THROW(split->didReceiveDataFromPlayer(c.text, BoxedString::create("12")));
    EXPECT_EQ(split->calls, splitHandles ? 1 : 0) << "the split screen ignores 2, 13 and 14";
    // True when the name starts with "Malformed", so the prefix of a row's name decides whether
    // the log is checked. Two strategies each add one line, hence + 2. The rows with code 9 or -1
    // lack the prefix because an unknown code is ignored, not dropped as malformed.
    if (std::string(c.name).rfind("Malformed", 0) == 0) {
        EXPECT_EQ(loggedCount("Dropped a malformed peer message"), droppedBefore + 2) << "one line each";
    }
}

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores. Some accepted rows mark the tolerant side: 14.9 counts as 14, an extra key is
// allowed, and so is text after the closing brace.
INSTANTIATE_TEST_SUITE_P(
    Table, ReceivedText,
    ::testing::Values(
        TextCase{"RandomNumber", R"({"messageType":0,"randomNumber":7,"maxRows":4})", 0},
        TextCase{"GameBegin", begin(grid(6, 6)), 1},
        TextCase{"GameBeginOfSevenBySeven", begin(grid(7, 7)), 1},
        TextCase{"AfterInitFromData", R"({"messageType":2})", 2},
        TextCase{"MoveOfFractions", R"({"messageType":3,"x":3.7,"y":-0.5,"isRevediz":false,"index":1})", 3},
        TextCase{"ConsumeCandy", R"({"messageType":4,"x":1,"y":2})", 4},
        TextCase{"DismissPopup", R"({"messageType":5})", 5},
        TextCase{"ActiveWithAnUnknownKey", R"({"extra":"yes","messageType":6})", 6},
        TextCase{"ActiveFollowedByOtherText", R"({"messageType":6} and more)", 6},
        TextCase{"GameOver", R"({"messageType":11,"player1Won":false})", 11},
        TextCase{"CandyCounts", R"({"messageType":12,"player1CandyCount":1,"player2CandyCount":2,"timeRemaining":3})",
                 12},
        TextCase{"WaitingForRefresh", R"({"messageType":13})", 13},
        TextCase{"Refreshing", R"({"messageType":14.9})", 14},
        TextCase{"UnusedCodeNine", R"({"messageType":9})", -1},
        TextCase{"UnknownCodeMinusOne", R"({"messageType":-1})", -1},
        TextCase{"MalformedEmptyText", "", -1},
        TextCase{"MalformedNotJson", "messageType 3", -1},
        TextCase{"MalformedCutShort", R"({"messageType":3,"x":)", -1},
        TextCase{"MalformedTopLevelArray", R"([{"messageType":5}])", -1},
        TextCase{"MalformedNoMessageType", R"({"x":1})", -1},
        TextCase{"MalformedMessageTypeAsText", R"({"messageType":"5"})", -1},
        TextCase{"MalformedNumberBeyondADouble", R"({"messageType":12,"player1CandyCount":1e400,)"
                                                 R"("player2CandyCount":2,"timeRemaining":3})", -1},
        TextCase{"MalformedMoveWithoutY", R"({"messageType":3,"x":1,"isRevediz":false,"index":1})", -1},
        TextCase{"MalformedGameOverAsOne", R"({"messageType":11,"player1Won":1})", -1},
        TextCase{"MalformedIsCorrectAsText",
                 begin(grid(6, 6, R"({"num1":3,"num2":4,"i":0,"j":0,"tag":-8888,"op":43,"candyIndex":2,)"
                                  R"("skillCode":"S1","skillTypeSequence":1,"correctAnswer":7,"answer":7,)"
                                  R"("isCorrect":"true"})")),
                 -1},
        TextCase{"MalformedGridOfFiveRows", begin(grid(5, 6)), -1},
        TextCase{"MalformedCandyPictureNine",
                 begin(grid(6, 6, R"({"num1":3,"num2":4,"i":0,"j":0,"tag":-8888,"op":43,"candyIndex":9,)"
                                  R"("skillCode":"S1","skillTypeSequence":1,"correctAnswer":7,"answer":7,)"
                                  R"("isCorrect":true})")),
                 -1},
        TextCase{"MalformedTopicCodeOfFiftyTwo", begin(grid(6, 6), "\"" + std::string(52, 't') + "\""), -1},
        TextCase{"MalformedInvalidUtf8", std::string("{\"messageType\":5,\"x\":\"\xC3\"}"), -1}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

}  // namespace
