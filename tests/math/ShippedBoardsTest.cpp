/*
 * Plays boards for the prompts in the shipped database and judges them candy by candy. SetUp
 * creates a learner with all skills enabled and reads the pairs; the test then hides a pair's
 * rival prompts, sets the learner's progress, seeds the random source, asks EquationGenerators for
 * a board and hands it to boardProblems. The database is the shared state: what is hidden for one
 * pair must be restored before the next. Problems are gathered as text and reported together at
 * the end, so one run shows all the failing pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "CandyTruth.h"
#include "FractionGeometryRecords.h"
#include "GeneratorCatalog.h"
#include "ShippedDatabaseFixture.h"
#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeModel.h"
#include "data/sql/SqlRow.h"
#include "data/sql/SqlStatement.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "math/Equation.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationGenerators.h"
#include "math/answers/Answer.h"
#include "math/answers/AnswerUtils.h"

// Every (skill type, prompt) pair the shipped database offers, played as a
// learner meets it: through the registry, with the neighbouring skill types
// of the curriculum open or completed. Each board holds the requested
// candies, at least one of them correct, fewer than a quarter fillers, every
// candy true to the prompt, and whole numbers keep to what the skill's name
// promises ("Subtraction within 5" never shows 9-0).
namespace {

// One row of the query in readPairs. The fields are filled by position, so their order must follow
// the selected columns.
struct OfferedPair {
    int skillTypeId = 0;
    int sequence = 0;
    int topicId = 0;
    int topicResultSubTypeId = 0;
    int subTypeEnumValue = 0;
    std::string prompt;
    std::string skillName;
};

// The seed number cycles through these sizes: seed 0 asks for 8 candies, seed 5 for 32, seed 6 for
// 8 again.
const std::vector<int> kBoardSizes = {8, 12, 16, 20, 24, 32};
// The first 16 seeds run with the later skill types open and the other 16 with them completed.
// Each half is long enough to meet all six board sizes.
constexpr int kSeedsPerPair = 32;

// What a whole-number candy of a skill may show, read from the skill's own
// name as a parent reads it in the curriculum. Empty when the candy keeps it.
std::string brokenPromise(const std::string& skillName, const WholeNumberCandy& c) {
    // This pattern has no end anchor and is used with regex_search, so a skill name may go on
    // after the number. The other three must match the whole name.
    static const std::regex within("^(Addition|Subtraction) within ([0-9]+)");
    static const std::regex tables("^Tables of ([0-9]+)$");
    static const std::regex division("^Division by ([0-9]+)$");
    static const std::regex multiples("^(Adding|Subtracting) multiples of ([0-9]+)$");
    std::smatch m;
    if (std::regex_search(skillName, m, within)) {
        const long n = std::stol(m[2]);
        const char op = m[1] == "Addition" ? '+' : '-';
        if (c.op != op) return "another operation";
        // "Subtraction within 5" takes 5-3 but refuses 9-0, whose first operand is 9.
        if (c.a > n || c.b > n) return "an operand above " + std::to_string(n);
        return "";
    }
    if (std::regex_match(skillName, m, tables)) {
        const long n = std::stol(m[1]);
        if (c.op != '*') return "another operation";
        // The table's number may stand on either side, so 3*7 and 7*3 both belong to "Tables of
        // 3".
        if (c.a != n && c.b != n) return "no factor " + std::to_string(n);
        if (std::max(c.a, c.b) > 12 && std::min(c.a, c.b) != n) return "a factor above 12";
        return "";
    }
    if (std::regex_match(skillName, m, division)) {
        const long n = std::stol(m[1]);
        if (c.op != '/') return "another operation";
        // Order matters here, unlike in the tables: "Division by 4" takes 12/4 but not 12/3.
        if (c.b != n) return "another divisor";
        return "";
    }
    if (std::regex_match(skillName, m, multiples)) {
        const long n = std::stol(m[2]);
        const char op = m[1] == "Adding" ? '+' : '-';
        if (c.op != op) return "another operation";
        // The second operand alone is tested: "Adding multiples of 10" takes 34+20 but not 34+25.
        if (c.b % n != 0) return "a second operand that is no multiple of " + std::to_string(n);
        return "";
    }
    // An unrecognised name counts as a problem instead of passing unchecked, so a skill with a new
    // kind of name needs a branch of its own above.
    return "a skill name that promises nothing known";
}

// The whole-number generator that serves this class under this prompt.
const GeneratorEntry* generatorFor(const std::string& skillTypeClass, int subTypeEnumValue) {
    // Class and prompt must both match, since a class may serve some prompts and not others. The
    // first match wins, and null means none, which boardProblems reports.
    for (const GeneratorEntry& entry : generatorCatalog()) {
        if (entry.skillTypeClass != skillTypeClass) continue;
        if (std::find(entry.resultSubTypes.begin(), entry.resultSubTypes.end(), subTypeEnumValue) !=
            entry.resultSubTypes.end()) {
            return &entry;
        }
    }
    return nullptr;
}

// Holds the learner and the list of pairs, and keeps the steps that bend the database to one pair
// next to the judging of its board.
class ShippedBoards : public ShippedDatabaseFixture {
protected:
    void SetUp() override {
        ShippedDatabaseFixture::SetUp();
        // The fixture's own rewrites of the learner need not reach the disk.
        db_.execute("pragma synchronous = off");
        // The grade is looked up by its code, with 3 as the id to use if that code is not found.
        GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G3"));
        StudentModel* learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
            BoxedString::create("boards"), grade ? grade->entityIdValue() : 3);
        ASSERT_NE(learner, nullptr);
        learner_ = learner->entityIdValue();
        // A parent may open any skill in the skill filter.
        db_.execute("update StudentDomains set isEnabled = 1 where studentId = " + std::to_string(learner_));
        db_.execute("update StudentResultTypes set isEnabled = 1 where studentId = " + std::to_string(learner_));
        db_.execute("update StudentSkillSummaries set isEnabled = 1 where studentId = " + std::to_string(learner_));
        readPairs();
    }

    // A prompt without a skillId belongs to its whole topic and is paired with each skill there;
    // one with a skillId is paired with that skill alone. This must run before any prompt is
    // hidden, because hiding changes the topicId the join depends on.
    void readPairs() {
        db_.prepare("select st.entityId, ifnull(st.sequence, 0), s.topicId, trst.entityId, rst.subTypeEnumValue, "
                    "trst.promptPrefix, s.name from SkillTypes st join Skills s on s.entityId = st.skillId "
                    "join TopicResultSubTypes trst on trst.topicId = s.topicId and "
                    "(trst.skillId is null or trst.skillId = s.entityId) "
                    "join ResultSubTypes rst on rst.entityId = trst.resultSubTypeId order by st.entityId, trst.entityId")
            .forEachRow([&](const SqlRow& row) {
                pairs_.push_back({row.getInt(0), row.getInt(1), row.getInt(2), row.getInt(3), row.getInt(4),
                                  row.getText(5), row.getText(6)});
            });
        // Names are kept for all skill types, not just the pair's, because a board may carry
        // candies from neighbouring ones. Each candy is held to the name of its own skill.
        db_.prepare("select st.entityId, s.name from SkillTypes st join Skills s on s.entityId = st.skillId")
            .forEachRow([&](const SqlRow& row) { skillNames_[row.getInt(0)] = row.getText(1); });
    }

    // The learner's next skill type is the pair's: the skill types before it
    // in the curriculum are completed, and those after it are open (or, for
    // half the boards, completed too), so either kind of neighbour can join.
    void learnerReaches(const OfferedPair& pair, bool laterOnesCompleted) {
        const std::string learner = std::to_string(learner_);
        // Curriculum order is by sequence, then by id, with a missing sequence taken as 0. For a
        // pair with sequence 3 and id 40, (2, 90) and (3, 12) come before it and (3, 41) comes
        // after.
        const std::string before = "(ifnull(st.sequence, 0) < " + std::to_string(pair.sequence) +
                                   " or (ifnull(st.sequence, 0) = " + std::to_string(pair.sequence) +
                                   " and st.entityId < " + std::to_string(pair.skillTypeId) + "))";
        // One statement rewrites all of this learner's summaries, so nothing set for an earlier
        // pair survives and no reset is needed.
        db_.execute("update StudentSkillSummaries set status = case when skillTypeId = " +
                    std::to_string(pair.skillTypeId) + " then 'NOT_STARTED' when skillTypeId in (select st.entityId "
                    "from SkillTypes st where " + before + ") then 'COMPLETED' else '" +
                    (laterOnesCompleted ? "COMPLETED" : "NOT_STARTED") + "' end where studentId = " + learner);
    }

    // Only the pair's prompt is left for its topic while the pair is played.
    void onlyPromptOf(const OfferedPair& pair) {
        // Negating the topicId takes a rival prompt out of its topic without losing the value: 12
        // becomes -12 and can be turned back. This relies on real topic ids being positive.
        db_.execute("update TopicResultSubTypes set topicId = -topicId where topicId = " +
                    std::to_string(pair.topicId) + " and entityId <> " + std::to_string(pair.topicResultSubTypeId));
    }
    void everyPromptBack() { db_.execute("update TopicResultSubTypes set topicId = -topicId where topicId < 0"); }

    // What is wrong with one board, or nothing.
    std::vector<std::string> boardProblems(const OfferedPair& pair, int total, EquationGeneratorResponse* response) {
        std::vector<std::string> problems;
        auto note = [&](const std::string& what) { problems.push_back(what); };
        TopicResultSubTypeModel* topic = response->getTopicResultSubType();
        if (topic == nullptr || topic->entityIdValue() != pair.topicResultSubTypeId) {
            note("the board shows another prompt");
            // The remaining checks read the candies by the pair's prompt, so they would mean
            // nothing on a board for another one.
            return problems;
        }
        const int count = static_cast<int>(response->getEquations()->count());
        if (count != total) note(std::to_string(count) + " candies for " + std::to_string(total));
        Answer* answer = response->getAnswer();
        // The kind of answer decides how candies are judged. Whole numbers go through the
        // generator catalogue, other values are read back from their text and compared, and shape
        // boards are checked for counts alone.
        const bool wholeNumbers = answer && answer->className() == "IntegralAnswer";
        const bool shapes = answer && (AnswerUtils::isGeometry(answer) || answer->className() == "GeometryPartitionShapeAnswer");
        const Reading asked = answer && !wholeNumbers && !shapes ? readShown(answer->description()->text()) : Reading{};
        int correct = 0;
        int fillers = 0;
        for (RefCounted* entry : *response->getEquations()) {
            auto* e = static_cast<Equation*>(entry);
            // Fillers have no statement to verify, so they are counted for the limit below and
            // skipped.
            if (e->getOp() == 'i') {
                ++fillers;
                continue;
            }
            correct += e->getIsCorrect();
            const std::string text = e->description()->text();
            SkillTypeModel* st = e->getSkillType();
            if (wholeNumbers) {
                // The lookup uses the class of the candy's own skill type, which may be a
                // neighbour of the pair's.
                const GeneratorEntry* generator = generatorFor(st->className(), pair.subTypeEnumValue);
                if (generator == nullptr) {
                    note("\"" + text + "\" of skill type " + std::to_string(st->entityIdValue()) +
                         " has no generator under the prompt");
                    continue;
                }
                for (const std::string& p : candyProblems(generator->name, e, answer->intValue())) note(p);
                WholeNumberCandy read;
                // Number-property candies are exempt from the promise in the skill's name. A text
                // that cannot be read as a whole-number candy also skips this step, having already
                // been through candyProblems.
                if (!isNumberPropertyGenerator(generator->name) && readWholeNumberCandy(text, &read)) {
                    // An id missing from the map yields an empty name, which brokenPromise then
                    // reports as one it does not know.
                    const std::string& name = skillNames_[st->entityIdValue()];
                    const std::string broken = brokenPromise(name, read);
                    if (!broken.empty()) note("\"" + text + "\" on \"" + name + "\": " + broken);
                }
            } else if (asked.ok) {
                const Reading shown = readShown(text);
                if (!shown.ok) {
                    note("unreadable candy \"" + text + "\"");
                    continue;
                }
                const int kind = pair.subTypeEnumValue;
                // Under kind 5 a candy holds when it is smaller than the answer, under 6 when it
                // is larger, and otherwise when it is equal.
                const bool holds = kind == 5   ? shown.value < asked.value
                                   : kind == 6 ? shown.value > asked.value
                                               : shown.value == asked.value;
                // Catches both directions. With 1/2 asked under kind 5, a 1/3 marked wrong is
                // reported, and so is a 3/4 marked correct.
                if (holds != e->getIsCorrect()) {
                    note(std::string(e->getIsCorrect() ? "correct" : "wrong") + " candy " + shown.value.text() +
                         " against " + asked.value.text());
                }
            }
        }
        if (correct == 0) note("no correct candy");
        // Multiplying avoids rounding in a division. A board of 8 may hold 1 filler but not 2,
        // since 2 * 4 reaches 8; a board of 32 may hold 7.
        if (fillers * 4 >= total) note(std::to_string(fillers) + " fillers of " + std::to_string(total));
        return problems;
    }

    int learner_ = 0;
    std::vector<OfferedPair> pairs_;
    std::map<int, std::string> skillNames_;
};

TEST_F(ShippedBoards, EveryOfferedPromptMakesFullTruthfulBoards) {
    // Guards against a query that returns few or no rows, which would let the loop below pass
    // without playing enough boards.
    ASSERT_GT(pairs_.size(), 150u);
    std::ostringstream report;
    int badPairs = 0;
    for (const OfferedPair& pair : pairs_) {
        onlyPromptOf(pair);
        // Counts by problem text, so the report can give the number of distinct kinds and a single
        // example instead of a line per candy.
        std::map<std::string, int> seen;
        std::string firstExample;
        for (int seed = 0; seed < kSeedsPerPair; ++seed) {
            // The progress is written just twice per pair, at seed 0 with later skill types open
            // and at seed 16 with them completed, and stays in force for the seeds between.
            if (seed == 0 || seed == kSeedsPerPair / 2) learnerReaches(pair, seed > 0);
            // The multiplier is far larger than the 32 seeds, so two skill types never share a
            // seed: skill type 3 with seed 5 gives 23762. Prompts of the same skill type do share
            // them.
            TessavonRandom::setSource(TessavonRandom::seededSource(static_cast<std::uint32_t>(pair.skillTypeId * 7919 + seed)));
            const int total = kBoardSizes[static_cast<std::size_t>(seed) % kBoardSizes.size()];
            // No reference equation and no prompt are passed in. The choice of prompt is left to
            // the generator, which is why the rivals were hidden first.
            EquationGeneratorResponse* response =
                EquationGenerators::getSharedInstance()
                    ->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                        BoxedInteger::create(learner_), total, nullptr, nullptr, false);
            for (const std::string& problem : boardProblems(pair, total, response)) {
                // The increment stands on the left of the && so that it runs for each problem,
                // even once an example has been kept.
                if (seen[problem]++ == 0 && firstExample.empty()) {
                    firstExample = problem + " (answer \"" +
                                   (response->getAnswer() ? response->getAnswer()->description()->text() : "") +
                                   "\", seed " + std::to_string(seed) + ")";
                }
            }
            // The response is not used past this point; what the report needs has been copied into
            // strings.
            drain();
            clearLog();
        }
        // The next pair may belong to the same topic, and its prompt would still be hidden,
        // because onlyPromptOf hides rows but never brings one back.
        everyPromptBack();
        if (!seen.empty()) {
            ++badPairs;
            report << "skill type " << pair.skillTypeId << " (" << pair.skillName << ") under \"" << pair.prompt
                   << "\": " << seen.size() << " kinds of fault, e.g. " << firstExample << "\n";
        }
    }
    // Counts pairs, not boards, and comes after the loop so that a failure prints the whole
    // report.
    EXPECT_EQ(badPairs, 0) << report.str();
}

}  // namespace
