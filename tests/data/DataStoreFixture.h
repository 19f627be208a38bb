#pragma once
// A fresh device for the learner data store, on real SQLite files.
//
// SetUp gives every test its own temporary writable folder (nothing opened
// yet), looks assets up in the build's asset folder (Q2_ASSETS_DIR, which
// holds the database generated from assets/seed/*.sql), collects CLSLOG lines
// from the desktop Java logger, records notifications, binds the engine
// thread and seeds the store's random source. TearDown closes the store,
// drains the release pool, puts back the random source, the curriculum code
// and every facade a test installed, and removes the folder.
//
//   openStore(force)        SQLDataStore::bootstrapPersistantStoreIfRequired
//   openShippedStore()      openStore(false) on the fresh folder: the shipped copy
//   useShippedDatabase(b)   serve `b` as the shipped "Assets/db/tessavon-db.sqlite"
//   exec(sql), queryInt(sql), queryText(sql)   on a connection of the test's own
//   addLearner(login, grade) a Students row with its worlds, level, domains and
//                           result types (through the store's facades); its id
//   logged(fragment)        a CLSLOG line containing the fragment was written
//   posts(name)             objects of the notifications of that name, in order
//   install(facade)         FacadeFactory::install, undone at TearDown
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/FacadeFactory.h"
#include "data/sql/SqlDatabase.h"
#include "engine/RefCounted.h"

class DataStoreFixture : public ::testing::Test {
public:
    static std::vector<unsigned char> shippedDatabaseBytes();  // the build's generated copy

protected:
    void SetUp() override;
    void TearDown() override;

    void openStore(bool force = false);
    void openShippedStore() { openStore(false); }
    void useShippedDatabase(const std::vector<unsigned char>& bytes);
    std::string dataFolder() const { return root_ + "/data/"; }
    std::string databasePath() const { return dataFolder() + "tessavon-db.sqlite"; }

    SqlDatabase database();  // the test's own connection to the learner database
    void exec(const std::string& sql);
    int queryInt(const std::string& sql);
    std::string queryText(const std::string& sql);

    int addLearner(const std::string& login, int gradeId = 1);

    std::vector<std::string> logLines() const { return logLines_; }
    bool logged(const std::string& fragment) const;
    std::vector<RefCounted*> posts(const std::string& name) const;
    void drain();

    template <class Interface>
    void install(Interface* facade) {
        FacadeFactory::install<Interface>(facade);
        restores_.push_back([] { FacadeFactory::install<Interface>(nullptr); });
    }

private:
    std::string root_;
    std::string assetsOverride_;
    std::vector<std::string> logLines_;
    std::vector<std::function<void()>> restores_;
    SqlDatabase own_;
};
