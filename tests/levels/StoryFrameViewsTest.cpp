// What the frame views read of a story frame: state names, weapons, life
// shown, the loop flag and the names, with their defaults and errors; and
// the factory's story frame executors by name.
#include <ostream>
#include <string>
#include <typeinfo>

#include "app/AppFixture.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "json/Json.h"
#include "levels/TessavonFactory.h"
#include "levels/story/FrameData.h"
#include "levels/story/FrameDataBuilder.h"
#include "levels/story/frames/AppearFromRightAnimationExecutor.h"
#include "levels/story/frames/BlinkAnimationExecutor.h"
#include "levels/story/frames/CaptureAnimationExecutor.h"
#include "levels/story/frames/ChangeBackgroundMusicExecutor.h"
#include "levels/story/frames/ChangeCharacterExecutor.h"
#include "levels/story/frames/DisappearToRightAnimationExecutor.h"
#include "levels/story/frames/FadeAnimationExecutor.h"
#include "levels/story/frames/PlaySoundExecutor.h"
#include "levels/story/frames/PositionAnimationExecutor.h"
#include "levels/story/frames/SetupExecutor.h"
#include "levels/story/frames/TimeDelayExecutor.h"
#include "levels/story/frames/UnlockAchievementExecutor.h"
#include "levels/story/views/BattleFrameData.h"
#include "levels/story/views/ChangeCharacterFrameData.h"
#include "levels/story/views/SetupFrameData.h"
#include "levels/story/views/TessavonAnimationFrameData.h"
#include "app/TessavonColor.h"
#include "levels/story/CreditDetailData.h"

namespace {

// Turns JSON text into one story frame, wraps it in the view class under test and checks what the
// getters return or raise. A test calls viewOf, which goes through frameOf and the shared frame
// builder, keeps the frame in frame_ and hands it to a new view. That single slot is shared by the
// calls of a test, so the next viewOf replaces the frame behind the previous view. The executor
// tests go past the frames and ask the factory by class name, comparing the exact dynamic type.
// The credit line test counts references instead, draining the release pool first so that the
// counts are exact.
class StoryFrameViews : public AppFixture {
protected:
    // Puts the object text in brackets because the builder takes a list of frames: {"a": 1} is
    // parsed as [{"a": 1}] and the frame at index 0 is the answer. The pointer is borrowed from
    // that list, so the caller has to take its own reference.
    FrameData* frameOf(const std::string& text) {
        RefArray* frames = FrameDataBuilder::getSharedInstance()->buildFrameDataFrom(json::parse("[" + text + "]"));
        return frames->atAs<FrameData>(0);
    }
    // Template over the view class, so one helper serves every view that has create() and
    // initWithFrameData(). The frame goes into frame_ before the view sees it, which keeps it
    // alive while the test calls the getters.
    template <class View>
    View* viewOf(const std::string& text) {
        View* view = View::create();
        frame_.reset(frameOf(text));
        view->initWithFrameData(frame_.get());
        return view;
    }
    // The frame of the latest viewOf call. Finish with one view before asking for the next, since
    // this reference moves on to the new frame.
    RefPtr<FrameData> frame_;
};

// Several names share a number (TiedUp, Revealed, Determined and Pugg are all 1), so a number
// cannot be turned back into its name. The match is case-sensitive: "Angry" gives 0 and "angry"
// gives -1.
TEST_F(StoryFrameViews, StateNamesGiveTheirNumbersAndAnyOtherTextMinusOne) {
    const struct {
        const char* state;
        int number;
    } cases[] = {{"TiedUp", 1},   {"Happy", 0},     {"Happy_Doze", 2}, {"LookingRight", 4}, {"Mysterious", 0},
                 {"Revealed", 1}, {"DoingMagic", 2}, {"Surprised", 3}, {"Trapped", 3},      {"Determined", 1},
                 {"Pugg", 1},     {"Angry", 0},      {"angry", -1},    {"Sleeping", -1},   {"", -1}};
    for (const auto& c : cases) {
        // The state is spliced into the JSON unescaped, so a new case must not contain a quote or
        // a backslash.
        auto* view = viewOf<ChangeCharacterFrameData>(std::string(R"({"character": "Doze", "state": ")") + c.state + "\"}");
        EXPECT_EQ(view->getState(), c.number) << c.state;
    }
    // A missing "state" key raises, unlike an empty state, which is simply an unknown name and
    // gives -1.
    EXPECT_THROW(viewOf<ChangeCharacterFrameData>(R"({"character": "Doze"})")->getState(), json::exception);
}

TEST_F(StoryFrameViews, WeaponsAndLifeOfABattleFrame) {
    const struct {
        const char* weapon;
        EventType event;
    } weapons[] = {{"Hammer", kHammerAttack},
                   {"Maul", kMaulAttack},
                   {"WarHammer", kWarHammerAttack},
                   {"SingleWarHammer", kSingleWarHammerAttack},
                   {"Sword", kHammerAttack}};
    // "Sword" is not a weapon name the view knows, and it falls back to the same event as "Hammer"
    // instead of raising.
    for (const auto& c : weapons) {
        EXPECT_EQ(viewOf<BattleFrameData>(std::string(R"({"weapon": ")") + c.weapon + "\"}")->getEventTypeFromWeapon(),
                  c.event)
            << c.weapon;
    }
    const struct {
        const char* life;
        LifeStatus status;
    } lives[] = {{"30", kWounded}, {"60", kBadlyWounded}, {"45", kDead}, {"0", kDead}};
    // Life is matched against exact values and not ranges: 45 lies between 30 and 60 and still
    // reads as kDead. The text is spliced in without quotes, so the view sees a JSON number.
    for (const auto& c : lives) {
        EXPECT_EQ(viewOf<BattleFrameData>(std::string(R"({"life": )") + c.life + "}")->getLifeStatus(), c.status)
            << c.life;
    }
    // The same 60 in quotes is a string, and it is not converted to a number.
    EXPECT_THROW(viewOf<BattleFrameData>(R"({"life": "60"})")->getLifeStatus(), json::invalid_type_cast);

    // Its length and the candies that beat the monster are bounded numbers.
    EXPECT_EQ(viewOf<BattleFrameData>(R"({"candiesToDefeatRevedizCount": 5})")->getCandiesToDefeatRevedizCount(), 5);
    EXPECT_FLOAT_EQ(viewOf<BattleFrameData>(R"({"inSeconds": 2.5})")->duration(), 2.5f);
    // Both ends of the range are checked: two million is too many, and the -3 below is too few.
    EXPECT_THROW(viewOf<BattleFrameData>(R"({"candiesToDefeatRevedizCount": 2000000})")->getCandiesToDefeatRevedizCount(),
                 json::number_out_of_range);
    EXPECT_THROW(viewOf<BattleFrameData>(R"({"candiesToDefeatRevedizCount": -3})")->getCandiesToDefeatRevedizCount(),
                 json::number_out_of_range);
    // 1e300 is a valid JSON number but far outside the range of a float, so the bounds check has
    // to come before any narrowing.
    EXPECT_THROW(viewOf<BattleFrameData>(R"({"inSeconds": 1e300})")->duration(), json::number_out_of_range);
}

TEST_F(StoryFrameViews, NamesReadEmptyWhenAbsentAndRequiredKeysRaise) {
    // One frame serves many getters. It leaves out "character", the duration and the position on
    // purpose: the first reads as an empty name, the other two raise when asked for. Creating the
    // view raises nothing, as keys are read when a getter runs.
    auto* view = viewOf<TessavonAnimationFrameData>(
        R"({"type": "X", "command": "Go", "revedizCharacter": "Hypno", "loop": 0, "angle": 44.9, "direction": "X"})");
    EXPECT_EQ(view->getCharacterName(), "");
    EXPECT_EQ(view->getRevedizCharacterName(), "Hypno");
    EXPECT_EQ(view->getWithName(), "");
    EXPECT_TRUE(view->isCommandEqualTo(BoxedString::create("Go")));
    EXPECT_FALSE(view->isCommandEqualTo(BoxedString::create("go")));
    EXPECT_FALSE(view->isAnimationLooped()) << "the number 0 reads as false";
    // The fraction is cut off, not rounded: 44.9 gives 44, where rounding would give 45.
    EXPECT_EQ(view->getAngle(), 44);
    EXPECT_TRUE(view->getIsXDirection());
    EXPECT_THROW(view->duration(), json::invalid_index);
    EXPECT_THROW(view->getPosition(), json::invalid_index);
    EXPECT_FALSE(viewOf<TessavonAnimationFrameData>(R"({"type": "X"})")->isCommandEqualTo(BoxedString::create("Go")))
        << "no command";
    // The empty default covers an absent name. A name that is present but is a number raises.
    EXPECT_THROW(viewOf<TessavonAnimationFrameData>(R"({"character": 7})")->getCharacterName(), json::invalid_type_cast);
}

// Pairs a factory name with the class it must make. The type is held by pointer because
// std::type_info cannot be copied; the objects typeid refers to last for the whole program.
struct ExecutorCase {
    const char* name;
    const std::type_info* type;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ExecutorCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ExecutorCase& c, std::ostream* os) { *os << c.name; }

class StoryFrameTable : public AppFixture, public ::testing::WithParamInterface<ExecutorCase> {};

TEST_P(StoryFrameTable, MakesTheExecutorOfItsName) {
    RefPtr<SceneFrameExecutor> made(TessavonFactory::createSceneFrameExecutorInstance(GetParam().name));
    // Stops the test here on null, because the next line dereferences the executor to get its
    // dynamic type. That comparison is exact, so a subclass of the expected class would fail too.
    ASSERT_NE(made.get(), nullptr);
    EXPECT_EQ(typeid(*made), *GetParam().type);
}

// The name is both the factory key and the test's name, so it has to be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Names, StoryFrameTable,
    ::testing::Values(ExecutorCase{"AppearFromRightAnimationExecutor", &typeid(AppearFromRightAnimationExecutor)},
                      ExecutorCase{"BlinkAnimationExecutor", &typeid(BlinkAnimationExecutor)},
                      ExecutorCase{"CaptureAnimationExecutor", &typeid(CaptureAnimationExecutor)},
                      ExecutorCase{"ChangeBackgroundMusicExecutor", &typeid(ChangeBackgroundMusicExecutor)},
                      ExecutorCase{"ChangeCharacterExecutor", &typeid(ChangeCharacterExecutor)},
                      ExecutorCase{"DisappearToRightAnimationExecutor", &typeid(DisappearToRightAnimationExecutor)},
                      ExecutorCase{"FadeAnimationExecutor", &typeid(FadeAnimationExecutor)},
                      ExecutorCase{"PlaySoundExecutor", &typeid(PlaySoundExecutor)},
                      ExecutorCase{"PositionAnimationExecutor", &typeid(PositionAnimationExecutor)},
                      ExecutorCase{"SetupExecutor", &typeid(SetupExecutor)},
                      ExecutorCase{"TimeDelayExecutor", &typeid(TimeDelayExecutor)},
                      ExecutorCase{"UnlockAchievementExecutor", &typeid(UnlockAchievementExecutor)}),
    [](const ::testing::TestParamInfo<ExecutorCase>& info) { return std::string(info.param.name); });

// The lookup is an exact match: a lower-case first letter, a missing suffix or a trailing blank is
// enough to get null. A frame's own type text such as "TimeDelay" is not a key either.
TEST_F(StoryFrameViews, OtherNamesMakeNoExecutor) {
    for (const char* name : {"setupExecutor", "Setup", "SetupExecutor ", "TimeDelay", "EquationResultAnimate",
                             "BaseExecutor", "StoryFixtureSetupExecutor"}) {
        EXPECT_EQ(TessavonFactory::createSceneFrameExecutorInstance(name), nullptr) << "\"" << name << "\"";
    }
}

// The class name is the scene name followed by "SetupExecutor", so an empty scene name gives plain
// "SetupExecutor", the one name here that the factory can make.
TEST_F(StoryFrameViews, ASetupFrameNamesItsScenesOwnSetupExecutor) {
    const struct {
        const char* sceneName;
        const char* className;
        bool made;  // a SetupExecutor, the only one of the table
    } cases[] = {{"", "SetupExecutor", true}, {"ZavoCapture", "ZavoCaptureSetupExecutor", false},
                 {"setup", "setupSetupExecutor", false}};
    for (const auto& c : cases) {
        auto* view = viewOf<SetupFrameData>(std::string(R"({"type": "Setup", "sceneName": ")") + c.sceneName + "\"}");
        EXPECT_EQ(view->getSceneName(), c.sceneName);
        EXPECT_EQ(view->getActualSetupClassName(), c.className);
        SceneFrameExecutor* made = view->instantiateActualSetupClass();
        // The null check comes first so that typeid is not applied to a null executor. Null and an
        // executor of another class both count as not made.
        EXPECT_EQ(made != nullptr && typeid(*made) == typeid(SetupExecutor), c.made) << c.className;
    }
    // An empty "sceneName" is valid, but an absent one raises, and so does a number.
    EXPECT_THROW(viewOf<SetupFrameData>(R"({"type": "Setup"})")->getActualSetupClassName(), json::exception);
    EXPECT_THROW(viewOf<SetupFrameData>(R"({"sceneName": 3})")->getSceneName(), json::exception);
}

TEST_F(StoryFrameViews, ACreditLineKeepsItsTextAndColourUntilTheyAreReplaced) {
    RefPtr<BoxedString> text(BoxedString::create("Music by M."));
    RefPtr<TessavonColor> green(TessavonColor::greenColor());
    RefPtr<CreditDetailData> line(CreditDetailData::create(text.get(), green.get()));
    // Drops the references that the create calls left in the release pool. What remains is one
    // from the local RefPtr and one from the line, hence the 2 below.
    ReleasePool::current().drain();
    EXPECT_EQ(line->getLabel(), text.get());
    EXPECT_EQ(line->getColor(), green.get());
    EXPECT_EQ(text->getReferenceCount(), 2u) << "held by the line";
    EXPECT_EQ(green->getReferenceCount(), 2u);

    RefPtr<TessavonColor> red(TessavonColor::redColor());
    // Replacing a value has to release the old one and retain the new one; null is accepted as a
    // replacement and just lets go of the text.
    line->setColor(red.get());
    line->setLabel(nullptr);
    EXPECT_EQ(green->getReferenceCount(), 1u) << "the old colour let go";
    EXPECT_EQ(text->getReferenceCount(), 1u);
    EXPECT_EQ(line->getColor()->getColor(), red->getColor());
    RefPtr<CreditDetailData> empty(CreditDetailData::create());
    EXPECT_EQ(empty->getLabel(), nullptr);
    EXPECT_EQ(empty->getColor(), nullptr);
    // Drains again because the red colour and the empty line were created after the first drain.
    // Resetting the last reference to the line then destroys it, leaving red with the test's own
    // reference.
    ReleasePool::current().drain();
    line.reset();
    EXPECT_EQ(red->getReferenceCount(), 1u) << "let go with the line";
}

}  // namespace
