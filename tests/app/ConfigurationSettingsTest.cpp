/*
 * Checks the settings that TessavonConfiguration keeps in SettingsStore and the constants that
 * AppConstants derives from the package identifier. Values are written through one class and read
 * back through both, which pins the key names as well as the values. The shared configuration
 * object belongs to the release pool, so the tests fetch it through config() instead of keeping a
 * pointer across a drain.
 */
#include "AppFixture.h"

#include "app/AppConstants.h"
#include "app/SettingsKeys.h"
#include "app/TessavonConfiguration.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

namespace {

class ConfigurationSettingsTest : public AppFixture {
protected:
    TessavonConfiguration* config() { return TessavonConfiguration::getSharedInstance(); }
};

TEST_F(ConfigurationSettingsTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(config()->scoreMultiplier(), 25);
    EXPECT_EQ(config()->revedizMoveEvery(), 5);
    EXPECT_EQ(config()->lastFewSeconds(), 3);
    EXPECT_TRUE(TessavonConfiguration::isAudioEnabled(SettingsKeys::kMusic));
    EXPECT_TRUE(TessavonConfiguration::isAudioEnabled(SettingsKeys::kSound));
    EXPECT_TRUE(TessavonConfiguration::getSettingAsBoolean(SettingsKeys::kSystemHintsStatus));
    // A boolean setting that was never stored reads as true, even under an unknown key, so a new
    // switch starts out on. Integers return the fallback the caller passes.
    EXPECT_TRUE(TessavonConfiguration::getSettingAsBoolean(BoxedString::create("anything_never_set")));
    EXPECT_EQ(config()->getIntDefaultValue("never_set", -8), -8);
}

TEST_F(ConfigurationSettingsTest, TuningValuesAreStoredUnderTheirKeys) {
    // Pairs a literal key with the member function that should read it, so renaming a key fails
    // here even if reader and writer still agree.
    struct TuningCase { const char* key; int (TessavonConfiguration::*read)(); };
    const std::vector<TuningCase> cases = {
        {"_score_multiplier_", &TessavonConfiguration::scoreMultiplier},
        {"_revediz_move_every_", &TessavonConfiguration::revedizMoveEvery},
        {"_last_few_seconds_", &TessavonConfiguration::lastFewSeconds},
    };
    // Starts away from the defaults 25, 5 and 3 and grows by one per row (40, 41, 42), so a reader
    // using another row's key would return a wrong number.
    int value = 40;
    for (const TuningCase& c : cases) {
        config()->setIntKey(BoxedInteger::create(value), BoxedString::create(c.key));
        EXPECT_EQ(SettingsStore::getInstance()->getIntegerForKey(c.key, 0), value) << c.key;
        EXPECT_EQ((config()->*c.read)(), value) << c.key;
        ++value;
    }
}

TEST_F(ConfigurationSettingsTest, AudioSwitchesLiveUnderAudioKindStatusAndSurviveARestart) {
    TessavonConfiguration::setAudioEnabledEnabled(SettingsKeys::kMusic, false);
    // Closing the store makes the checks below depend on what was really saved, not on values held
    // in memory.
    SettingsStore::getInstance()->close();  // the app restarts
    // The fallback is true, so a lost or misnamed key would fail here instead of passing by
    // accident.
    EXPECT_FALSE(SettingsStore::getInstance()->getBoolForKey("audio_music_status", true));
    EXPECT_FALSE(TessavonConfiguration::isAudioEnabled(SettingsKeys::kMusic));
    EXPECT_TRUE(TessavonConfiguration::isAudioEnabled(SettingsKeys::kSound));

    TessavonConfiguration::setSettingEnabled(SettingsKeys::kSystemHintsStatus, false);
    EXPECT_FALSE(SettingsStore::getInstance()->getBoolForKey("system_hints_status", true));
    EXPECT_FALSE(TessavonConfiguration::getSettingAsBoolean(SettingsKeys::kSystemHintsStatus));
}

TEST_F(ConfigurationSettingsTest, SetIntKeyWithoutAKeyStoresNothing) {
    // The value comes first and the key second. A null in either place leaves the stored settings
    // alone, so the multiplier keeps its default of 25.
    config()->setIntKey(BoxedInteger::create(9), nullptr);
    config()->setIntKey(nullptr, BoxedString::create("_score_multiplier_"));
    EXPECT_EQ(config()->scoreMultiplier(), 25);
}

TEST_F(ConfigurationSettingsTest, SharedInstanceIsRemadeAfterTheFramePoolDrains) {
    TessavonConfiguration* first = config();
    EXPECT_EQ(config(), first);
    EXPECT_TRUE(first->init());
    EXPECT_TRUE(first->initialize());
    // After this the pointer in first must no longer be used, which is why the next line asks for
    // the instance again and does not compare addresses.
    ReleasePool::current().drain();
    EXPECT_EQ(config()->scoreMultiplier(), 25);  // a new one, no dangling pointer
}

struct EditionCase {
    const char* packageId;
    const char* appName;
    const char* appCode;
    bool hasTrackingId;
};

TEST_F(ConfigurationSettingsTest, AppConstantsFollowThePackageIdentifier) {
    // The identifier must match as a whole: adding .beta to a known one gives the unknown code, an
    // empty name and no tracking id.
    const std::vector<EditionCase> cases = {
        {"com.tessavon.quazzle2", "Quazzle 2", "qz2", true},
        {"com.tessavon.quazzle_2_mp", "Quazzle 2 Multiplayer", "mp", true},
        {"com.tessavon.quazzle", "", "unknown", false},
        {"com.tessavon.quazzle2.beta", "", "unknown", false},
    };
    for (const EditionCase& c : cases) {
        Device device;
        device.packageId = c.packageId;
        useDevice(device);
        AppConstants* constants = AppConstants::getInstance();
        // AppConstants is one shared object, so without reload() it could still hold the values of
        // the previous row's device.
        constants->reload();
        EXPECT_EQ(constants->appName, c.appName) << c.packageId;
        EXPECT_EQ(constants->getAppCode(), c.appCode) << c.packageId;
        EXPECT_EQ(!constants->trackingId.empty(), c.hasTrackingId) << c.packageId;
    }
    EXPECT_EQ(AppConstants::getInstance(), AppConstants::getInstance());
}

}  // namespace
