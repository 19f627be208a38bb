/*
 * Gives the cross-promotion code one shared set of fixed strings. They are inline variables, so
 * all the files that include the header use the same objects, initialised before those files' own
 * statics.
 */
#pragma once
#include <string>

// Words of the cross-promotion page and its pop-ups.
namespace CrossPromotionConstants {
inline const std::string kCrossPromotion = "CrossPromotion";
// Differs from the constant above only in case; std::string comparison is case-sensitive, so the
// two don't match each other.
inline const std::string kCrossPromotionLowerCase = "crosspromotion";
inline const std::string kPageLoaded = "PageLoaded";
inline const std::string kPageNotLoaded = "PageNotLoaded";
inline const std::string kBackButtonPressed = "BackButtonPressed";
inline const std::string kLinkClicked = "LinkClicked";
inline const std::string kGoBack = "goBack";
inline const std::string kCrossPromotionPopupShown = "CrossPromotionPopupShown";
inline const std::string kRavelinPopUpShown = "RavelinPopUpShown";
inline const std::string kTovaretPopUpShown = "TovaretPopUpShown";
inline const std::string kRavelinCpAtFirstLaunchIsForcefullyShown = "RavelinCpAtFirstLaunchIsForcefullyShown";
inline const std::string kTovaretCpAtFirstLaunchIsForcefullyShown = "TovaretCpAtFirstLaunchIsForcefullyShown";

// Configured addresses: the cross-promotion page and the page's script bridge.
inline const std::string kCrossPromotionPageURL = "https://www.tessavon.com/crosspromotion/index.html";
// Written out in full, not built from the page address, so a change of host or folder must be made
// in both.
inline const std::string kCrossPromotionBridgeURL = "https://www.tessavon.com/crosspromotion/bridge";
}  // namespace CrossPromotionConstants
