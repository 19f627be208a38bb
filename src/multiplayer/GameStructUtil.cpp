/*
 * Turns peer message records into JSON text and parsed messages back into records. Records are
 * written by stringifying a json::object, except the begin message, which BeginWriter appends
 * straight to one string. Reading is one template, Reader, over two access structs, so a
 * json::value and a PeerMessageDocument::Node pass through the same checks. A failed check throws
 * Malformed, which readRecord, readCode and copyGrid catch and turn into null or false with a
 * reason. The record readers do not compare "messageType", so the right reader has to be picked
 * beforehand, with readMessageType.
 */
#include "multiplayer/GameStructUtil.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// ---- writing

std::string textOf(const char* field, std::size_t size) { return std::string(field, ::strnlen(field, size)); }

// Builds one cell for toJSON of a grid. The begin message writes the same twelve keys by hand
// through BeginWriter, so a key added, renamed or moved here has to change there and in
// Reader::cell as well.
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
    // textOf stops at the first zero or at the width of the array, whichever comes first, so a
    // field filled to its last byte is not read past its end.
    object.set("skillCode", textOf(cell.skillCode, sizeof cell.skillCode));
    object.set("skillTypeSequence", cell.skillTypeSequence);
    object.set("correctAnswer", cell.correctAnswer);
    object.set("answer", cell.answer);
    object.set("isCorrect", cell.isCorrect);
    return json::value(std::move(object));
}

// For records that carry nothing but their code: a code of 5 gives {"messageType":5}.
std::string codeOnly(int messageType) { return json::stringify(json::value(json::object{{"messageType", messageType}})); }

// The begin message's text written straight into one string, byte for byte
// what the JSON layer's writer gives for its value (the tests hold them
// equal), as a board of 36 cells is written far faster so.
class BeginWriter {
public:
    // The capacity is a reservation, not a limit: a longer text still fits, at the price of a
    // reallocation.
    explicit BeginWriter(std::size_t capacity) { out_.reserve(capacity); }
    // Sets first_ so that the next key goes without a comma. The flag is not stacked: opening a
    // nested object overwrites the state of the outer one, which close() then settles.
    void open() { out_ += '{'; first_ = true; }
    // After a nested object the enclosing one already holds at least the key it was written under,
    // so the next key there needs a comma and first_ becomes false whatever it was before.
    void close() { out_ += '}'; first_ = false; }
    // Writes the comma, if one is due, and the quoted name. The name is not escaped, so it has to
    // be a plain literal without quotes or backslashes. After open(), number("x", 3) and
    // number("y", 4) leave {"x":3,"y":4 in the string.
    void key(const char* name) {
        if (!first_) out_ += ',';
        first_ = false;
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    void number(const char* name, int value) {
        key(name);
        // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room
        // here and its error code needs no check. It writes no terminating zero, hence the append
        // by pointer range.
        char digits[16];
        const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, written.ptr);
    }
    void flag(const char* name, bool value) {
        key(name);
        out_ += value ? "true" : "false";
    }
    // Writes at most `size` bytes of the field and escapes what JSON does not allow inside a
    // string: the three characters a"b become a\"b. The escapes must stay those of the JSON
    // layer's writer, or the two texts would differ.
    void text(const char* name, const char* field, std::size_t size) {
        key(name);
        out_ += '"';
        for (const char c : std::string_view(field, ::strnlen(field, size))) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\b': out_ += "\\b"; break;
                case '\f': out_ += "\\f"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    // The cast matters where char is signed: the bytes of a UTF-8 letter, 0x80 and
                    // above, would be negative there and pass for control characters. With it they
                    // go out unchanged.
                    if (static_cast<unsigned char>(c) < 0x20) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                        out_ += escaped;
                    } else {
                        out_ += c;
                    }
            }
        }
        out_ += '"';
    }
    // For array brackets and the commas between array entries. It leaves first_ alone, so commas
    // inside arrays are the caller's business.
    void raw(char c) { out_ += c; }
    // Moves the text out, so the writer is finished after this call.
    std::string take() { return std::move(out_); }

private:
    std::string out_;
    // True while the innermost open object has no key yet.
    bool first_ = true;
};

// ---- reading, from either a JSON value or a parsed peer message

struct JsonValueAccess {
    using Value = json::value;
    static bool isObject(const Value& v) { return v.is_object(); }
    // as_object() needs a value that is an object, so isObject has to be asked first;
    // Reader::object does that before any member is looked up.
    static const Value* find(const Value& v, const char* key) { return v.as_object().find(key); }
    static bool isNumber(const Value& v) { return v.is_number(); }
    static double number(const Value& v) { return v.as_double(); }
    static bool isBoolean(const Value& v) { return v.is_bool(); }
    static bool flag(const Value& v) { return v.as_bool(); }
    // Anything that is no container and not empty passes, so a number or a boolean sent where a
    // text is expected is taken by its literal text.
    static bool isText(const Value& v) { return !(v.is_array() || v.is_object() || v.is_empty()); }
    static std::string_view text(const Value& v) { return v.text(); }
    static bool isArray(const Value& v) { return v.is_array(); }
    static std::size_t size(const Value& v) { return v.as_array().size(); }
    static const Value& at(const Value& v, std::size_t i) { return v.as_array()[i]; }
};

// Offers the same static functions as JsonValueAccess under the same names, as Reader is written
// against both. A function that Reader newly calls has to be added to the two structs alike.
struct DocumentAccess {
    using Value = PeerMessageDocument::Node;
    static bool isObject(const Value& v) { return v.isObject(); }
    static const Value* find(const Value& v, const char* key) { return v.find(key); }
    static bool isNumber(const Value& v) { return v.isNumber(); }
    static double number(const Value& v) { return v.number(); }
    static bool isBoolean(const Value& v) { return v.isBoolean(); }
    static bool flag(const Value& v) { return v.flag(); }
    static bool isText(const Value& v) { return !(v.isArray() || v.isObject()); }
    static std::string_view text(const Value& v) { return v.text(); }
    static bool isArray(const Value& v) { return v.isArray(); }
    static std::size_t size(const Value& v) { return v.size(); }
    // Dereferences the node at once, so the index must be below size(); Reader::grid checks the
    // size before it asks for an entry.
    static const Value& at(const Value& v, std::size_t i) { return *v.at(i); }
};

// Why a message is malformed; caught before it leaves the codec.
struct Malformed {
    // The sentence that ends up in the caller's `problem`.
    std::string why;
};

// Puts the key in quotes in front of the complaint, as in "timeout" is missing.
Malformed aboutKey(const char* key, const char* what) { return Malformed{std::string("\"") + key + "\" " + what}; }

// Checks and converts the values of one message. The functions return or fill on success and throw
// Malformed at the first value that does not fit, so the order of the calls decides which problem
// is reported when there are several.
template <class Access>
struct Reader {
    using Value = typename Access::Value;

    // Hands back the value it was given, so the check can stand inside another call. `what` starts
    // the sentence of the problem.
    static const Value& object(const Value& value, const char* what) {
        if (!Access::isObject(value)) throw Malformed{std::string(what) + " is not an object"};
        return value;
    }

    // `object` must already have passed object(). A key that is absent throws; a key that is
    // present with the wrong kind of value is left to the caller's check.
    static const Value& member(const Value& object, const char* key) {
        const Value* found = Access::find(object, key);
        if (found == nullptr) throw aboutKey(key, "is missing");
        return *found;
    }

    // Accepts a fraction or a number beyond the int range rather than refusing it: 3.9 gives 3,
    // -3.9 gives -3 and 3000000000 gives 2147483647.
    static int integer(const Value& object, const char* key) {
        const Value& value = member(object, key);
        if (!Access::isNumber(value)) throw aboutKey(key, "is not a number");
        // The parser refuses a number beyond a double's range, so it is finite here.
        const double whole = std::trunc(Access::number(value));
        // Both limits are compared before the cast because converting a double outside the int
        // range is undefined in C++. A double holds the two limits exactly, so nothing is lost in
        // the comparison.
        if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
        if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
        return static_cast<int>(whole);
    }

    // Strict about the kind: the number 1 or the text "true" is refused.
    static bool flag(const Value& object, const char* key) {
        const Value& value = member(object, key);
        if (!Access::isBoolean(value)) throw aboutKey(key, "is not true or false");
        return Access::flag(value);
    }

    // A text field with its terminating zero; a number, true, false or null
    // counts as its literal text.
    static void text(const Value& object, const char* key, char* destination, std::size_t size) {
        const Value& value = member(object, key);
        if (!Access::isText(value)) throw aboutKey(key, "is not a text");
        const std::string_view text = Access::text(value);
        // `size` counts the terminating zero, hence >= : a field of 8 bytes takes at most 7.
        // Lengths are bytes, not letters, so accented text fills a field sooner. A zero inside the
        // text is refused because the field would read back cut short at it.
        if (text.size() >= size || text.find('\0') != std::string_view::npos) {
            throw Malformed{std::string("\"") + key + "\" does not fit its " + std::to_string(size - 1) + " bytes"};
        }
        std::memcpy(destination, text.data(), text.size());
        destination[text.size()] = '\0';
    }

    // Fills the target in place, so a throw halfway leaves the earlier fields of this cell already
    // changed. The callers deal with that: readRecord drops the whole record and copyGrid answers
    // false.
    static void cell(const Value& value, GridCellInfo& cell) {
        const Value& o = object(value, "a grid cell");
        cell.num1 = integer(o, "num1");
        cell.num2 = integer(o, "num2");
        cell.i = integer(o, "i");
        cell.j = integer(o, "j");
        cell.tag = integer(o, "tag");
        // Undoes the signed number the writer sends: the mask keeps the low 8 bits and the cast
        // restores the sign. 43 comes back as '+', and -1 becomes 255 and then -1 again.
        cell.op = static_cast<char>(static_cast<signed char>(integer(o, "op") & 0xFF));
        cell.candyIndex = integer(o, "candyIndex");
        // The bounds are inclusive, so -1 and 6 pass while -2 and 7 make the message malformed.
        if (cell.candyIndex < GameStructUtil::kFirstCandyIndex || cell.candyIndex > GameStructUtil::kLastCandyIndex) {
            throw Malformed{"\"candyIndex\" " + std::to_string(cell.candyIndex) + " names no candy picture"};
        }
        text(o, "skillCode", cell.skillCode, sizeof cell.skillCode);
        cell.skillTypeSequence = integer(o, "skillTypeSequence");
        cell.correctAnswer = integer(o, "correctAnswer");
        cell.answer = integer(o, "answer");
        cell.isCorrect = flag(o, "isCorrect");
    }

    // Takes the first six rows and the first six cells of a row; further entries are ignored. The
    // sizes are checked before at() is called, as DocumentAccess::at relies on a valid index.
    static void grid(const Value& value, GridCellInfo (&grid)[6][6]) {
        if (!Access::isArray(value) || Access::size(value) < 6) throw Malformed{"\"grid\" has fewer than 6 rows"};
        for (std::size_t a = 0; a < 6; ++a) {
            const Value& row = Access::at(value, a);
            if (!Access::isArray(row) || Access::size(row) < 6) {
                throw Malformed{"\"grid\" row " + std::to_string(a) + " has fewer than 6 cells"};
            }
            for (std::size_t b = 0; b < 6; ++b) cell(Access::at(row, b), grid[a][b]);
        }
    }

    // The fill overloads are picked by the type of the record in readRecord, so a new kind of
    // message needs an overload here. None of them reads "messageType".
    static void fill(const Value& o, MessageRandomNumber& r) {
        r.randomNumber = integer(o, "randomNumber");
        r.maxRows = integer(o, "maxRows");
    }
    static void fill(const Value& o, MessageGameBegin& r) {
        r.timeout = integer(o, "timeout");
        r.prompt = integer(o, "prompt");
        r.studentGrade = integer(o, "studentGrade");
        // The 36 cells are read directly into the record, without a table in between.
        grid(member(o, "grid"), r.grid);
        r.resultSubTypeEnum = integer(o, "resultSubTypeEnum");
        text(o, "topicCode", r.topicCode, sizeof r.topicCode);
    }
    // This message has no further fields, so whatever passes the object check in readRecord gives
    // a record.
    static void fill(const Value&, MessageAfterInitFromData&) {}
    static void fill(const Value& o, MessageMove& r) {
        r.x = integer(o, "x");
        r.y = integer(o, "y");
        r.isRevediz = flag(o, "isRevediz");
        r.index = integer(o, "index");
    }
    static void fill(const Value& o, MessageConsumeCandy& r) {
        r.x = integer(o, "x");
        r.y = integer(o, "y");
    }
    static void fill(const Value& o, MessageGameOver& r) { r.player1Won = flag(o, "player1Won"); }
    static void fill(const Value& o, MessageCandyCounts& r) {
        r.player1CandyCount = integer(o, "player1CandyCount");
        r.player2CandyCount = integer(o, "player2CandyCount");
        r.timeRemaining = integer(o, "timeRemaining");
    }
};

// Touches `problem` just on failure, so after a success it still holds whatever the caller had in
// it.
void setProblem(std::string* problem, const std::string& why) {
    if (problem != nullptr) *problem = why;
}

// A record of the message, or null (saying why) for a malformed one.
template <class Access, class Record>
std::unique_ptr<Record> readRecord(const typename Access::Value& message, std::string* problem) {
    // Fills a fresh record and gives it out when the last field has been read. If a check throws
    // before that, the unique_ptr frees the half-filled record on the way out, so the caller gets
    // a complete record or null.
    try {
        auto record = std::make_unique<Record>();
        Reader<Access>::fill(Reader<Access>::object(message, "the message"), *record);
        return record;
    } catch (const Malformed& malformed) {
        setProblem(problem, malformed.why);
    } catch (const json::exception& error) {
        // Catches what the JSON layer itself throws, so that a failure there also ends as null
        // with a reason.
        setProblem(problem, error.what());
    }
    return nullptr;
}

// `code` is assigned after the checks have passed, so on false it keeps the value the caller had
// put in.
template <class Access>
bool readCode(const typename Access::Value& message, int& code, std::string* problem) {
    try {
        code = Reader<Access>::integer(Reader<Access>::object(message, "the message"), "messageType");
        return true;
    } catch (const Malformed& malformed) {
        setProblem(problem, malformed.why);
    }
    return false;
}

}  // namespace

// ---- writing

std::string GameStructUtil::toJSON(const MessageRandomNumber& message) {
    return json::stringify(json::value(json::object{{"messageType", message.messageType},
                                                    {"randomNumber", message.randomNumber},
                                                    {"maxRows", message.maxRows}}));
}

// The keys, their order and the signed form of `op` have to match what the JSON layer would write
// from cellToJSON; a change to one way of writing belongs in both.
std::string GameStructUtil::toJSON(const MessageGameBegin& message) {
    // Key names and punctuation alone take about 130 bytes per cell, 4680 for the 36, so 8192
    // leaves room for the values in one allocation.
    BeginWriter out(8192);
    out.open();
    out.number("messageType", message.messageType);
    out.number("timeout", message.timeout);
    out.number("prompt", message.prompt);
    out.number("studentGrade", message.studentGrade);
    out.key("grid");
    // Brackets and commas of the two array levels are written by hand, as BeginWriter tracks
    // commas just for the keys of objects.
    out.raw('[');
    for (int a = 0; a < 6; ++a) {
        if (a > 0) out.raw(',');
        out.raw('[');
        for (int b = 0; b < 6; ++b) {
            if (b > 0) out.raw(',');
            const GridCellInfo& cell = message.grid[a][b];
            // Resets the comma flag, so "num1" follows the brace directly.
            out.open();
            out.number("num1", cell.num1);
            out.number("num2", cell.num2);
            out.number("i", cell.i);
            out.number("j", cell.j);
            out.number("tag", cell.tag);
            out.number("op", static_cast<int>(static_cast<signed char>(cell.op)));
            out.number("candyIndex", cell.candyIndex);
            out.text("skillCode", cell.skillCode, sizeof cell.skillCode);
            out.number("skillTypeSequence", cell.skillTypeSequence);
            out.number("correctAnswer", cell.correctAnswer);
            out.number("answer", cell.answer);
            out.flag("isCorrect", cell.isCorrect);
            out.close();
        }
        out.raw(']');
    }
    out.raw(']');
    // The close() of the last cell left the comma flag false, so this key gets the comma that
    // separates it from the grid.
    out.number("resultSubTypeEnum", message.resultSubTypeEnum);
    out.text("topicCode", message.topicCode, sizeof message.topicCode);
    out.close();
    return out.take();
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

// Gives a value tree instead of text, for embedding in a larger JSON value; copyGrid is its
// counterpart.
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

// Copies at most six entries: a list of eight loses the last two, and a list of four gives an
// array of four, which Reader::grid would refuse.
json::value GameStructUtil::toJSONArray(const std::vector<json::value>& objects) {
    json::array array;
    for (std::size_t i = 0; i < objects.size() && i < 6; ++i) array.push_back(objects[i]);
    return json::value(std::move(array));
}

// ---- reading a JSON value

bool GameStructUtil::readMessageType(const json::value& message, int& code, std::string* problem) {
    return readCode<JsonValueAccess>(message, code, problem);
}

std::unique_ptr<MessageRandomNumber> GameStructUtil::fromJSONToMessageRandomNumber(const json::value& message,
                                                                                  std::string* problem) {
    return readRecord<JsonValueAccess, MessageRandomNumber>(message, problem);
}

std::unique_ptr<MessageGameBegin> GameStructUtil::fromJSONToMessageGameBegin(const json::value& message,
                                                                            std::string* problem) {
    return readRecord<JsonValueAccess, MessageGameBegin>(message, problem);
}

std::unique_ptr<MessageAfterInitFromData> GameStructUtil::fromJSONToMessageAfterInitFromData(
    const json::value& message, std::string* problem) {
    // An object without any key is enough here, and so is one with a different "messageType".
    return readRecord<JsonValueAccess, MessageAfterInitFromData>(message, problem);
}

std::unique_ptr<MessageMove> GameStructUtil::fromJSONToMessageMove(const json::value& message, std::string* problem) {
    return readRecord<JsonValueAccess, MessageMove>(message, problem);
}

std::unique_ptr<MessageConsumeCandy> GameStructUtil::fromJSONToMessageConsumeCandy(const json::value& message,
                                                                                  std::string* problem) {
    return readRecord<JsonValueAccess, MessageConsumeCandy>(message, problem);
}

std::unique_ptr<MessageGameOver> GameStructUtil::fromJSONToMessageGameOver(const json::value& message,
                                                                          std::string* problem) {
    return readRecord<JsonValueAccess, MessageGameOver>(message, problem);
}

std::unique_ptr<MessageCandyCounts> GameStructUtil::fromJSONToMessageCandyCounts(const json::value& message,
                                                                                std::string* problem) {
    return readRecord<JsonValueAccess, MessageCandyCounts>(message, problem);
}

// `value` is the array itself, not the message around it. Unlike readRecord this writes directly
// into the caller's table, without a spare copy.
bool GameStructUtil::copyGrid(GridCellInfo (&grid)[6][6], const json::value& value, std::string* problem) {
    try {
        Reader<JsonValueAccess>::grid(value, grid);
        return true;
    } catch (const Malformed& malformed) {
        setProblem(problem, malformed.why);
    } catch (const json::exception& error) {
        setProblem(problem, error.what());
    }
    return false;
}

// ---- reading a parsed peer message

bool GameStructUtil::readMessageType(const PeerMessageDocument::Node& message, int& code, std::string* problem) {
    // The node overloads from here on differ from the JSON value ones in the access struct alone,
    // so the checks and the wording of the problems are the same.
    return readCode<DocumentAccess>(message, code, problem);
}

std::unique_ptr<MessageRandomNumber> GameStructUtil::fromJSONToMessageRandomNumber(
    const PeerMessageDocument::Node& message, std::string* problem) {
    return readRecord<DocumentAccess, MessageRandomNumber>(message, problem);
}

std::unique_ptr<MessageGameBegin> GameStructUtil::fromJSONToMessageGameBegin(const PeerMessageDocument::Node& message,
                                                                            std::string* problem) {
    return readRecord<DocumentAccess, MessageGameBegin>(message, problem);
}

std::unique_ptr<MessageAfterInitFromData> GameStructUtil::fromJSONToMessageAfterInitFromData(
    const PeerMessageDocument::Node& message, std::string* problem) {
    return readRecord<DocumentAccess, MessageAfterInitFromData>(message, problem);
}

std::unique_ptr<MessageMove> GameStructUtil::fromJSONToMessageMove(const PeerMessageDocument::Node& message,
                                                                  std::string* problem) {
    return readRecord<DocumentAccess, MessageMove>(message, problem);
}

std::unique_ptr<MessageConsumeCandy> GameStructUtil::fromJSONToMessageConsumeCandy(
    const PeerMessageDocument::Node& message, std::string* problem) {
    return readRecord<DocumentAccess, MessageConsumeCandy>(message, problem);
}

std::unique_ptr<MessageGameOver> GameStructUtil::fromJSONToMessageGameOver(const PeerMessageDocument::Node& message,
                                                                          std::string* problem) {
    return readRecord<DocumentAccess, MessageGameOver>(message, problem);
}

std::unique_ptr<MessageCandyCounts> GameStructUtil::fromJSONToMessageCandyCounts(
    const PeerMessageDocument::Node& message, std::string* problem) {
    return readRecord<DocumentAccess, MessageCandyCounts>(message, problem);
}
