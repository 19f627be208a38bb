#pragma once
#include <memory>
#include <string>
#include <vector>

#include "board/records/GridCellInfo.h"
#include "json/Json.h"
#include "multiplayer/MessageActive.h"
#include "multiplayer/MessageAfterInitFromData.h"
#include "multiplayer/MessageCandyCounts.h"
#include "multiplayer/MessageConsumeCandy.h"
#include "multiplayer/MessageDismissPopup.h"
#include "multiplayer/MessageGameBegin.h"
#include "multiplayer/MessageGameOver.h"
#include "multiplayer/MessageMove.h"
#include "multiplayer/MessageRandomNumber.h"
#include "multiplayer/MessageRefreshing.h"
#include "multiplayer/PeerMessageDocument.h"

// The peer messages as text: one compact JSON object per message, the key
// "messageType" holding the code and one key per further field, named as the
// field. Both peers must write and read exactly this, so the format never
// changes. No state; any thread.
//
// Reading is strict: a text that is not one JSON object (the parser refuses
// a number too large for a double), a missing key, a value of the wrong kind,
// a text too long for its field, a grid of fewer than 6 x 6 cells or a candy picture outside
// -1..6 makes the whole message malformed: the reader answers null (and says
// why in `problem` when given), and nothing of it is used. Numbers are
// truncated toward zero and clamped to the 32-bit range; keys the reader does
// not know are ignored.
class GameStructUtil {
public:
    // The widths of the text fields, without their terminating zero.
    static constexpr std::size_t kTopicCodeMaxLength = MessageGameBegin::kTopicCodeSize - 1;
    static constexpr std::size_t kSkillCodeMaxLength = sizeof(GridCellInfo::skillCode) - 1;
    static constexpr int kFirstCandyIndex = -1;
    static constexpr int kLastCandyIndex = 6;

    // ---- writing: each writes the record's own messageType
    static std::string toJSON(const MessageRandomNumber& message);
    static std::string toJSON(const MessageGameBegin& message);
    static std::string toJSON(const MessageAfterInitFromData& message);
    static std::string toJSON(const MessageMove& message);
    static std::string toJSON(const MessageConsumeCandy& message);
    static std::string toJSON(const MessageDismissPopup& message);
    static std::string toJSON(const MessageActive& message);
    static std::string toJSON(const MessageGameOver& message);
    static std::string toJSON(const MessageCandyCounts& message);
    static std::string toJSON(const MessageRefreshing& message);
    // 6 arrays of 6 cell objects, cell [a][b] as entry b of entry a.
    static json::value toJSON(const GridCellInfo (&grid)[6][6]);
    // The first six objects of the list, in order (the list holds at least six).
    static json::value toJSONArray(const std::vector<json::value>& objects);

    // ---- reading the parsed value of a whole message
    // The code of "messageType", or false when the value is no object or the
    // key is missing or no finite number.
    static bool readMessageType(const json::value& message, int& code, std::string* problem = nullptr);
    static std::unique_ptr<MessageRandomNumber> fromJSONToMessageRandomNumber(const json::value& message,
                                                                             std::string* problem = nullptr);
    static std::unique_ptr<MessageGameBegin> fromJSONToMessageGameBegin(const json::value& message,
                                                                       std::string* problem = nullptr);
    static std::unique_ptr<MessageAfterInitFromData> fromJSONToMessageAfterInitFromData(const json::value& message,
                                                                                       std::string* problem = nullptr);
    static std::unique_ptr<MessageMove> fromJSONToMessageMove(const json::value& message,
                                                             std::string* problem = nullptr);
    static std::unique_ptr<MessageConsumeCandy> fromJSONToMessageConsumeCandy(const json::value& message,
                                                                             std::string* problem = nullptr);
    static std::unique_ptr<MessageGameOver> fromJSONToMessageGameOver(const json::value& message,
                                                                     std::string* problem = nullptr);
    static std::unique_ptr<MessageCandyCounts> fromJSONToMessageCandyCounts(const json::value& message,
                                                                           std::string* problem = nullptr);
    // Fills the table from the value of "grid"; false when it is malformed
    // (the table may then be partly filled and must not be used).
    static bool copyGrid(GridCellInfo (&grid)[6][6], const json::value& value, std::string* problem = nullptr);

    // ---- the same readers over a message parsed as a PeerMessageDocument,
    // which reads a received text many times faster than a JSON value
    static bool readMessageType(const PeerMessageDocument::Node& message, int& code, std::string* problem = nullptr);
    static std::unique_ptr<MessageRandomNumber> fromJSONToMessageRandomNumber(const PeerMessageDocument::Node& message,
                                                                             std::string* problem = nullptr);
    static std::unique_ptr<MessageGameBegin> fromJSONToMessageGameBegin(const PeerMessageDocument::Node& message,
                                                                       std::string* problem = nullptr);
    static std::unique_ptr<MessageAfterInitFromData> fromJSONToMessageAfterInitFromData(
        const PeerMessageDocument::Node& message, std::string* problem = nullptr);
    static std::unique_ptr<MessageMove> fromJSONToMessageMove(const PeerMessageDocument::Node& message,
                                                             std::string* problem = nullptr);
    static std::unique_ptr<MessageConsumeCandy> fromJSONToMessageConsumeCandy(const PeerMessageDocument::Node& message,
                                                                             std::string* problem = nullptr);
    static std::unique_ptr<MessageGameOver> fromJSONToMessageGameOver(const PeerMessageDocument::Node& message,
                                                                     std::string* problem = nullptr);
    static std::unique_ptr<MessageCandyCounts> fromJSONToMessageCandyCounts(const PeerMessageDocument::Node& message,
                                                                           std::string* problem = nullptr);
};
