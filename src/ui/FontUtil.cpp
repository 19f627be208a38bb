/*
 * Maps each font role to a font constant and each size role to a number of points. Every role goes
 * through `role`, which asks the localization system whether the designed faces are supported and
 * otherwise falls back to `getDefault`. Sizes take a separate path, through the unit conversion or
 * the window width. Nothing is cached, so a language change shows at the next call, while callers
 * holding an earlier answer must ask again.
 */
#include "ui/FontUtil.h"

#include "app/LocalizationSystem.h"
#include "app/SharedStringConstants.h"
#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"

namespace {

namespace S = SharedStringConstants;

// Both the support flag and the fallback come from the same localization system, so the two follow
// one current language.
BoxedString* role(BoxedString* designed) {
    return LocalizationSystem::sharedLocalSystem()->getFontsSupported() ? designed : FontUtil::getDefault();
}

int sizeOf(float units) { return TessavonUtil::getSharedInstance()->unitToFontSize(units); }

}  // namespace

BoxedString* FontUtil::numberFont() { return role(S::kFontUbuntuBold); }
BoxedString* FontUtil::ubuntuBoldItalic() { return role(S::kFontUbuntuBoldItalic); }
BoxedString* FontUtil::robotoCondensedLightItalic() { return role(S::kFontRobotoCondensedLightItalic); }
BoxedString* FontUtil::ebgAramondRegular() { return role(S::kFontEBGaramondRegular); }
BoxedString* FontUtil::poppinsRegular() { return role(S::kFontPoppinsRegular); }
BoxedString* FontUtil::openSansRegular() { return role(S::kFontOpenSansRegular); }
BoxedString* FontUtil::openSansBold() { return role(S::kFontOpenSansBold); }
BoxedString* FontUtil::getMPLUSRounded1cExtraBold() { return role(S::kFontMPLUSRounded1cExtraBold); }
// Five roles share this face: this one, `sfCompactRoundedSemiboldFont`, `headerFont`,
// `caboldComicFont` and `rockwellRegular`. Changing the constant changes them all; to restyle one,
// give it another constant.
BoxedString* FontUtil::scoreFont() { return role(S::kFontSFCompactRoundedSemibold); }
BoxedString* FontUtil::sfCompactRoundedSemiboldFont() { return role(S::kFontSFCompactRoundedSemibold); }
// Shares its face with `storyFont`, though each can be pointed elsewhere without touching the
// other's callers.
BoxedString* FontUtil::timerFont() { return role(S::kFontArchitectsDaughter); }
BoxedString* FontUtil::storyFont() { return role(S::kFontArchitectsDaughter); }
BoxedString* FontUtil::numericParentalGateFont() { return role(S::kFontNumericParentalGate); }
BoxedString* FontUtil::headerFont() { return role(S::kFontSFCompactRoundedSemibold); }
BoxedString* FontUtil::textFont() { return role(S::kFontLatoBlack); }
BoxedString* FontUtil::latoBlackFont() { return role(S::kFontLatoBlack); }
BoxedString* FontUtil::pixelFontName() { return role(S::kFontPixelSplitterBold); }
BoxedString* FontUtil::shadowsIntoLightTwoFontName() { return role(S::kFontShadowsIntoLightTwo); }
BoxedString* FontUtil::caboldComicFont() { return role(S::kFontSFCompactRoundedSemibold); }
BoxedString* FontUtil::buttonFont() { return role(S::kFontCaveatBrushRegular); }
BoxedString* FontUtil::caveatBrushRegular() { return role(S::kFontCaveatBrushRegular); }
BoxedString* FontUtil::latoBoldFont() { return role(S::kFontLatoBold); }
BoxedString* FontUtil::latoRegularFont() { return role(S::kFontLatoRegular); }
BoxedString* FontUtil::sfCompactRoundedRegularFont() { return role(S::kFontSFCompactRoundedRegular); }
BoxedString* FontUtil::sfCompactDisplayMediumFont() { return role(S::kFontSFCompactDisplayMedium); }
BoxedString* FontUtil::rockwellRegular() { return role(S::kFontSFCompactRoundedSemibold); }
BoxedString* FontUtil::sfCompactRoundedUltralight() { return role(S::kFontSFCompactRoundedUltralight); }

// Looks at the language alone and not at the support flag, so a direct call skips the designed
// faces even where they would work. Codes are compared whole: "zh-Hant" matches, while "zh-Hans"
// and "ja" both drop through to the last line.
BoxedString* FontUtil::getDefault() {
    const std::string& language = LocalizationSystem::sharedLocalSystem()->getLanguage()->text();
    if (language == "ru") return S::kFontLatoBlack;
    if (language == "zh-Hant") return S::kFontTraditionalChinese;
    if (language == "ko") return S::kFontKorean;
    return S::kFontSimplifiedChinese;
}

// The arguments are units for `unitToFontSize`, not points. Only their proportions can be read
// here: larger is one and a half times large, and candy (0.21) and map (0.2) lie between tiny
// (0.18) and small (0.25).
int FontUtil::largerFontSize() { return sizeOf(0.6f); }
int FontUtil::largeFontSize() { return sizeOf(0.4f); }
int FontUtil::mediumFontSize() { return sizeOf(0.3125f); }
int FontUtil::smallFontSize() { return sizeOf(0.25f); }
int FontUtil::tinyFontSize() { return sizeOf(0.18f); }
int FontUtil::candyFontSize() { return sizeOf(0.21f); }
int FontUtil::mapFontSize() { return sizeOf(0.2f); }

float FontUtil::equivalentFontSizeForDevice(float size) {
    // Size 20 becomes 40 in a 2048-wide window and 10 in a 512-wide one. Height is ignored, and
    // the result keeps its fraction, unlike the whole-point roles above.
    return SceneDirector::getInstance()->getWinSize().width * size / 1024.0f;
}
