// A store that joins a batch ends its batch once, when the outermost batch of
// its thread closes (or at a flush); outside a batch nothing is kept.
#include <gtest/gtest.h>

#include <thread>

#include "engine/WriteBatch.h"

namespace {

struct CountingStore : WriteBatch::Member {
    int ends = 0;
    WriteBatch::Member* rejoins = nullptr;  // joined again from its own end, once
    void endBatch() override {
        ++ends;
        if (rejoins != nullptr) {
            WriteBatch::join(rejoins);
            rejoins = nullptr;
        }
    }
};

TEST(WriteBatch, MembersEndOnceWhenTheOutermostBatchCloses) {
    CountingStore settings;
    CountingStore prefs;
    EXPECT_FALSE(WriteBatch::isOpen());
    WriteBatch::join(&settings);  // no batch: nothing to end later
    {
        WriteBatch step;
        EXPECT_TRUE(WriteBatch::isOpen());
        WriteBatch::join(&settings);
        {
            WriteBatch inner;
            WriteBatch::join(&settings);
            WriteBatch::join(&prefs);
        }
        EXPECT_EQ(settings.ends, 0) << "an inner batch's close ends nothing";
        bool openElsewhere = true;
        std::thread other([&openElsewhere] { openElsewhere = WriteBatch::isOpen(); });
        other.join();
        EXPECT_FALSE(openElsewhere) << "a batch is its thread's";
    }
    EXPECT_FALSE(WriteBatch::isOpen());
    EXPECT_EQ(settings.ends, 1);
    EXPECT_EQ(prefs.ends, 1);
}

TEST(WriteBatch, AFlushEndsTheMembersNowAndAMemberThatJoinsFromItsEndIsEndedToo) {
    CountingStore settings;
    CountingStore prefs;
    settings.rejoins = &prefs;
    WriteBatch step;
    WriteBatch::join(&settings);
    WriteBatch::flush();
    EXPECT_EQ(settings.ends, 1);
    EXPECT_EQ(prefs.ends, 1) << "joined while the first round ended";
    WriteBatch::flush();
    EXPECT_EQ(settings.ends, 1) << "nothing joined since";
    WriteBatch::join(&settings);
    WriteBatch::flush();
    EXPECT_EQ(settings.ends, 2);
}

}  // namespace
