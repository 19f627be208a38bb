#pragma once
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/RefCounted.h"

class ActionStep;
class BoxedInteger;
class BoxedString;
class ControlSwitch;
class DependsOnPosition;
class GameScene;
class GradeModel;
class RefArray;
class RefDictionary;
class SceneNode;
class Sprite;

// The app-wide utility object: the audio switches, sound effects and the
// looping background track with its cross-fade; screen units; the tablet
// questions; two shared timed actions; grade ids to picker indexes and titles;
// a registry of characters by name; delayed member calls; and posting
// notifications from any thread. Engine thread only, except `postNotification`.
class TessavonUtil : public RefCounted {
public:
    // Made on first use (then `refreshAudioSettings`) and never released.
    static TessavonUtil* getSharedInstance();

    ~TessavonUtil() override;

    virtual BoxedString* extractStringFrom(BoxedString* text);
    virtual BoxedInteger* extractNumberFrom(BoxedString* text);
    virtual int unitToFontSize(float units);
    // At most `max` bytes kept as is; longer names keep max - 3 UTF-8 characters and "...".
    virtual BoxedString* getDisplayStudentName(BoxedString* name, int max);
    virtual int _screenUnit();
    virtual bool isTablet();
    virtual bool isLargeTablet();
    virtual int unitToPixelSize(float units);
    virtual int pixelToContentSize(int size);
    virtual void refreshAudioSettings();
    // Sound effects answer 0 without playing when sound is off, else the
    // engine's id (-1 when the file cannot be played).
    virtual int playDialogSound(BoxedString* path);
    virtual int playSound(BoxedString* path);
    virtual int playBleep();
    virtual int playSoundVolumePitchPan(BoxedString* path, float volume, float pitch, float pan);
    virtual void toggleSoundEnabled();
    virtual void stopBackgroundMusic();
    virtual void playBackgroundMusic(BoxedString* track);
    virtual void pauseBackgroundMusic();
    virtual void unPauseBackgroundMusic();
    // Switching tracks fades the old one out over 50 steps on the running
    // scene (0.01 s each, 0 s when immediate), then starts the new one.
    virtual void playBackgroundMusicImmediate(BoxedString* track, bool immediate);
    virtual bool isMusicEnabled();
    virtual bool isSoundAndSwitchEnabled();
    virtual bool isSoundEnabled();
    virtual void toggleMusicEnabled(BoxedString* track);
    virtual void backgroundMusicEnabled(BoxedString* track);
    virtual Sprite* getFrostedBackgroundSprite();
    virtual Sprite* getFrostedBackgroundSprite(const RectF& unused);
    virtual BoxedString* getDocumentsDirectoryPathFor(BoxedString* name);
    // Seven rotations, net 0 degrees, over t / 2.
    virtual ActionStep* buildShakeSequence(float t);
    // Scale by 1.25, shake, scale by 0.8.
    virtual ActionStep* buildInflateDeflateSequence(float t);
    virtual BoxedString* trimToLength(BoxedString* text, int length);
    virtual void addCharacterWithName(RefCounted* character, BoxedString* name);
    // Takes the character out of the registry: a second call answers null.
    virtual RefCounted* getCharacterWithName(BoxedString* name);
    virtual BoxedString* formattedDoubleString(double value);
    virtual PointF getGridPointFromConditionOrActionWithScene(DependsOnPosition* element, GameScene* scene);
    virtual void removeOverlayEffectFrom(SceneNode* node);
    virtual void toggleHintsEnabled();
    virtual bool isHintsEnabled();
    virtual float getOutlineMultiplicationFactor();
    virtual BoxedString* timeLeftInMinutes(int seconds);  // "%i:%02i"
    virtual bool isPointWithinAttackRadius(const PointF& a, const PointF& extent, const PointF& b);
    virtual bool init();
    // Calls target->selector(object) after the delay, unless the node leaves
    // the scene graph first. Object, target and this object are kept alive
    // until then.
    virtual void performSelectorWithObjectAfterDelay(SelectorObject selector, RefCounted* object, float delay,
                                                     SceneNode* node, RefCounted* target);
    virtual void performSelectorWithObjectAfterDelay(SelectorVoid selector, float delay, SceneNode* node,
                                                     RefCounted* target);
    virtual ControlSwitch* createControlSwitch();

    // Copies all 36 cells; the cell record is the board's own.
    template <class Cell>
    void copyGridDestination(const Cell (&source)[6][6], Cell (&destination)[6][6]) {
        for (int row = 0; row < 6; ++row)
            for (int column = 0; column < 6; ++column) destination[row][column] = source[row][column];
    }

    // [text, number] of a text ending in digits ("Level12" -> "Level", 12), or
    // null for an empty text, one without a digit, one not ending in a digit
    // or one whose number part holds "/".
    RefArray* splitStringIntoTextAndNumber(BoxedString* text);
    int contentSize2pixels(int size);
    // Every ".aac" becomes ".mp3".
    BoxedString* updateSoundPath(BoxedString* path);
    void endAudioSession();
    float getDuration(BoxedString* path);
    void redirectToSourceAppIfExist();
    void playEncouragement(RefArray* paths);
    std::string getAppIdentifier();
    void takeThemToStore(bool unused);
    void takeThemToStoreForApp(const std::string& appId, bool unused);
    int convertGradeEntityIdToIndex(GradeModel* grade);
    int convertIndexToGradeEnityId(int index);
    RefArray* getGradeTitles();
    std::string convertGradeEntityIdToDescription(GradeModel* grade);
    std::string getAppIOSIdentifier();
    // The one way to post from another thread: on the engine thread the post
    // happens at once; elsewhere it is handed to the engine thread's next
    // frame with the object kept alive until then. Static, so workers never
    // touch the singleton.
    static void postNotification(const std::string& name, RefCounted* object);

    // The audio id of the looping background track, -1 when none.
    int getBackgroundAudioId() const { return backgroundAudioId; }

    static constexpr int kFadeSteps = 50;
    static constexpr float kFadeStepSeconds = 0.01f;

    TessavonUtil() = default;

private:
    int playSoundFile(const std::string& path);
    void finishCrossFade(int oldId, BoxedString* track);

    RefDictionary* characters = nullptr;
    RefDictionary* grades = nullptr;
    bool soundEnabled = false;
    bool musicEnabled = false;
    bool hintsEnabled = false;
    int backgroundAudioId = -1;
    // Each cross-fade counts its steps in a cell of its own, shared with its actions.
    std::shared_ptr<int> fadeStep;
};
