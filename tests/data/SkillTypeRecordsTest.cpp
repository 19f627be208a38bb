// The skill-type records: the builder's seventeen discriminators, the fields
// each class takes from a 24-column row, and their own rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataStoreFixture.h"
#include "data/SQLDataStore.h"
#include "data/facades/SQLSkillTypeFacade.h"
#include "data/models/skilltypes/SkillTypeAdditionModel.h"
#include "data/models/skilltypes/SkillTypeAdditionOfFractionModel.h"
#include "data/models/skilltypes/SkillTypeAdditionWithMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeBuilder.h"
#include "data/models/skilltypes/SkillTypeComparingFractionModel.h"
#include "data/models/skilltypes/SkillTypeDecimalEquivalentFractionModel.h"
#include "data/models/skilltypes/SkillTypeDivisionModel.h"
#include "data/models/skilltypes/SkillTypeFactorModel.h"
#include "data/models/skilltypes/SkillTypeFractionEquivalentDecimalModel.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometricFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "data/models/skilltypes/SkillTypeMultipleModel.h"
#include "data/models/skilltypes/SkillTypeMultiplicationModel.h"
#include "data/models/skilltypes/SkillTypePrimeModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionByMultipleOfModel.h"
#include "data/models/skilltypes/SkillTypeSubtractionModel.h"
#include "data/models/skilltypes/SkillTypeWholeNumberFractionModel.h"
#include "data/sql/SqlStatement.h"

namespace {

// A null box becomes a number that no column holds, so a field left unset fails its comparison
// with a recognisable value.
int value(const BoxedInteger* box) { return box ? box->getValue() : -12345; }
// Keeps a null box apart from an empty string; the null-column test depends on that difference.
std::string text(const BoxedString* box) { return box ? box->text() : "<null>"; }

// A row whose every integer column holds a value of its own, so a field read
// from the wrong column shows. Columns 6..22: 106..122; answers 1.5, 0.5, 9.5, 0.25.
struct Row {
    // The defaults suit every class, so a test usually sets the discriminator alone, and the
    // sub-type where it matters.
    int entityId = 77;
    std::string discriminator;
    // These four values are exact in binary and differ from each other, so swapped answer columns
    // show up.
    float maxAnswer = 1.5f, minAnswer = 0.5f, maxWrongAnswer = 9.5f, minWrongAnswer = 0.25f;
    // Entry i belongs to column 6 + i and holds 106 + i. The maximum multiplier, for example, is
    // entry 7 in column 13 and must come out as 113.
    int ints[17] = {106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122};
    std::string subType = "NAMED_SHAPES";
};
enum Col {
    minAnswersPerPlay = 0, maxNum1, minNum1, sequence, maxParallelSkillTypes, skillId, isWithCarry, maxMultiplier,
    minMultiplier, num2MultipleOf, correctDivisor, minFactorsRequired, correctMultiplier, isWithBorrow,
    maxDenominator, minDenominator, isVisual
};

// Passes the 24 values in column order: id, discriminator, four answers, seventeen integers,
// sub-type. The integers are interchangeable to the compiler, so a swapped pair would be noticed
// only through the distinct values in Row. The result is null for a discriminator the builder
// doesn't know.
SkillTypeModel* build(const Row& r) {
    const int* i = r.ints;
    return SkillTypeBuilder::getSharedInstance()->buildSkillTypeModel(
        r.entityId, r.discriminator, r.maxAnswer, r.minAnswer, r.maxWrongAnswer, r.minWrongAnswer, i[0], i[1], i[2],
        i[3], i[4], i[5], i[6], i[7], i[8], i[9], i[10], i[11], i[12], i[13], i[14], i[15], i[16], r.subType);
}

// The extra fields a class carries, as "name=value" texts.
using Extras = std::function<std::vector<std::string>(SkillTypeModel*)>;

// Wraps a reader for one concrete class as a function on the base class, so readers for different
// classes fit in the same table of cases. The cast to T happens here, once for all fields of the
// record.
template <class T>
Extras extras(std::function<std::vector<std::string>(T*)> read) {
    return [read](SkillTypeModel* record) { return read(dynamic_cast<T*>(record)); };
}

// Pairs the value with its name, so a mismatch prints as "isWithCarry=113" and not as a bare
// number.
std::string f(const char* name, int v) { return std::string(name) + "=" + std::to_string(v); }

// The order of this list is compared too and has to stay the same as in kFractionValues.
std::vector<std::string> fractionFields(SkillTypeFractionModel* r) {
    return {f("maxDenominator", value(r->getMaxDenominator())), f("minDenominator", value(r->getMinDenominator())),
            f("minMultiplier", value(r->getMinMultiplier())), f("maxMultiplier", value(r->getMaxMultiplier())),
            f("isVisual", value(r->getIsVisual()))};
}
// Takes the list by value and adds the sub-type at the end, so the expected lists must name it
// last.
std::vector<std::string> withSubType(std::vector<std::string> fields, const BoxedString* subType) {
    fields.push_back("subType=" + text(subType));
    return fields;
}
// Shared by the fraction classes that add no field of their own. The numbers follow from Row:
// maxDenominator is entry 14, hence 120.
const std::vector<std::string> kFractionValues = {"maxDenominator=120", "minDenominator=121", "minMultiplier=114",
                                                  "maxMultiplier=113", "isVisual=122"};

struct DiscriminatorCase {
    const char* discriminator;
    const char* baseClass;  // a class the record must also be
    // Empty for a class without extra fields; the test then skips the comparison.
    Extras read;
    std::vector<std::string> expected;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const DiscriminatorCase& c, std::ostream* out) { *out << c.discriminator; }

class DiscriminatorTest : public ::testing::TestWithParam<DiscriminatorCase> {
protected:
    // Records come from the builder autoreleased. Draining here frees them at the end of each
    // case, since this fixture has no store fixture beneath it to rely on.
    void TearDown() override { ReleasePool::current().drain(); }
};

// Builds one record per discriminator from the same row and checks three things: the class, the
// common fields, and the extra fields that the class picks out of the row.
TEST_P(DiscriminatorTest, BuildsItsClassWithTheColumnsItUses) {
    const DiscriminatorCase& c = GetParam();
    Row row;
    row.discriminator = c.discriminator;
    SkillTypeModel* record = build(row);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->className(), c.discriminator);
    // The name need only contain the discriminator; its full wording is left open.
    EXPECT_NE(record->getName().find(c.discriminator), std::string::npos);
    // The one reference is the pool's. A count of 2 would mean a leaked reference that draining
    // does not clear.
    EXPECT_EQ(record->getReferenceCount(), 1u) << "autoreleased, nobody else holds it";

    // The eleven common columns, whatever the class.
    EXPECT_EQ(record->entityIdValue(), 77);
    EXPECT_FLOAT_EQ(record->getMaxAnswer()->getValue(), 1.5f);
    EXPECT_FLOAT_EQ(record->getMinAnswer()->getValue(), 0.5f);
    EXPECT_FLOAT_EQ(record->getMaxWrongAnswer()->getValue(), 9.5f);
    EXPECT_FLOAT_EQ(record->getMinWrongAnswer()->getValue(), 0.25f);
    EXPECT_EQ(value(record->getMinAnswersPerPlay()), 106);
    EXPECT_EQ(value(record->getMaxNum1()), 107);
    EXPECT_EQ(value(record->getMinNum1()), 108);
    EXPECT_EQ(value(record->getSequence()), 109);
    EXPECT_EQ(value(record->getMaxParallelSkillTypes()), 110);

    // Only the fraction base needs a cast to prove it. For the others the base is SkillTypeModel,
    // which the pointer's own type already guarantees.
    if (std::string(c.baseClass) == "SkillTypeFractionModel") {
        EXPECT_NE(dynamic_cast<SkillTypeFractionModel*>(record), nullptr);
    }
    if (c.read) {
        EXPECT_EQ(c.read(record), c.expected);
    }
}

// One case for each of the seventeen discriminators. The discriminator also serves as the test
// name, which works because gtest wants names that are unique and free of blanks. A new class
// needs a case here, with its expected values taken from Row's numbering.
INSTANTIATE_TEST_SUITE_P(
    All, DiscriminatorTest,
    ::testing::Values(
        DiscriminatorCase{"SkillTypeAdditionModel", "SkillTypeModel",
                          extras<SkillTypeAdditionModel>([](auto* r) {
                              return std::vector<std::string>{f("isWithCarry", value(r->getIsWithCarry()))};
                          }),
                          {"isWithCarry=112"}},
        DiscriminatorCase{"SkillTypeAdditionWithMultipleOfModel", "SkillTypeModel",
                          extras<SkillTypeAdditionWithMultipleOfModel>([](auto* r) {
                              // The fields are listed in the order of the expected texts below,
                              // not in column order. The carry flag is entry 6, so it reads 112.
                              return std::vector<std::string>{
                                  f("num2MultipleOf", value(r->getNum2MultipleOf())),
                                  f("minMultiplier", value(r->getMinMultiplier())),
                                  f("maxMultiplier", value(r->getMaxMultiplier())),
                                  f("isWithCarry", value(r->getIsWithCarry()))};
                          }),
                          {"num2MultipleOf=115", "minMultiplier=114", "maxMultiplier=113", "isWithCarry=112"}},
        DiscriminatorCase{"SkillTypeDivisionModel", "SkillTypeModel",
                          extras<SkillTypeDivisionModel>([](auto* r) {
                              // Entry 10 of the row, hence 116. A division record that read the
                              // multiplier column next to its own range would show 118 instead.
                              return std::vector<std::string>{f("correctDivisor", value(r->getCorrectDivisor()))};
                          }),
                          {"correctDivisor=116"}},
        DiscriminatorCase{"SkillTypeFactorModel", "SkillTypeModel",
                          extras<SkillTypeFactorModel>([](auto* r) {
                              return std::vector<std::string>{
                                  f("minFactorsRequired", value(r->getMinFactorsRequired()))};
                          }),
                          {"minFactorsRequired=117"}},
        DiscriminatorCase{"SkillTypeMultipleModel", "SkillTypeModel", nullptr, {}},
        DiscriminatorCase{"SkillTypeMultiplicationModel", "SkillTypeModel",
                          extras<SkillTypeMultiplicationModel>([](auto* r) {
                              return std::vector<std::string>{
                                  f("correctMultiplier", value(r->getCorrectMultiplier()))};
                          }),
                          {"correctMultiplier=118"}},
        DiscriminatorCase{"SkillTypePrimeModel", "SkillTypeModel", nullptr, {}},
        DiscriminatorCase{"SkillTypeSubtractionByMultipleOfModel", "SkillTypeModel",
                          extras<SkillTypeSubtractionByMultipleOfModel>([](auto* r) {
                              // Has the same multiplier fields as the addition class above but
                              // takes the borrow flag, entry 13, where that one takes the carry
                              // flag, entry 6.
                              return std::vector<std::string>{
                                  f("maxMultiplier", value(r->getMaxMultiplier())),
                                  f("minMultiplier", value(r->getMinMultiplier())),
                                  f("num2MultipleOf", value(r->getNum2MultipleOf())),
                                  f("isWithBorrow", value(r->getIsWithBorrow()))};
                          }),
                          {"maxMultiplier=113", "minMultiplier=114", "num2MultipleOf=115", "isWithBorrow=119"}},
        DiscriminatorCase{"SkillTypeSubtractionModel", "SkillTypeModel",
                          extras<SkillTypeSubtractionModel>([](auto* r) {
                              return std::vector<std::string>{f("isWithBorrow", value(r->getIsWithBorrow()))};
                          }),
                          {"isWithBorrow=119"}},
        DiscriminatorCase{"SkillTypeFractionModel", "SkillTypeFractionModel",
                          extras<SkillTypeFractionModel>(fractionFields), kFractionValues},
        DiscriminatorCase{"SkillTypeWholeNumberFractionModel", "SkillTypeFractionModel",
                          extras<SkillTypeWholeNumberFractionModel>(
                              [](auto* r) { return fractionFields(r); }),
                          kFractionValues},
        DiscriminatorCase{"SkillTypeComparingFractionModel", "SkillTypeFractionModel",
                          extras<SkillTypeComparingFractionModel>(
                              [](auto* r) { return withSubType(fractionFields(r), r->getDiscriminatorSubType()); }),
                          {"maxDenominator=120", "minDenominator=121", "minMultiplier=114", "maxMultiplier=113",
                           "isVisual=122", "subType=NAMED_SHAPES"}},
        DiscriminatorCase{"SkillTypeAdditionOfFractionModel", "SkillTypeFractionModel",
                          extras<SkillTypeAdditionOfFractionModel>([](auto* r) { return fractionFields(r); }),
                          kFractionValues},
        DiscriminatorCase{"SkillTypeDecimalEquivalentFractionModel", "SkillTypeFractionModel",
                          extras<SkillTypeDecimalEquivalentFractionModel>([](auto* r) { return fractionFields(r); }),
                          kFractionValues},
        DiscriminatorCase{"SkillTypeFractionEquivalentDecimalModel", "SkillTypeFractionModel",
                          extras<SkillTypeFractionEquivalentDecimalModel>([](auto* r) { return fractionFields(r); }),
                          kFractionValues},
        DiscriminatorCase{"SkillTypeGeometryModel", "SkillTypeModel",
                          extras<SkillTypeGeometryModel>([](auto* r) {
                              // Uses the same visual and sub-type columns as the geometric
                              // fraction class but is not a fraction, so no denominator or
                              // multiplier is read.
                              return std::vector<std::string>{f("isVisual", value(r->getIsVisual())),
                                                              "subType=" + text(r->getDiscriminatorSubType())};
                          }),
                          {"isVisual=122", "subType=NAMED_SHAPES"}},
        DiscriminatorCase{"SkillTypeGeometricFractionModel", "SkillTypeFractionModel",
                          extras<SkillTypeGeometricFractionModel>(
                              [](auto* r) { return withSubType(fractionFields(r), r->getDiscriminatorSubType()); }),
                          {"maxDenominator=120", "minDenominator=121", "minMultiplier=114", "maxMultiplier=113",
                           "isVisual=122", "subType=NAMED_SHAPES"}}),
    [](const ::testing::TestParamInfo<DiscriminatorCase>& info) { return std::string(info.param.discriminator); });

class UnknownDiscriminatorTest : public ::testing::TestWithParam<const char*> {};

// The discriminator is matched as a whole and with its case. A different capital, a shortened
// name, a trailing blank and an empty string each give null, and so does the base class name,
// which is not a buildable type.
TEST_P(UnknownDiscriminatorTest, GivesNull) {
    Row row;
    row.discriminator = GetParam();
    EXPECT_EQ(build(row), nullptr);
}

// These cases keep gtest's default numbering, because an empty string or one with a blank can't
// serve as a test name.
INSTANTIATE_TEST_SUITE_P(Names, UnknownDiscriminatorTest,
                         ::testing::Values("skilltypeadditionmodel", "SkillTypeAdditionmodel", "SkillTypeAddition",
                                           "SkillTypeModel", "SkillTypeAdditionModel ", "", "SkillTypeDivision"));

TEST(SkillTypeBuilderInstance, IsShared) {
    EXPECT_EQ(SkillTypeBuilder::getSharedInstance(), SkillTypeBuilder::getSharedInstance());
}

// The row always carries every column, but the class decides which are kept. An addition record is
// no fraction record, so the denominator values are simply dropped.
TEST(SkillTypeRecords, AFilledRecordHoldsOnlyItsOwnClassesFields) {
    Row row;
    row.discriminator = "SkillTypeAdditionModel";
    auto* addition = dynamic_cast<SkillTypeAdditionModel*>(build(row));
    ASSERT_NE(addition, nullptr);
    EXPECT_EQ(dynamic_cast<SkillTypeFractionModel*>(static_cast<SkillTypeModel*>(addition)), nullptr)
        << "the row's maxDenominator has nowhere to go";
    // Plain tests have no TearDown, so they drain the pool themselves before they end.
    ReleasePool::current().drain();
}

// The result is the larger of maxDen * minMul and minDen * maxMul. For 10, 2, 1, 3 that is max(10,
// 6) = 10; for 4, 3, 1, 5 it is max(4, 15) = 15, where the smaller denominator decides.
// Multiplying the two maxima would wrongly give 30 and 20.
TEST(SkillTypeRecords, MaxSupportedDenominatorUsesTheCrossedProducts) {
    struct Case {
        int maxDen, minDen, minMul, maxMul, expected;
    };
    for (const Case& c : {Case{10, 2, 1, 3, 10}, Case{10, 2, 2, 3, 20}, Case{4, 3, 1, 5, 15}, Case{0, 0, 0, 0, 0}}) {
        SkillTypeFractionModel* record = SkillTypeFractionModel::create();
        // The first eleven arguments are the common fields and do not affect the result. Here the
        // minimum multiplier comes before the maximum, the reverse of the row's column order, so
        // the two are easy to swap.
        record->setValues(1, 1, 0, 1, 0, 4, 5, 1, 1, 1, 1, c.maxDen, c.minDen, c.minMul, c.maxMul, 0);
        EXPECT_EQ(record->getMaxSupportedDenominator(), c.expected)
            << c.maxDen << " " << c.minDen << " " << c.minMul << " " << c.maxMul;
    }
    ReleasePool::current().drain();
}

// Ids 7 and 3 share sequence 2 and are appended with 7 first. Sorting by sequence alone could
// leave 9, 7, 3; the tie on entity id makes it 9, 3, 7.
TEST(SkillTypeRecords, SortBySequenceThenEntityId) {
    RefArray* records = RefArray::create();
    for (auto [id, seq] : std::vector<std::pair<int, int>>{{7, 2}, {9, 1}, {3, 2}}) {
        SkillTypeModel* record = SkillTypeModel::create();
        // The ninth value is the sequence; the zeros leave the other common fields without
        // influence on the order.
        record->setValues(id, 0, 0, 0, 0, 0, 0, 0, seq, 0, 0);
        records->append(record);
    }
    SkillTypeModel::sortBySequence(records);
    std::vector<int> order;
    for (RefCounted* r : *records) order.push_back(static_cast<SkillTypeModel*>(r)->entityIdValue());
    EXPECT_EQ(order, (std::vector<int>{9, 3, 7}));
    RefArray* empty = RefArray::create();
    // The list is sorted in place, and an empty one must be accepted and stay empty.
    SkillTypeModel::sortBySequence(empty);
    EXPECT_TRUE(empty->empty());
    ReleasePool::current().drain();
}

struct SubTypeCase {
    const char* discriminator;
    const char* subType;
    // Reads every sub-type predicate of the class in a fixed order, which gives the positions used
    // in expected.
    std::function<std::vector<bool>(SkillTypeModel*)> predicates;
    std::vector<bool> expected;
};

// Its name in test names and failure lines, never its bytes.
void PrintTo(const SubTypeCase& c, std::ostream* out) { *out << c.discriminator << " " << (c.subType ? c.subType : ""); }

class SubTypePredicateTest : public ::testing::TestWithParam<SubTypeCase> {
protected:
    void TearDown() override { ReleasePool::current().drain(); }
};

// The positions matter: "FRAC_COMP_12" is expected at 0, "FRAC_COMP_SD" at 1 and "FRAC_COMP_SN" at
// 2.
std::vector<bool> comparing(SkillTypeModel* r) {
    auto* c = dynamic_cast<SkillTypeComparingFractionModel*>(r);
    return {c->isComparisionWith12(), c->isComparisionWithSD(), c->isComparisionWithSN()};
}
// Position 0 answers to "PART_SHAPE_N_SHARES" and position 1 to "PART_RECT_CIR_N_SHARES".
std::vector<bool> shares(SkillTypeModel* r) {
    auto* g = dynamic_cast<SkillTypeGeometricFractionModel*>(r);
    return {g->isShapesEqualShares(), g->isRectAndCircleEqualShares()};
}
// The order must stay the same as in kGeometryCodes, since code i is expected to make predicate i
// true. A new predicate needs a code at the same place there and a larger count in subTypeCases.
std::vector<bool> geometry(SkillTypeModel* r) {
    auto* g = dynamic_cast<SkillTypeGeometryModel*>(r);
    return {g->isNamedShapes(),         g->isNamedShapesRotated(),
            g->isNSidedShapes(),        g->isNSidedShapesRotated(),
            g->is2D3DShapes(),          g->isOpenCloseShapes(),
            g->isDefiningAndNonDefiningShapes(), g->isNonDefiningShapes(),
            g->isRectAndCircleEqualParts(), g->isShapesEqualParts(),
            g->isNamedShapesEqualSides(), g->isNShapesEqualSides(),
            g->isSymmetry()};
}
// Gives count flags with one of them true: only(1, 3) is false, true, false. An index at or beyond
// count gives all false, which is how the cases say that no predicate may match, as in only(9, 3).
std::vector<bool> only(std::size_t index, std::size_t count) {
    std::vector<bool> v(count, false);
    if (index < count) v[index] = true;
    return v;
}

// Compares the whole list of flags, so a code that also satisfies a second predicate fails as
// surely as one that satisfies none.
TEST_P(SubTypePredicateTest, ExactlyTheMatchingCode) {
    const SubTypeCase& c = GetParam();
    Row row;
    row.discriminator = c.discriminator;
    row.subType = c.subType;
    SkillTypeModel* record = build(row);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(c.predicates(record), c.expected);
}

// Entry i is the code for predicate i in geometry(). Some codes begin with another one, such as
// "NAMED_SHAPES_ROTATED" with "NAMED_SHAPES", so a predicate that compared just the beginning
// would be caught.
const char* const kGeometryCodes[] = {"NAMED_SHAPES", "NAMED_SHAPES_ROTATED", "N_SIDED_SHAPES",
                                      "N_SIDED_SHAPES_ROTATED", "2D_3D", "O_C", "DEF_NON_DEF_ATTR_ROTATED",
                                      "NON_DEF_ATTR_ROTATED", "PART_RECT_CIR_N_EQUAL", "PART_SHAPE_N_EQUAL",
                                      "NAMED_EQUAL_SIDES", "N_EQUAL_SIDES", "SYMMETRY"};

// The written-out cases cover the fraction classes and the texts that must match nothing: wrong
// case, empty, trailing blank, and "PART_SHAPE_N_EQUAL", a geometry code that means nothing to the
// geometric fraction class. The loop then adds one case per geometry code.
std::vector<SubTypeCase> subTypeCases() {
    std::vector<SubTypeCase> cases = {
        {"SkillTypeComparingFractionModel", "FRAC_COMP_12", comparing, only(0, 3)},
        {"SkillTypeComparingFractionModel", "FRAC_COMP_SD", comparing, only(1, 3)},
        {"SkillTypeComparingFractionModel", "FRAC_COMP_SN", comparing, only(2, 3)},
        {"SkillTypeComparingFractionModel", "frac_comp_12", comparing, only(9, 3)},
        {"SkillTypeComparingFractionModel", "", comparing, only(9, 3)},
        {"SkillTypeGeometricFractionModel", "PART_SHAPE_N_SHARES", shares, only(0, 2)},
        {"SkillTypeGeometricFractionModel", "PART_RECT_CIR_N_SHARES", shares, only(1, 2)},
        {"SkillTypeGeometricFractionModel", "PART_SHAPE_N_EQUAL", shares, only(9, 2)},
        {"SkillTypeGeometryModel", "", geometry, only(99, 13)},
        {"SkillTypeGeometryModel", "NAMED_SHAPES_ROTATED ", geometry, only(99, 13)},
    };
    for (std::size_t i = 0; i < 13; ++i) cases.push_back({"SkillTypeGeometryModel", kGeometryCodes[i], geometry, only(i, 13)});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Codes, SubTypePredicateTest, ::testing::ValuesIn(subTypeCases()),
                         [](const ::testing::TestParamInfo<SubTypeCase>& info) {
                             // Dropping nine characters removes the "SkillType" prefix. The index
                             // keeps names unique where several cases share a class, giving
                             // "GeometryModel_8" for the first geometry case; the sub-type itself
                             // may be empty or contain a blank.
                             std::string name = std::string(info.param.discriminator).substr(9) + "_" +
                                                std::to_string(info.index);
                             return name;
                         });

// Answers belong to the math content; here a stand-in passes through the
// installed queries as an opaque pointer.
struct FakeAnswer {
    // The answer's value as text, handed out by the second installed query. The multiplication and
    // prime rules work from it.
    std::string equationValue;
    // What the first installed query reports as the answer's own judgement, set independently of
    // the value so that a test can tell which of the two decided.
    bool ownVerdict;
};

class AnswerCheckTest : public ::testing::Test {
protected:
    // The queries are shared by all skill-type records, so the installed ones are saved before
    // being replaced. The first new query captures this fixture and must not stay installed after
    // the test has ended.
    void SetUp() override {
        saved_ = SkillTypeModel::answerQueries();
        SkillTypeModel::setAnswerQueries(SkillTypeModel::AnswerQueries{
            [this](Answer* answer, SkillTypeModel*) {
                // Counting the calls lets a test show not just the verdict but whether the answer
                // was asked at all.
                ++ownChecks_;
                return reinterpret_cast<FakeAnswer*>(answer)->ownVerdict;
            },
            [](Answer* answer) { return BoxedString::create(reinterpret_cast<FakeAnswer*>(answer)->equationValue); }});
    }
    void TearDown() override {
        SkillTypeModel::setAnswerQueries(saved_);  // the math content's own
        ReleasePool::current().drain();
    }
    // The pointer is only passed along and cast back inside the queries; nothing may use it as a
    // real Answer.
    static Answer* as(FakeAnswer& answer) { return reinterpret_cast<Answer*>(&answer); }
    int ownChecks_ = 0;
    SkillTypeModel::AnswerQueries saved_;
};

// Both answers have the value "5" and differ just in their own verdict, so it is the verdict that
// decides. A null answer must be refused before any query runs, because the installed ones read
// through the pointer.
TEST_F(AnswerCheckTest, BaseAsksTheAnswer) {
    SkillTypeModel* record = SkillTypeAdditionModel::create();
    FakeAnswer yes{"5", true}, no{"5", false};
    EXPECT_TRUE(record->isValidAnswer(as(yes)));
    EXPECT_FALSE(record->isValidAnswer(as(no)));
    EXPECT_FALSE(record->isValidAnswer(nullptr));
}

// The answer's own verdict is true throughout, so a refusal can come only from the multiple check.
// With multiplier 5, 36 leaves remainder 1 and is refused without asking, while 35 passes on to
// the answer. Multiplier 0 can't be used as a divisor: it accepts 0 and nothing else. Negative
// multiples count, as -9 does for 3.
TEST_F(AnswerCheckTest, MultiplicationRejectsNonMultiplesBeforeAskingTheAnswer) {
    struct Case {
        int multiplier;
        const char* value;
        bool expected;
        // How often the answer's own verdict may be asked for: 0 when the multiple check already
        // refuses.
        int asks;
    };
    for (const Case& c : {Case{5, "36", false, 0}, Case{5, "35", true, 1}, Case{0, "0", true, 1},
                          Case{0, "5", false, 0}, Case{3, "-9", true, 1}}) {
        auto* record = SkillTypeMultiplicationModel::create();
        record->setCorrectMultiplier(BoxedInteger::create(c.multiplier));
        FakeAnswer answer{c.value, true};
        // The counter belongs to the fixture and would otherwise add up over the cases.
        ownChecks_ = 0;
        EXPECT_EQ(record->isValidAnswer(as(answer)), c.expected) << c.multiplier << " " << c.value;
        EXPECT_EQ(ownChecks_, c.asks);
    }
}

// The verdicts are set against the expected results: "-1" is accepted although its verdict is
// false, and "7" is refused although its verdict is true and 7 is prime.
TEST_F(AnswerCheckTest, PrimeAcceptsOnlyTheMarkerValue) {
    auto* record = SkillTypePrimeModel::create();
    FakeAnswer marker{"-1", false}, seven{"7", true};
    EXPECT_TRUE(record->isValidAnswer(as(marker)));
    EXPECT_FALSE(record->isValidAnswer(as(seven)));
    EXPECT_EQ(ownChecks_, 0) << "the answer's own test is not consulted";
}

// Both queries are empty here. The addition record needs the verdict query and the prime record
// the value query, so each must notice that its own is absent and refuse the answer instead of
// calling it.
TEST(SkillTypeRecordsWithoutAnswerQueries, AcceptNothing) {
    const SkillTypeModel::AnswerQueries saved = SkillTypeModel::answerQueries();
    SkillTypeModel::setAnswerQueries({});
    // Supplies a non-null address and nothing more; with no queries installed, nobody may read it
    // as an answer.
    int anything = 0;
    Answer* answer = reinterpret_cast<Answer*>(&anything);
    EXPECT_FALSE(SkillTypeAdditionModel::create()->isValidAnswer(answer));
    EXPECT_FALSE(SkillTypePrimeModel::create()->isValidAnswer(answer));
    // Puts the shared queries back for the tests that run later in the same process.
    SkillTypeModel::setAnswerQueries(saved);
    ReleasePool::current().drain();
}

// The same 24 columns arriving as a real SkillTypes row through the facade.
class SkillTypeRowTest : public DataStoreFixture {};

// Covers the path that the builder tests leave out: columns read from a stored row and handed to
// the builder. Two spot checks, the sequence and the last answer column, would show a shift among
// the integers or the floats.
TEST_F(SkillTypeRowTest, EveryDiscriminatorBuildsFromAStoredRow) {
    openShippedStore();
    const char* const names[] = {"SkillTypeAdditionModel", "SkillTypeAdditionWithMultipleOfModel",
                                 "SkillTypeDivisionModel", "SkillTypeFactorModel", "SkillTypeMultipleModel",
                                 "SkillTypeMultiplicationModel", "SkillTypePrimeModel",
                                 "SkillTypeSubtractionByMultipleOfModel", "SkillTypeSubtractionModel",
                                 "SkillTypeFractionModel", "SkillTypeWholeNumberFractionModel",
                                 "SkillTypeComparingFractionModel", "SkillTypeAdditionOfFractionModel",
                                 "SkillTypeDecimalEquivalentFractionModel", "SkillTypeFractionEquivalentDecimalModel",
                                 "SkillTypeGeometryModel", "SkillTypeGeometricFractionModel"};
    SqlDatabase db = SQLDataStore::getDatabase();
    for (const char* name : names) {
        // The values are given by position, so they rely on the table's column order. The null id
        // lets SQLite assign one, which lastInsertRowId then gives for the lookup.
        SqlStatement insert = db.prepare(
            "insert into SkillTypes values (null, ?, 1.5, 0.5, 9.5, 0.25, 106, 107, 108, 109, 110, 111, 112, 113, "
            "114, 115, 116, 117, 118, 119, 120, 121, 122, 'O_C')");
        insert << std::string(name);
        insert.execute();
        auto* record = dynamic_cast<SkillTypeModel*>(
            FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(
                BoxedInteger::create(static_cast<int>(db.lastInsertRowId()))));
        ASSERT_NE(record, nullptr) << name;
        EXPECT_EQ(record->className(), name);
        EXPECT_EQ(value(record->getSequence()), 109) << name;
        EXPECT_FLOAT_EQ(record->getMinWrongAnswer()->getValue(), 0.25f) << name;
    }
}

// Only the id and discriminator are stored. The remaining columns must still give boxes, holding 0
// or an empty string, since a null box would show up here as -12345 or "<null>". The skill id then
// reads as 0, for which getSkill gives null.
TEST_F(SkillTypeRowTest, NullColumnsReadAsZeroAndEmpty) {
    openShippedStore();
    exec("insert into SkillTypes (entityId, discriminator) values (900, 'SkillTypeGeometryModel')");
    auto* record = dynamic_cast<SkillTypeGeometryModel*>(
        FacadeFactory::getSharedSkillTypeFacadeInstance()->findByEntityId(BoxedInteger::create(900)));
    ASSERT_NE(record, nullptr);
    EXPECT_FLOAT_EQ(record->getMaxAnswer()->getValue(), 0.0f);
    EXPECT_EQ(value(record->getIsVisual()), 0);
    EXPECT_EQ(text(record->getDiscriminatorSubType()), "");
    EXPECT_FALSE(record->isNamedShapes()) << "an empty sub-type matches no code";
    EXPECT_EQ(record->getSkill(), nullptr) << "skill 0 does not exist";
}

}  // namespace
