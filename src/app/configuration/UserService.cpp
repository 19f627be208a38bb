/*
 * Keeps the e-mail text in a local store and, through UserGlobalServiceHandler, in the device-wide
 * one; a save writes both, while a refresh copies from device-wide to local.
 */
#include "app/configuration/UserService.h"

#include "app/ConfigurationStoreKeys.h"
#include "app/configuration/LocalStorage.h"
#include "app/configuration/UserGlobalServiceHandler.h"

namespace tessavon {
namespace configuration {

using localStorage::LocalStorage;

UserService* UserService::getInstance() {
    static UserService* instance = new UserService();
    return instance;
}

void UserService::refreshLocalStore() {
    const std::string global = getStoredEmailFromGlobalStore();
    // An empty result means nothing was read, so the local address is kept.
    if (!global.empty()) LocalStorage::setItemInLocalStore(ConfigurationStoreKeys::kUserEmail, global);
}

void UserService::storeEmail(const std::string& email) {
    // The marker tells a removal from an address never stored: refreshLocalStore skips "" but
    // copies the marker, so a removal reaches the local store too. Both getters can therefore
    // return the marker.
    const std::string value = email.empty() ? ConfigurationStoreKeys::kEmailRemovedMarker : email;
    LocalStorage::setItemInLocalStore(ConfigurationStoreKeys::kUserEmail, value);
    UserGlobalServiceHandler::getInstance()->storeEmail(value);
}

std::string UserService::getStoredEmailFromLocalStore() {
    return LocalStorage::getItemFromLocalStore(ConfigurationStoreKeys::kUserEmail);
}

std::string UserService::getStoredEmailFromGlobalStore() {
    return UserGlobalServiceHandler::getInstance()->getStoredEmail();
}

}  // namespace configuration
}  // namespace tessavon
