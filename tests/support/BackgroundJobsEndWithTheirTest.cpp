// A job that a test hands to the background pool (the parent password's hash
// of a new learner, a skill filter) ends before the next test starts, so it
// never writes into another test's store or runs against its fixtures.
#include <gtest/gtest.h>

#include "engine/BackgroundTaskPool.h"

namespace {

class BackgroundJobsEndWithTheirTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        BackgroundTaskPool* pool = BackgroundTaskPool::getInstance();
        if (!pool->isDeterministic()) pool->waitUntilIdle();
    }
};

[[maybe_unused]] const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new BackgroundJobsEndWithTheirTest());
    return true;
}();

}  // namespace
