#pragma once
#include <string>

namespace tessavon {
namespace localStorage {

// The application's private key-value store on the Java side.
class LocalStorage {
public:
    static const char* const kClassPath;

    static void initializeLocalStorage();
    static bool setItemInLocalStore(const std::string& key, const std::string& value);
    // "" when nothing is stored.
    static std::string getItemFromLocalStore(const std::string& key);
    static void removeItemFromLocalStore(const std::string& key);
    static void clearLocalStore();
};

}  // namespace localStorage
}  // namespace tessavon
