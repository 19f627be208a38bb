/*
 * Checks the text, unit, grade and grid helpers of TessavonUtil, largely through tables of inputs
 * and expected results. The fixture reaches the shared helper through util() and wraps plain texts
 * with box(), and the loops put the failing row into their messages. The tests of grade titles and
 * identifiers switch the device with useDevice and then ask the same helper again, so the order of
 * those steps matters. The grid point tests hand the helper a fake rule element, which supplies
 * position and layer index, and a fake scene, which records the layers it was asked to convert
 * from.
 */
#include "AppFixture.h"

#include <climits>

#include "app/TessavonUtil.h"
#include "data/models/GradeModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "levels/DependsOnPosition.h"
#include "levels/GameScene.h"

namespace {

class TextAndUnitHelpersTest : public AppFixture {
protected:
    // Fetched anew at each call, so the tests hold no pointer of their own across a change of
    // device.
    TessavonUtil* util() { return TessavonUtil::getSharedInstance(); }
    // The text must not come from a null pointer, since std::string cannot be built from one; a
    // missing text is passed as nullptr directly instead.
    static BoxedString* box(const std::string& text) { return BoxedString::create(text); }
};

// textPart and number count only where splits is true; in the other rows the loop moves on before
// it reads them.
struct SplitCase {
    const char* text;
    bool splits;
    const char* textPart;
    int number;
};

// The text part ends before the first digit and the number is the run of digits that starts there,
// so a1b2 gives "a" and 1, not "a1b" and 2. The last character has to be a digit, but that alone
// is not enough: 1/2 and Level1/2 are refused as well.
TEST_F(TextAndUnitHelpersTest, TextsEndingInDigitsSplitIntoTextAndNumber) {
    // Digits alone leave an empty text part rather than a refusal, the space in "World 3" stays
    // with the text, and leading zeros vanish in the integer, so 007 becomes 7. The long row of
    // nines does not fit an int and has to stop at INT_MAX instead of wrapping round.
    const std::vector<SplitCase> cases = {
        {"Level12", true, "Level", 12},
        {"12", true, "", 12},
        {"a1b2", true, "a", 1},
        {"World 3", true, "World ", 3},
        {"007", true, "", 7},
        {"Level99999999999", true, "Level", INT_MAX},
        {"1/2", false, "", 0},
        {"Level1/2", false, "", 0},
        {"abc", false, "", 0},
        {"", false, "", 0},
        {"Level12a", false, "", 0},
    };
    for (const SplitCase& c : cases) {
        // The pair and the two single extractions are asked separately, so a disagreement between
        // them shows up in the same row.
        RefArray* parts = util()->splitStringIntoTextAndNumber(box(c.text));
        BoxedString* text = util()->extractStringFrom(box(c.text));
        BoxedInteger* number = util()->extractNumberFrom(box(c.text));
        // A refused text gives null from all three calls, not an empty pair or a zero, so callers
        // have to check before they read.
        if (!c.splits) {
            EXPECT_EQ(parts, nullptr) << c.text;
            EXPECT_EQ(text, nullptr) << c.text;
            EXPECT_EQ(number, nullptr) << c.text;
            continue;
        }
        // A failed ASSERT leaves the whole test, which protects the dereferences below; the rows
        // after it are then not run.
        ASSERT_NE(parts, nullptr) << c.text;
        // Only the size of the pair is looked at; the values are compared through the two
        // extractions.
        ASSERT_EQ(parts->count(), 2u) << c.text;
        ASSERT_NE(text, nullptr) << c.text;
        ASSERT_NE(number, nullptr) << c.text;
        EXPECT_EQ(text->text(), c.textPart) << c.text;
        EXPECT_EQ(number->getValue(), c.number) << c.text;
    }
    // A null text is answered like one that does not split.
    EXPECT_EQ(util()->splitStringIntoTextAndNumber(nullptr), nullptr);
}

// The replacement is not limited to the ending: in a.aac/b.aac the folder name changes as well. A
// path without .aac, or an empty one, keeps its text.
TEST_F(TextAndUnitHelpersTest, SoundPathsHaveEveryAacReplacedByMp3) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"Assets/audio/sounds/bleep.aac", "Assets/audio/sounds/bleep.mp3"},
        {"a.aac/b.aac", "a.mp3/b.mp3"},
        {"Assets/audio/sounds/bleep.wav", "Assets/audio/sounds/bleep.wav"},
        {".aac.aac", ".mp3.mp3"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util()->updateSoundPath(box(c.first))->text(), c.second) << c.first;
    }
}

// Both cut by characters, never inside one, and add "..." only to a text
// they cut.
TEST_F(TextAndUnitHelpersTest, NamesAndTextsAreCutByCharactersBehindAnEllipsis) {
    struct Case {
        const char* name;
        const char* text;
        // The longest text, in characters, that is shown whole. A cut text keeps limit minus 3
        // characters so that the dots still fit: Alexandra at 6 keeps Ale.
        int limit;
        const char* shown;  // null: the same object comes back
    };
    // A limit below 3 leaves no room for characters, so Alexandra at 2 becomes the bare dots,
    // which are longer than the limit itself. "Mia😀😀x" has 6 characters, so at 5 it is cut to two
    // and the dots, and the cut falls before the first emoji. Five emoji at 4 keep one, whole,
    // because its 4 bytes count as one character.
    const std::vector<Case> cases = {
        {"AsciiFits", "Alexandra", 9, nullptr},
        {"AsciiShorter", "Alexandra", 20, nullptr},
        {"AsciiCut", "Alexandra", 6, "Ale..."},
        {"LimitBelowTheEllipsis", "Alexandra", 2, "..."},
        {"AccentedFitsByCharacters", "Zoë Åsmü", 8, nullptr},  // 8 characters, 11 bytes
        {"AccentedCut", "Zoë Åsmü", 6, "Zoë..."},
        {"CjkFits", "明日香", 6, nullptr},  // 3 characters, 9 bytes
        {"CjkExactly", "明日香", 3, nullptr},
        {"CjkCut", "明日香ちゃん", 5, "明日..."},
        {"EmojiFits", "Mia😀", 4, nullptr},  // a 4-byte character
        {"EmojiCutBeforeIt", "Mia😀😀x", 5, "Mi..."},
        {"EmojiKeptWhole", "😀😀😀😀😀", 4, "😀..."},
        {"Empty", "", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxedString* text = box(c.text);
        // Both helpers get the same object and limit and have to agree, so one expectation serves
        // for the two.
        for (BoxedString* shown : {util()->getDisplayStudentName(text, c.limit), util()->trimToLength(text, c.limit)}) {
            if (c.shown == nullptr) {
                // Compares pointers, not contents: a text that fits must come back without being
                // copied.
                EXPECT_EQ(shown, text);
            } else {
                // A cut text has to be another object than the input; its contents are compared
                // only after that.
                ASSERT_NE(shown, text);
                EXPECT_EQ(shown->text(), c.shown);
            }
        }
    }
}

TEST_F(TextAndUnitHelpersTest, ClockTextsAndFormattedNumbers) {
    // Minutes are not padded and may take two digits, while seconds are filled up to two: 125
    // seconds are 2 minutes and 5 seconds, so 2:05.
    const std::vector<std::pair<int, const char*>> clock = {{125, "2:05"}, {59, "0:59"}, {600, "10:00"}, {0, "0:00"}};
    for (const auto& c : clock) {
        EXPECT_EQ(util()->timeLeftInMinutes(c.first)->text(), c.second) << c.first;
    }
    EXPECT_EQ(util()->formattedDoubleString(1.5)->text(), "1.50");
    // -0.125 is exact in binary and lies halfway between -0.12 and -0.13; the tie goes to the even
    // last digit.
    EXPECT_EQ(util()->formattedDoubleString(-0.125)->text(), "-0.12");
    EXPECT_EQ(util()->getDocumentsDirectoryPathFor(box("x"))->text(), "");
}

TEST_F(TextAndUnitHelpersTest, ScreenUnitsAreHundredsOfPoints) {
    // One unit is 100 points, the factor behind the font and pixel sizes that follow.
    EXPECT_EQ(util()->_screenUnit(), 100);
    // 0.3125 times 100 is 31.25, and the integer result loses the fraction.
    EXPECT_EQ(util()->unitToFontSize(0.3125f), 31);
    EXPECT_EQ(util()->unitToFontSize(0.6f), 60);
    EXPECT_EQ(util()->unitToPixelSize(0.25f), 25);
    // Pixels and content points have the same size here, so both directions hand the number back
    // unchanged.
    EXPECT_EQ(util()->pixelToContentSize(37), 37);
    EXPECT_EQ(util()->contentSize2pixels(37), 37);
}

// extent is half the width and half the height of the box centred on a; b is the point tested
// against that box.
struct AttackCase {
    const char* name;
    PointF a;
    PointF extent;
    PointF b;
    bool within;
};

// Both axes have to pass, and the edge counts as inside. From (2, 3) with extent (1, 1), the point
// (3, 4) is 1 away on both axes and is within, while (3.5, 3) is 1.5 away in x and is not.
TEST_F(TextAndUnitHelpersTest, AttackRadiusIsABoxAroundThePoint) {
    // An extent of zero on one axis still admits a point that does not differ there: with (2, 0)
    // the point (3, 3) is 1 away in x and 0 in y, so it is within.
    const std::vector<AttackCase> cases = {
        {"equal points, zero extent", {2, 3}, {0, 0}, {2, 3}, true},
        {"nearly equal points", {2, 3}, {0, 0}, {2.0f + 1e-7f, 3}, true},
        {"different points, zero extent", {2, 3}, {0, 0}, {2, 4}, false},
        {"on the edge", {2, 3}, {1, 1}, {3, 4}, true},
        {"outside in x", {2, 3}, {1, 1}, {3.5f, 3}, false},
        {"outside in y", {2, 3}, {1, 5}, {2, 9}, false},
        {"extent only in x", {2, 3}, {2, 0}, {3, 3}, true},
    };
    for (const AttackCase& c : cases) {
        EXPECT_EQ(util()->isPointWithinAttackRadius(c.a, c.extent, c.b), c.within) << c.name;
    }
}

// Sets nothing but the entity id, the one property these conversions are tested with.
GradeModel* gradeWithId(int id) {
    GradeModel* grade = GradeModel::create();
    grade->setEntityId(BoxedInteger::create(id));
    return grade;
}

TEST_F(TextAndUnitHelpersTest, GradeIdsAndPickerIndexes) {
    // Id 6 is the first picker entry, index 0, and ids 1 to 5 sit at the index of the same number.
    // Unknown ids such as 9 fall back to index 0 too, so the index alone does not tell them from
    // id 6.
    const std::vector<std::pair<int, int>> idToIndex = {{6, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {9, 0}, {0, 0}};
    for (const auto& c : idToIndex) {
        EXPECT_EQ(util()->convertGradeEntityIdToIndex(gradeWithId(c.first)), c.second) << "grade " << c.first;
    }
    EXPECT_EQ(util()->convertGradeEntityIdToIndex(nullptr), 0);
    // The way back is not a full inverse. An index outside the picker gives id 0, which belongs to
    // none of the six entries, while id 0 itself turns into index 0 and from there into id 6.
    const std::vector<std::pair<int, int>> indexToId = {{0, 6}, {1, 1}, {5, 5}, {6, 0}, {-1, 0}};
    for (const auto& c : indexToId) {
        EXPECT_EQ(util()->convertIndexToGradeEnityId(c.first), c.second) << "index " << c.first;
    }
}

TEST_F(TextAndUnitHelpersTest, GradeTitlesFollowTheCountry) {
    // Asks for the titles at each call instead of keeping them, so the same lambda shows the list
    // before and after the device changes. The cast is unchecked and holds only while the array
    // contains boxed strings.
    auto titles = [this]() {
        std::vector<std::string> out;
        for (RefCounted* title : *util()->getGradeTitles()) out.push_back(static_cast<BoxedString*>(title)->text());
        return out;
    };
    EXPECT_EQ(titles(), (std::vector<std::string>{"KG", "Grade 1", "Grade 2", "Grade 3", "Grade 4", "Grade 5"}));
    // The description agrees with the title at the grade's picker index: id 6 goes to index 0 and
    // so to KG, id 3 to Grade 3. The unknown id 42 ends at index 0 as well.
    EXPECT_EQ(util()->convertGradeEntityIdToDescription(gradeWithId(6)), "KG");
    EXPECT_EQ(util()->convertGradeEntityIdToDescription(gradeWithId(3)), "Grade 3");
    EXPECT_EQ(util()->convertGradeEntityIdToDescription(gradeWithId(42)), "KG");
    Device british;
    british.britain = true;
    // From here on the same ids are described from the other list, so id 6 moves from KG to Year 1
    // although the id does not change.
    useDevice(british);
    EXPECT_EQ(titles(), (std::vector<std::string>{"Year 1", "Year 2", "Year 3", "Year 4", "Year 5", "Year 6"}));
    EXPECT_EQ(util()->convertGradeEntityIdToDescription(gradeWithId(6)), "Year 1");
}

TEST_F(TextAndUnitHelpersTest, EditionIdentifiers) {
    EXPECT_EQ(util()->getAppIdentifier(), "com.tessavon.quazzle2");
    // Kept as a copy before the device is switched, because afterwards the helper answers for the
    // other package.
    const std::string storyIos = util()->getAppIOSIdentifier();
    Device multiplayer;
    multiplayer.packageId = "com.tessavon.quazzle_2_mp";
    useDevice(multiplayer);
    EXPECT_EQ(util()->getAppIdentifier(), "com.tessavon.quazzle_2_mp");
    // Only the difference between the two editions is required here, not what either identifier
    // is.
    EXPECT_NE(util()->getAppIOSIdentifier(), storyIos);
}

// ---- the grid point of a position-dependent rule element

class FakePositionElement : public DependsOnPosition {
public:
    BoxedString* getCharacter() override { return nullptr; }
    void setCharacter(BoxedString*) override {}
    // Null until a test sets a position, which is how a missing position is played.
    RefArray* getPosition() override { return position.get(); }
    void setPosition(RefArray* p) override { position.reset(p); }
    // Null stands for no layer index at all, a separate case from an index of -1.
    BoxedInteger* getLayerIndex() override { return layerIndex.get(); }
    void setLayerIndex(BoxedInteger* index) override { layerIndex.reset(index); }

    RefPtr<RefArray> position;
    RefPtr<BoxedInteger> layerIndex;
};

// Converts layer cells to level cells by shifting x by 10 per layer index.
class FakeGameScene : public GameScene {
public:
    PointF getLevelGridCoordinatesFromLayerGridCoordinatesForLayer(const PointF& point, int layer) override {
        // Records the request because the result cannot show it for layer 0: the shift is then 0,
        // and a converted point looks just like an unconverted one.
        askedLayers.push_back(layer);
        return PointF(point.x + 10.0f * static_cast<float>(layer), point.y);
    }
    std::vector<int> askedLayers;

    // The overrides from here on do nothing or answer with null, false, zero or the origin. A
    // helper that came to rely on another part of the scene would need a real answer added here.
    LevelDetail* getSceneDetail() override { return nullptr; }
    void setSceneDetail(LevelDetail*) override {}
    bool getIsCannotProceedFurtherApplied() override { return false; }
    void setIsCannotProceedFurtherApplied(bool) override {}
    bool getGamePlayStarted() override { return false; }
    void setGamePlayStarted(bool) override {}
    EquationGeneratorResponse* generateEquations(int) override { return nullptr; }
    SceneNode* getParent() override { return nullptr; }
    SkeletonCharacter* getCharacterByNameIgnoreDead(BoxedString*, bool) override { return nullptr; }
    SkeletonCharacter* getHero() override { return nullptr; }
    BoxedString* getHeroName() override { return nullptr; }
    void addAllCharacters(RefDictionary*) override {}
    void onRemoveCharacterWithName(Character*, BoxedString*) override {}
    PointF getDesiredCenterOfView() override { return PointF(); }
    PointF getCurrentPosition() override { return PointF(); }
    void updatePositionAnimateForce(const PointF&, bool, bool) override {}
    ControlsLayer* getControlsLayer() override { return nullptr; }
    PointF getLevelGridCoordinatesFromScreenContentCoordinates(const PointF&) override { return PointF(); }
    PointF getAnyContentCoordinatesFromAnyGridCoordinates(const PointF&) override { return PointF(); }
    PointF getAnyGridCoordinatesFromAnyContentCoordinates(const PointF&) override { return PointF(); }
    PointF getLayerGridCoordinatesFromLevelGridCoordinatesForLayer(const PointF&, int) override { return PointF(); }
    PointF getLayerGridCoordinatesFromRelativeGridCoordinatesForLayer(const PointF&, int) override { return PointF(); }
    PointF getViewPortCoordinatesFromLayerContentCoordinatesForLayer(const PointF&, int) override { return PointF(); }
    PointF getLevelContentCoordinatesFromLayerContentCoordinatesForLayer(const PointF&, int) override { return PointF(); }
    PointF getLayerContentCoordinatesFromLevelContentCoordinatesForLayer(const PointF&, int) override { return PointF(); }
    GameLevelLayer* getCurrentLayerForPosition(const PointF&) override { return nullptr; }
    bool isTouchOnLand(const PointF&) override { return false; }
    BasePlayStrategy* getPlayStrategy() override { return nullptr; }
    BaseConsumable* findTileForLocation(const PointF&) override { return nullptr; }
    LandGrid* getLand() override { return nullptr; }
    bool canProcessTile(Character*) override { return false; }
    void playBackgroundMusic(BoxedString*) override {}
    EquationGeneratorResponse* getEquationGeneratorResponse() override { return nullptr; }
    void raiseEventWithData(GameEventType, RefCounted*) override {}
    void showImpactAt(const PointF&) override {}
    void removePlayer(Character*) override {}
    RefArray* getEnemiesOrderByDistance(const PointF&) override { return nullptr; }
    bool initializeGameBoard() override { return false; }
    void startGameBoard() override {}
    GameController* getRealGameController() override { return nullptr; }
    GameController* getGameController() override { return nullptr; }
    BaseConsumable* findCurrentTileForPlayer(Character*) override { return nullptr; }
    void addChildZ(SceneNode*, int) override {}
    void addChildZTag(SceneNode*, int, int) override {}
    void removeChildCleanup(SceneNode*, bool) override {}
    ActionStep* runAction(ActionStep*) override { return nullptr; }
    bool initializeLayerAtIndex(int) override { return false; }
    bool initializeLayerFromIndex(int) override { return false; }
    void destroyLayerAtIndex(int) override {}
    void destroyLayerTillIndex(int) override {}
    void addCharacterWithName(SkeletonCharacter*, BoxedString*) override {}
    int getScreenIndexFromGridCoordinates(const PointF&) override { return 0; }
    int getScreenIndexForContentCoordinates(const PointF&) override { return 0; }
    float getCellWidth() override { return 0; }
    void onRewind() override {}
    void highlightRewindButton() override {}
    SceneNode* getChildByTag(int) override { return nullptr; }
    bool isLastLayer(GameLevelLayer*) override { return false; }
    int getScreenIndexForCharacter(BoxedString*) override { return 0; }
    void flashWrongAnswerAndTagAndMode(Equation*, int, int) override {}
    void removeFlashMessage() override {}
    bool handleFlashMessageTapped() override { return false; }
    void stopAction(ActionStep*) override {}
    PointF getLayerPositionForIndex(int) override { return PointF(); }
    void startLevel() override {}
    void endLevel() override {}
    void endGameBoard() override {}
    void applyGrayScale() override {}
    void removeGrayScale() override {}
    void onCannotProceedFurther() override {}
    int getTotalCorrectAnswers() override { return 0; }
    void showDialog(BoxedString*) override {}
    void removeDialog(BoxedString*) override {}
    void addTotalCorrectAnswersAndTotalWrongAnswers(int, int) override {}
    SceneNode* getChildByNameRecursively(BoxedString*, bool) override { return nullptr; }
};

struct GridPointCase {
    const char* name;
    bool hasLayerIndex;
    int layerIndex;
    PointF expected;
    // The layers the scene has to be asked for, in order; an empty list means that it must not be
    // asked at all.
    std::vector<int> askedLayers;
};

TEST_F(TextAndUnitHelpersTest, GridPointIsConvertedFromItsLayerOnlyForALayerIndexOfZeroOrMore) {
    // Layer 2 shifts x by 20, from 2.5 to 22.5, and leaves y alone. Without an index, or with -1,
    // the position is used as it stands.
    const std::vector<GridPointCase> cases = {
        {"no layer index", false, 0, {2.5f, 3.0f}, {}},
        {"layer -1", true, -1, {2.5f, 3.0f}, {}},
        {"layer 0", true, 0, {2.5f, 3.0f}, {0}},
        {"layer 2", true, 2, {22.5f, 3.0f}, {2}},
    };
    for (const GridPointCase& c : cases) {
        // Element and scene are new for the row, so no layer index or recorded request carries
        // over from the one before.
        FakePositionElement element;
        // A position is an array of two boxed floats, x first and then y.
        element.setPosition(RefArray::createWith({BoxedFloat::create(2.5f), BoxedFloat::create(3.0f)}));
        if (c.hasLayerIndex) element.setLayerIndex(BoxedInteger::create(c.layerIndex));
        FakeGameScene scene;
        EXPECT_EQ(util()->getGridPointFromConditionOrActionWithScene(&element, &scene), c.expected) << c.name;
        EXPECT_EQ(scene.askedLayers, c.askedLayers) << c.name;
    }
}

TEST_F(TextAndUnitHelpersTest, GridPointOfAMissingPositionIsTheOrigin) {
    FakePositionElement element;
    FakeGameScene scene;
    // Without an array the point is (0, 0) rather than an error, and with no layer index the scene
    // plays no part.
    EXPECT_EQ(util()->getGridPointFromConditionOrActionWithScene(&element, &scene), PointF());
    // A single entry is taken as x, and the missing y counts as 0.
    element.setPosition(RefArray::createWith({BoxedFloat::create(4.0f)}));
    EXPECT_EQ(util()->getGridPointFromConditionOrActionWithScene(&element, &scene), PointF(4.0f, 0.0f));
}

}  // namespace
