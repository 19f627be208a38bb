/*
 * Starts each test on a newly installed learner database in a temporary folder of its own, and
 * undoes this afterwards. The writable path is set before the bootstrap, so that the database
 * lands there. A seeded random source and a fixed clock make the installed data repeatable.
 */
#include "ShippedDatabaseFixture.h"

#include <unistd.h>

#include <filesystem>

#include "data/SQLDataStore.h"
#include "data/StoreRandom.h"
#include "data/facades/LearnerFacadeRegistry.h"
#include "engine/EpochClock.h"
#include "engine/FileAccess.h"
#include "engine/SettingsStore.h"

void ShippedDatabaseFixture::SetUp() {
    ShapeSheetsFixture::SetUp();
    char pattern[] = "/tmp/q2-shipped-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    std::filesystem::create_directories(root_ + "/data");
    FileAccess::getInstance()->setWritablePath(root_ + "/data/");
    SettingsStore::getInstance()->close();
    LearnerFacadeRegistry::installAll();
    StoreRandom::setSource(StoreRandom::seededSource(11));
    EpochClock::setSource([] { return 1700000000.0; });
    SQLDataStore::bootstrapPersistantStoreIfRequired(false);
    db_ = SqlDatabase::open(root_ + "/data/tessavon-db.sqlite");
}

void ShippedDatabaseFixture::TearDown() {
    // The test's own connection is dropped before the store closes and the folder is removed.
    db_ = SqlDatabase();
    SQLDataStore::closeForTesting();
    drain();
    StoreRandom::setSource(nullptr);
    EpochClock::setSource(nullptr);
    SettingsStore::getInstance()->close();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
    ShapeSheetsFixture::TearDown();
}
