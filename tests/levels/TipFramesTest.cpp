// What a tip reads of its frame, and the voice lists a tip builds from the
// game parameters: the keys, their defaults and the errors of a bad frame.
#include <ostream>
#include <string>
#include <vector>

#include "board/DefaultSceneStrategy.h"
#include "engine/BoxedString.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "json/Json.h"
#include "levels/TessavonFactory.h"
#include "levels/story/FrameData.h"
#include "levels/story/FrameDataBuilder.h"
#include "levels/tips/EquationResultAnimateExecutor.h"
#include "levels/tips/TipData.h"
#include "levels/tips/WaitForMessageSyncExecutor.h"
#include "support/EngineFixture.h"

namespace {

// Feeds JSON text through the frame builder and the tip classes and checks what comes out: frame
// fields, blocking statuses, executors chosen by name and voice lists with their variables
// replaced. frameOf and tipOf wrap one element in an array, because the builder rejects anything
// else, and use element 0. A wrongly typed isBlocking fails while the frame is built, but a tip
// reads its text and duration on request, so those errors surface in the getters. The voice tests
// first run the tip with a strategy and parameters, since the replacements draw on both.
FrameData* frameOf(const std::string& text) {
    RefArray* frames = FrameDataBuilder::getSharedInstance()->buildFrameDataFrom(json::parse("[" + text + "]"));
    return frames->atAs<FrameData>(0);
}

TipData* tipOf(const std::string& text) { return TipData::create()->initWithFrameData(frameOf(text)); }

using TipFrames = EngineFixture;

TEST_F(TipFrames, FrameKeepsTypeCommandBlockingAndItsWholeObject) {
    RefArray* frames = FrameDataBuilder::getSharedInstance()->buildFrameDataFrom(json::parse(
        R"([{"type":"EquationResultAnimate","command":"Hide","isBlocking":true,"mode":[1]}, {"mode":[2]}, 7])"));
    // An assertion, not an expectation, because the lines below index into the list.
    ASSERT_EQ(frames->count(), 3u);
    FrameData* first = frames->atAs<FrameData>(0);
    EXPECT_EQ(first->getType()->text(), "EquationResultAnimate");
    EXPECT_EQ(first->getCommand()->text(), "Hide");
    EXPECT_TRUE(first->getIsBlocking());
    // The frame keeps its whole JSON object, so keys the builder does not read itself, such as
    // mode, stay available to the tip.
    EXPECT_EQ(first->getData()["mode"][0].as_int(), 1);
    FrameData* second = frames->atAs<FrameData>(1);
    // An absent key gives a null pointer, not an empty string, so callers must test for it.
    EXPECT_EQ(second->getType(), nullptr);
    EXPECT_EQ(second->getCommand(), nullptr);
    EXPECT_FALSE(second->getIsBlocking());
    EXPECT_EQ(frames->atAs<FrameData>(2)->getData().as_int(), 7) << "a non-object element is kept as it is";
}

TEST_F(TipFrames, ListThatIsNoArrayOrBlockingFlagThatIsNoBooleanRaiseTypeErrors) {
    EXPECT_THROW(FrameDataBuilder::getSharedInstance()->buildFrameDataFrom(json::parse(R"({"type":"x"})")),
                 json::invalid_type_cast);
    // The number 1 is not converted to true; only a JSON boolean is accepted.
    EXPECT_THROW(FrameDataBuilder::getSharedInstance()->buildFrameDataFrom(json::parse(R"([{"isBlocking":1}])")),
                 json::invalid_type_cast);
}

struct StatusCase {
    const char* name;
    const char* frame;
    int duration;
    TipExecutionStatusEnum status;
};
// Found by googletest through argument-dependent lookup; without it a failing case would be
// printed as the raw bytes of the struct.
inline void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class TipStatus : public EngineFixtureWithParam<StatusCase> {};

// The flag is decisive: a frame that does not block stays kTipNotBlocked even with three seconds.
// For a blocking frame the duration is cut to whole seconds first, so 2.5 gives 2 and a timed
// block, while 0.9 gives 0 and counts as a block without duration.
TEST_P(TipStatus, BlockingAndDurationDecideTheStatus) {
    const StatusCase& c = GetParam();
    TipData* tip = tipOf(c.frame);
    EXPECT_EQ(tip->duration(), c.duration);
    EXPECT_EQ(tip->getStatus(), c.status);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, TipStatus,
    ::testing::Values(StatusCase{"NotBlocking", R"({"inSeconds":3})", 3, kTipNotBlocked},
                      StatusCase{"BlockingWithoutDuration", R"({"isBlocking":true,"inSeconds":0})", 0, kTipBlocked},
                      StatusCase{"FractionBelowOneIsNoDuration", R"({"isBlocking":true,"inSeconds":0.9})", 0,
                                 kTipBlocked},
                      StatusCase{"BlockingWithDuration", R"({"isBlocking":true,"inSeconds":2.5})", 2,
                                 kTipBlockedWithDuration}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST_F(TipFrames, MissingOrWronglyTypedKeysRaiseWhenAskedFor) {
    // A blocking frame needs its duration to choose between the two blocked statuses, so the
    // missing inSeconds raises here.
    EXPECT_THROW(tipOf(R"({"isBlocking":true})")->getStatus(), json::invalid_index);
    EXPECT_THROW(tipOf(R"({"inSeconds":"soon"})")->duration(), json::invalid_type_cast);
    EXPECT_THROW(tipOf(R"({})")->getText(), json::invalid_index);
    // Scalars can be turned into text, but an array cannot.
    EXPECT_THROW(tipOf(R"({"text":[1]})")->getText(), json::invalid_type_cast);
    EXPECT_EQ(tipOf(R"({})")->getStatus(), kTipNotBlocked) << "a frame that does not block never needs a duration";
}

TEST_F(TipFrames, TextOfAnyScalarAndTheHideCommand) {
    EXPECT_EQ(tipOf(R"({"text":"Eat it"})")->getText()->text(), "Eat it");
    EXPECT_EQ(tipOf(R"({"text":12})")->getText()->text(), "12");
    EXPECT_EQ(tipOf(R"({"text":true})")->getText()->text(), "true");
    EXPECT_TRUE(tipOf(R"({"command":"Hide"})")->isHideCommandToBeExecuted());
    // The command is compared with its case, and a frame without one simply answers false.
    EXPECT_FALSE(tipOf(R"({"command":"hide"})")->isHideCommandToBeExecuted());
    EXPECT_FALSE(tipOf(R"({})")->isHideCommandToBeExecuted());
}

// The dynamic_cast checks the concrete class, and it also fails if the factory returned null. An
// unknown name or one in different case yields null instead of an exception, so callers have to
// check the result.
TEST_F(TipFrames, FactoryMakesTheTwoTipKindsByTheirExactName) {
    EXPECT_NE(dynamic_cast<EquationResultAnimateExecutor*>(
                  TessavonFactory::createExecutorInstance("EquationResultAnimate")),
              nullptr);
    EXPECT_NE(dynamic_cast<WaitForMessageSyncExecutor*>(TessavonFactory::createExecutorInstance("WaitForMessageSync")),
              nullptr);
    EXPECT_EQ(TessavonFactory::createExecutorInstance("equationResultAnimate"), nullptr);
    EXPECT_EQ(TessavonFactory::createExecutorInstance("WaitForMessage"), nullptr);
}

// ---- voice lists

class TipVoices : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        strategy_.reset(new DefaultSceneStrategy());
        // The RefPtr has taken its own reference by now, so this drops the one that came with new
        // and leaves strategy_ as the owner. Releasing before the reset would destroy the object.
        strategy_->release();
        // Later expectations rest on these values: 30 candies give numbers/30.aac, Zodoz gives
        // monsters/Zodoz.aac, and the null other character lets Zodoz be the monster to defeat.
        strategy_->initWithWorldWithActWithTotalCandiesToCollectWithTimeInSecondsWithRevedizToBeShownWithRevedizCharacterWithOtherCharacter(
            BoxedString::create("Monster"), BoxedString::create("Act1"), 30, 90, true, BoxedString::create("Zodoz"),
            nullptr);
        tip_.reset(WaitForMessageSyncExecutor::create());
    }

    // The list after the tip ran with these game parameters.
    std::vector<std::string> replaced(std::vector<std::string> names, RefDictionary* parameters) {
        // The qualified name bypasses virtual dispatch, so only the base class's part runs and not
        // the subclass's own. It must precede replaceVariables, which uses the strategy and
        // parameters handed over here.
        tip_->BaseTipExecutor::executeForAndSceneStrategyAndParametersForStudent(nullptr, strategy_.get(), parameters,
                                                                                 nullptr);
        RefArray* voices = RefArray::create();
        for (const std::string& name : names) voices->append(BoxedString::create(name));
        // Edits the list in place; one variable may become several entries, so positions after it
        // can shift.
        tip_->replaceVariables(voices);
        std::vector<std::string> out;
        for (RefCounted* v : *voices) out.push_back(static_cast<BoxedString*>(v)->text());
        return out;
    }

    // Keys are stored exactly as given. The answer and result type are looked up with single
    // hashes although their placeholders in the list have double ones; the purpose has double
    // hashes in both.
    static RefDictionary* with(const char* key, const char* value) {
        RefDictionary* parameters = RefDictionary::create();
        parameters->set(key, BoxedString::create(value));
        return parameters;
    }

    RefPtr<DefaultSceneStrategy> strategy_;
    RefPtr<WaitForMessageSyncExecutor> tip_;
};

struct AnswerCase {
    const char* name;
    const char* answer;
    std::vector<std::string> files;
};
inline void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

class TipVoicesOfAnswers : public TipVoices, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(TipVoicesOfAnswers, AnswerIsSpokenInThousandsHundredsAndTheRest) {
    const AnswerCase& c = GetParam();
    // The plain file in front and the unknown variable behind must come through unchanged, which
    // shows that the parts are inserted at the variable's own place.
    std::vector<std::string> expected = {"intro.aac"};
    expected.insert(expected.end(), c.files.begin(), c.files.end());
    expected.push_back("##unknown##");
    EXPECT_EQ(replaced({"intro.aac", "##answer##", "##unknown##"}, with("#answer#", c.answer)), expected);
}

// A part that is zero gets no file. 1234 splits into 1000, 200 and 34; 2305 leaves a rest of 5;
// 3007 skips the hundreds; and 100 is the hundreds file alone, with no file for a rest of 0.
INSTANTIATE_TEST_SUITE_P(
    Answers, TipVoicesOfAnswers,
    ::testing::Values(
        AnswerCase{"BelowOneHundred", "42", {"numbers/42.aac"}},
        AnswerCase{"OneHundred", "100", {"numbers/100.aac"}},
        AnswerCase{"AllThreeParts", "1234", {"numbers/1000.aac", "numbers/200.aac", "numbers/34.aac"}},
        AnswerCase{"NoTens", "2305", {"numbers/2000.aac", "numbers/300.aac", "numbers/5.aac"}},
        AnswerCase{"NoHundreds", "3007", {"numbers/3000.aac", "numbers/7.aac"}}),
    [](const ::testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

// The space in "Greater Than" is dropped to form the file name, and with nothing collected yet all
// 30 candies remain.
TEST_F(TipVoices, OtherVariablesBecomeTheirFiles) {
    EXPECT_EQ(replaced({"##resultType##", "##monster##", "##pause##", "##candiesremaining##", "plain.aac"},
                       with("#resultType#", "Greater Than")),
              (std::vector<std::string>{"instructions/GreaterThan.aac", "monsters/Zodoz.aac",
                                        "instructions/Pause.aac", "numbers/30.aac", "plain.aac"}));
}

TEST_F(TipVoices, PurposeIsTheParameterOrDefeatingTheMonster) {
    EXPECT_EQ(replaced({"##purpose##", "end.aac"}, with("##purpose##", "instructions/Collect.aac")),
              (std::vector<std::string>{"instructions/Collect.aac", "end.aac"}));
    // Without the parameter, one variable expands into two files and end.aac moves back by one.
    EXPECT_EQ(replaced({"##purpose##", "end.aac"}, RefDictionary::create()),
              (std::vector<std::string>{"instructions/ToDefeat.aac", "monsters/Zodoz.aac", "end.aac"}));
    // Once set, the other character takes the place of Zodoz in the default purpose.
    strategy_->setOtherCharacterName(BoxedString::create("DarkMagician"));
    EXPECT_EQ(replaced({"##purpose##"}, RefDictionary::create()),
              (std::vector<std::string>{"instructions/ToDefeat.aac", "monsters/DarkMagician.aac"}));
}

// Both dictionaries hold #resultType#, and the strategy's "Less Than" wins; #answer# exists only
// in the game's and survives the merge. The last check shows that merging leaves the caller's
// dictionary unchanged.
TEST_F(TipVoices, SceneStrategyParametersJoinTheTipsCopyAndWin) {
    RefDictionary* own = with("#resultType#", "Less Than");
    strategy_->setParameters(own);
    RefDictionary* game = with("#resultType#", "Greater Than");
    game->set("#answer#", BoxedString::create("7"));
    EXPECT_EQ(replaced({"##resultType##", "##answer##"}, game),
              (std::vector<std::string>{"instructions/LessThan.aac", "numbers/7.aac"}));
    EXPECT_NE(tip_->getParameters(), game) << "the tip keeps its own copy";
    EXPECT_EQ(game->getAs<BoxedString>("#resultType#")->text(), "Greater Than");
}

TEST_F(TipVoices, OneCandyLeftSaysCandy) {
    tip_->BaseTipExecutor::executeForAndSceneStrategyAndParametersForStudent(nullptr, strategy_.get(), nullptr,
                                                                             nullptr);
    // The strategy's total is 30, so 29 collected leaves 1 and the singular file; 27 collected
    // leaves 3 and the plural.
    tip_->setTotalCandiesForStudent(29);
    RefArray* voices = RefArray::createWith(
        {BoxedString::create("a.aac"), BoxedString::create("b.aac"), BoxedString::create("instructions/Candies.aac")});
    tip_->candyOrCandies(voices);
    EXPECT_EQ(voices->atAs<BoxedString>(2)->text(), "instructions/Candy.aac");
    tip_->setTotalCandiesForStudent(27);
    // The first call overwrote this entry with the singular, so the plural is put back before the
    // second case.
    voices->replaceAt(2, BoxedString::create("instructions/Candies.aac"));
    tip_->candyOrCandies(voices);
    EXPECT_EQ(voices->atAs<BoxedString>(2)->text(), "instructions/Candies.aac");
}

}  // namespace
