/*
 * Checks the reference counting and the boxed values and containers built on it. The create
 * functions give objects whose one reference belongs to the current release pool, so tests hold
 * plain pointers that stay valid until the pool is drained. The container tests fix the order of
 * elements, the treatment of null and the comparison by identity, since callers can observe all of
 * these.
 */
#include <gtest/gtest.h>

#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"
#include "engine/RefDictionary.h"
#include "engine/RefSet.h"

namespace {

// Drains the pool when a test ends, also when a failed ASSERT returns early. It is declared first
// in each test, so it is destroyed last.
struct PoolDrainer {
    ~PoolDrainer() { ReleasePool::current().drain(); }
};

TEST(RefCounting, CreateGivesOneReferenceOwnedByThePool) {
    PoolDrainer drain;
    long before = RefCounted::liveObjectCount();
    BoxedString* s = BoxedString::create("x");
    EXPECT_EQ(s->getReferenceCount(), 1u);
    EXPECT_EQ(RefCounted::liveObjectCount(), before + 1);
    s->retain();
    // The count goes from 2 to 1 because the pool gives up its reference; the release below takes
    // the last one and destroys the string.
    ReleasePool::current().drain();
    EXPECT_EQ(s->getReferenceCount(), 1u);
    s->release();
    EXPECT_EQ(RefCounted::liveObjectCount(), before);
}

TEST(BoxedStringConversions, CLikeNumbers) {
    PoolDrainer drain;
    // Parsing stops at the first character that cannot belong to an integer, so "0.500" gives 0
    // and "12abc" gives 12.
    EXPECT_EQ(BoxedString::create("0.500")->intValue(), 0);
    EXPECT_EQ(BoxedString::create("junk")->intValue(), 0);
    EXPECT_EQ(BoxedString::create("12abc")->intValue(), 12);
    EXPECT_FLOAT_EQ(BoxedString::create("0.5")->floatValue(), 0.5f);
    EXPECT_EQ(BoxedString::format("%i:%02i", 2, 5)->text(), "2:05");
    // The result must come out whole however long it is, and not be cut to a fixed buffer.
    EXPECT_EQ(BoxedString::format("%s", std::string(1000, 'a').c_str())->length(), 1000u);
}

TEST(RefDictionaryOrder, KeysKeepInsertionOrder) {
    PoolDrainer drain;
    RefDictionary* d = RefDictionary::create();
    d->set("b", BoxedInteger::create(1));
    d->set("a", BoxedInteger::create(2));
    d->set("c", BoxedInteger::create(3));
    d->set("b", BoxedInteger::create(4));  // replacing keeps the place
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"b", "a", "c"}));
    d->remove("b");
    d->set("b", BoxedInteger::create(5));  // removed and added again: last
    EXPECT_EQ(d->keys(), (std::vector<std::string>{"a", "c", "b"}));
    EXPECT_EQ(d->getAs<BoxedInteger>("c")->getValue(), 3);
    EXPECT_EQ(d->get("zz"), nullptr);
}

TEST(RefArrayScans, NullsAreCountedAndStopTheSharedScan) {
    PoolDrainer drain;
    RefArray* a = RefArray::create();
    BoxedInteger* one = BoxedInteger::create(1);
    a->append(one);
    a->append(nullptr);
    a->append(BoxedInteger::create(3));
    EXPECT_EQ(a->count(), 3u);
    int visited = 0;
    a->forEachUntilNull([&](RefCounted*) { ++visited; });
    // The scan visits index 0 and ends at the null in index 1, so the third element is never
    // reached although count() includes it.
    EXPECT_EQ(visited, 1);
    EXPECT_EQ(a->indexOf(one), 0);
    EXPECT_EQ(a->indexOf(BoxedInteger::create(1)), -1);  // identity, not value
}

TEST(RefArraySort, IsStable) {
    PoolDrainer drain;
    RefArray* a = RefArray::create();
    std::vector<BoxedInteger*> items;
    // Equal values must keep their order: the 1s at places 1 and 3 come first, then the 2s at
    // places 0 and 2.
    for (int v : {2, 1, 2, 1}) {
        items.push_back(BoxedInteger::create(v));
        a->append(items.back());
    }
    a->sort([](RefCounted* x, RefCounted* y) {
        return static_cast<BoxedInteger*>(x)->getValue() < static_cast<BoxedInteger*>(y)->getValue();
    });
    EXPECT_EQ(a->at(0), items[1]);
    EXPECT_EQ(a->at(1), items[3]);
    EXPECT_EQ(a->at(2), items[0]);
    EXPECT_EQ(a->at(3), items[2]);
}

TEST(RefSetOrder, InsertionOrderAndNoDuplicates) {
    PoolDrainer drain;
    RefSet* s = RefSet::create();
    BoxedInteger* a = BoxedInteger::create(1);
    BoxedInteger* b = BoxedInteger::create(2);
    s->add(b);
    s->add(a);
    // Adding b again neither raises the count nor moves it from the front.
    s->add(b);
    ASSERT_EQ(s->count(), 2u);
    EXPECT_EQ(*s->begin(), b);
}

}  // namespace
