/*
 * Reads and writes tuning numbers and on/off switches directly in the settings store. Nothing is
 * cached here, so each getter asks the store or the device again. The shared object is not
 * retained by this code: when its last reference goes, the destructor clears the pointer and the
 * next getSharedInstance makes another.
 */
#include "app/TessavonConfiguration.h"

#include "app/CLSLOG.h"
#include "app/SettingsKeys.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/SettingsStore.h"

namespace {
// Holds no reference of its own, so callers that keep the instance must retain it.
TessavonConfiguration* sharedConfiguration = nullptr;

// Turns a null key into empty text, so the boolean accessors accept null; a null audio kind gives
// "audio__status".
std::string keyText(const BoxedString* key) { return key ? key->text() : std::string(); }
}  // namespace

TessavonConfiguration* TessavonConfiguration::getSharedInstance() {
    if (sharedConfiguration == nullptr) {
        sharedConfiguration = makeAutoreleased<TessavonConfiguration>();
    }
    return sharedConfiguration;
}

TessavonConfiguration::~TessavonConfiguration() {
    // The constructor is public, so other instances can exist; destroying one of them must leave
    // the shared pointer alone.
    if (sharedConfiguration == this) {
        sharedConfiguration = nullptr;
    }
}

bool TessavonConfiguration::init() { return true; }
bool TessavonConfiguration::initialize() { return true; }

int TessavonConfiguration::scoreMultiplier() {
    return getIntDefaultValue(SettingsKeys::kScoreMultiplier->text(), 25);
}

int TessavonConfiguration::revedizMoveEvery() {
    return getIntDefaultValue(SettingsKeys::kRevedizMoveEvery->text(), 5);
}

int TessavonConfiguration::lastFewSeconds() {
    return getIntDefaultValue(SettingsKeys::kLastFewSeconds->text(), 3);
}

// Comes from the device type, not from the store, so no setting changes it.
int TessavonConfiguration::gridSize() { return TessavonUtil::getSharedInstance()->isTablet() ? 6 : 4; }

int TessavonConfiguration::getIntDefaultValue(const std::string& key, int defaultValue) {
    // The three tuning getters pass through this virtual method, so an override affects all of
    // them.
    return SettingsStore::getInstance()->getIntegerForKey(key, defaultValue);
}

void TessavonConfiguration::setIntKey(BoxedInteger* value, BoxedString* key) {
    // Both objects are dereferenced below, so a null one is logged and nothing is stored.
    if (value == nullptr || key == nullptr) {
        CLSLOG("TessavonConfiguration: setIntKey needs a value and a key");
        return;
    }
    SettingsStore::getInstance()->setIntegerForKey(key->text(), value->getValue());
}

// Reader and writer both build the key here and so stay in step: "music" gives
// "audio_music_status".
std::string TessavonConfiguration::audioKey(BoxedString* kind) { return "audio_" + keyText(kind) + "_status"; }

bool TessavonConfiguration::isAudioEnabled(BoxedString* kind) {
    return SettingsStore::getInstance()->getBoolForKey(audioKey(kind), true);
}

void TessavonConfiguration::setAudioEnabledEnabled(BoxedString* kind, bool enabled) {
    SettingsStore::getInstance()->setBoolForKey(audioKey(kind), enabled);
}

bool TessavonConfiguration::getSettingAsBoolean(BoxedString* key) {
    // The key is used without a prefix, so "audio_music_status" reads the same entry as
    // isAudioEnabled with "music".
    return SettingsStore::getInstance()->getBoolForKey(keyText(key), true);
}

void TessavonConfiguration::setSettingEnabled(BoxedString* key, bool enabled) {
    SettingsStore::getInstance()->setBoolForKey(keyText(key), enabled);
}
