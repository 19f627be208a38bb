// A store that joins a batch ends its batch once, when the outermost batch of
// its thread closes (or at a flush); outside a batch nothing is kept.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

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

// A member that ends last (a folder's sync) ends after the others of its
// round, even those that joined after it.
TEST(WriteBatch, AMemberThatEndsLastEndsAfterTheOthersOfItsRound) {
    struct Recorded : WriteBatch::Member {
        Recorded(std::vector<std::string>& order, std::string name, bool last)
            : order(order), name(std::move(name)), last(last) {}
        std::vector<std::string>& order;
        std::string name;
        bool last;
        void endBatch() override { order.push_back(name); }
        bool endsLast() const override { return last; }
    };
    std::vector<std::string> order;
    Recorded folder(order, "folder", true);
    Recorded settings(order, "settings", false);
    Recorded prefs(order, "prefs", false);
    {
        WriteBatch step;
        WriteBatch::join(&folder);
        WriteBatch::join(&settings);
        WriteBatch::join(&prefs);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"settings", "prefs", "folder"}));
}

}  // namespace
