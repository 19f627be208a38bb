/*
 * Reads and writes a single value, the text under the e-mail key in the device-wide store, through
 * StorageJNIHelper, and keeps no copy of its own.
 */
#include "app/configuration/UserGlobalServiceHandler.h"

#include "app/ConfigurationStoreKeys.h"
#include "app/configuration/StorageJNIHelper.h"

namespace tessavon {
namespace configuration {

UserGlobalServiceHandler* UserGlobalServiceHandler::getInstance() {
    static UserGlobalServiceHandler* instance = new UserGlobalServiceHandler();
    return instance;
}

// An address never stored and a missing Java method both read as "", so callers cannot tell the
// two apart.
std::string UserGlobalServiceHandler::getStoredEmail() {
    return StorageJNIHelper::getter(StorageJNIHelper::kGlobalStoreClassPath, StorageJNIHelper::kGlobalGetter,
                                    ConfigurationStoreKeys::kUserEmail);
}

void UserGlobalServiceHandler::storeEmail(const std::string& email) {
    StorageJNIHelper::setter(StorageJNIHelper::kGlobalStoreClassPath, StorageJNIHelper::kGlobalSetter,
                             ConfigurationStoreKeys::kUserEmail, email);
}

}  // namespace configuration
}  // namespace tessavon
