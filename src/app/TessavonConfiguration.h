#pragma once
#include <string>

#include "engine/RefCounted.h"

class BoxedInteger;
class BoxedString;

// Tuning values and the audio and hint switches, kept in the settings store.
// The instance holds no state: it is made on demand, autoreleased, and made
// anew once the last one is gone.
class TessavonConfiguration : public RefCounted {
public:
    static TessavonConfiguration* getSharedInstance();

    ~TessavonConfiguration() override;

    virtual int scoreMultiplier();   // "_score_multiplier_", 25
    virtual int revedizMoveEvery();  // "_revediz_move_every_", 5
    virtual int lastFewSeconds();    // "_last_few_seconds_", 3
    virtual int gridSize();          // board rows: 6 on a tablet, else 4
    virtual bool init();
    virtual bool initialize();
    virtual int getIntDefaultValue(const std::string& key, int defaultValue);
    virtual void setIntKey(BoxedInteger* value, BoxedString* key);

    // Audio kinds are "music" and "sound"; stored under "audio_<kind>_status",
    // true when absent.
    static bool isAudioEnabled(BoxedString* kind);
    static void setAudioEnabledEnabled(BoxedString* kind, bool enabled);
    // Any boolean setting, true when absent.
    static bool getSettingAsBoolean(BoxedString* key);
    static void setSettingEnabled(BoxedString* key, bool enabled);

    static std::string audioKey(BoxedString* kind);

    TessavonConfiguration() = default;
};
