/*
 * Builds skill-type records that hold their own skill, prepares the engine with assets and a
 * captured log, and turns displayed text back into exact numbers. Both record factories rest on
 * the same in-memory wrapper and skill builder, then fill the record through its own setValues.
 * The fixture saves the writable path in SetUp and puts it back in TearDown. The readers reduce
 * their results through Ratio::of, so values compare exactly: 2 over 8 and 0.25 both become 1/4.
 */
#include "FractionGeometryRecords.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <regex>

#include "app/TessavonRandom.h"
#include "data/models/SkillModel.h"
#include "data/models/skilltypes/SkillTypeAdditionOfFractionModel.h"
#include "data/models/skilltypes/SkillTypeComparingFractionModel.h"
#include "data/models/skilltypes/SkillTypeDecimalEquivalentFractionModel.h"
#include "data/models/skilltypes/SkillTypeFractionEquivalentDecimalModel.h"
#include "data/models/skilltypes/SkillTypeFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometricFractionModel.h"
#include "data/models/skilltypes/SkillTypeGeometryModel.h"
#include "data/models/skilltypes/SkillTypeWholeNumberFractionModel.h"
#include "engine/FileAccess.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/RefSet.h"
#include "engine/SpriteFrameCache.h"

namespace {

// Overrides the two lookups so that a record answers from its own fields. The skill stays null
// until a factory sets it, while the parallel set exists from construction and starts empty.
template <class Base>
class InMemory : public Base {
public:
    RefPtr<SkillModel> skill;
    RefPtr<RefSet> parallels{RefSet::create()};
    SkillModel* getSkill() override { return skill.get(); }
    RefSet* getMyParallelSkillTypes() override { return parallels.get(); }
};

SkillModel* skillOf(int id, int percentage) {
    SkillModel* skill = SkillModel::create();
    skill->setValues(id, "SKILL", 24, 70, 12, "Test skill", percentage, 1, 1);
    return skill;
}

// Returns the wrapper as a plain Record, because each class has its own setValues that the caller
// must still run; the virtual getters keep reaching the wrapper.
template <class Record>
Record* fractionRecord(const FractionColumns& c, int percentage) {
    auto* r = makeAutoreleased<InMemory<Record>>();
    r->skill.reset(skillOf(c.entityId, percentage));
    return r;
}

// Expands where a FractionColumns named c is in scope. Mind the order: answers, num1 and
// denominators go maximum first, but the multipliers go minimum first.
#define FRACTION_VALUES                                                                                         \
    c.entityId, c.maxAnswer, c.minAnswer, c.maxWrongAnswer, c.minWrongAnswer, 4, c.maxNum1, c.minNum1, 1, 2, 1, \
        c.maxDenominator, c.minDenominator, c.minMultiplier, c.maxMultiplier, c.isVisual

}  // namespace

// Matches the discriminator exactly and returns nullptr for an unknown one. Each branch keeps the
// concrete type because setValues is called on it before the pointer is widened.
SkillTypeModel* makeFractionSkillType(const std::string& discriminator, const FractionColumns& c, int percentage) {
    if (discriminator == "SkillTypeFractionModel") {
        auto* r = fractionRecord<SkillTypeFractionModel>(c, percentage);
        r->setValues(FRACTION_VALUES);
        return r;
    }
    if (discriminator == "SkillTypeWholeNumberFractionModel") {
        auto* r = fractionRecord<SkillTypeWholeNumberFractionModel>(c, percentage);
        r->setValues(FRACTION_VALUES);
        return r;
    }
    if (discriminator == "SkillTypeAdditionOfFractionModel") {
        auto* r = fractionRecord<SkillTypeAdditionOfFractionModel>(c, percentage);
        r->setValues(FRACTION_VALUES);
        return r;
    }
    if (discriminator == "SkillTypeDecimalEquivalentFractionModel") {
        auto* r = fractionRecord<SkillTypeDecimalEquivalentFractionModel>(c, percentage);
        r->setValues(FRACTION_VALUES);
        return r;
    }
    if (discriminator == "SkillTypeFractionEquivalentDecimalModel") {
        auto* r = fractionRecord<SkillTypeFractionEquivalentDecimalModel>(c, percentage);
        r->setValues(FRACTION_VALUES);
        return r;
    }
    if (discriminator == "SkillTypeComparingFractionModel") {
        auto* r = fractionRecord<SkillTypeComparingFractionModel>(c, percentage);
        // The comparing and geometric records take the sub-type as one more argument after the
        // shared list.
        r->setValues(FRACTION_VALUES, c.subType);
        return r;
    }
    if (discriminator == "SkillTypeGeometricFractionModel") {
        auto* r = fractionRecord<SkillTypeGeometricFractionModel>(c, percentage);
        r->setValues(FRACTION_VALUES, c.subType);
        return r;
    }
    return nullptr;
}

SkillTypeModel* makeGeometrySkillType(const std::string& subType, int isVisual, int minNum1, int maxNum1,
                                      int entityId, int percentage) {
    auto* r = makeAutoreleased<InMemory<SkillTypeGeometryModel>>();
    r->skill.reset(skillOf(entityId, percentage));
    // The maximum precedes the minimum here, the reverse of this function's own parameter order.
    r->setValues(entityId, 0, 0, 0, 0, 4, maxNum1, minNum1, 1, 1, 1, isVisual, subType);
    return r;
}

void ShapeSheetsFixture::SetUp() {
    EngineFixture::SetUp();
    // Settings the engine's utilities open land in a folder of the test's own.
    char folder[] = "/tmp/q2-math2-writable-XXXXXX";
    // mkdtemp rewrites the X characters in place, hence the mutable array. If it fails, writable_
    // stays empty and the current writable path is kept.
    if (mkdtemp(folder) != nullptr) writable_ = folder;
    previousWritable_ = FileAccess::getInstance()->getWritablePath();
    if (!writable_.empty()) FileAccess::getInstance()->setWritablePath(writable_ + "/");
    FileAccess::getInstance()->reset();
    FileAccess::getInstance()->setSearchPaths({std::string(Q2_ASSETS_DIR) + "/"});
    JavaBridgeDesktop& java = JavaBridgeDesktop::instance();
    java.install();
    // The callback holds a pointer to this fixture, so it must not run after the fixture is gone.
    // A call without arguments is still recorded, as an empty line.
    java.registerStaticMethod("com/tessavon/nativeinfo/TessavonLogger", "LOG", "(Ljava/lang/String;)V",
                              [this](const JavaCall& call) {
                                  logLines_.push_back(call.arguments.empty() ? "" : call.arguments[0].text);
                                  return JavaValue::none();
                              });
    SpriteFrameCache::getInstance()->reset();
    // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/tessavon/geometry/geometry.plist"));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Assets/image/tessavon/fractions/fractions.plist"));
}

// Also clears the random source, so a script set by one test does not steer the next.
void ShapeSheetsFixture::TearDown() {
    TessavonRandom::setSource({});
    SpriteFrameCache::getInstance()->reset();
    FileAccess::getInstance()->reset();
    FileAccess::getInstance()->setWritablePath(previousWritable_);
    JavaBridgeDesktop::instance().reset();
    EngineFixture::TearDown();
    if (!writable_.empty()) {
        // The error_code overload reports a failed deletion instead of throwing, so leftover files
        // cannot fail a test.
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }
}

// Searches the lines gathered since the last clearLog, case-sensitively. An empty fragment matches
// as soon as one line exists.
bool ShapeSheetsFixture::logged(const std::string& fragment) const {
    for (const std::string& line : logLines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// Expects a non-zero d. The sign moves to the numerator first, so 6/-8 becomes -6/8 and then,
// divided by 2, -3/4.
Ratio Ratio::of(long long n, long long d) {
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const long long g = std::gcd(std::llabs(n), d);
    if (g > 1) {
        n /= g;
        d /= g;
    }
    // gcd(0, d) is d, so 0/5 is already 0/1 by now; this only changes 0/0.
    if (n == 0) d = 1;
    return Ratio{n, d};
}

// The whole text must match, with the bar given as its three UTF-8 bytes. The shown numbers stay
// unreduced: 2 over 8 keeps 2 and 8 beside the value 1/4.
Reading readFraction(const std::string& text) {
    static const std::regex form("^(-?[0-9]+)\n\xE2\x80\x95\n([0-9]+)$");
    Reading r;
    std::smatch m;
    if (!std::regex_match(text, m, form)) return r;
    r.shownNumerator = std::stoll(m[1]);
    r.shownDenominator = std::stoll(m[2]);
    // Leaves ok false, though the shown numbers are already filled in.
    if (r.shownDenominator == 0) return r;
    r.value = Ratio::of(r.shownNumerator, r.shownDenominator);
    r.ok = true;
    return r;
}

// Splits at the first plus sign and needs a valid fraction on both sides.
Reading readSum(const std::string& text) {
    Reading r;
    const std::size_t plus = text.find('+');
    if (plus == std::string::npos) return r;
    Reading left = readFraction(text.substr(0, plus));
    Reading right = readFraction(text.substr(plus + 1));
    if (!left.ok || !right.ok) return r;
    r.isSum = true;
    r.left = left.value;
    r.right = right.value;
    r.leftDenominator = left.shownDenominator;
    r.rightDenominator = right.shownDenominator;
    // Adds the numerators as displayed, over the left denominator: 1/4 + 1/4 shows 2 over 4, while
    // value is 1/2.
    r.shownNumerator = left.shownNumerator + right.shownNumerator;
    r.shownDenominator = left.shownDenominator;
    r.value = left.value + right.value;
    r.ok = true;
    return r;
}

// Accepts unsigned digits on both sides of the point. Unlike readFraction, the shown pair is the
// reduced one: 0.25 is 25/100 and gives 1 and 4.
Reading readDecimal(const std::string& text) {
    static const std::regex form("^([0-9]+)\\.([0-9]+)$");
    Reading r;
    std::smatch m;
    if (!std::regex_match(text, m, form)) return r;
    const std::string places = m[2];
    long long scale = 1;
    // One factor of ten per digit keeps leading zeros significant: 0.05 becomes 5/100, not 5/10.
    for (std::size_t i = 0; i < places.size(); ++i) scale *= 10;
    r.value = Ratio::of(std::stoll(m[1]) * scale + std::stoll(places), scale);
    r.shownNumerator = r.value.n;
    r.shownDenominator = r.value.d;
    r.ok = true;
    return r;
}

// No text fits two of the forms, so the order does not affect the result. If none fits, the
// returned reading has ok false.
Reading readShown(const std::string& text) {
    Reading r = readSum(text);
    if (r.ok) return r;
    r = readFraction(text);
    if (r.ok) return r;
    return readDecimal(text);
}
