/*
 * Passes string reads and writes to a Java class through StorageJNIHelper, naming the class and
 * its methods as text. No state is held on this side.
 */
#include "app/configuration/LocalStorage.h"

#include "app/configuration/StorageJNIHelper.h"

namespace tessavon {
namespace localStorage {

// Slashes, not dots, separate the packages, as JNI class lookup expects. The name must match the
// Java class exactly, since the C++ compiler cannot check it.
const char* const LocalStorage::kClassPath = "com/tessavon/configuration/SharedPreferenceWrapper";

void LocalStorage::initializeLocalStorage() {}

bool LocalStorage::setItemInLocalStore(const std::string& key, const std::string& value) {
    // The setter reports nothing back here, so the true below does not confirm that the value was
    // stored.
    configuration::StorageJNIHelper::setter(kClassPath, "setItemInLocalStore", key, value);
    return true;
}

std::string LocalStorage::getItemFromLocalStore(const std::string& key) {
    return configuration::StorageJNIHelper::getter(kClassPath, "getItemFromLocalStore", key);
}

// The Java store offers no removal; nothing calls these.
void LocalStorage::removeItemFromLocalStore(const std::string&) {}
void LocalStorage::clearLocalStore() {}

}  // namespace localStorage
}  // namespace tessavon
