#pragma once
#include <string>
#include <vector>

#include "engine/RefCounted.h"

class BoxedString;
class RefArray;
class RefDictionary;
class SceneNode;

// The language the game speaks and the table of its texts. The chosen code is
// kept by Session so it survives restarts; a language without its own file
// shows the English texts, and a key without a text shows the key.
class LocalizationSystem : public RefCounted {
public:
    // The one instance, created (and initialised) on first use, kept for the run.
    static LocalizationSystem* sharedLocalSystem();
    ~LocalizationSystem() override;

    // The default argument is not used; callers pass null. The boxed form
    // answers the key object itself when there is no text.
    virtual BoxedString* localizedStringForKeyValue(BoxedString* key, BoxedString* defaultValue);
    virtual BoxedString* localizedStringForKeyValue(const std::string& key, BoxedString* defaultValue);
    // Loads the texts of that code ("%s.lproj/Localizable.json", the English
    // file when it is missing) and stores the code.
    virtual void setLanguage(BoxedString* code);
    virtual void setDefaultLanguage();
    // The stored code, or "en" when none is stored.
    virtual BoxedString* getLanguage();
    virtual bool isEnglishCurrentLanguage();
    // Switches to "en-US" when the device language is exactly "en-US".
    virtual void setLanguageEnglishUSIfDeviceLanguageEnglishUS();
    virtual bool isLanguageZhHant();
    virtual bool isLanguageZhHans();
    virtual bool isLanguageRu();
    virtual bool isLanguageKo();
    virtual bool isLanguageFr();
    virtual bool isLanguageIt();
    virtual bool isLanguageDe();
    virtual void resetLocalization();
    virtual void resetFontSupported();
    virtual bool getFontsSupported();
    // key length / text length (bytes) when the text is longer, else 1.
    virtual float getLocalisedStringMultiplicationFactor(BoxedString* key);
    virtual bool init();

    void setLanguage(const std::string& code);
    // The locales whose assets can be downloaded.
    static std::vector<std::string> getSupportedLocales();
    // Test hook: the next sharedLocalSystem() builds a fresh instance.
    static void destroyInstance();

    LocalizationSystem() = default;

private:
    RefDictionary* texts_ = nullptr;
    RefArray* languagesWithOwnFonts_ = nullptr;
    bool fontsSupported_ = true;
    BoxedString* lookUp(const std::string& key);
};

BoxedString* NSLocalizedString2(const std::string& key);
BoxedString* NSLocalizedString2(BoxedString* key);
std::string getLocaleText(const std::string& key);
BoxedString* getLocaleText_(const std::string& key);
float LocalisedStringMultiplicationFactor(BoxedString* key);
void LocalizationSetLanguage(BoxedString* code);
BoxedString* LocalizationGetLanguage();
void LocalizationReset();
// The current language's variant of an asset path when it exists: first
// "Assets.de/x/y.png", then "Assets/x/de/y.png"; else the path unchanged.
std::string getLocaleFileName(const std::string& path);
// As above, but a translated language without its own voice gets "".
std::string getLocaleVOFileName(const std::string& path);
// Rebuilds a text label in the current language: when the node is a text
// label with that tag and has a parent, it is replaced there by a new label
// of the key's text in the button font at 1.5 x the candy size, with the old
// one's tag, position, scale and opacity. False (nothing changed) otherwise.
bool setStringForTag(SceneNode* node, const std::string& key, int tag);
