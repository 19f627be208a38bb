/*
 * Builds a private world for each data test and takes it down again. SetUp makes a temporary
 * folder and points the file access, the Java bridge, the notifications and the random source at
 * test versions, all of which are shared by the whole process and so must be put back in TearDown.
 * A test then opens the store, which the facades use, while exec() and the query helpers go
 * through a second connection to the same database file. Log lines and posted notifications are
 * recorded along the way, so tests can ask for them afterwards.
 */
#include "DataStoreFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "data/SQLDataStore.h"
#include "data/StoreRandom.h"
#include "data/StoreSession.h"
#include "data/facades/StudentDomainFacade.h"
#include "data/facades/StudentLevelFacade.h"
#include "data/facades/StudentResultTypeFacade.h"
#include "data/facades/StudentWorldFacade.h"
#include "data/sql/SqlStatement.h"
#include "engine/BoxedValues.h"
#include "engine/EngineThread.h"
#include "engine/FileAccess.h"
#include "engine/JavaBridgeDesktop.h"
#include "engine/NotificationHub.h"

void DataStoreFixture::SetUp() {
    EngineThread::bindToCurrentThread();
    EngineThread::discardPendingTasks();
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/data-store-test-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root_ = made;
    std::filesystem::create_directories(root_ + "/data");

    FileAccess* files = FileAccess::getInstance();
    files->reset();
    files->setWritablePath(dataFolder());
    files->addSearchPath(std::string(Q2_ASSETS_DIR) + "/");

    JavaBridgeDesktop& java = JavaBridgeDesktop::instance();
    java.install();
    // The handler captures this fixture, so the bridge has to be reset in TearDown before the
    // fixture is gone.
    java.registerStaticMethod("com/tessavon/nativeinfo/TessavonLogger", "LOG", "(Ljava/lang/String;)V",
                              [this](const JavaCall& call) {
                                  logLines_.push_back(call.arguments.empty() ? "" : call.arguments[0].text);
                                  return JavaValue::none();
                              });

    NotificationHub::getInstance()->removeEveryObserver();
    NotificationHub::getInstance()->setRecording(true);
    // A fixed seed makes the random choices of the store repeat from run to run.
    StoreRandom::setSource(StoreRandom::seededSource(20240601));
    StoreSession::setCurriculumCodeSource(nullptr);
}

void DataStoreFixture::TearDown() {
    // Undone in reverse, so that when two changes touch the same setting the oldest value is the
    // one that remains.
    for (auto it = restores_.rbegin(); it != restores_.rend(); ++it) (*it)();
    restores_.clear();
    // Both connections are let go before the folder with the database file is removed.
    own_ = SqlDatabase();
    SQLDataStore::closeForTesting();
    ReleasePool::current().drain();
    NotificationHub::getInstance()->setRecording(false);
    NotificationHub::getInstance()->removeEveryObserver();
    StoreRandom::setSource(nullptr);
    StoreSession::setCurriculumCodeSource(nullptr);
    JavaBridgeDesktop::instance().reset();
    FileAccess::getInstance()->reset();
    std::error_code ignored;
    // With an error code given, a failed removal doesn't throw out of the teardown.
    std::filesystem::remove_all(root_, ignored);
}

void DataStoreFixture::openStore(bool force) { SQLDataStore::bootstrapPersistantStoreIfRequired(force); }

// A file that can't be opened gives an empty vector, not an error.
std::vector<unsigned char> DataStoreFixture::shippedDatabaseBytes() {
    std::ifstream in(std::string(Q2_ASSETS_DIR) + "/Assets/db/tessavon-db.sqlite", std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void DataStoreFixture::useShippedDatabase(const std::vector<unsigned char>& bytes) {
    // A private asset folder searched before the build's one.
    assetsOverride_ = root_ + "/assets/";
    std::filesystem::create_directories(assetsOverride_ + "Assets/db");
    std::ofstream out(assetsOverride_ + "Assets/db/tessavon-db.sqlite", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    FileAccess* files = FileAccess::getInstance();
    files->setSearchPaths({assetsOverride_});
    // A path found earlier may still be remembered, and the old database would then be used in
    // place of the new one.
    files->purgeCachedEntries();
}

// Opened on first use and kept until TearDown.
SqlDatabase DataStoreFixture::database() {
    if (!own_) own_ = SqlDatabase::open(databasePath());
    return own_;
}

void DataStoreFixture::exec(const std::string& sql) { database().execute(sql); }

// The fallback -999 makes a query without a value stand out from a real 0.
int DataStoreFixture::queryInt(const std::string& sql) { return database().prepare(sql).readInt().value_or(-999); }

std::string DataStoreFixture::queryText(const std::string& sql) {
    return database().prepare(sql).readText().value_or("<no row>");
}

int DataStoreFixture::addLearner(const std::string& login, int gradeId) {
    // Uses the store's own connection, not database(), because SQLite keeps the last inserted row
    // id per connection. The store must therefore be open already.
    SqlDatabase store = SQLDataStore::getDatabase();
    SqlStatement insert = store.prepare(
        "insert into Students (firstname, lastname, login, totalCandies, primaryCoachId, gradeId) values (?,?,?,0,1,?)");
    // Bound in column order: the login serves as first name, last name and login, then comes the
    // grade.
    insert << login << login << login << gradeId;
    insert.execute();
    const int id = static_cast<int>(store.lastInsertRowId());
    BoxedInteger* boxed = BoxedInteger::create(id);
    // The learner's row has to exist first, since each bootstrap starts from its id.
    FacadeFactory::getSharedStudentWorldFacadeInstance()->bootstrapForStudent(boxed, false);
    FacadeFactory::getSharedStudentLevelFacadeInstance()->bootstrapForStudent(boxed);
    FacadeFactory::getSharedStudentDomainFacadeInstance()->bootstrapForStudent(boxed);
    FacadeFactory::getSharedStudentResultTypeFacadeInstance()->bootstrapForStudent(boxed);
    return id;
}

bool DataStoreFixture::logged(const std::string& fragment) const {
    for (const std::string& line : logLines_) {
        if (line.find(fragment) != std::string::npos) return true;
    }
    return false;
}

// A post without an object still adds a null entry, so the size of the result is the number of
// posts with that name.
std::vector<RefCounted*> DataStoreFixture::posts(const std::string& name) const {
    std::vector<RefCounted*> objects;
    for (const auto& post : NotificationHub::getInstance()->recordedPosts()) {
        if (post.name == name) objects.push_back(post.object);
    }
    return objects;
}

// Pooled objects that nobody retained are destroyed here, so pointers to them must not be used
// afterwards.
void DataStoreFixture::drain() { ReleasePool::current().drain(); }
