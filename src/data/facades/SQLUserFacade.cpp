#include "data/facades/SQLUserFacade.h"

#include <sodium.h>

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/CLSLOG.h"
#include "data/SQLDataStore.h"
#include "data/SQLSchema.h"
#include "app/SharedStringConstants.h"
#include "app/TessavonRandom.h"
#include "data/models/UserModel.h"
#include "data/sql/SqlException.h"
#include "data/sql/SqlTransaction.h"
#include "engine/BackgroundTaskPool.h"
#include "engine/NotificationHub.h"

namespace {
const char* const kAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
}

void SQLUserFacade::fill(UserModel* record, const SqlRow& row) {
    // The flag (column 6) comes before remoteId (column 5) in setValues.
    record->setValues(row.getInt(0), row.getText(1), row.getText(2), row.getText(3), row.getText(4), row.getInt(6),
                      row.getText(5));
}

void SQLUserFacade::bootstrapTable() {
    runStatements({SQLSchema::kUsers});
    hashAMissingPassword();
}

// A launch stopped between the account's row and its hash's write (killed in
// its first tenth of a second) left the account without a hash, and nothing
// else would ever make one: each opening of the store makes it again.
void SQLUserFacade::hashAMissingPassword() {
    int parentId = -1;
    std::string firstName;
    bool hashed = true;
    SqlStatement statement = getDatabase().prepare(getFindAllQuery() + " LIMIT 1 ");
    statement.forEachRow([&](const SqlRow& row) {
        parentId = row.getInt(0);
        firstName = row.getText(2);
        hashed = !row.getText(4).empty();
    });
    if (parentId < 0 || hashed) return;
    CLSLOG("The parent account has no password hash: a new one is made");
    storePasswordHashLater(parentId, firstName, generatePassword());
}

BaseModel* SQLUserFacade::findByEntityId(BoxedInteger* entityId) {
    SqlStatement statement = getDatabase().prepare(getFindByEntityIdQuery());
    statement << intOf(entityId);
    return readOne<UserModel>(statement, fill);
}

RefArray* SQLUserFacade::findAll() {
    SqlStatement statement = getDatabase().prepare(getFindAllQuery());
    return readAll<UserModel>(statement, fill);
}

int SQLUserFacade::getParentEntityId() {
    int parentId = -1;
    SqlStatement statement = getDatabase().prepare(getFindAllQuery() + " LIMIT 1 ");
    statement.forEachRow([&](const SqlRow& row) { parentId = row.getInt(0); });
    return parentId;
}

UserModel* SQLUserFacade::fetchParentNoDB() {
    CLSLOG("Checking to see if the parents exists or not");
    RefArray* users = findAll();
    return users->empty() ? nullptr : dynamic_cast<UserModel*>(users->at(0));
}

UserModel* SQLUserFacade::createParentIfNoneExists() {
    UserModel* parent = fetchParentNoDB();
    return parent != nullptr ? parent : createParentNoDB();
}

std::string SQLUserFacade::generatePassword() {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    std::string password;
    for (int i = 0; i < 8; ++i) password += kAlphabet[randombytes_uniform(62)];
    return password;
}

std::string SQLUserFacade::hashPassword(const std::string& password) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.c_str(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        throw std::runtime_error("out of memory while hashing the parent password");
    }
    return std::string(hash);
}

UserModel* SQLUserFacade::createParentNoDB() {
    std::string uuid = TessavonRandom::getSharedInstance()->generateUUID()->text();
    std::string email = uuid + "@" + UserModel::placeholderMailDomain();

    SqlDatabase database = getDatabase();
    SqlTransaction transaction(database);
    SqlStatement insert = database.prepare(
        "insert into Users (email, firstName, lastName, password, isWithOffers) values (?,?,?,?,0);");
    insert << email << uuid << uuid << nullptr;
    insert.execute();
    int parentId = static_cast<int>(database.lastInsertRowId());
    transaction.commit();
    storePasswordHashLater(parentId, uuid, generatePassword());

    NotificationHub::getInstance()->post(SharedStringConstants::kNotificationUserCreated->text(),
                                         BoxedInteger::create(parentId));
    return fetchParentNoDB();
}

// Nothing reads the password back, so nothing but its slow hash is kept, and
// neither is ever logged. The hash takes a tenth of a second and 64 MiB, too
// much for the first launch, which creates the account: a worker makes it and
// the engine thread writes it when the job is done. The row is found by id
// and by its own first name, so a database replaced meanwhile is left alone.
void SQLUserFacade::storePasswordHashLater(int parentId, const std::string& firstName, std::string password) {
    auto secret = std::make_shared<std::string>(std::move(password));
    auto hash = std::make_shared<std::string>();
    BackgroundTaskPool::getInstance()->enqueue(
        kPasswordHashTaskType,
        [secret, hash] {
            try {
                *hash = hashPassword(*secret);
            } catch (const std::exception& error) {
                CLSLOG("The parent password could not be hashed: %s", error.what());
            }
            sodium_memzero(&(*secret)[0], secret->size());
        },
        [parentId, firstName, hash](void*) {
            SqlDatabase database = SQLDataStore::getDatabase();
            if (hash->empty() || !database) return;  // no hash, or the store was closed meanwhile
            try {
                SqlStatement update = database.prepare(
                    "update Users set password = ? where entityId = ? and firstName = ? and "
                    "coalesce(password, '') = ''");
                update << *hash << parentId << firstName;
                update.execute();
            } catch (const SqlException& error) {
                CLSLOG("The parent password could not be stored: %s", error.what());
            }
        });
}

void SQLUserFacade::updateEmailAndOffers(BoxedInteger* parentId, BoxedString* email, bool withOffers) {
    RefDictionary* fields = RefDictionary::create();
    fields->set("email", email ? email : BoxedString::create());
    fields->set("isWithOffers", BoxedInteger::create(withOffers ? 1 : 0));
    SqlDatabase database = getDatabase();
    SqlTransaction transaction(database);
    updateFieldsByEntityId(parentId, fields);
    transaction.commit();
}
