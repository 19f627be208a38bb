/*
 * Gathers shared helpers for text, audio, sprite effects, characters, grid geometry, delayed
 * calls, grades and notifications. One shared object holds the sound, music and hint switches;
 * refreshAudioSettings loads them, and the toggles flip the copy in memory before saving it. A
 * sound request passes its switch, gets its extension and localized name, and then reaches
 * AudioPlayer. Background music keeps its id in backgroundAudioId and its name in
 * currentTrackName, and changes track through a fade that runs as an action on the running scene.
 * init fills the grade table that the grade conversions read.
 */
#include "app/TessavonUtil.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/AnalyticsConstants.h"
#include "app/AppDetails.h"
#include "app/CLSLOG.h"
#include "app/LocalizationSystem.h"
#include "app/SettingsKeys.h"
#include "app/SharedStringConstants.h"
#include "app/TessavonConfiguration.h"
#include "data/models/GradeModel.h"
#include "engine/Application.h"
#include "engine/AudioPlayer.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/ControlSwitch.h"
#include "engine/EngineThread.h"
#include "engine/NotificationHub.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/Scene.h"
#include "engine/SceneDirector.h"
#include "engine/Sprite.h"
#include "engine/actions/Actions.h"
#include "levels/DependsOnPosition.h"
#include "levels/GameScene.h"
#include "services/EventTracker.h"
#include "services/ServerSettings.h"

namespace {

TessavonUtil* sharedUtil = nullptr;
// The name of the background track now playing (retained), or null.
BoxedString* currentTrackName = nullptr;

const char* const kBleepPath = "Assets/audio/sounds/bleep.aac";
const char* const kFrostedGlassPath = "Assets/image/tessavon/allWorlds/backgrounds/FrostedGlass.png";

// A plain range test, independent of the locale and well defined for negative chars, which the
// bytes of UTF-8 text can be.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal digits as an int, saturating instead of overflowing.
int leadingNumber(const std::string& text) {
    errno = 0;
    // Parsing stops at the first character that is not a digit, so "12ab3" gives 12. A number such
    // as 99999999999 is clamped to INT_MAX.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// Counts a lead byte together with its continuation bytes (10xxxxxx) as one character and returns
// the bytes used. For "né" and 2 characters that is 3 bytes. Text shorter than the count gives its
// full size.
std::size_t utf8PrefixBytes(const std::string& text, int characters) {
    std::size_t i = 0;
    int counted = 0;
    while (i < text.size() && counted < characters) {
        ++i;
        while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
        ++counted;
    }
    return i;
}

// The text itself when it has at most `limit` characters; otherwise its first
// limit - 3 characters and "...". Never cuts a UTF-8 character in two.
BoxedString* cutToCharacters(BoxedString* text, int limit) {
    const int characters = std::max(limit, 0);
    // If the allowed prefix already spans the whole text, the same object is returned without a
    // copy; null passes through as null.
    if (text == nullptr || utf8PrefixBytes(text->text(), characters) == text->text().size()) return text;
    const std::string& whole = text->text();
    // Three characters are given up for the dots: "Alexandrina" with limit 10 becomes
    // "Alexand...". For longer text, a limit of 3 or less leaves only "...".
    return BoxedString::create(whole.substr(0, utf8PrefixBytes(whole, std::max(characters - 3, 0))) + "...");
}

// The name is kept retained because it must outlive the call that passed it in; it is compared on
// the next music request.
void setCurrentTrack(BoxedString* track) { assignRetained(currentTrackName, track); }

float windowWidth() { return SceneDirector::getInstance()->getWinSize().width; }

// n scaled to the window and back: the identity, kept through the window size.
int throughWindowWidth(int n) {
    const float width = windowWidth();
    // Without this check a window of width 0 would lead to 0 / 0, and converting that result to
    // int is undefined.
    if (width <= 0.0f) {
        return n;
    }
    return static_cast<int>(width * static_cast<float>(n) / width);
}

}  // namespace

TessavonUtil* TessavonUtil::getSharedInstance() {
    if (sharedUtil == nullptr) {
        auto* util = new TessavonUtil();
        util->init();
        // The pointer is set before the audio settings are loaded, so code reached from there that
        // asks for the shared object gets this one instead of building a second. Unlike the JSON
        // and random helpers, this object is not autoreleased.
        sharedUtil = util;
        util->refreshAudioSettings();
    }
    return sharedUtil;
}

TessavonUtil::~TessavonUtil() {
    if (characters) characters->release();
    if (grades) grades->release();
    if (sharedUtil == this) sharedUtil = nullptr;
}

bool TessavonUtil::init() {
    characters = RefDictionary::create();
    // Both dictionaries are members that outlive the autorelease pool, so each is retained here
    // and released in the destructor.
    characters->retain();
    grades = RefDictionary::create();
    grades->retain();
    // Grade entity id -> picker index; grade 6 is the kindergarten grade shown first.
    const char* const rows[][2] = {{"6", "0"}, {"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}};
    for (const auto& row : rows) {
        // Indexes are stored as text, so both directions of the conversion must compare or parse
        // strings.
        grades->set(row[0], BoxedString::create(row[1]));
    }
    fadeStep = std::make_shared<int>(0);
    return true;
}

// ---- texts and units

RefArray* TessavonUtil::splitStringIntoTextAndNumber(BoxedString* text) {
    if (text == nullptr) {
        return nullptr;
    }
    const std::string& s = text->text();
    // The text must end in a digit. That also guarantees that the search for the first digit below
    // succeeds.
    if (s.empty() || !isDigit(s.back())) {
        return nullptr;
    }
    // Splits at the first digit, not at the last run of digits: "level12" gives "level" and 12,
    // while "a1b2" gives "a" and 1. Text made of digits alone gives an empty first part.
    const std::size_t first = static_cast<std::size_t>(std::find_if(s.begin(), s.end(), isDigit) - s.begin());
    const std::string numberPart = s.substr(first);
    // A slash after the first digit means the digit sat in a folder name, as in "world3/level12",
    // so no split is made.
    if (numberPart.find('/') != std::string::npos) {
        return nullptr;
    }
    return RefArray::createWith({BoxedString::create(s.substr(0, first)), BoxedInteger::create(leadingNumber(numberPart))});
}

BoxedString* TessavonUtil::extractStringFrom(BoxedString* text) {
    RefArray* parts = splitStringIntoTextAndNumber(text);
    // Null means the text could not be split, which differs from the empty string returned for
    // text that starts with a digit.
    return parts ? parts->atAs<BoxedString>(0) : nullptr;
}

BoxedInteger* TessavonUtil::extractNumberFrom(BoxedString* text) {
    RefArray* parts = splitStringIntoTextAndNumber(text);
    return parts ? parts->atAs<BoxedInteger>(1) : nullptr;
}

int TessavonUtil::_screenUnit() { return 100; }

// One unit is 100, so 0.25 units give 25; fractions are cut off, not rounded.
int TessavonUtil::unitToFontSize(float units) { return static_cast<int>(units * static_cast<float>(_screenUnit())); }

int TessavonUtil::unitToPixelSize(float units) {
    return throughWindowWidth(static_cast<int>(units * static_cast<float>(_screenUnit())));
}

int TessavonUtil::pixelToContentSize(int size) { return throughWindowWidth(size); }

int TessavonUtil::contentSize2pixels(int size) { return throughWindowWidth(size); }

BoxedString* TessavonUtil::getDisplayStudentName(BoxedString* name, int max) { return cutToCharacters(name, max); }

BoxedString* TessavonUtil::trimToLength(BoxedString* text, int length) { return cutToCharacters(text, length); }

BoxedString* TessavonUtil::formattedDoubleString(double value) { return BoxedString::format("%.2f", value); }

BoxedString* TessavonUtil::timeLeftInMinutes(int seconds) {
    // Minutes are not padded and seconds take two digits: 125 gives "2:05". Hours are not split
    // off, so 3600 gives "60:00".
    return BoxedString::format("%i:%02i", seconds / 60, seconds % 60);
}

BoxedString* TessavonUtil::getDocumentsDirectoryPathFor(BoxedString* /*name*/) { return BoxedString::create(""); }

// ---- device

bool TessavonUtil::isTablet() { return ServerSettings::sharedInstance()->isTablet(); }

bool TessavonUtil::isLargeTablet() { return ServerSettings::sharedInstance()->isLargeTablet(); }

// Outlines are half as strong off tablets.
float TessavonUtil::getOutlineMultiplicationFactor() { return isTablet() ? 1.0f : 0.5f; }

// ---- audio

void TessavonUtil::refreshAudioSettings() {
    musicEnabled = TessavonConfiguration::isAudioEnabled(SettingsKeys::kMusic);
    soundEnabled = TessavonConfiguration::isAudioEnabled(SettingsKeys::kSound);
    hintsEnabled = TessavonConfiguration::getSettingAsBoolean(SettingsKeys::kSystemHintsStatus);
    AudioPlayer::getInstance()->lazyInit();
}

BoxedString* TessavonUtil::updateSoundPath(BoxedString* path) {
    if (path == nullptr) {
        return nullptr;
    }
    std::string text = path->text();
    static const std::string from = ".aac";
    static const std::string to = ".mp3";
    // The search resumes after each replacement, so every ".aac" is changed and the loop ends.
    // Text without one comes back as an equal new string.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return BoxedString::create(text);
}

int TessavonUtil::playSoundFile(const std::string& path) {
    const int id = AudioPlayer::getInstance()->play(path, false, 1.0f);
    // A failed start is only logged; the caller still receives INVALID_ID and must not treat it as
    // a playing sound.
    if (id == AudioPlayer::INVALID_ID) {
        CLSLOG("Not sure why this file is not found: %s", path.c_str());
    }
    return id;
}

int TessavonUtil::playDialogSound(BoxedString* path) {
    // With sound off nothing is looked up or played, and the caller gets 0.
    if (!soundEnabled) {
        return 0;
    }
    BoxedString* rewritten = updateSoundPath(path);
    // The extension is changed first, so the locale lookup receives the .mp3 name. Dialog uses the
    // voice-over lookup, while other sounds go through getLocaleFileName.
    return playSoundFile(getLocaleVOFileName(rewritten ? rewritten->text() : std::string()));
}

int TessavonUtil::playSound(BoxedString* path) { return playSoundVolumePitchPan(path, 2.0f, 1.0f, 0.0f); }

int TessavonUtil::playBleep() { return playSound(BoxedString::create(kBleepPath)); }

int TessavonUtil::playSoundVolumePitchPan(BoxedString* path, float /*volume*/, float /*pitch*/, float /*pan*/) {
    if (!soundEnabled) {
        return 0;
    }
    BoxedString* rewritten = updateSoundPath(path);
    return playSoundFile(getLocaleFileName(rewritten ? rewritten->text() : std::string()));
}

void TessavonUtil::toggleSoundEnabled() {
    soundEnabled = !soundEnabled;
    // Saves the value already flipped, so the setting and the copy in memory agree.
    TessavonConfiguration::setAudioEnabledEnabled(SettingsKeys::kSound, soundEnabled);
}

void TessavonUtil::toggleMusicEnabled(BoxedString* track) {
    musicEnabled = !musicEnabled;
    TessavonConfiguration::setAudioEnabledEnabled(SettingsKeys::kMusic, musicEnabled);
    // Runs after the flip and therefore acts on the new state: switching on starts the given
    // track, switching off stops the music.
    backgroundMusicEnabled(track);
}

void TessavonUtil::backgroundMusicEnabled(BoxedString* track) {
    if (musicEnabled) {
        playBackgroundMusic(track);
    } else {
        stopBackgroundMusic();
    }
}

bool TessavonUtil::isMusicEnabled() { return musicEnabled; }
bool TessavonUtil::isSoundAndSwitchEnabled() { return isSoundEnabled(); }
bool TessavonUtil::isSoundEnabled() { return soundEnabled; }

void TessavonUtil::stopBackgroundMusic() {
    // The id is needed to stop the track, so it is reset only afterwards. Clearing the name lets
    // the same track be requested again later.
    if (backgroundAudioId != AudioPlayer::INVALID_ID) {
        AudioPlayer::getInstance()->stop(backgroundAudioId);
    }
    setCurrentTrack(nullptr);
    backgroundAudioId = AudioPlayer::INVALID_ID;
}

void TessavonUtil::playBackgroundMusic(BoxedString* track) { playBackgroundMusicImmediate(track, true); }

void TessavonUtil::pauseBackgroundMusic() { AudioPlayer::getInstance()->pauseAll(); }

void TessavonUtil::unPauseBackgroundMusic() { AudioPlayer::getInstance()->resumeAll(); }

void TessavonUtil::finishCrossFade(int oldId, BoxedString* track) {
    AudioPlayer* audio = AudioPlayer::getInstance();
    // The old track plays on through the fade at falling volume and is stopped here, before its
    // successor starts.
    audio->stop(oldId);
    // A fade that overlapped this one has already started its track: stop it
    // too, so only one background track ever loops.
    if (backgroundAudioId != oldId && backgroundAudioId != AudioPlayer::INVALID_ID) {
        // Two fades begun while track id 1 plays both carry oldId 1. The first to finish starts
        // its track, say id 2; when the second finishes, backgroundAudioId is 2 and not 1, so id 2
        // is stopped before the last requested track starts.
        audio->stop(backgroundAudioId);
    }
    BoxedString* path = updateSoundPath(track);
    // backgroundAudioId changes only here at the end of a fade; until then it names the fading
    // track.
    backgroundAudioId = audio->play(path->text(), true, 1.0f);
}

void TessavonUtil::playBackgroundMusicImmediate(BoxedString* track, bool immediate) {
    if (!musicEnabled) {
        return;
    }
    if (track == nullptr) {
        stopBackgroundMusic();
        return;
    }
    AudioPlayer* audio = AudioPlayer::getInstance();
    // When nothing is looping there is nothing to fade out, so the track starts at once at full
    // volume.
    if (!audio->isLooping(backgroundAudioId)) {
        backgroundAudioId = audio->play(updateSoundPath(track)->text(), true, 1.0f);
        setCurrentTrack(track);
        return;
    }
    // Asking for the current track again leaves it playing without a restart.
    if (currentTrackName != nullptr && currentTrackName->equals(track)) {
        return;
    }
    // Recorded before the fade ends, so a repeated request for this track during the fade returns
    // at the check above and starts no second fade.
    setCurrentTrack(track);
    const int oldId = backgroundAudioId;
    Scene* scene = SceneDirector::getInstance()->getRunningScene();
    if (scene == nullptr) {
        // Nothing to run the fade on yet: switch at once.
        finishCrossFade(oldId, track);
        return;
    }
    // Each fade gets its own counter, shared with its callback. Overlapping fades therefore count
    // separately, even though fadeStep refers only to the newest.
    auto step = std::make_shared<int>(0);
    fadeStep = step;
    RefPtr<BoxedString> fadingTo(track);  // the fade's own reference to the name
    // An immediate change drops the waiting time but still goes through the same number of volume
    // steps.
    const float pause = immediate ? 0.0f : kFadeStepSeconds;
    // The delay and the volume change run side by side, so the delay sets the length of each
    // round.
    ActionStep* volumeStep = ParallelStep::create({
        DelayStep::create(pause),
        CallStep::create([step, oldId]() {
            // The counter is read before it is raised: the first round sets full volume, and each
            // later one takes off 1 / kFadeSteps. The last round leaves 1 / kFadeSteps, and
            // finishCrossFade then stops the track.
            AudioPlayer::getInstance()->setVolume(oldId, 1.0f - static_cast<float>(*step) / kFadeSteps);
            ++*step;
        }),
    });
    scene->runAction(SequenceStep::create({
        RepeatStep::create(volumeStep, kFadeSteps),
        CallStep::create([this, oldId, fadingTo]() { finishCrossFade(oldId, fadingTo.get()); }),
    }));
}

void TessavonUtil::endAudioSession() {
    AudioPlayer* audio = AudioPlayer::getInstance();
    audio->uncacheAll();
    audio->end();
}

float TessavonUtil::getDuration(BoxedString* /*path*/) { return 0.0f; }

void TessavonUtil::redirectToSourceAppIfExist() {}

void TessavonUtil::playEncouragement(RefArray* /*paths*/) {}

// ---- sprites, actions, controls

Sprite* TessavonUtil::getFrostedBackgroundSprite() {
    Sprite* sprite = Sprite::create(kFrostedGlassPath);
    if (sprite == nullptr) {
        return nullptr;
    }
    const SizeF window = SceneDirector::getInstance()->getWinSize();
    const SizeF size = sprite->getContentSize();
    // Skips scaling for an image without size, which would divide by zero. Each axis is scaled on
    // its own to fill the window, so a 200 x 250 image in a 1000 x 500 window gets factors 5 and 2
    // and is stretched.
    if (size.width > 0.0f && size.height > 0.0f) {
        sprite->setScaleX(window.width / size.width);
        sprite->setScaleY(window.height / size.height);
    }
    return sprite;
}

Sprite* TessavonUtil::getFrostedBackgroundSprite(const RectF& /*unused*/) { return getFrostedBackgroundSprite(); }

ActionStep* TessavonUtil::buildShakeSequence(float t) {
    // The turns add up to 0 degrees, so the node ends at its starting angle after swinging between
    // 20 and -20. The steps take 2 * t/24 + 5 * t/12, which is half of t.
    return SequenceStep::create({
        RotateByStep::create(t / 24.0f, 20.0f),
        RotateByStep::create(t / 12.0f, -40.0f),
        RotateByStep::create(t / 12.0f, 40.0f),
        RotateByStep::create(t / 12.0f, -40.0f),
        RotateByStep::create(t / 12.0f, 40.0f),
        RotateByStep::create(t / 12.0f, -40.0f),
        RotateByStep::create(t / 24.0f, 20.0f),
    });
}

ActionStep* TessavonUtil::buildInflateDeflateSequence(float t) {
    // Growing by 1.25 and shrinking by 0.8 cancel out (1.25 * 0.8 = 1), which restores the
    // original scale. The two quarters plus the shake's half make t in total.
    return SequenceStep::create({
        ScaleByStep::create(t * 0.25f, 1.25f),
        buildShakeSequence(t),
        ScaleByStep::create(t * 0.25f, 0.8f),
    });
}

void TessavonUtil::removeOverlayEffectFrom(SceneNode* /*node*/) {}

ControlSwitch* TessavonUtil::createControlSwitch() {
    return ControlSwitch::create(Sprite::create("Assets/image/tessavon/controls/controlSwitch/switch-mask.png"),
                                 Sprite::create("Assets/image/tessavon/controls/controlSwitch/switch-on.png"),
                                 Sprite::create("Assets/image/tessavon/controls/controlSwitch/switch-off.png"),
                                 Sprite::create("Assets/image/tessavon/controls/controlSwitch/switch-thumb.png"));
}

// ---- characters

void TessavonUtil::addCharacterWithName(RefCounted* character, BoxedString* name) {
    if (name == nullptr) {
        CLSLOG("TessavonUtil: a character needs a name");
        return;
    }
    characters->set(name->text(), character);
}

RefCounted* TessavonUtil::getCharacterWithName(BoxedString* name) {
    if (name == nullptr) {
        return nullptr;
    }
    RefCounted* character = characters->get(name->text());
    if (character == nullptr) {
        return nullptr;
    }
    // Keep it alive for the caller once the registry lets go.
    character->retain();
    character->autorelease();
    // Fetching also takes the character out, so a second request under the same name gives null
    // until it is added again.
    characters->remove(name->text());
    return character;
}

// ---- geometry

PointF TessavonUtil::getGridPointFromConditionOrActionWithScene(DependsOnPosition* element, GameScene* scene) {
    if (element == nullptr) {
        return PointF();
    }
    PointF point;
    if (RefArray* position = element->getPosition()) {
        // A coordinate that cannot be read as a BoxedFloat keeps the point's default.
        if (auto* x = position->atAs<BoxedFloat>(0)) point.x = x->getValue();
        if (auto* y = position->atAs<BoxedFloat>(1)) point.y = y->getValue();
    }
    BoxedInteger* layer = element->getLayerIndex();
    // Positions with a layer index are in that layer's grid and are converted to the level's grid.
    // With no index, a negative one or no scene, the point is returned as read.
    if (layer != nullptr && layer->getValue() >= 0 && scene != nullptr) {
        return scene->getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(point, layer->getValue());
    }
    return point;
}

bool TessavonUtil::isPointWithinAttackRadius(const PointF& a, const PointF& extent, const PointF& b) {
    // Tested first so that the same spot counts even with a zero extent.
    if (a.nearlyEquals(b)) {
        return true;
    }
    if (extent.x == 0.0f && extent.y == 0.0f) {
        return false;
    }
    // The area is a rectangle around a with its edges included, not a circle. With a at (3,3) and
    // extent (2,1), the point (5,4) is inside and (5,5) is not.
    return std::fabs(a.x - b.x) <= extent.x && std::fabs(a.y - b.y) <= extent.y;
}

// ---- hints

void TessavonUtil::toggleHintsEnabled() {
    hintsEnabled = !hintsEnabled;
    TessavonConfiguration::setSettingEnabled(SettingsKeys::kSystemHintsStatus, hintsEnabled);
}

bool TessavonUtil::isHintsEnabled() { return hintsEnabled; }

// ---- delayed calls

void TessavonUtil::performSelectorWithObjectAfterDelay(SelectorObject selector, RefCounted* object, float delay,
                                                       SceneNode* node, RefCounted* target) {
    // Without a node to run the delay or a target to call, the request is dropped silently.
    if (node == nullptr || target == nullptr) {
        return;
    }
    // The call step keeps target and object alive until it is destroyed,
    // which also happens when the node leaves early and its actions drop.
    node->runAction(SequenceStep::create({DelayStep::create(delay), CallStep::create(target, selector, object)}));
}

void TessavonUtil::performSelectorWithObjectAfterDelay(SelectorVoid selector, float delay, SceneNode* node,
                                                       RefCounted* target) {
    if (node == nullptr || target == nullptr) {
        return;
    }
    node->runAction(SequenceStep::create({DelayStep::create(delay), CallStep::create(target, selector)}));
}

// ---- edition, store and grades

std::string TessavonUtil::getAppIdentifier() {
    return AppDetails::isMPPaidApp() ? "com.tessavon.quazzle_2_mp" : "com.tessavon.quazzle2";
}

std::string TessavonUtil::getAppIOSIdentifier() {
    return AppDetails::isMPPaidApp() ? "1207419382" : "1084126592";
}

// Opens the store page of the edition that is running, as chosen by getAppIdentifier.
void TessavonUtil::takeThemToStore(bool unused) { takeThemToStoreForApp(getAppIdentifier(), unused); }

void TessavonUtil::takeThemToStoreForApp(const std::string& appId, bool /*unused*/) {
    CLSLOG("#######Taking them to the store: %s", appId.c_str());
    EventTracker::defaultTracker()->logAnalyticsEventWithCategoryWithActionWithLabel(
        SharedStringConstants::kAnalyticsSetup, SharedStringConstants::kAnalyticsAppStoreAppOpenedForRating, nullptr);
    // The opening is reported twice, to the tracker above and as a raised event for observers.
    // Both happen before the URL opens, and they count the attempt even if there is no application
    // to open it.
    RefDictionary* event = RefDictionary::create();
    event->set(AnalyticsConstants::kEventName, BoxedString::create(AnalyticsConstants::kStoreOpenedForRating));
    postNotification(AnalyticsConstants::kRaiseEvent, event);
    const std::string url = "market://details?id=" + appId;
    if (Application* application = Application::getInstance()) {
        application->openURL(url);
    } else {
        CLSLOG("No application to open %s", url.c_str());
    }
}

int TessavonUtil::convertGradeEntityIdToIndex(GradeModel* grade) {
    // Index 0 is the fallback for a missing grade, a missing id and an id outside the table, so it
    // does not prove that the grade is entity 6.
    if (grade == nullptr || grade->getEntityId() == nullptr) {
        return 0;
    }
    auto* index = grades->getAs<BoxedString>(std::to_string(grade->getEntityId()->getValue()));
    return index ? index->intValue() : 0;
}

int TessavonUtil::convertIndexToGradeEnityId(int index) {
    const std::string wanted = std::to_string(index);
    // The table is keyed by entity id, so the reverse lookup scans its values: index 0 finds "0"
    // under key "6" and gives 6. An index not in the table gives 0, which is not an entity id in
    // it.
    for (const auto& entry : grades->entries()) {
        auto* value = dynamic_cast<BoxedString*>(entry.second);
        if (value && value->equals(wanted)) {
            return std::atoi(entry.first.c_str());
        }
    }
    return 0;
}

RefArray* TessavonUtil::getGradeTitles() {
    static const char* const british[] = {"Year 1", "Year 2", "Year 3", "Year 4", "Year 5", "Year 6"};
    static const char* const standard[] = {"KG", "Grade 1", "Grade 2", "Grade 3", "Grade 4", "Grade 5"};
    // Both title lists have six entries in picker order, so an index from the grade table fits
    // either one. Their order must stay in step with the table filled in init.
    const char* const* titles = AppDetails::isUserCountryBritain() ? british : standard;
    RefArray* result = RefArray::createWithCapacity(6);
    for (int i = 0; i < 6; ++i) {
        result->append(NSLocalizedString2(titles[i]));
    }
    return result;
}

std::string TessavonUtil::convertGradeEntityIdToDescription(GradeModel* grade) {
    // An unknown grade gets the title at index 0, because that is what the conversion falls back
    // to.
    auto* title = getGradeTitles()->atAs<BoxedString>(static_cast<std::size_t>(convertGradeEntityIdToIndex(grade)));
    return title ? title->text() : std::string();
}

// ---- notifications

void TessavonUtil::postNotification(const std::string& name, RefCounted* object) {
    // On the engine thread observers run before this call returns. From any other thread the call
    // returns first and delivery follows later.
    if (EngineThread::isCurrent()) {
        NotificationHub::getInstance()->post(name, object);
        return;
    }
    if (object) {
        // Holds the object until the posted call has run, since the caller may let go of it in the
        // meantime. The release after the post balances this, so the two must stay paired.
        object->retain();
    }
    // The name is captured by value because the caller's string may be gone when the engine thread
    // gets here.
    EngineThread::post([name, object]() {
        NotificationHub::getInstance()->post(name, object);
        if (object) {
            object->release();
        }
    });
}
