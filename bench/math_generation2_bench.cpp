// Equation generation of the fraction, decimal and geometry generators, each
// alone for one 6-row board (36 candies), and whole boards through the
// registry: once with the choice of what to test held fixed (generation
// only) and once for a learner on the shipped database (the choice's reads
// included). Records of the per-generator figures live in memory.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/TessavonRandom.h"
#include "data/FacadeFactory.h"
#include "data/SQLDataStore.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/ResultSubTypeModel.h"
#include "data/models/SkillModel.h"
#include "data/models/StudentModel.h"
#include "data/models/TopicResultSubTypeModel.h"
#include "data/models/skilltypes/SkillTypeAdditionOfFractionModel.h"
#include "data/models/skilltypes/SkillTypeComparingFractionModel.h"
#include "data/models/skilltypes/SkillTypeDecimalEquivalentFractionModel.h"
#include "data/models/skilltypes/SkillTypeFractionEquivalentDecimalModel.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometricFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "data/models/skilltypes/SkillTypeWholeNumberFractionModel.h"
#include "data/sql/SqlDatabase.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/RefArray.h"
#include "engine/RefSet.h"
#include "engine/SpriteFrameCache.h"
#include "math/BaseEquationGenerator.h"
#include "math/EquationGeneratorResponse.h"
#include "math/EquationGenerators.h"
#include "math/SQLTopicResultSubTypeSkillTypesFacade.h"
#include "math/SkillTypeTestingDetails.h"
#include "math/TopicResultSubTypeSkillTypes.h"
#include "math/answers/Answer.h"
#include "math/generators/EqualityAdditionOfFractionEquationGenerator.h"
#include "math/generators/EqualityComparisionFractionEquationGenerator.h"
#include "math/generators/EqualityDecimalEquivalentFractionEquationGenerator.h"
#include "math/generators/EqualityFractionEquationGenerator.h"
#include "math/generators/EqualityFractionEquivalentDecimalEquationGenerator.h"
#include "math/generators/EqualityWholeNumberFractionEquationGenerator.h"
#include "math/generators/Geometry2D3DShapesEquationGenerator.h"
#include "math/generators/GeometryDefiningAndNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryEqualSidesShapesEquationGenerator.h"
#include "math/generators/GeometryNSidedShapesEquationGenerator.h"
#include "math/generators/GeometryNamedShapesEquationGenerator.h"
#include "math/generators/GeometryNonDefiningAttributeEquationGenerator.h"
#include "math/generators/GeometryOpenCloseShapesEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualPartsEquationGenerator.h"
#include "math/generators/GeometryPartitionShapeIntoEqualSharesEquationGenerator.h"
#include "math/generators/GeometrySymmetryEquationGenerator.h"
#include "math/generators/GreaterThanFractionEquationGenerator.h"
#include "math/generators/LessThanFractionEquationGenerator.h"

namespace {

// Used by the single generators and the whole boards alike, so their times refer to the same
// number of candies.
constexpr int kBoardCandies = 36;

// Wraps a record class so that its skill and parallel skill types come from members instead of the
// base class's own lookup. The getters hand out raw pointers that stay owned by the record, and
// getSkill() gives null until a skill has been set.
template <class Base>
class InMemory : public Base {
public:
    RefPtr<SkillModel> skill;
    // Created with the record, so a caller gets an empty set rather than null when no parallels
    // were added.
    RefPtr<RefSet> parallels{RefSet::create()};
    SkillModel* getSkill() override { return skill.get(); }
    RefSet* getMyParallelSkillTypes() override { return parallels.get(); }
};

// Does for the topic what InMemory does for skill types: the sub-type is held by the object itself
// and has to be set before a generator asks for it.
class InMemoryTopic : public TopicResultSubTypeModel {
public:
    RefPtr<ResultSubTypeModel> resultSubType;
    ResultSubTypeModel* getResultSubType() override { return resultSubType.get(); }
};

// The skills differ only in their id; the other values are the same for every record, so they
// cannot account for a difference between two generators.
SkillModel* skillOf(int id) {
    SkillModel* skill = SkillModel::create();
    skill->setValues(id, "SKILL", 24, 70, 12, "Skill", 40, 1, 1);
    return skill;
}

// A fraction-family record with the shipped parameters' shape: answers up to
// `maxAnswer`, numerators minN..maxN, denominators minD..maxD, multipliers minM..maxM.
template <class Record, class... SubType>
SkillTypeModel* fractions(int id, float maxAnswer, int minN, int maxN, int minD, int maxD, int minM, int maxM,
                          int visual, SubType... subType) {
    auto* r = makeAutoreleased<InMemory<Record>>();
    // The order differs from this function's own parameters: maxima come before minima, except for
    // the multipliers. fractions<Fraction>(1, 1, 1, 5, 2, 6, 2, 4, 0) becomes setValues(1, 1, 0,
    // 1, 0, 4, 5, 1, 1, 1, 1, 6, 2, 2, 4, 0). The trailing pack is empty for records without a
    // sub-type string and holds that one string for the others.
    r->setValues(id, maxAnswer, 0, maxAnswer, 0, 4, maxN, minN, 1, 1, id, maxD, minD, minM, maxM, visual, subType...);
    r->skill.reset(skillOf(id));
    r->retain();  // kept for the whole run
    return r;
}

// Built apart from fractions(), which fixes the lower answer bound at 0 and passes maxAnswer for
// both upper bounds. Here the first range is 1 to 6 and the second is 0 to 8.
SkillTypeModel* wholeNumbers() {
    auto* r = makeAutoreleased<InMemory<SkillTypeWholeNumberFractionModel>>();
    r->setValues(50, 6, 1, 8, 0, 4, 24, 2, 1, 1, 50, 6, 1, 1, 4, 0);
    r->skill.reset(skillOf(50));
    // Keeps the record alive when a benchmark loop drains the release pool.
    r->retain();
    return r;
}

// The sub-type string tells the geometry records apart. The part limits stay 0 except for the
// equal-parts case, which passes 2 and 8; setValues takes the maximum first.
SkillTypeModel* shapes(int id, const std::string& subType, int minParts = 0, int maxParts = 0) {
    auto* r = makeAutoreleased<InMemory<SkillTypeGeometryModel>>();
    r->setValues(id, 0, 0, 0, 0, 4, maxParts, minParts, 1, 1, id, 1, subType);
    r->skill.reset(skillOf(id));
    r->retain();
    return r;
}

// The sub-type number doubles as the id of both the topic and its sub-type. The topic is retained
// because callers keep using it across pool drains, and through its RefPtr it keeps the sub-type
// alive as well.
TopicResultSubTypeModel* topicOf(int subTypeEnumValue) {
    auto* topic = makeAutoreleased<InMemoryTopic>();
    topic->setValues(subTypeEnumValue, "Equal To", subTypeEnumValue, 1, 0);
    ResultSubTypeModel* resultSubType = ResultSubTypeModel::create();
    resultSubType->setValues(subTypeEnumValue, "RST", "Sub-type", subTypeEnumValue, 1);
    topic->resultSubType.reset(resultSubType);
    topic->retain();
    return topic;
}

// One row of the benchmark table: a factory, the record to generate from and the sub-type number
// to ask for. The record is a raw pointer, which works because the record builders retain what
// they return.
struct Case {
    const char* name;
    std::function<BaseEquationGenerator*()> create;
    SkillTypeModel* skillType;
    int subType;
};

// Wraps create() in a lambda without captures, so building the table creates no generator; each
// benchmark run makes its own.
#define GEN(Class) [] { return static_cast<BaseEquationGenerator*>(Class::create()); }

// Each call builds new retained records, so it is meant to be called once, as main does. The last
// number has to agree with the generator's relation: 5 for the less-than generator, 6 for the
// greater-than one and 1 for all others here.
std::vector<Case> cases() {
    using Fraction = SkillTypeFractionModel;
    using Comparing = SkillTypeComparingFractionModel;
    return {
        {"EqualityFraction", GEN(EqualityFractionEquationGenerator), fractions<Fraction>(1, 1, 1, 5, 2, 6, 2, 4, 0), 1},
        {"EqualityFractionPictures", GEN(EqualityFractionEquationGenerator),
         fractions<Fraction>(2, 1, 1, 3, 2, 4, 2, 3, 1), 1},
        {"EqualityWholeNumberFraction", GEN(EqualityWholeNumberFractionEquationGenerator), wholeNumbers(), 1},
        {"EqualityComparisionFraction", GEN(EqualityComparisionFractionEquationGenerator),
         fractions<Comparing>(3, 1, 1, 7, 2, 8, 1, 1, 0, std::string("FRAC_COMP_SD")), 1},
        {"LessThanFraction", GEN(LessThanFractionEquationGenerator),
         fractions<Comparing>(4, 1, 1, 7, 2, 8, 1, 1, 0, std::string("FRAC_COMP_12")), 5},
        {"GreaterThanFraction", GEN(GreaterThanFractionEquationGenerator),
         fractions<Comparing>(5, 1, 1, 6, 2, 10, 1, 1, 0, std::string("FRAC_COMP_SN")), 6},
        {"EqualityAdditionOfFraction", GEN(EqualityAdditionOfFractionEquationGenerator),
         fractions<SkillTypeAdditionOfFractionModel>(6, 2, 1, 7, 2, 8, 1, 1, 0), 1},
        {"EqualityDecimalEquivalentFraction", GEN(EqualityDecimalEquivalentFractionEquationGenerator),
         fractions<SkillTypeDecimalEquivalentFractionModel>(7, 1, 1, 9, 10, 10, 1, 1, 0), 1},
        {"EqualityFractionEquivalentDecimal", GEN(EqualityFractionEquivalentDecimalEquationGenerator),
         fractions<SkillTypeFractionEquivalentDecimalModel>(8, 1, 1, 9, 10, 10, 1, 1, 0), 1},
        {"GeometryNamedShapes", GEN(GeometryNamedShapesEquationGenerator), shapes(9, "NAMED_SHAPES"), 1},
        {"GeometryNSidedShapes", GEN(GeometryNSidedShapesEquationGenerator), shapes(10, "N_SIDED_SHAPES"), 1},
        {"Geometry2D3DShapes", GEN(Geometry2D3DShapesEquationGenerator), shapes(11, "2D_3D"), 1},
        {"GeometryOpenCloseShapes", GEN(GeometryOpenCloseShapesEquationGenerator), shapes(12, "O_C"), 1},
        {"GeometryDefiningAndNonDefiningAttribute", GEN(GeometryDefiningAndNonDefiningAttributeEquationGenerator),
         shapes(13, "DEF_NON_DEF_ATTR_ROTATED"), 1},
        {"GeometryNonDefiningAttribute", GEN(GeometryNonDefiningAttributeEquationGenerator),
         shapes(14, "NON_DEF_ATTR_ROTATED"), 1},
        {"GeometryPartitionShapeIntoEqualParts", GEN(GeometryPartitionShapeIntoEqualPartsEquationGenerator),
         shapes(15, "PART_SHAPE_N_EQUAL", 2, 8), 1},
        {"GeometryPartitionShapeIntoEqualShares", GEN(GeometryPartitionShapeIntoEqualSharesEquationGenerator),
         fractions<SkillTypeGeometricFractionModel>(16, 1, 1, 1, 2, 4, 1, 1, 1, std::string("PART_SHAPE_N_SHARES")), 1},
        {"GeometryEqualSidesShapes", GEN(GeometryEqualSidesShapesEquationGenerator), shapes(17, "N_EQUAL_SIDES"), 1},
        {"GeometrySymmetry", GEN(GeometrySymmetryEquationGenerator), shapes(18, "SYMMETRY"), 1},
    };
}

// The engine thread, the shipped asset folder and the preloaded shape sheets.
void prepareEngine() {
    // Each benchmark and the database store call this, and only the first call does the work.
    // Without the flag the search path would be added and the sheets requested again on every run.
    // The callers invoke it before their timed loops.
    static bool prepared = false;
    if (prepared) return;
    prepared = true;
    EngineThread::bindToCurrentThread();
    // Has to precede the sheet loads, whose paths are relative to the asset folder.
    FileAccess::getInstance()->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/tessavon/geometry/geometry.plist");
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/tessavon/fractions/fractions.plist");
}

// One generator's 36 candies: the answer choice, then the common generation.
void generatorAlone(benchmark::State& state, const Case& c) {
    prepareEngine();
    // A fixed seed set at the start of each run makes repeated runs draw the same sequence, so
    // timings compare the same choices.
    TessavonRandom::setSource(TessavonRandom::seededSource(42));
    // The RefPtr carries the generator through the pool drains below.
    RefPtr<BaseEquationGenerator> generator(c.create());
    TopicResultSubTypeModel* topic = topicOf(c.subType);
    for (auto _ : state) {
        // The null means that no answer from a last session influences the choice.
        Answer* answer = generator->chooseAnswerWithLastSessionAnswerAndResultSubType(c.skillType, nullptr,
                                                                                      topic->getResultSubType());
        EquationGeneratorResponse* response =
            generator->generateEquationsWithTopicResultSubTypeWithAnswersWithAllAnswersWithStudentIdCountWithIgnoreRepetitionLimit(
                c.skillType, topic, answer, nullptr, kBoardCandies, false);
        benchmark::DoNotOptimize(response);
        // Draining inside the loop counts the release of temporary objects as part of the cost and
        // stops them piling up over the iterations. The answer and response pointers must not be
        // used after this point.
        ReleasePool::current().drain();
    }
    // Takes the seeded source away again, so the next benchmark does not continue this sequence.
    TessavonRandom::setSource({});
}

// What a board tests held fixed: a fraction board of 36 candies shared by the
// skill type and one practised alongside (18 each), with the answer chosen
// afresh by the registry's first fitting generator every board.
class FixedChoice : public SQLTopicResultSubTypeSkillTypesFacade {
public:
    // Stands in for the database-backed choice. The registry calls it once per board and receives
    // the topic with two details, which share one answer and together ask for exactly the
    // requested total.
    TopicResultSubTypeSkillTypes* fetchSkillTypesTestingDetailsForTotalEquationsGeneratorsWithReferenceEquation(
        BoxedInteger* studentId, int total, RefArray* generators, Equation*) override {
        // The statics are built on the first call only. Creating them per board would add record
        // construction to every iteration and pile up retained records.
        static SkillTypeModel* main = fractions<SkillTypeFractionModel>(30, 1, 1, 5, 2, 6, 2, 4, 0);
        static SkillTypeModel* alongside = fractions<SkillTypeDecimalEquivalentFractionModel>(31, 1, 1, 9, 2, 10, 1, 2, 0);
        static TopicResultSubTypeModel* topic = topicOf(1);
        Answer* answer =
            chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(main, studentId, generators, topic);
        RefArray* details = RefArray::create();
        // Integer division rounds this share down, and the main type takes the remainder: 36
        // splits into 18 and 18, while 7 would split into 3 and 4.
        details->append(SkillTypeTestingDetails::create()->initWithSkillTypeAndAnswersAndCount(alongside, answer, total / 2));
        details->append(SkillTypeTestingDetails::create()->initWithSkillTypeAndAnswersAndCount(main, answer, total - total / 2));
        return TopicResultSubTypeSkillTypes::create()->initWithTopicResultSubTypeWithSkillTypes(topic, details);
    }
    // The answer choice without the learner's last play.
    Answer* chooseAnswerForAndStudentGeneratorsWithTopicResultSubType(SkillTypeModel* skillType, BoxedInteger*,
                                                                      RefArray* generators,
                                                                      TopicResultSubTypeModel* topic) override {
        // The first generator in array order that accepts the skill type makes the choice, so the
        // registry's order decides which one it is. The student id is left unnamed because it
        // plays no part.
        for (RefCounted* entry : *generators) {
            auto* generator = static_cast<BaseEquationGenerator*>(entry);
            if (generator->canGenerateForAndResultSubType(skillType, topic->getResultSubType())) {
                return generator->chooseAnswerWithLastSessionAnswerAndResultSubType(skillType, nullptr,
                                                                                    topic->getResultSubType());
            }
        }
        // Reached when no generator accepts the skill type; the caller then puts this null into
        // both details.
        return nullptr;
    }
};

// Swaps the shared facade for the fixed choice, times the registry, then puts the old facade back
// so that later benchmarks are not affected.
void wholeBoardThroughRegistry(benchmark::State& state) {
    prepareEngine();
    TessavonRandom::setSource(TessavonRandom::seededSource(7));
    TopicResultSubTypeSkillTypesFacade* previous = FacadeFactory::getSharedTopicResultSubTypeSkillTypesFacadeInstance();
    // The extra reference keeps the old facade alive while the other is installed. The cast gives
    // null when there is no previous facade or it is not reference counted, and then nothing is
    // retained.
    if (auto* counted = dynamic_cast<RefCounted*>(previous)) counted->retain();
    FacadeFactory::install<TopicResultSubTypeSkillTypesFacade>(makeAutoreleased<FixedChoice>());
    EquationGenerators* registry = EquationGenerators::getSharedInstance();
    for (auto _ : state) {
        // The two nulls leave out a reference equation and a topic, so the topic comes from the
        // installed facade. The boxed id is created in each iteration because the pool is drained
        // at the end of each one.
        EquationGeneratorResponse* board =
            registry->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                BoxedInteger::create(1), kBoardCandies, nullptr, nullptr, false);
        benchmark::DoNotOptimize(board);
        ReleasePool::current().drain();
    }
    // Reinstalled before the extra reference is dropped, so the facade is still held while it
    // changes hands.
    FacadeFactory::install<TopicResultSubTypeSkillTypesFacade>(previous);
    if (auto* counted = dynamic_cast<RefCounted*>(previous)) counted->release();
    TessavonRandom::setSource({});
}

// A learner on the shipped database whose next skill type is `skillTypeId`.
class ShippedStore {
public:
    // The function-local static delays the database setup until a benchmark first needs it, so a
    // run filtered to other benchmarks skips it. Its destructor removes the folder at process
    // exit.
    static ShippedStore& instance() {
        static ShippedStore store;
        return store;
    }
    // Returns a boxed learner id, doing the database work only for the first request per skill
    // type. Each skill type gets a learner of its own, "bench44" for 44, so narrowing one
    // learner's skills does not touch another's.
    BoxedInteger* learnerTesting(int skillTypeId) {
        auto found = learners_.find(skillTypeId);
        if (found != learners_.end()) return BoxedInteger::create(found->second);
        GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create("G3"));
        // Falls back to grade id 3 when the code "G3" is not found.
        StudentModel* learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
            BoxedString::create("bench" + std::to_string(skillTypeId)), grade ? grade->entityIdValue() : 3);
        const std::string id = std::to_string(learner->entityIdValue());
        SqlDatabase db = SQLDataStore::getDatabase();
        // The two updates leave just the wanted skill type enabled for this learner. They change
        // existing summary rows and insert none, so they rely on the rows being present once the
        // student has been created.
        db.execute("update StudentSkillSummaries set isEnabled = 0 where studentId = " + id + " and skillTypeId <> " +
                   std::to_string(skillTypeId));
        db.execute("update StudentSkillSummaries set isEnabled = 1 where studentId = " + id + " and skillTypeId = " +
                   std::to_string(skillTypeId));
        // Remembered because the benchmark function runs more than once; later runs then skip the
        // lookup and the updates.
        learners_[skillTypeId] = learner->entityIdValue();
        return BoxedInteger::create(learner->entityIdValue());
    }

private:
    // The order matters: the asset path comes first, then the writable path inside a new temporary
    // folder, then the facades, and last the bootstrap of the store that uses them.
    ShippedStore() {
        prepareEngine();
        // An array and not a string literal, because mkdtemp overwrites the six X characters in
        // place.
        char pattern[] = "/tmp/math-generation2-bench-XXXXXX";
        folder_ = mkdtemp(pattern);
        FileAccess::getInstance()->setWritablePath(folder_ + "/");
        LearnerFacadeRegistry::installAll();
        SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    }
    // The store is closed before its folder is deleted. The error_code overload reports a failed
    // removal without throwing, which matters in a destructor.
    ~ShippedStore() {
        SQLDataStore::closeForTesting();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    std::string folder_;
    // Skill type id to learner id. Plain ints are kept and boxed anew on request, so the map does
    // not depend on the release pool.
    std::map<int, int> learners_;
};

// Uses the facades that ShippedStore installed, so the registry's choice of what to test reads the
// database on every board and is part of the time.
void wholeBoardOnShippedDatabase(benchmark::State& state, int skillTypeId) {
    BoxedInteger* learner = ShippedStore::instance().learnerTesting(skillTypeId);
    // Needed because the same boxed id serves all iterations, while each one ends with a pool
    // drain.
    learner->retain();
    // Seeded after the learner is ready. Setup happens only on the first run, and in this order it
    // cannot shift the sequence that the timed boards draw.
    TessavonRandom::setSource(TessavonRandom::seededSource(11));
    EquationGenerators* registry = EquationGenerators::getSharedInstance();
    for (auto _ : state) {
        EquationGeneratorResponse* board =
            registry->generateForTotalEquationsWithReferenceEquationWithTopicResultSubTypeWithIgnoreRepetitionLimit(
                learner, kBoardCandies, nullptr, nullptr, false);
        benchmark::DoNotOptimize(board);
        ReleasePool::current().drain();
    }
    learner->release();
    TessavonRandom::setSource({});
}

}  // namespace

// Registers by hand because the names and parameters come from tables at run time, which the
// static macros do not cover.
int main(int argc, char** argv) {
    // Registered ahead of the database boards, so in the default order it runs before ShippedStore
    // installs its facades.
    benchmark::RegisterBenchmark("WholeBoard36ThroughRegistry", wholeBoardThroughRegistry)->Unit(benchmark::kMicrosecond);
    // The numbers are skill type ids, passed on to learnerTesting.
    const std::vector<std::pair<const char*, int>> shipped = {
        {"EquivalentFractions", 44}, {"ComparingFractions", 47}, {"DecimalsAsFractions", 53},
        {"NamedShapes", 54},         {"EqualPartsOfShapes", 63}, {"AdditionWithCarrying", 11}};
    for (const auto& target : shipped) {
        // Copied so that the lambda holds its own value and does not refer to the loop variable.
        const int id = target.second;
        benchmark::RegisterBenchmark((std::string("WholeBoard36OnShippedDatabase/") + target.first).c_str(),
                                     [id](benchmark::State& state) { wholeBoardOnShippedDatabase(state, id); })
            ->Unit(benchmark::kMicrosecond);
    }
    // The lambdas below capture references to the elements, so the vector must not change or go
    // away before the benchmarks have run.
    static const std::vector<Case> all = cases();
    for (const Case& c : all) {
        benchmark::RegisterBenchmark((std::string("Generator36/") + c.name).c_str(),
                                     [&c](benchmark::State& state) { generatorAlone(state, c); })
            ->Unit(benchmark::kMicrosecond);
    }
    // Reads and removes the library's own flags, such as the name filter, so it has to come before
    // the run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
