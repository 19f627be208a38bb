/*
 * Fills the edition's name, code and tracking id from the package tests in AppDetails, on first
 * use and again at each reload().
 */
#include "app/AppConstants.h"

#include "app/AppDetails.h"

AppConstants* AppConstants::getInstance() {
    static AppConstants* instance = new AppConstants();
    return instance;
}

AppConstants::AppConstants() { reload(); }

void AppConstants::reload() {
    if (AppDetails::isQZ2PaidApp()) {
        appName = "Quazzle 2";
        appCode = "qz2";
        trackingId = "UA-TESSAVON-QZ2";
    } else if (AppDetails::isMPPaidApp()) {
        appName = "Quazzle 2 Multiplayer";
        appCode = "mp";
        trackingId = "UA-TESSAVON-QZ2-MP";
    } else {
        // Overwrites all three, so a reload leaves nothing of the previous edition.
        appName.clear();
        appCode = "unknown";
        trackingId.clear();
    }
}
