/*
 * Checks the ranged draws, exclusions, passwords and identifiers of TessavonRandom, mostly by
 * replacing its number source with a scripted one, so that each expected value and draw count
 * follows from known raw numbers. A test calls script() before the call it examines, and calling
 * it again restarts the count. TearDown removes the source and drains the release pool, because
 * both are shared by the whole process. The tests that never call script() run on the system
 * generator or on a seeded source.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <set>
#include <thread>
#include <vector>

#include "app/TessavonRandom.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {

// Plays back fixed numbers (repeating the last one) and counts the draws.
class ScriptedSource {
public:
    // Needs at least one value: with an empty list the size minus one would wrap round and the
    // index would run past the end.
    explicit ScriptedSource(std::vector<std::uint32_t> values) : values_(std::move(values)) {}
    TessavonRandom::Source source() {
        // The returned function holds a plain pointer to this object, so the object must outlive
        // its use as the installed source.
        return [this]() {
            // The index stops at the last entry: for {1, 2} the third and later draws give 2
            // again, while draws_ goes on counting.
            std::uint32_t value = values_[std::min(draws_, values_.size() - 1)];
            ++draws_;
            return value;
        };
    }
    std::size_t draws() const { return draws_; }

private:
    std::vector<std::uint32_t> values_;
    std::size_t draws_ = 0;
};

class RandomDrawsTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The source is removed here, before the fixture's members are destroyed, because the
        // installed function points into scripted_.
        TessavonRandom::setSource(nullptr);
        ReleasePool::current().drain();
    }
    TessavonRandom* random() { return TessavonRandom::getSharedInstance(); }
    void script(std::vector<std::uint32_t> values) {
        // This assignment destroys the previous script while its function is still installed.
        // Nothing may draw until the next line has put the new one in place.
        scripted_ = std::make_unique<ScriptedSource>(std::move(values));
        TessavonRandom::setSource(scripted_->source());
    }
    std::size_t draws() const { return scripted_->draws(); }

    std::unique_ptr<ScriptedSource> scripted_;
};

struct BetweenCase {
    const char* name;
    int a;
    int b;
    std::uint32_t draw;
    int expected;
};

// The result is the low bound plus the draw modulo the size of the range. For 2..5 the size is 4,
// so draw 7 gives 2 + 3 = 5, and with the bounds reversed draw 6 gives 2 + 2 = 4. The range
// 0..INT_MAX has 2^31 values, one more than an int can hold, so the size and the modulo must be
// unsigned: 0xFFFFFFFF then gives INT_MAX and 0x80000000 gives 0.
TEST_F(RandomDrawsTest, BetweenMapsEachDrawIntoTheInclusiveRangeWhicheverBoundComesFirst) {
    const std::vector<BetweenCase> cases = {
        {"ordered low end", 2, 5, 0, 2},
        {"ordered high end", 2, 5, 3, 5},
        {"ordered wraps", 2, 5, 7, 5},
        {"reversed low end", 5, 2, 0, 2},
        {"reversed wraps", 5, 2, 6, 4},
        {"negative bound becomes zero", -3, 1, 0, 0},
        {"negative bound becomes zero, high", -3, 1, 1, 1},
        {"both negative", -7, -2, 12345, 0},
        {"equal bounds", 4, 4, 0xFFFFFFFFu, 4},
        {"full int range stays unsigned", 0, INT_MAX, 0xFFFFFFFFu, INT_MAX},
        {"full int range zero", INT_MAX, 0, 0x80000000u, 0},
    };
    for (const BetweenCase& c : cases) {
        script({c.draw});
        EXPECT_EQ(random()->randomBetweenAnd(c.a, c.b), c.expected) << c.name;
        EXPECT_EQ(draws(), 1u) << c.name;
    }
}

TEST_F(RandomDrawsTest, BetweenWithTheSystemGeneratorCoversTheRangeAndNothingElse) {
    struct RangeCase { const char* name; int a; int b; int lo; int hi; };
    const std::vector<RangeCase> cases = {
        {"5..2", 5, 2, 2, 5},
        {"-3..1", -3, 1, 0, 1},
        {"4..4", 4, 4, 4, 4},
    };
    for (const RangeCase& c : cases) {
        std::set<int> seen;
        // The widest range has four values, so the chance that 400 even draws miss one of them is
        // negligible and the size check below does not fail at random.
        for (int i = 0; i < 400; ++i) {
            const int value = random()->randomBetweenAnd(c.a, c.b);
            ASSERT_GE(value, c.lo) << c.name;
            ASSERT_LE(value, c.hi) << c.name;
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.hi - c.lo + 1)) << c.name;
    }
}

// The first three draws all map to the excluded 0, and the fourth gives 1. The draw count proves
// that each refusal costs exactly one more draw.
TEST_F(RandomDrawsTest, ExclusionRedrawsUntilTheValueIsAllowed) {
    script({0, 0, 0, 1});
    EXPECT_EQ(random()->randomIntBetweenAndExcluding(0, 1, 0), 1);
    EXPECT_EQ(draws(), 4u);
}

// The redraw loop is bounded, so an exclusion that can never be met still returns. Callers must
// therefore expect that the result may be an excluded number, as in the second case, where 0 is
// the only number in the range.
TEST_F(RandomDrawsTest, ExclusionGivesUpAfterOneHundredDrawsAndKeepsTheLastDraw) {
    script({0});
    EXPECT_EQ(random()->randomIntBetweenAndExcluding(0, 1, 0), 0);
    EXPECT_EQ(draws(), 100u);

    script({0});
    BoxedInteger* result = random()->randomBetweenAndExcludingNumbers(
        BoxedInteger::create(0), BoxedInteger::create(0), RefArray::createWith({BoxedInteger::create(0)}));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getValue(), 0);
    EXPECT_EQ(draws(), 100u);
}

// No number in 0..9 equals -1, so the first draw is accepted at once for a null list as for an
// empty one.
TEST_F(RandomDrawsTest, ExclusionWithoutAListExcludesOnlyMinusOneAndDrawsOnce) {
    struct NoListCase { const char* name; RefArray* list; };
    const std::vector<NoListCase> cases = {
        {"null list", nullptr},
        {"empty list", RefArray::create()},
    };
    for (const NoListCase& c : cases) {
        script({2});
        BoxedInteger* result = random()->randomBetweenAndExcludingNumbers(BoxedInteger::create(0),
                                                                          BoxedInteger::create(9), c.list);
        EXPECT_EQ(result->getValue(), 2) << c.name;
        EXPECT_EQ(draws(), 1u) << c.name;
    }
    // A boxed exclusion of null means no list at all.
    script({3});
    // The cast gives the null argument the static type of a boxed integer, which a bare nullptr
    // would not have.
    EXPECT_EQ(random()->randomBetweenAndExcluding(BoxedInteger::create(0), BoxedInteger::create(9),
                                                  static_cast<BoxedInteger*>(nullptr))->getValue(), 3);
}

TEST_F(RandomDrawsTest, ExclusionSkipsEveryListedNumber) {
    // Range 0..4; draws 1, 3, 2 land on excluded 1 and 3 before 2 is accepted.
    script({1, 3, 2});
    RefArray* excluded = RefArray::createWith({BoxedInteger::create(1), BoxedInteger::create(3)});
    BoxedInteger* result =
        random()->randomBetweenAndExcludingNumbers(BoxedInteger::create(0), BoxedInteger::create(4), excluded);
    EXPECT_EQ(result->getValue(), 2);
    EXPECT_EQ(draws(), 3u);
}

TEST_F(RandomDrawsTest, FloatBoundsAndExclusionsAreTruncated) {
    // 1.9 .. 3.7 is 1 .. 3; excluded 2.6 is 2. Draw 1 -> 2 (excluded), draw 2 -> 3.
    script({1, 2});
    BoxedInteger* fromFloat = random()->randomBetweenAndExcluding(BoxedFloat::create(1.9f), BoxedFloat::create(3.7f),
                                                                  BoxedFloat::create(2.6f));
    EXPECT_EQ(fromFloat->getValue(), 3);
    EXPECT_EQ(draws(), 2u);

    // The text form excludes the text's integer value.
    script({1, 2});
    BoxedInteger* fromText = random()->randomBetweenAndExcluding(BoxedFloat::create(1.9f), BoxedFloat::create(3.7f),
                                                                 BoxedString::create("2"));
    EXPECT_EQ(fromText->getValue(), 3);
    EXPECT_EQ(draws(), 2u);

    // The bounds become 0 and 5, so draw 1 gives 1. Rounding to the nearest integer would start
    // the range at 1 and give 2.
    script({1});
    BoxedInteger* fromList = random()->randomBetweenAndExcludingNumbers(
        BoxedFloat::create(0.99f), BoxedFloat::create(5.2f), RefArray::createWith({BoxedInteger::create(4)}));
    EXPECT_EQ(fromList->getValue(), 1);
}

TEST_F(RandomDrawsTest, PasswordsUseTheAlphabetByDrawModulo62) {
    // These draws sit on the edges of the three alphabet blocks: 0 to 25 are a to z, 26 to 51 are
    // A to Z, and 52 to 61 are 0 to 9. Draw 62 wraps back to a.
    script({0, 25, 26, 51, 52, 61, 62});
    EXPECT_EQ(random()->generatePassword(7)->text(), "azAZ09a");

    struct EmptyCase { const char* name; int length; };
    for (const EmptyCase& c : std::vector<EmptyCase>{{"zero", 0}, {"negative", -4}}) {
        // A length of zero or less must return before it touches the source, hence the count of 0.
        script({5});
        EXPECT_EQ(random()->generatePassword(c.length)->text(), "") << c.name;
        EXPECT_EQ(draws(), 0u) << c.name;
    }
}

TEST_F(RandomDrawsTest, UuidIsThirtySixLettersOrDigits) {
    const std::string uuid = random()->generateUUID()->text();
    ASSERT_EQ(uuid.size(), 36u);
    for (char c : uuid) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // may hold. A hyphen would fail this check.
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << uuid;
    }
    EXPECT_NE(random()->generateUUID()->text(), uuid);
}

TEST_F(RandomDrawsTest, SeededSourcesRepeatTheSameSequence) {
    TessavonRandom::setSource(TessavonRandom::seededSource(42));
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(random()->randomBetweenAnd(0, 1000));
    // Installing a fresh source with the same seed starts the sequence over. Without this line the
    // second run would carry on where the first one stopped.
    TessavonRandom::setSource(TessavonRandom::seededSource(42));
    std::vector<int> second;
    for (int i = 0; i < 20; ++i) second.push_back(random()->randomBetweenAnd(0, 1000));
    EXPECT_EQ(first, second);
}

TEST_F(RandomDrawsTest, SharedInstanceIsRemadeAfterTheFramePoolDrains) {
    TessavonRandom* first = TessavonRandom::getSharedInstance();
    EXPECT_EQ(TessavonRandom::getSharedInstance(), first);
    // The count is taken while the instance is alive. After the drain the first pointer must not
    // be used, and a new instance may even get the same address, so the release is shown by the
    // object count and not by comparing pointers.
    const long live = RefCounted::liveObjectCount();
    ReleasePool::current().drain();
    EXPECT_LT(RefCounted::liveObjectCount(), live);  // the instance and its alphabet are gone
    TessavonRandom* second = TessavonRandom::getSharedInstance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getAlphabet()->text().size(), 62u);
    EXPECT_EQ(second->generatePassword(5)->text().size(), 5u);
}

TEST_F(RandomDrawsTest, TheSystemGeneratorServesSeveralThreadsAtOnce) {
    std::vector<std::thread> threads;
    std::vector<std::uint32_t> orValues(4, 0);
    for (int t = 0; t < 4; ++t) {
        // Each thread writes only its own element and the vector is never resized, so no lock is
        // needed here. The values are read only after every thread has been joined.
        threads.emplace_back([t, &orValues]() {
            for (int i = 0; i < 2000; ++i) orValues[t] |= TessavonRandom::nextUInt32();
        });
    }
    for (auto& thread : threads) thread.join();
    for (std::uint32_t bits : orValues) {
        EXPECT_EQ(bits, 0xFFFFFFFFu);  // every bit turns up within 2000 draws
    }
}

}  // namespace
