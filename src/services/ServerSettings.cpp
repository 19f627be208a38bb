/*
 * Answers settings questions with fixed values, except for the tablet flags, which come from a
 * platform part created and deleted with the singleton. sharedInstance makes both and reads the
 * flags once; initialize reads them again. The platform part belongs to the file, not to an
 * instance, so a ServerSettings made elsewhere reads the same flags while the singleton lives and
 * false otherwise.
 */
#include "services/ServerSettings.h"

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "engine/BoxedString.h"
#include "engine/NotificationHub.h"
#include "screens/gate/NumericParentalGateScene.h"
#include "services/GoogleServerSettings_Android.h"

namespace {
ServerSettings* sharedSettings = nullptr;
GoogleServerSettings_Android* platformPart = nullptr;
}  // namespace

ServerSettings* ServerSettings::sharedInstance() {
    if (sharedSettings == nullptr) {
        sharedSettings = new ServerSettings();
        // Has to exist before the read below, which uses it without a null check.
        platformPart = new GoogleServerSettings_Android();
        sharedSettings->readPlatformValues();
    }
    return sharedSettings;
}

void ServerSettings::destroyInstance() {
    // Only drops a reference. The pointers are cleared in the destructor, so while someone else
    // retains the object, sharedInstance() keeps returning it.
    if (sharedSettings) sharedSettings->release();
}

ServerSettings::~ServerSettings() {
    // An instance other than the singleton must not take the platform part with it.
    if (sharedSettings == this) {
        sharedSettings = nullptr;
        delete platformPart;
        platformPart = nullptr;
    }
}

void ServerSettings::readPlatformValues() {
    CLSLOG("Loading all the settings that we need at this moment via JNI!");
    platformPart->initialize();
    CLSLOG("#######################Buildings parameters --- END #####################");
}

bool ServerSettings::init() { return true; }

NumericParentalGateScene* ServerSettings::buildDefaultParentalGate() { return NumericParentalGateScene::create(); }

bool ServerSettings::initialize() {
    if (platformPart != nullptr) {
        readPlatformValues();
    }
    return true;
}

// Written out here, not read from the platform part's field of the same value, so a change has to
// be made in both.
int ServerSettings::getConqueringThreshold() { return 10; }
bool ServerSettings::isSummarySkillFilterToBeShownInPractice() { return false; }
bool ServerSettings::isSkillFilterShownOnLogin() { return false; }
bool ServerSettings::isLightsEnabled() { return false; }
bool ServerSettings::isTablet() { return platformPart != nullptr && platformPart->isTablet; }
bool ServerSettings::isLargeTablet() { return platformPart != nullptr && platformPart->isLargeTablet; }

void ServerSettings::onSettingsRefreshed() { NotificationHub::getInstance()->post("remote_settings_available"); }

void ServerSettings::logMoveToStageAndParameters(const std::string& /*screen*/, RefDictionary* /*parameters*/) {}
void ServerSettings::logAnalyticsEvent(const std::string& /*eventName*/) {}

BoxedString* ServerSettings::getProgressReportEmailSubjectFormat() {
    // The %s is left in the text for the caller to fill.
    return BoxedString::create(AppDetails::isMPPaidApp() ? "Quazzle - Multiplayer Progress Report for %s"
                                                         : "Quazzle Progress Report for %s");
}
