#include "multiplayer/GameStructUtil.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// ---- writing

json::value cellToJSON(const GridCellInfo& cell) {
    json::object object;
    object.set("num1", cell.num1);
    object.set("num2", cell.num2);
    object.set("i", cell.i);
    object.set("j", cell.j);
    object.set("tag", cell.tag);
    // The operator as the decimal number of its signed 8-bit code.
    object.set("op", static_cast<int>(static_cast<signed char>(cell.op)));
    object.set("candyIndex", cell.candyIndex);
    object.set("skillCode", std::string(cell.skillCode, ::strnlen(cell.skillCode, sizeof cell.skillCode)));
    object.set("skillTypeSequence", cell.skillTypeSequence);
    object.set("correctAnswer", cell.correctAnswer);
    object.set("answer", cell.answer);
    object.set("isCorrect", cell.isCorrect);
    return json::value(std::move(object));
}

std::string codeOnly(int messageType) { return json::stringify(json::value(json::object{{"messageType", messageType}})); }

// ---- reading

// Why a message is malformed; caught before it leaves the codec.
struct Malformed {
    std::string why;
};

const json::object& objectOf(const json::value& value, const char* what) {
    if (!value.is_object()) throw Malformed{std::string(what) + " is not an object"};
    return value.as_object();
}

const json::value& member(const json::object& object, const char* key) {
    const json::value* found = object.find(key);
    if (found == nullptr) throw Malformed{std::string("\"") + key + "\" is missing"};
    return *found;
}

int readInt(const json::object& object, const char* key) {
    const json::value& value = member(object, key);
    if (!value.is_number()) throw Malformed{std::string("\"") + key + "\" is not a number"};
    // The parser refuses a number beyond a double's range, so it is finite here.
    const double whole = std::trunc(value.as_double());
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(whole);
}

bool readFlag(const json::object& object, const char* key) {
    const json::value& value = member(object, key);
    if (!value.is_bool()) throw Malformed{std::string("\"") + key + "\" is not true or false"};
    return value.as_bool();
}

// A text field with its terminating zero; a number, true, false or null
// counts as its literal text.
void readText(const json::object& object, const char* key, char* destination, std::size_t size) {
    const json::value& value = member(object, key);
    if (value.is_array() || value.is_object() || value.is_empty()) {
        throw Malformed{std::string("\"") + key + "\" is not a text"};
    }
    const std::string& text = value.text();
    if (text.size() >= size || std::memchr(text.data(), '\0', text.size()) != nullptr) {
        throw Malformed{std::string("\"") + key + "\" does not fit its " + std::to_string(size - 1) + " bytes"};
    }
    std::memcpy(destination, text.data(), text.size());
    destination[text.size()] = '\0';
}

void readCell(const json::value& value, GridCellInfo& cell) {
    const json::object& object = objectOf(value, "a grid cell");
    cell.num1 = readInt(object, "num1");
    cell.num2 = readInt(object, "num2");
    cell.i = readInt(object, "i");
    cell.j = readInt(object, "j");
    cell.tag = readInt(object, "tag");
    cell.op = static_cast<char>(static_cast<signed char>(readInt(object, "op") & 0xFF));
    cell.candyIndex = readInt(object, "candyIndex");
    if (cell.candyIndex < GameStructUtil::kFirstCandyIndex || cell.candyIndex > GameStructUtil::kLastCandyIndex) {
        throw Malformed{"\"candyIndex\" " + std::to_string(cell.candyIndex) + " names no candy picture"};
    }
    readText(object, "skillCode", cell.skillCode, sizeof cell.skillCode);
    cell.skillTypeSequence = readInt(object, "skillTypeSequence");
    cell.correctAnswer = readInt(object, "correctAnswer");
    cell.answer = readInt(object, "answer");
    cell.isCorrect = readFlag(object, "isCorrect");
}

void readGrid(const json::value& value, GridCellInfo (&grid)[6][6]) {
    if (!value.is_array() || value.as_array().size() < 6) throw Malformed{"\"grid\" has fewer than 6 rows"};
    const json::array& rows = value.as_array();
    for (std::size_t a = 0; a < 6; ++a) {
        if (!rows[a].is_array() || rows[a].as_array().size() < 6) {
            throw Malformed{"\"grid\" row " + std::to_string(a) + " has fewer than 6 cells"};
        }
        const json::array& cells = rows[a].as_array();
        for (std::size_t b = 0; b < 6; ++b) readCell(cells[b], grid[a][b]);
    }
}

void setProblem(std::string* problem, const std::string& why) {
    if (problem != nullptr) *problem = why;
}

// Runs a reader, answering null for a malformed message.
template <class Record, class Fill>
std::unique_ptr<Record> readRecord(const json::value& message, std::string* problem, Fill fill) {
    try {
        auto record = std::make_unique<Record>();
        fill(objectOf(message, "the message"), *record);
        return record;
    } catch (const Malformed& malformed) {
        setProblem(problem, malformed.why);
    } catch (const json::exception& error) {
        setProblem(problem, error.what());
    }
    return nullptr;
}

}  // namespace

// ---- writing

std::string GameStructUtil::toJSON(const MessageRandomNumber& message) {
    return json::stringify(json::value(json::object{{"messageType", message.messageType},
                                                    {"randomNumber", message.randomNumber},
                                                    {"maxRows", message.maxRows}}));
}

std::string GameStructUtil::toJSON(const MessageGameBegin& message) {
    json::object object;
    object.set("messageType", message.messageType);
    object.set("timeout", message.timeout);
    object.set("prompt", message.prompt);
    object.set("studentGrade", message.studentGrade);
    object.set("grid", toJSON(message.grid));
    object.set("resultSubTypeEnum", message.resultSubTypeEnum);
    object.set("topicCode", std::string(message.topicCode, ::strnlen(message.topicCode, sizeof message.topicCode)));
    return json::stringify(json::value(std::move(object)));
}

std::string GameStructUtil::toJSON(const MessageAfterInitFromData& message) { return codeOnly(message.messageType); }

std::string GameStructUtil::toJSON(const MessageMove& message) {
    return json::stringify(json::value(json::object{{"messageType", message.messageType},
                                                    {"x", message.x},
                                                    {"y", message.y},
                                                    {"isRevediz", message.isRevediz},
                                                    {"index", message.index}}));
}

std::string GameStructUtil::toJSON(const MessageConsumeCandy& message) {
    return json::stringify(
        json::value(json::object{{"messageType", message.messageType}, {"x", message.x}, {"y", message.y}}));
}

std::string GameStructUtil::toJSON(const MessageDismissPopup& message) { return codeOnly(message.messageType); }

std::string GameStructUtil::toJSON(const MessageActive& message) { return codeOnly(message.messageType); }

std::string GameStructUtil::toJSON(const MessageGameOver& message) {
    return json::stringify(
        json::value(json::object{{"messageType", message.messageType}, {"player1Won", message.player1Won}}));
}

std::string GameStructUtil::toJSON(const MessageCandyCounts& message) {
    return json::stringify(json::value(json::object{{"messageType", message.messageType},
                                                    {"player1CandyCount", message.player1CandyCount},
                                                    {"player2CandyCount", message.player2CandyCount},
                                                    {"timeRemaining", message.timeRemaining}}));
}

std::string GameStructUtil::toJSON(const MessageRefreshing& message) { return codeOnly(message.messageType); }

json::value GameStructUtil::toJSON(const GridCellInfo (&grid)[6][6]) {
    std::vector<json::value> rows;
    rows.reserve(6);
    for (const auto& row : grid) {
        std::vector<json::value> cells;
        cells.reserve(6);
        for (const GridCellInfo& cell : row) cells.push_back(cellToJSON(cell));
        rows.push_back(toJSONArray(cells));
    }
    return toJSONArray(rows);
}

json::value GameStructUtil::toJSONArray(const std::vector<json::value>& objects) {
    json::array array;
    for (std::size_t i = 0; i < objects.size() && i < 6; ++i) array.push_back(objects[i]);
    return json::value(std::move(array));
}

// ---- reading

bool GameStructUtil::readMessageType(const json::value& message, int& code, std::string* problem) {
    try {
        code = readInt(objectOf(message, "the message"), "messageType");
        return true;
    } catch (const Malformed& malformed) {
        setProblem(problem, malformed.why);
    }
    return false;
}

std::unique_ptr<MessageRandomNumber> GameStructUtil::fromJSONToMessageRandomNumber(const json::value& message,
                                                                                  std::string* problem) {
    return readRecord<MessageRandomNumber>(message, problem, [](const json::object& object, MessageRandomNumber& r) {
        r.randomNumber = readInt(object, "randomNumber");
        r.maxRows = readInt(object, "maxRows");
    });
}

std::unique_ptr<MessageGameBegin> GameStructUtil::fromJSONToMessageGameBegin(const json::value& message,
                                                                            std::string* problem) {
    return readRecord<MessageGameBegin>(message, problem, [](const json::object& object, MessageGameBegin& r) {
        r.timeout = readInt(object, "timeout");
        r.prompt = readInt(object, "prompt");
        r.studentGrade = readInt(object, "studentGrade");
        readGrid(member(object, "grid"), r.grid);
        r.resultSubTypeEnum = readInt(object, "resultSubTypeEnum");
        readText(object, "topicCode", r.topicCode, sizeof r.topicCode);
    });
}

std::unique_ptr<MessageAfterInitFromData> GameStructUtil::fromJSONToMessageAfterInitFromData(
    const json::value& message, std::string* problem) {
    return readRecord<MessageAfterInitFromData>(message, problem,
                                                [](const json::object&, MessageAfterInitFromData&) {});
}

std::unique_ptr<MessageMove> GameStructUtil::fromJSONToMessageMove(const json::value& message, std::string* problem) {
    return readRecord<MessageMove>(message, problem, [](const json::object& object, MessageMove& r) {
        r.x = readInt(object, "x");
        r.y = readInt(object, "y");
        r.isRevediz = readFlag(object, "isRevediz");
        r.index = readInt(object, "index");
    });
}

std::unique_ptr<MessageConsumeCandy> GameStructUtil::fromJSONToMessageConsumeCandy(const json::value& message,
                                                                                  std::string* problem) {
    return readRecord<MessageConsumeCandy>(message, problem, [](const json::object& object, MessageConsumeCandy& r) {
        r.x = readInt(object, "x");
        r.y = readInt(object, "y");
    });
}

std::unique_ptr<MessageGameOver> GameStructUtil::fromJSONToMessageGameOver(const json::value& message,
                                                                          std::string* problem) {
    return readRecord<MessageGameOver>(message, problem, [](const json::object& object, MessageGameOver& r) {
        r.player1Won = readFlag(object, "player1Won");
    });
}

std::unique_ptr<MessageCandyCounts> GameStructUtil::fromJSONToMessageCandyCounts(const json::value& message,
                                                                                std::string* problem) {
    return readRecord<MessageCandyCounts>(message, problem, [](const json::object& object, MessageCandyCounts& r) {
        r.player1CandyCount = readInt(object, "player1CandyCount");
        r.player2CandyCount = readInt(object, "player2CandyCount");
        r.timeRemaining = readInt(object, "timeRemaining");
    });
}

bool GameStructUtil::copyGrid(GridCellInfo (&grid)[6][6], const json::value& value, std::string* problem) {
    try {
        readGrid(value, grid);
        return true;
    } catch (const Malformed& malformed) {
        setProblem(problem, malformed.why);
    } catch (const json::exception& error) {
        setProblem(problem, error.what());
    }
    return false;
}
