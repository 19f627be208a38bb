#pragma once

class BoxedString;

// The font file of every typographic role and the point sizes of the size
// roles on this device. While the current language is drawn with the app's
// own fonts a role answers its designed face; otherwise every role answers the
// language's default font, so no text misses glyphs. The files are constants
// made once and never released; callers must not release what they get.
class FontUtil {
public:
    // ---- font roles
    static BoxedString* numberFont();
    static BoxedString* ubuntuBoldItalic();
    static BoxedString* robotoCondensedLightItalic();
    static BoxedString* ebgAramondRegular();
    static BoxedString* poppinsRegular();
    static BoxedString* openSansRegular();
    static BoxedString* openSansBold();
    static BoxedString* getMPLUSRounded1cExtraBold();
    static BoxedString* scoreFont();
    static BoxedString* sfCompactRoundedSemiboldFont();
    static BoxedString* timerFont();
    static BoxedString* storyFont();
    static BoxedString* numericParentalGateFont();
    static BoxedString* headerFont();
    static BoxedString* textFont();
    static BoxedString* latoBlackFont();
    static BoxedString* pixelFontName();
    static BoxedString* shadowsIntoLightTwoFontName();
    static BoxedString* caboldComicFont();
    static BoxedString* buttonFont();
    static BoxedString* caveatBrushRegular();
    static BoxedString* latoBoldFont();
    static BoxedString* latoRegularFont();
    static BoxedString* sfCompactRoundedRegularFont();
    static BoxedString* sfCompactDisplayMediumFont();
    static BoxedString* rockwellRegular();
    static BoxedString* sfCompactRoundedUltralight();

    // The current language's own font: "ru", "zh-Hant" and "ko" have theirs,
    // every other code gets the simplified Chinese face.
    static BoxedString* getDefault();

    // ---- size roles, in whole points
    static int largerFontSize();
    static int largeFontSize();
    static int mediumFontSize();
    static int smallFontSize();
    static int tinyFontSize();
    static int candyFontSize();
    static int mapFontSize();

    // A size meant for a 1024-wide window, carried over to this window's width.
    static float equivalentFontSizeForDevice(float size);
};
