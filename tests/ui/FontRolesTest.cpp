// Which font file each role answers per language, and the point sizes of the size roles.
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/TessavonUtil.h"
#include "engine/BoxedString.h"
#include "ui/FontUtil.h"
#include "UiFixture.h"

namespace {

using Role = BoxedString* (*)();

// One font role: the function to call, the file it answers in the languages that have designed
// faces, and a name that serves only to tell the roles apart in a failure message.
struct RoleFile {
    const char* name;
    Role role;
    const char* file;
};

// The table is built on the first call, so it does not depend on the order in which static objects
// of other sources are set up. Both role tests walk it, so a role added here is checked for the
// Latin languages and for those with a single font of their own.
const std::vector<RoleFile>& roles() {
    static const std::vector<RoleFile> table = {
        {"numberFont", FontUtil::numberFont, "Ubuntu-B.ttf"},
        {"ubuntuBoldItalic", FontUtil::ubuntuBoldItalic, "Ubuntu-BI.ttf"},
        {"robotoCondensedLightItalic", FontUtil::robotoCondensedLightItalic, "RobotoCondensed-LightItalic.ttf"},
        {"ebgAramondRegular", FontUtil::ebgAramondRegular, "EBGaramond-Regular.ttf"},
        {"poppinsRegular", FontUtil::poppinsRegular, "Poppins-Regular.ttf"},
        {"openSansRegular", FontUtil::openSansRegular, "OpenSans-Regular.ttf"},
        {"openSansBold", FontUtil::openSansBold, "ui-assets/OpenSans-Bold.ttf"},
        {"getMPLUSRounded1cExtraBold", FontUtil::getMPLUSRounded1cExtraBold, "ui-assets/MPLUSRounded1c-ExtraBold.ttf"},
        {"scoreFont", FontUtil::scoreFont, "ui-assets/SF-Compact-Rounded-Semibold.ttf"},
        {"sfCompactRoundedSemiboldFont", FontUtil::sfCompactRoundedSemiboldFont,
         "ui-assets/SF-Compact-Rounded-Semibold.ttf"},
        {"timerFont", FontUtil::timerFont, "ArchitectsDaughter.ttf"},
        {"storyFont", FontUtil::storyFont, "ArchitectsDaughter.ttf"},
        {"numericParentalGateFont", FontUtil::numericParentalGateFont, "Lato-Regular.ttf"},
        {"headerFont", FontUtil::headerFont, "ui-assets/SF-Compact-Rounded-Semibold.ttf"},
        {"textFont", FontUtil::textFont, "Lato-Black.ttf"},
        {"latoBlackFont", FontUtil::latoBlackFont, "Lato-Black.ttf"},
        {"pixelFontName", FontUtil::pixelFontName, "PixelSplitter-Bold.ttf"},
        {"shadowsIntoLightTwoFontName", FontUtil::shadowsIntoLightTwoFontName,
         "all-app-assets/ShadowsIntoLightTwo-Regular.ttf"},
        {"caboldComicFont", FontUtil::caboldComicFont, "ui-assets/SF-Compact-Rounded-Semibold.ttf"},
        {"buttonFont", FontUtil::buttonFont, "onboarding-assets/ChildParentTeacher/CaveatBrush-Regular.ttf"},
        {"caveatBrushRegular", FontUtil::caveatBrushRegular,
         "onboarding-assets/ChildParentTeacher/CaveatBrush-Regular.ttf"},
        {"latoBoldFont", FontUtil::latoBoldFont, "Lato-Bold.ttf"},
        {"latoRegularFont", FontUtil::latoRegularFont, "Lato-Regular.ttf"},
        {"sfCompactRoundedRegularFont", FontUtil::sfCompactRoundedRegularFont, "ui-assets/SF-Compact-Rounded-Regular.ttf"},
        {"sfCompactDisplayMediumFont", FontUtil::sfCompactDisplayMediumFont,
         "onboarding-assets/SF-Compact-Display-medium.otf"},
        {"rockwellRegular", FontUtil::rockwellRegular, "ui-assets/SF-Compact-Rounded-Semibold.ttf"},
        {"sfCompactRoundedUltralight", FontUtil::sfCompactRoundedUltralight,
         "teacher-flow-assets/SF-Compact-Rounded-Ultralight.ttf"},
    };
    return table;
}

class FontRoles : public UiFixture {
protected:
    // Changes the language of the shared localization system. The roles are asked afresh after
    // each change, so a role must look at the language when it is called and not keep an earlier
    // answer.
    void speak(const std::string& code) { LocalizationSystem::sharedLocalSystem()->setLanguage(code); }
};

TEST_F(FontRoles, LatinLanguagesGetEachRolesDesignedFace) {
    // The list includes a code with a region, "pt-BR", which has to get the same faces as the bare
    // codes. The failure message names both the language and the role, as the comparison alone
    // would show neither.
    for (const char* code : {"en", "de", "fr", "pt-BR"}) {
        speak(code);
        for (const RoleFile& r : roles()) EXPECT_EQ(r.role()->text(), r.file) << code << " " << r.name;
    }
}

// A language in which all roles share one font file, with that file.
struct LanguageDefault {
    const char* code;
    const char* file;
};
// GoogleTest prints parameters through this function; without it a failure would show the raw
// bytes of the struct.
inline void PrintTo(const LanguageDefault& c, std::ostream* os) { *os << c.code; }

// Joins the fixture's speak() with a parameter, so each language runs as a test of its own.
class FontRolesWithoutOwnFonts : public FontRoles, public ::testing::WithParamInterface<LanguageDefault> {};

// In these languages the designed faces are given up altogether: numberFont, storyFont and the
// rest answer the same file as getDefault(). In Russian, for example, timerFont gives
// Lato-Black.ttf and not ArchitectsDaughter.ttf.
TEST_P(FontRolesWithoutOwnFonts, EveryRoleAnswersTheLanguagesFont) {
    speak(GetParam().code);
    EXPECT_EQ(FontUtil::getDefault()->text(), GetParam().file);
    for (const RoleFile& r : roles()) EXPECT_EQ(r.role()->text(), GetParam().file) << r.name;
}

INSTANTIATE_TEST_SUITE_P(Languages, FontRolesWithoutOwnFonts,
                         ::testing::Values(LanguageDefault{"zh-Hans", "NotoSansSC-Regular.ttf"},
                                           LanguageDefault{"zh-Hant", "SourceHanSerifTC-Bold.otf"},
                                           LanguageDefault{"ru", "Lato-Black.ttf"},
                                           LanguageDefault{"ko", "NotoSansKO-Regular.otf"}),
                         [](const ::testing::TestParamInfo<LanguageDefault>& info) {
                             std::string name = info.param.code;
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "zh-Hans" becomes "zh_Hans".
                             for (char& c : name) if (c == '-') c = '_';
                             return name;
                         });

// German has a designed face for each role in the table, yet getDefault() answers the Simplified
// Chinese one. So in the Latin languages getDefault() does not tell which font a role will use.
TEST_F(FontRoles, AnyOtherLanguageDefaultsToTheSimplifiedChineseFace) {
    speak("de");
    EXPECT_EQ(FontUtil::getDefault()->text(), "NotoSansSC-Regular.ttf");
}

// The size roles return int, so they are compared exactly. The last check pins the arithmetic
// behind them: 0.21f has to come out as 21, and a change from float to double on the way could
// lose a point.
TEST_F(FontRoles, SizeRolesAreWholePointsOfScreenUnits) {
    const std::vector<std::pair<int (*)(), int>> sizes = {
        {FontUtil::largerFontSize, 60}, {FontUtil::largeFontSize, 40}, {FontUtil::mediumFontSize, 31},
        {FontUtil::smallFontSize, 25},  {FontUtil::tinyFontSize, 18},  {FontUtil::candyFontSize, 21},
        {FontUtil::mapFontSize, 20},
    };
    for (const auto& size : sizes) EXPECT_EQ(size.first(), size.second);
    // In float arithmetic 0.21 x 100 is 21; in double it would truncate to 20.
    EXPECT_EQ(TessavonUtil::getSharedInstance()->unitToFontSize(0.21f), 21);
}

// The size given is meant for a window 1024 wide and grows in proportion to the real width: 20 x
// 2048 / 1024 = 40.
TEST_F(FontRoles, SizesForA1024WideWindowFollowTheWindowWidth) {
    Device wide;
    wide.window = SizeF(2048.0f, 1536.0f);
    useDevice(wide);
    EXPECT_FLOAT_EQ(FontUtil::equivalentFontSizeForDevice(20.0f), 40.0f);
    // A default device has a window 1366 wide, so 17 becomes about 22.68. The result is not cut to
    // whole points, unlike the size roles, and it has to follow the device set last.
    useDevice(Device());
    EXPECT_FLOAT_EQ(FontUtil::equivalentFontSizeForDevice(17.0f), 1366.0f * 17.0f / 1024.0f);
}

}  // namespace
