// Equation generation for one 6-row board (36 candies) and for each
// whole-number, multiple, factor and prime generator alone. Records live in
// memory (their skill and parallel skill types are set up front), so the
// figures are the generation itself, without database reads.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "app/TessavonRandom.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/SkillModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeAdditionModel.h"
#include "data/models/skilltypes/SkillTypeAdditionWithMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeDivisionModel.h"
#include "data/models/skilltypes/SkillTypeFactorModel.h"
#include "data/models/skilltypes/SkillTypeMultipleModel.h"
#include "data/models/skilltypes/SkillTypeMultiplicationModel.h"
#include "data/models/skilltypes/SkillTypePrimeModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionByMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionModel.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefSet.h"
#include "math/BaseEquationGenerator.h"
#include "math/EquationGeneratorResponse.h"
#include "math/SkillTypeTestingDetails.h"
#include "math/answers/Answer.h"
#include "math/generators/EqualityAdditionEquationGenerator.h"
#include "math/generators/EqualityAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/EqualityDivisionEquationGenerator.h"
#include "math/generators/EqualityFactorEquationGenerator.h"
#include "math/generators/EqualityMultipleEquationGenerator.h"
#include "math/generators/EqualityMultiplicationEquationGenerator.h"
#include "math/generators/EqualityPrimeEquationGenerator.h"
#include "math/generators/EqualitySubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/EqualitySubtractionEquationGenerator.h"
#include "math/generators/GreaterThanAdditionEquationGenerator.h"
#include "math/generators/GreaterThanAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/GreaterThanDivisionEquationGenerator.h"
#include "math/generators/GreaterThanMultiplicationEquationGenerator.h"
#include "math/generators/GreaterThanSubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/GreaterThanSubtractionEquationGenerator.h"
#include "math/generators/InEqualityAdditionEquationGenerator.h"
#include "math/generators/InEqualityAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/InEqualityDivisionEquationGenerator.h"
#include "math/generators/InEqualityMultiplicationEquationGenerator.h"
#include "math/generators/InEqualityPrimeEquationGenerator.h"
#include "math/generators/InEqualitySubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/InEqualitySubtractionEquationGenerator.h"
#include "math/generators/LessThanAdditionEquationGenerator.h"
#include "math/generators/LessThanAdditionWithMultipleOfEquationGenerator.h"
#include "math/generators/LessThanDivisionEquationGenerator.h"
#include "math/generators/LessThanMultiplicationEquationGenerator.h"
#include "math/generators/LessThanSubtractionByMultipleOfEquationGenerator.h"
#include "math/generators/LessThanSubtractionEquationGenerator.h"

namespace {

// The count for a single generator. The whole board reaches the same number with its own literals,
// three shares of 12, so a change here needs a matching change there.
constexpr int kBoardCandies = 36;

// Overrides the two lookups that would otherwise leave the record, so a generator gets its skill
// and parallels from members. The record owns both through RefPtr and callers receive plain
// pointers.
template <class Base>
class InMemory : public Base {
public:
    RefPtr<SkillModel> skill;
    // Starts empty and not null; only addition() below puts something into it.
    RefPtr<RefSet> parallels{RefSet::create()};
    SkillModel* getSkill() override { return skill.get(); }
    RefSet* getMyParallelSkillTypes() override { return parallels.get(); }
};

// Holds its sub-type directly, so asking the topic for it costs a pointer read. It returns null
// until topicOf has filled it in.
class InMemoryTopic : public TopicResultSubTypeModel {
public:
    RefPtr<ResultSubTypeModel> resultSubType;
    ResultSubTypeModel* getResultSubType() override { return resultSubType.get(); }
};

// Every skill carries the same figures apart from its id, which record() sets to the id of the
// skill type.
SkillModel* skillOf(int id) {
    SkillModel* skill = SkillModel::create();
    skill->setValues(id, "SKILL", 24, 70, 12, "Skill", 40, 1, 1);
    return skill;
}

// Builds any of the whole-number records. The shared ranges come first and the pack carries
// whatever else that record's setValues expects; it is empty for multiples and primes.
template <class Record, class... Extra>
Record* record(int id, float minA, float maxA, float minW, float maxW, int minN, int maxN, Extra... extra) {
    auto* r = makeAutoreleased<InMemory<Record>>();
    // Each pair is swapped, with the maximum passed first. record<SkillTypeSubtractionModel>(4, 0,
    // 90, 0, 100, 10, 99, 0) becomes setValues(4, 90, 0, 100, 0, 4, 99, 10, 1, 2, 4, 0).
    r->setValues(id, maxA, minA, maxW, minW, 4, maxN, minN, 1, 2, id, extra...);
    r->skill.reset(skillOf(id));
    r->retain();  // kept for the whole run
    return r;
}

// Uses the sub-type number as id and as enum value for both objects. The retain lets the topic
// outlast the pool drains in the benchmark loops.
TopicResultSubTypeModel* topicOf(int subTypeEnumValue) {
    auto* topic = makeAutoreleased<InMemoryTopic>();
    topic->setValues(subTypeEnumValue, "Equal To", subTypeEnumValue, 1, 0);
    ResultSubTypeModel* resultSubType = ResultSubTypeModel::create();
    resultSubType->setValues(subTypeEnumValue, "RST", "Sub-type", subTypeEnumValue, 1);
    topic->resultSubType.reset(resultSubType);
    topic->retain();
    return topic;
}

// Describes one benchmark: how to make the generator, which shared record it works on and which
// relation it is asked for.
struct Case {
    const char* name;
    std::function<BaseEquationGenerator*()> create;
    SkillTypeModel* skillType;
    int subType;
};

// The static is filled on first use, so the four addition cases and the whole board share one
// record. Its parallel set is linked in one direction only: record 1 lists record 2, but record 2
// lists nothing.
SkillTypeModel* addition() {
    static SkillTypeModel* r = [] {
        auto* own = record<SkillTypeAdditionModel>(1, 10, 99, 10, 110, 10, 90, 0);
        auto* other = record<SkillTypeAdditionModel>(2, 10, 99, 10, 110, 10, 90, 1);
        // record() returns the base type, but the object it makes is always an InMemory of that
        // type, which is what makes this downcast valid.
        static_cast<InMemory<SkillTypeAdditionModel>*>(own)->parallels->add(other);
        return own;
    }();
    return r;
}
// The last four numbers are the pack for this record's setValues, placed after the second id. As
// in the other record functions, the static keeps one instance for all callers.
SkillTypeModel* additionOfTens() {
    static SkillTypeModel* r = record<SkillTypeAdditionWithMultipleOfModel>(3, 10, 99, 0, 99, 10, 89, 10, 1, 9, 0);
    return r;
}
SkillTypeModel* subtraction() {
    static SkillTypeModel* r = record<SkillTypeSubtractionModel>(4, 0, 90, 0, 100, 10, 99, 0);
    return r;
}
// Takes a pack of four like additionOfTens, but for a different record class, so the order of one
// is no guide to the other.
SkillTypeModel* subtractionOfTens() {
    static SkillTypeModel* r = record<SkillTypeSubtractionByMultipleOfModel>(5, 0, 90, 0, 99, 20, 99, 9, 1, 10, 0);
    return r;
}
// The ranges fit together: factors 1 to 10 times 7 give the answers 7 to 70, and the second range
// reaches 84, which is 7 times 12.
SkillTypeModel* tableOfSeven() {
    static SkillTypeModel* r = record<SkillTypeMultiplicationModel>(6, 7, 70, 0, 84, 1, 10, 7);
    return r;
}
// Dividends 6 to 60 divided by 6 give the answers 1 to 10. Changing one of these ranges means
// changing the other.
SkillTypeModel* divisionBySix() {
    static SkillTypeModel* r = record<SkillTypeDivisionModel>(7, 1, 10, 0, 15, 6, 60, 6);
    return r;
}
SkillTypeModel* multiples() {
    static SkillTypeModel* r = record<SkillTypeMultipleModel>(8, 2, 100, 1, 100, 2, 12);
    return r;
}
// Answers and numbers share the range 4 to 60, and the pack adds a single further value.
SkillTypeModel* factors() {
    static SkillTypeModel* r = record<SkillTypeFactorModel>(9, 4, 60, 1, 60, 4, 60, 4);
    return r;
}
// The ranges begin at 2, the smallest prime.
SkillTypeModel* primes() {
    static SkillTypeModel* r = record<SkillTypePrimeModel>(10, 2, 100, 2, 100, 2, 100);
    return r;
}

// Defers create() until the case runs; the cast gives every lambda the same return type, whichever
// class it makes.
#define GEN(Class) [] { return static_cast<BaseEquationGenerator*>(Class::create()); }

// The sub-type has to match the generator's relation: 1 for equality, 2 for inequality, 5 for
// less-than and 6 for greater-than. Cases of one operation share a record, so their times differ
// by generator and not by data. Calling this again rebuilds the table but reuses the records.
std::vector<Case> cases() {
    return {
        {"EqualityAddition", GEN(EqualityAdditionEquationGenerator), addition(), 1},
        {"InEqualityAddition", GEN(InEqualityAdditionEquationGenerator), addition(), 2},
        {"LessThanAddition", GEN(LessThanAdditionEquationGenerator), addition(), 5},
        {"GreaterThanAddition", GEN(GreaterThanAdditionEquationGenerator), addition(), 6},
        {"EqualityAdditionWithMultipleOf", GEN(EqualityAdditionWithMultipleOfEquationGenerator), additionOfTens(), 1},
        {"InEqualityAdditionWithMultipleOf", GEN(InEqualityAdditionWithMultipleOfEquationGenerator), additionOfTens(), 2},
        {"LessThanAdditionWithMultipleOf", GEN(LessThanAdditionWithMultipleOfEquationGenerator), additionOfTens(), 5},
        {"GreaterThanAdditionWithMultipleOf", GEN(GreaterThanAdditionWithMultipleOfEquationGenerator), additionOfTens(), 6},
        {"EqualitySubtraction", GEN(EqualitySubtractionEquationGenerator), subtraction(), 1},
        {"InEqualitySubtraction", GEN(InEqualitySubtractionEquationGenerator), subtraction(), 2},
        {"LessThanSubtraction", GEN(LessThanSubtractionEquationGenerator), subtraction(), 5},
        {"GreaterThanSubtraction", GEN(GreaterThanSubtractionEquationGenerator), subtraction(), 6},
        {"EqualitySubtractionByMultipleOf", GEN(EqualitySubtractionByMultipleOfEquationGenerator), subtractionOfTens(), 1},
        {"InEqualitySubtractionByMultipleOf", GEN(InEqualitySubtractionByMultipleOfEquationGenerator), subtractionOfTens(), 2},
        {"LessThanSubtractionByMultipleOf", GEN(LessThanSubtractionByMultipleOfEquationGenerator), subtractionOfTens(), 5},
        {"GreaterThanSubtractionByMultipleOf", GEN(GreaterThanSubtractionByMultipleOfEquationGenerator), subtractionOfTens(), 6},
        {"EqualityMultiplication", GEN(EqualityMultiplicationEquationGenerator), tableOfSeven(), 1},
        {"InEqualityMultiplication", GEN(InEqualityMultiplicationEquationGenerator), tableOfSeven(), 2},
        {"LessThanMultiplication", GEN(LessThanMultiplicationEquationGenerator), tableOfSeven(), 5},
        {"GreaterThanMultiplication", GEN(GreaterThanMultiplicationEquationGenerator), tableOfSeven(), 6},
        {"EqualityDivision", GEN(EqualityDivisionEquationGenerator), divisionBySix(), 1},
        {"InEqualityDivision", GEN(InEqualityDivisionEquationGenerator), divisionBySix(), 2},
        {"LessThanDivision", GEN(LessThanDivisionEquationGenerator), divisionBySix(), 5},
        {"GreaterThanDivision", GEN(GreaterThanDivisionEquationGenerator), divisionBySix(), 6},
        {"EqualityMultiple", GEN(EqualityMultipleEquationGenerator), multiples(), 1},
        {"EqualityFactor", GEN(EqualityFactorEquationGenerator), factors(), 1},
        {"EqualityPrime", GEN(EqualityPrimeEquationGenerator), primes(), 1},
        {"InEqualityPrime", GEN(InEqualityPrimeEquationGenerator), primes(), 2},
    };
}

// One generator's 36 candies: the answer choice, then the common generation.
void generatorAlone(benchmark::State& state, const Case& c) {
    // Reseeding at the start gives every generator, and every repeated run of it, the same random
    // sequence to draw from.
    TessavonRandom::setSource(TessavonRandom::seededSource(42));
    // Held by a RefPtr because the loop drains the pool while the generator is still in use.
    RefPtr<BaseEquationGenerator> generator(c.create());
    TopicResultSubTypeModel* topic = topicOf(c.subType);
    for (auto _ : state) {
        // The choice is made anew in each iteration and is part of the measured time; null stands
        // for the missing last-session answer.
        Answer* answer = generator->chooseAnswerWithLastSessionAnswerAndResultSubType(c.skillType, nullptr,
                                                                                      topic->getResultSubType());
        EquationGeneratorResponse* response =
            generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                c.skillType, topic, answer, nullptr, kBoardCandies, false);
        // Keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(response);
        // Frees the iteration's pooled objects within the timing, so memory does not grow with the
        // iteration count.
        ReleasePool::current().drain();
    }
    TessavonRandom::setSource({});
}

// A whole board as the registry runs it: 36 candies split over the skill
// type and two parallel ones (12 each), every one of the 28 generators asked
// whether it fits each, the fitting ones' shares merged and shuffled.
void wholeBoard(benchmark::State& state) {
    // Restarts the random sequence for each run, so repeated runs play through the same boards.
    TessavonRandom::setSource(TessavonRandom::seededSource(7));
    RefPtr<RefArray> generators(RefArray::create());
    // The generators are made once, before timing, and keep the order of cases(). That order
    // matters to the chooser below.
    for (const Case& c : cases()) {
        BaseEquationGenerator* generator = c.create();
        generators->append(generator);
    }
    TopicResultSubTypeModel* topic = topicOf(1);
    SkillTypeModel* main = addition();
    SkillTypeModel* parallelOne = subtraction();
    SkillTypeModel* parallelTwo = additionOfTens();
    for (auto _ : state) {
        // Entry 0 is the equality addition generator, which fits the main skill type and sub-type
        // 1. Putting another case first in cases() would change who picks the answer.
        auto* chooser = static_cast<BaseEquationGenerator*>(generators->at(0));
        Answer* answer = chooser->chooseAnswerWithLastSessionAnswerAndResultSubType(main, nullptr, topic->getResultSubType());
        RefArray* details = RefArray::create();
        // The split is written out by hand and does not consult the parallel set of addition().
        // Three shares of 12 make the 36 candies, and all three carry the answer chosen for the
        // main type.
        for (SkillTypeModel* skillType : {parallelOne, parallelTwo, main}) {
            details->append(SkillTypeTestingDetails::create()->initWithSkillTypeAndAnswersAndCount(skillType, answer, 12));
        }
        // Starts as an empty response for the topic and collects the generators' results.
        EquationGeneratorResponse* board = EquationGeneratorResponse::create()->initWithTopicResultSubType(topic);
        for (RefCounted* entry : *details) {
            auto* detail = static_cast<SkillTypeTestingDetails*>(entry);
            for (RefCounted* g : *generators) {
                auto* generator = static_cast<BaseEquationGenerator*>(g);
                // Asked inside the timed loop, so the cost of finding the fitting generators is
                // included: 3 details times 28 generators make 84 questions per board.
                if (!generator->canGenerateForAndResultSubType(detail->getSkillType(), topic->getResultSubType())) {
                    continue;
                }
                // Every fitting generator is asked for the detail's full count, so the board holds
                // 36 equations only if exactly one fits each skill type and delivers all 12.
                board->mergeFrom(
                    generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                        detail->getSkillType(), topic, detail->getAnswer(), nullptr, detail->getCount(), false));
            }
        }
        // Until here the equations lie grouped by skill type in the order of the details;
        // shuffling once at the end mixes them across the board.
        board->randomizeEquations();
        benchmark::DoNotOptimize(board);
        ReleasePool::current().drain();
    }
    // Removes this run's seeded source before another benchmark starts.
    TessavonRandom::setSource({});
}

}  // namespace

// Registers the whole board and then one benchmark per table row, which is why it has its own main
// in place of the library's macro.
int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("WholeBoard36", wholeBoard)->Unit(benchmark::kMicrosecond);
    // Static because the lambdas below keep references to its elements until the benchmarks have
    // run.
    static const std::vector<Case> all = cases();
    for (const Case& c : all) {
        benchmark::RegisterBenchmark((std::string("Generator36/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { generatorAlone(state, c); })
            ->Unit(benchmark::kMicrosecond);
    }
    // Flags are parsed before the run so that a name filter can pick single entries such as
    // "Generator36/EqualityPrime".
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
