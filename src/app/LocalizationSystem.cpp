/*
 * Keeps the key-to-text table of the current language and answers text and asset path lookups.
 * setLanguage is the centre: it reads the language's JSON file, replaces the table, stores the
 * code in Session and then recomputes the font flag. The code itself is not a member; getLanguage
 * and the tests built on it read it back from Session each time. The free functions go through the
 * shared instance, whose first use loads the texts and stores a language, so they need no set-up
 * call.
 */
#include "app/LocalizationSystem.h"

#include <cstdio>

#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/Session.h"
#include "engine/BoxedString.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/TextLabel.h"
#include "json/Json.h"
#include "ui/FontUtil.h"

namespace {

// Cleared by the destructor, not by destroyInstance, so it keeps pointing at the instance for as
// long as anyone still holds a reference.
LocalizationSystem* sharedInstance = nullptr;

const char* const kEnglish = "en";

std::string localisationFileFor(const std::string& code) {
    char name[256];
    // "de" gives "de.lproj/Localizable.json". A code too long for the buffer yields a shortened
    // name.
    std::snprintf(name, sizeof name, "%s.lproj/Localizable.json", code.c_str());
    return name;
}

// The stored language as text; "" when none was chosen (no fallback here).
std::string storedLanguage() {
    BoxedString* stored = Session::getSharedInstance()->getLanguage();
    return stored ? stored->text() : std::string();
}

// "Assets/image/icon.png" with "de": "Assets.de/image/icon.png".
std::string withLanguageOnFirstFolder(const std::string& path, const std::string& language) {
    // The path must contain a slash: without one, find gives npos and the last substr throws. Both
    // callers test for this first.
    const std::size_t first = path.find('/');
    return path.substr(0, first) + "." + language + path.substr(first);
}

// "Assets/image/icon.png" with "de": "Assets/image/de/icon.png".
std::string withLanguageFolderBeforeFile(const std::string& path, const std::string& language) {
    // Needs a slash for the same reason. With a single slash both helpers split at the same place:
    // "Assets/icon.png" gives "Assets.de/icon.png" above and "Assets/de/icon.png" here.
    const std::size_t last = path.rfind('/');
    return path.substr(0, last) + "/" + language + path.substr(last);
}

bool isOneOf(const std::string& code, std::initializer_list<const char*> codes) {
    for (const char* c : codes) {
        if (code == c) return true;
    }
    return false;
}

// Fills `texts` from the file's one object of key → text members.
void readTexts(const std::string& fileName, const std::string& content, RefDictionary* texts) {
    json::value root;
    try {
        root = json::parse(content);
    } catch (const json::parse_error& e) {
        // Returning early leaves the dictionary empty, and lookUp then finds nothing, which is why
        // the keys show.
        CLSLOG("Localisation file %s does not parse (%s): every text shows its key", fileName.c_str(), e.what());
        return;
    }
    if (!root.is_object()) {
        CLSLOG("Localisation file %s holds a %s, not an object of texts: every text shows its key",
               fileName.c_str(), json::value::kind_name(root.type()));
        return;
    }
    // One bad member costs only its own text; the loop goes on with the rest. Plain values that
    // are not strings, such as numbers, are accepted and stored as their text form.
    for (const auto& member : root.as_object()) {
        if (member.second.is_object() || member.second.is_array()) {
            CLSLOG("Localisation file %s: the text of \"%s\" is not text; the key shows instead", fileName.c_str(),
                   member.first.c_str());
            continue;
        }
        texts->set(member.first, BoxedString::create(member.second.text()));
    }
}

}  // namespace

LocalizationSystem* LocalizationSystem::sharedLocalSystem() {
    if (sharedInstance == nullptr) {
        // The pointer is set before init runs, so a request for the shared instance made during
        // init gets this object instead of starting a second one.
        sharedInstance = new LocalizationSystem();
        sharedInstance->init();
    }
    return sharedInstance;
}

void LocalizationSystem::destroyInstance() {
    if (sharedInstance != nullptr) sharedInstance->release();
}

LocalizationSystem::~LocalizationSystem() {
    if (texts_) texts_->release();
    if (languagesWithOwnFonts_) languagesWithOwnFonts_->release();
    // The test keeps the end of some other instance from clearing the pointer to the shared one.
    if (sharedInstance == this) sharedInstance = nullptr;
}

bool LocalizationSystem::init() {
    // The list must be complete before setLanguage is called below, because that ends in
    // resetFontSupported, which searches it. In the other order a stored "ru" would leave the
    // fonts marked as supported.
    assignRetained(languagesWithOwnFonts_, RefArray::create());
    for (const char* code : {"ru", "ja", "ko", "zh-Hans", "zh-Hant"}) {
        languagesWithOwnFonts_->append(BoxedString::create(code));
    }
    const std::string stored = storedLanguage();
    // Nothing stored and an empty stored code both start in English, and setLanguage then stores
    // "en" as the chosen language.
    setLanguage(stored.empty() ? std::string(kEnglish) : stored);
    return true;
}

// Gives null when there is no table, no such key or an empty text, so an empty translation falls
// back to the key just as a missing one does.
BoxedString* LocalizationSystem::lookUp(const std::string& key) {
    BoxedString* text = texts_ ? texts_->getAs<BoxedString>(key) : nullptr;
    if (text == nullptr || text->text().empty()) return nullptr;
    // The caller gets a new object, so changing it does not touch the table and a later language
    // switch does not affect it.
    return BoxedString::create(text->text());
}

BoxedString* LocalizationSystem::localizedStringForKeyValue(BoxedString* key, BoxedString* /*defaultValue*/) {
    if (key == nullptr) return nullptr;
    BoxedString* text = lookUp(key->text());
    return text ? text : key;
}

BoxedString* LocalizationSystem::localizedStringForKeyValue(const std::string& key, BoxedString* /*defaultValue*/) {
    BoxedString* text = lookUp(key);
    return text ? text : BoxedString::create(key);
}

void LocalizationSystem::setLanguage(BoxedString* code) {
    if (code == nullptr) {
        CLSLOG("setLanguage without a language code: the language stays %s", getLanguage()->cText());
        return;
    }
    setLanguage(code->text());
}

// The other ways to change the language all end here, so the table, the stored code and the font
// flag change together.
void LocalizationSystem::setLanguage(const std::string& code) {
    CLSLOG("preferredLang: %s", code.c_str());
    std::string fileName = localisationFileFor(code);
    CLSLOG("FILE PATH: %s", fileName.c_str());
    FileAccess* files = FileAccess::getInstance();
    if (!files->isFileExist(fileName)) {
        CLSLOG("No localisation file for language \"%s\": showing the English texts", code.c_str());
        // Only the file name falls back. The requested code is kept and is still the one stored
        // below, so getLanguage reports it although the texts are English.
        fileName = localisationFileFor(kEnglish);
    }
    const std::string content = files->getStringFromFile(fileName);

    // A fresh dictionary is filled and then swapped in, so no text of the previous language
    // survives. If the file cannot be read as texts, the table ends up empty and not half old,
    // half new.
    RefDictionary* texts = RefDictionary::create();
    readTexts(fileName, content, texts);
    assignRetained(texts_, texts);

    CLSLOG("##############We got the dictionary and found the file and localization working!!#########");
    // Must come before resetFontSupported, which reads the code back through getLanguage and would
    // otherwise judge the previous language.
    Session::getSharedInstance()->setLanguage(BoxedString::create(code));
    resetFontSupported();
}

void LocalizationSystem::setDefaultLanguage() {}

BoxedString* LocalizationSystem::getLanguage() {
    BoxedString* stored = Session::getSharedInstance()->getLanguage();
    return stored ? stored : BoxedString::create(kEnglish);
}

bool LocalizationSystem::isEnglishCurrentLanguage() {
    // The codes are compared whole. getLocaleVOFileName relies on this answer to decide whether
    // the plain voice path may be used.
    return isOneOf(getLanguage()->text(), {"en", "en-US", "en-IN"});
}

void LocalizationSystem::setLanguageEnglishUSIfDeviceLanguageEnglishUS() {
    if (AppDetails::getSystemLanguageCode() == "en-US") setLanguage(std::string("en-US"));
}

// These tests compare the whole code, so a regional form such as "fr-CA" is not taken for "fr".
// With nothing stored getLanguage gives "en" and they are all false.
bool LocalizationSystem::isLanguageZhHant() { return getLanguage()->text() == "zh-Hant"; }
bool LocalizationSystem::isLanguageZhHans() { return getLanguage()->text() == "zh-Hans"; }
bool LocalizationSystem::isLanguageRu() { return getLanguage()->text() == "ru"; }
bool LocalizationSystem::isLanguageKo() { return getLanguage()->text() == "ko"; }
bool LocalizationSystem::isLanguageFr() { return getLanguage()->text() == "fr"; }
bool LocalizationSystem::isLanguageIt() { return getLanguage()->text() == "it"; }
bool LocalizationSystem::isLanguageDe() { return getLanguage()->text() == "de"; }

// Goes through setLanguage, so "en" also replaces the stored code and the font flag is worked out
// again.
void LocalizationSystem::resetLocalization() { setLanguage(std::string(kEnglish)); }

void LocalizationSystem::resetFontSupported() {
    const std::string current = getLanguage()->text();
    // Starts from true so that leaving a listed language turns the flag back on: "ja" makes it
    // false, a later "de" makes it true again.
    fontsSupported_ = true;
    if (languagesWithOwnFonts_ == nullptr) return;
    for (RefCounted* entry : *languagesWithOwnFonts_) {
        auto* code = dynamic_cast<BoxedString*>(entry);
        if (code && code->text() == current) fontsSupported_ = false;
    }
}

bool LocalizationSystem::getFontsSupported() { return fontsSupported_; }

float LocalizationSystem::getLocalisedStringMultiplicationFactor(BoxedString* key) {
    if (key == nullptr) return 1.0f;
    const std::size_t n = key->length();
    const std::size_t m = localizedStringForKeyValue(key, nullptr)->length();
    // "Play" shown as "Spielen" gives 4 / 7, about 0.57, a factor for shrinking the longer text. A
    // key without a text is compared with itself and gives 1. The division is reached only when m
    // is greater than n, so m is not zero.
    return n < m ? static_cast<float>(n) / static_cast<float>(m) : 1.0f;
}

std::vector<std::string> LocalizationSystem::getSupportedLocales() {
    return {"de", "es", "fr", "it", "ko", "pt-BR", "ru", "zh-Hans", "zh-Hant"};
}

BoxedString* NSLocalizedString2(const std::string& key) {
    return LocalizationSystem::sharedLocalSystem()->localizedStringForKeyValue(BoxedString::create(key), nullptr);
}

BoxedString* NSLocalizedString2(BoxedString* key) {
    return LocalizationSystem::sharedLocalSystem()->localizedStringForKeyValue(key, nullptr);
}

std::string getLocaleText(const std::string& key) {
    return LocalizationSystem::sharedLocalSystem()->localizedStringForKeyValue(key, nullptr)->text();
}

BoxedString* getLocaleText_(const std::string& key) {
    return LocalizationSystem::sharedLocalSystem()->localizedStringForKeyValue(key, nullptr);
}

float LocalisedStringMultiplicationFactor(BoxedString* key) {
    return LocalizationSystem::sharedLocalSystem()->getLocalisedStringMultiplicationFactor(key);
}

void LocalizationSetLanguage(BoxedString* code) { LocalizationSystem::sharedLocalSystem()->setLanguage(code); }

BoxedString* LocalizationGetLanguage() { return LocalizationSystem::sharedLocalSystem()->getLanguage(); }

void LocalizationReset() { LocalizationSystem::sharedLocalSystem()->resetLocalization(); }

std::string getLocaleFileName(const std::string& path) {
    // Called for its effect: the first use runs init, which stores a language. Without it
    // storedLanguage could still be empty here and the path would come back without a search for
    // variants.
    LocalizationSystem::sharedLocalSystem();
    const std::string language = storedLanguage();
    if (language.empty() || path.find('/') == std::string::npos) return path;
    FileAccess* files = FileAccess::getInstance();
    const std::string onFolder = withLanguageOnFirstFolder(path, language);
    if (files->isFileExist(onFolder)) return onFolder;
    const std::string beforeFile = withLanguageFolderBeforeFile(path, language);
    if (files->isFileExist(beforeFile)) return beforeFile;
    return path;
}

std::string getLocaleVOFileName(const std::string& path) {
    LocalizationSystem* localization = LocalizationSystem::sharedLocalSystem();
    const std::string language = storedLanguage();
    // A path without a slash skips the variants but still reaches the language test at the end.
    // With "de" and no variant on disk the answer is empty; with "en-US" it is the path itself.
    if (!language.empty() && path.find('/') != std::string::npos) {
        FileAccess* files = FileAccess::getInstance();
        const std::string onFolder = withLanguageOnFirstFolder(path, language);
        if (files->isFileExist(onFolder)) return onFolder;
        const std::string beforeFile = withLanguageFolderBeforeFile(path, language);
        if (files->isFileExist(beforeFile)) return beforeFile;
    }
    // No English voice under a translated text.
    return localization->isEnglishCurrentLanguage() ? path : std::string();
}

bool setStringForTag(SceneNode* node, const std::string& key, int tag) {
    auto* old = dynamic_cast<TextLabel*>(node);
    if (old == nullptr || old->getTag() != tag) return false;
    SceneNode* parent = old->getParent();
    if (parent == nullptr) return false;
    // Holds the old label until the function returns, since removing it from the parent drops the
    // parent's reference.
    RefPtr<TextLabel> keep(old);
    const PointF position = old->getPosition();
    const float scaleX = old->getScaleX();
    const float scaleY = old->getScaleY();
    const std::uint8_t opacity = old->getOpacity();
    // Removal goes by tag and not by pointer, so the tag has to be unique among the parent's
    // children for this label to be the one that goes.
    parent->removeChildByTag(tag, true);
    TextLabel* label = TextLabel::create(getLocaleText(key), FontUtil::buttonFont()->text(),
                                         static_cast<float>(FontUtil::candyFontSize()) * 1.5f, SizeF(),
                                         TextLabel::HAlign::LEFT, TextLabel::VAlign::TOP);
    // The new label takes over the tag so that the next language change can find it. Callers
    // should fetch it by tag again, as their old pointer is no longer in the scene.
    label->setTag(tag);
    label->setScale(scaleX, scaleY);
    label->setPosition(position);
    label->setOpacity(opacity);
    parent->addChild(label);
    return true;
}
