#pragma once
#include "engine/RefCounted.h"

class BoxedString;
class RefDictionary;

// Events of the level rules.
enum GameEventType : int {
    kIgnoreGameEvent = 0,
    kOnGameBoardBegin = 1,
    kOnGameEnd = 2,
    kOnLevelBegin = 3,
    kOnLevelEnd = 4,
    kScheduleUpdate = 5,
    kPositionChanged = 6,
    kPromptVisible = 7,
    kTouchBegan = 8,
    kTouchEnded = 9,
    kCollectConsumable = 10,
    kCollectIncorrectConsumable = 11,
    kFireShot = 12,
    kCandyHitEnemy = 13,
    kGameInitialized = 14,
    kGameStarted = 15,
    kStopUpdatingViewPort = 16,
    kPowerUpNotAdded = 17,
    kPowerUpAdded = 18,
    kPowerUpRemoved = 19,
    kPowerUpAcquired = 20,
    kPowerUpConsumed = 21,
    kBeforeShotFired = 22,
    kAfterShotFired = 23,
    kShowHelpingHand = 24,
};

// Named "Right", "Left", "Up", "Down" and "None" in level files.
enum Direction : int {
    kDirectionRight = 0,
    kDirectionLeft = 1,
    kDirectionUp = 2,
    kDirectionDown = 3,
    kDirectionNone = 4,
};

// Character states named in level files; two names share 3.
enum State : int {
    kMysterious = 0,
    kRevealed = 1,
    kDoingMagic = 2,
    kTrapped = 3,
    kSurprised = 3,
    kLookingRight = 4,
};

// How a board game ended; named "Aborted", "EndReasonAllAnswersEaten",
// "Win", "Lose" and "Disconnected".
enum EndReason : int {
    kEndReasonAborted = 0,
    kEndReasonAllAnswersEaten = 1,
    kEndReasonWin = 2,
    kEndReasonLose = 3,
    kEndReasonDisconnected = 4,
};

// Who plays a board and how.
enum GameMode : int {
    kGameModeStory = 0,              // solo, in the story
    kGameModeSoloWithoutStory = 1,   // solo against the computer
    kGameModeOnline = 2,
    kGameModeNearbyDevices = 3,      // two devices linked peer to peer
    kGameModeSplitScreen = 4,        // two players on one device
};

// Converts the names that level, layer and rule files use for events,
// directions, states and game endings to numbers and back. Unknown names read
// as 0; unknown numbers give null.
class TessavonEnum : public RefCounted {
public:
    static TessavonEnum* getSharedInstance();  // made on first use, never released

    ~TessavonEnum() override;

    virtual GameEventType stringToGameEventType(BoxedString* name);
    virtual BoxedString* gameEventTypeToString(GameEventType type);
    virtual BoxedString* gameGameOverReasonToString(EndReason reason);
    virtual Direction stringToDirection(BoxedString* name);
    virtual Direction getOpposite(Direction direction);
    virtual BoxedString* directionToString(Direction direction);
    virtual State stringToState(BoxedString* name);
    virtual bool init();
    virtual void populateNameVsGameEentTypes();
    virtual void populateNameVsDirections();
    virtual void populateNameVsStates();
    virtual void populateNameVsGameOverReason();
    // The first key, in key order, whose number equals the value; null when none.
    virtual BoxedString* getStringFromDictionary(int value, RefDictionary* dictionary);
    // The default for a null name; the name's number, or 0 when it is not there.
    virtual int getEnumTypeFromDictionaryDefaultValue(BoxedString* name, RefDictionary* dictionary, int defaultValue);

    TessavonEnum() = default;

private:
    RefDictionary* nameVsGameEventTypes_ = nullptr;
    RefDictionary* nameVsDirections_ = nullptr;
    RefDictionary* nameVsStates_ = nullptr;
    RefDictionary* nameVsGameOverReasons_ = nullptr;
};
