/*
 * Pins the name tables of TessavonEnum: names to numbers, numbers back to names, and the answers
 * for input that is in no table. The row lists below hold plain numbers, and the first tests run
 * them through the shared instance in one or both directions. Later tests pass small dictionaries
 * of their own to the two lookup helpers, to show how shared values, null names and absent names
 * are resolved. The fixture drains the release pool after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/TessavonEnum.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefDictionary.h"

namespace {

struct NameCase {
    const char* name;
    int value;
};

class EnumerationNamesTest : public ::testing::Test {
protected:
    void TearDown() override { ReleasePool::current().drain(); }
    TessavonEnum* enums() { return TessavonEnum::getSharedInstance(); }
    static BoxedString* box(const char* text) { return BoxedString::create(text); }
    // Turns a null result into readable text, so a failed lookup shows up as a mismatch instead of
    // a null dereference.
    static std::string text(BoxedString* s) { return s ? s->text() : std::string("<null>"); }
};

// Numbers are written out rather than taken from the enum, so renumbering the enum makes the test
// fail. They run from 0 to 24 without a gap; a new event needs a row here and a new first unused
// number in UnknownNumbersHaveNoName.
const std::vector<NameCase> kGameEvents = {
    {"kIgnoreGameEvent", 0}, {"kOnGameBoardBegin", 1}, {"kOnGameEnd", 2}, {"kOnLevelBegin", 3},
    {"kOnLevelEnd", 4}, {"kScheduleUpdate", 5}, {"kPositionChanged", 6}, {"kPromptVisible", 7},
    {"kTouchBegan", 8}, {"kTouchEnded", 9}, {"kCollectConsumable", 10}, {"kCollectIncorrectConsumable", 11},
    {"kFireShot", 12}, {"kCandyHitEnemy", 13}, {"kGameInitialized", 14}, {"kGameStarted", 15},
    {"kStopUpdatingViewPort", 16}, {"kPowerUpNotAdded", 17}, {"kPowerUpAdded", 18}, {"kPowerUpRemoved", 19},
    {"kPowerUpAcquired", 20}, {"kPowerUpConsumed", 21}, {"kBeforeShotFired", 22}, {"kAfterShotFired", 23},
    {"kShowHelpingHand", 24},
};

const std::vector<NameCase> kDirections = {{"Right", 0}, {"Left", 1}, {"Up", 2}, {"Down", 3}, {"None", 4}};

// Two names share 3, so a number cannot be turned back into one sure name; this list is checked
// from name to number only.
const std::vector<NameCase> kStates = {{"kMysterious", 0}, {"kRevealed", 1},  {"kDoingMagic", 2},
                                       {"kTrapped", 3},    {"kSurprised", 3}, {"kLookingRight", 4}};

const std::vector<NameCase> kEndReasons = {
    {"Aborted", 0}, {"EndReasonAllAnswersEaten", 1}, {"Win", 2}, {"Lose", 3}, {"Disconnected", 4}};

TEST_F(EnumerationNamesTest, EveryGameEventNameReadsAsItsNumberAndBack) {
    for (const NameCase& c : kGameEvents) {
        EXPECT_EQ(enums()->stringToGameEventType(box(c.name)), c.value) << c.name;
        EXPECT_EQ(text(enums()->gameEventTypeToString(static_cast<GameEventType>(c.value))), c.name);
    }
}

TEST_F(EnumerationNamesTest, EveryDirectionNameReadsAsItsNumberAndBack) {
    for (const NameCase& c : kDirections) {
        EXPECT_EQ(enums()->stringToDirection(box(c.name)), c.value) << c.name;
        EXPECT_EQ(text(enums()->directionToString(static_cast<Direction>(c.value))), c.name);
    }
}

TEST_F(EnumerationNamesTest, EveryStateNameReadsAsItsNumber) {
    for (const NameCase& c : kStates) {
        EXPECT_EQ(enums()->stringToState(box(c.name)), c.value) << c.name;
    }
}

TEST_F(EnumerationNamesTest, EveryEndReasonNumberGivesItsName) {
    for (const NameCase& c : kEndReasons) {
        EXPECT_EQ(text(enums()->gameGameOverReasonToString(static_cast<EndReason>(c.value))), c.name);
    }
}

// Zero is also a real value in each of these enums, so a caller cannot tell an unknown name from
// "Right" or "kMysterious". Matching is exact: "right" in lower case and "kShowHelpingHand " with
// a trailing space are both unknown.
TEST_F(EnumerationNamesTest, UnknownOrMissingNamesReadAsZero) {
    const std::vector<const char*> unknown = {"kshowhelpinghand", "KSHOWHELPINGHAND", "right", "", "null",
                                              " Win", "kShowHelpingHand "};
    for (const char* name : unknown) {
        EXPECT_EQ(enums()->stringToGameEventType(box(name)), kIgnoreGameEvent) << name;
        EXPECT_EQ(enums()->stringToDirection(box(name)), kDirectionRight) << name;
        EXPECT_EQ(enums()->stringToState(box(name)), kMysterious) << name;
    }
    EXPECT_EQ(enums()->stringToGameEventType(nullptr), kIgnoreGameEvent);
    EXPECT_EQ(enums()->stringToDirection(nullptr), kDirectionRight);
    EXPECT_EQ(enums()->stringToState(nullptr), kMysterious);
}

TEST_F(EnumerationNamesTest, UnknownNumbersHaveNoName) {
    // 25 is one past the last event and -1 is below the first. The 5s below are one past the last
    // direction and end reason. The result is a null pointer, which callers must check before use.
    EXPECT_EQ(enums()->gameEventTypeToString(static_cast<GameEventType>(25)), nullptr);
    EXPECT_EQ(enums()->gameEventTypeToString(static_cast<GameEventType>(-1)), nullptr);
    EXPECT_EQ(enums()->directionToString(static_cast<Direction>(5)), nullptr);
    EXPECT_EQ(enums()->gameGameOverReasonToString(static_cast<EndReason>(5)), nullptr);
}

TEST_F(EnumerationNamesTest, OppositeDirections) {
    // Pairs of a direction and its expected opposite. Left and Right swap, as do Up and Down. None
    // (4) and the out-of-range 9 and -1 all give 3, Down, so the result does not show that the
    // input was no real direction.
    const std::vector<std::pair<int, int>> cases = {{0, 1}, {1, 0}, {2, 3}, {3, 2}, {4, 3}, {9, 3}, {-1, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(enums()->getOpposite(static_cast<Direction>(c.first)), c.second) << "opposite of " << c.first;
    }
}

TEST_F(EnumerationNamesTest, ReverseLookupAnswersTheFirstKeyInKeyOrder) {
    // kTrapped and kSurprised share 3; the dictionary order decides.
    RefDictionary* table = RefDictionary::create();
    table->set("kTrapped", BoxedInteger::create(3));
    table->set("kSurprised", BoxedInteger::create(3));
    EXPECT_EQ(text(enums()->getStringFromDictionary(3, table)), "kTrapped");
    // Removing the key and setting it again moves it behind kSurprised, so the same search for 3
    // now meets kSurprised first. Insertion order decides, not the alphabet.
    table->remove("kTrapped");
    table->set("kTrapped", BoxedInteger::create(3));
    EXPECT_EQ(text(enums()->getStringFromDictionary(3, table)), "kSurprised");
    EXPECT_EQ(enums()->getStringFromDictionary(7, table), nullptr);
}

TEST_F(EnumerationNamesTest, DictionaryLookupDefaultAppliesOnlyToANullName) {
    RefDictionary* table = RefDictionary::create();
    table->set("Win", BoxedInteger::create(2));
    EXPECT_EQ(enums()->getEnumTypeFromDictionaryDefaultValue(nullptr, table, 7), 7);
    EXPECT_EQ(enums()->getEnumTypeFromDictionaryDefaultValue(box("Win"), table, 7), 2);
    // A name that is given but absent from the table reads as 0, not as the default of 7.
    EXPECT_EQ(enums()->getEnumTypeFromDictionaryDefaultValue(box("Lose"), table, 7), 0);
}

TEST_F(EnumerationNamesTest, RepopulatingATableKeepsItsRows) {
    // The tables already hold their rows at this point, so these calls set the same keys a second
    // time; the lookups must still find the right numbers.
    enums()->populateNameVsDirections();
    enums()->populateNameVsGameEentTypes();
    EXPECT_EQ(enums()->stringToDirection(box("Down")), kDirectionDown);
    EXPECT_EQ(enums()->stringToGameEventType(box("kFireShot")), kFireShot);
}

}  // namespace
