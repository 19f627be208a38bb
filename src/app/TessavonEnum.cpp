/*
 * Translates between enum values and their text names through four dictionaries of boxed integers.
 * init fills the tables, and getSharedInstance runs it before publishing the instance, so
 * conversions on the shared object find them ready. Name to value is a direct key look-up, while
 * value to name walks the entries. The two directions fail differently: an unknown value gives a
 * null text, an unknown name gives the enum value 0.
 */
#include "app/TessavonEnum.h"

#include <initializer_list>
#include <utility>

#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefDictionary.h"

namespace {

// Set only after init has finished, and cleared by the destructor of the instance it points to.
TessavonEnum* sharedEnum = nullptr;

using Row = std::pair<const char*, int>;

// A new retained table, replacing (and releasing) the old one.
void fillTable(RefDictionary*& table, std::initializer_list<Row> rows) {
    RefDictionary* fresh = RefDictionary::create();
    for (const Row& row : rows) {
        // The numbers are boxed because the dictionary holds objects; both look-ups cast back to
        // BoxedInteger, so a table needs that type.
        fresh->set(row.first, BoxedInteger::create(row.second));
    }
    // The swap comes after the last row, so the member never points to a half-filled table.
    assignRetained(table, fresh);
}

}  // namespace

TessavonEnum* TessavonEnum::getSharedInstance() {
    if (sharedEnum == nullptr) {
        // Made with plain new and not autoreleased, unlike the shared TessavonConfiguration, so it
        // outlives the current pool.
        auto* instance = new TessavonEnum();
        instance->init();
        sharedEnum = instance;
    }
    return sharedEnum;
}

TessavonEnum::~TessavonEnum() {
    // A table is null if init never ran. Each one filled was retained by fillTable, and this
    // release balances that.
    for (RefDictionary* table : {nameVsGameEventTypes_, nameVsDirections_, nameVsStates_, nameVsGameOverReasons_}) {
        if (table) table->release();
    }
    // Destroying a separately built instance must not clear the shared pointer.
    if (sharedEnum == this) {
        sharedEnum = nullptr;
    }
}

// May run again, since each fill replaces and releases the previous table.
bool TessavonEnum::init() {
    populateNameVsGameEentTypes();
    populateNameVsDirections();
    populateNameVsStates();
    populateNameVsGameOverReason();
    return true;
}

void TessavonEnum::populateNameVsGameEentTypes() {
    // Every name must match its incoming text exactly. An event left out of this list reads as
    // value 0 by name and gives null when turned into text, so a new event needs a row here.
    fillTable(nameVsGameEventTypes_, {
        {"kIgnoreGameEvent", kIgnoreGameEvent},
        {"kOnGameBoardBegin", kOnGameBoardBegin},
        {"kOnGameEnd", kOnGameEnd},
        {"kOnLevelBegin", kOnLevelBegin},
        {"kOnLevelEnd", kOnLevelEnd},
        {"kScheduleUpdate", kScheduleUpdate},
        {"kPositionChanged", kPositionChanged},
        {"kPromptVisible", kPromptVisible},
        {"kTouchBegan", kTouchBegan},
        {"kTouchEnded", kTouchEnded},
        {"kCollectConsumable", kCollectConsumable},
        {"kCollectIncorrectConsumable", kCollectIncorrectConsumable},
        {"kFireShot", kFireShot},
        {"kCandyHitEnemy", kCandyHitEnemy},
        {"kGameInitialized", kGameInitialized},
        {"kGameStarted", kGameStarted},
        {"kStopUpdatingViewPort", kStopUpdatingViewPort},
        {"kPowerUpNotAdded", kPowerUpNotAdded},
        {"kPowerUpAdded", kPowerUpAdded},
        {"kPowerUpRemoved", kPowerUpRemoved},
        {"kPowerUpAcquired", kPowerUpAcquired},
        {"kPowerUpConsumed", kPowerUpConsumed},
        {"kBeforeShotFired", kBeforeShotFired},
        {"kAfterShotFired", kAfterShotFired},
        {"kShowHelpingHand", kShowHelpingHand},
    });
}

void TessavonEnum::populateNameVsDirections() {
    // These keys lack the enumerator prefix: "Left" is found, "kDirectionLeft" is not.
    fillTable(nameVsDirections_, {
        {"Right", kDirectionRight},
        {"Left", kDirectionLeft},
        {"Up", kDirectionUp},
        {"Down", kDirectionDown},
        {"None", kDirectionNone},
    });
}

void TessavonEnum::populateNameVsStates() {
    // Here the keys are the full enumerator names, unlike the direction table.
    fillTable(nameVsStates_, {
        {"kMysterious", kMysterious},
        {"kRevealed", kRevealed},
        {"kDoingMagic", kDoingMagic},
        {"kTrapped", kTrapped},
        {"kSurprised", kSurprised},
        {"kLookingRight", kLookingRight},
    });
}

void TessavonEnum::populateNameVsGameOverReason() {
    // The texts are what gameGameOverReasonToString returns, so changing one changes what its
    // callers receive.
    fillTable(nameVsGameOverReasons_, {
        {"Aborted", kEndReasonAborted},
        {"EndReasonAllAnswersEaten", kEndReasonAllAnswersEaten},
        {"Win", kEndReasonWin},
        {"Lose", kEndReasonLose},
        {"Disconnected", kEndReasonDisconnected},
    });
}

BoxedString* TessavonEnum::getStringFromDictionary(int value, RefDictionary* dictionary) {
    if (dictionary == nullptr) {
        return nullptr;
    }
    // The dictionary is keyed by name, so finding a value needs a scan. If two names shared a
    // number, the first entry met would win.
    for (const auto& entry : dictionary->entries()) {
        // The cast gives null for an entry that is not a boxed integer, and the test below skips
        // it.
        const auto* number = dynamic_cast<const BoxedInteger*>(entry.second);
        if (number && number->getValue() == value) {
            return BoxedString::create(entry.first);
        }
    }
    return nullptr;
}

int TessavonEnum::getEnumTypeFromDictionaryDefaultValue(BoxedString* name, RefDictionary* dictionary,
                                                        int defaultValue) {
    // defaultValue is used only for a null name.
    if (name == nullptr) {
        return defaultValue;
    }
    const auto* number = dictionary ? dictionary->getAs<BoxedInteger>(name->text()) : nullptr;
    // A missing table or unknown name gives 0, not defaultValue. For example, stringToDirection
    // answers kDirectionRight for null, but whichever direction has value 0 for "Sideways".
    return number ? number->getValue() : 0;
}

GameEventType TessavonEnum::stringToGameEventType(BoxedString* name) {
    return static_cast<GameEventType>(
        getEnumTypeFromDictionaryDefaultValue(name, nameVsGameEventTypes_, kIgnoreGameEvent));
}

BoxedString* TessavonEnum::gameEventTypeToString(GameEventType type) {
    // The caller must be ready for null, which comes back when the type has no row.
    return getStringFromDictionary(type, nameVsGameEventTypes_);
}

BoxedString* TessavonEnum::gameGameOverReasonToString(EndReason reason) {
    return getStringFromDictionary(reason, nameVsGameOverReasons_);
}

Direction TessavonEnum::stringToDirection(BoxedString* name) {
    return static_cast<Direction>(getEnumTypeFromDictionaryDefaultValue(name, nameVsDirections_, kDirectionRight));
}

Direction TessavonEnum::getOpposite(Direction direction) {
    // For the four real directions, applying this twice returns the original. kDirectionNone falls
    // to the default and gives kDirectionDown.
    switch (direction) {
        case kDirectionRight: return kDirectionLeft;
        case kDirectionLeft: return kDirectionRight;
        case kDirectionUp: return kDirectionDown;
        case kDirectionDown: return kDirectionUp;
        default: return kDirectionDown;
    }
}

BoxedString* TessavonEnum::directionToString(Direction direction) {
    return getStringFromDictionary(direction, nameVsDirections_);
}

State TessavonEnum::stringToState(BoxedString* name) {
    // Empty text and the word "null" are caught here because the table look-up would miss them and
    // return 0; its default covers only a null pointer.
    if (name == nullptr || name->text().empty() || name->text() == "null") {
        return kMysterious;
    }
    return static_cast<State>(getEnumTypeFromDictionaryDefaultValue(name, nameVsStates_, kMysterious));
}
