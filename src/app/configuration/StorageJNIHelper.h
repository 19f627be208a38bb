#pragma once
#include <string>

namespace tessavon {
namespace configuration {

// Calls of the Java key-value stores: static methods whose first argument is
// the activity's context.
class StorageJNIHelper {
public:
    // The device-wide store shared by the maker's apps.
    static const char* const kGlobalStoreClassPath;
    static const char* const kGlobalGetter;
    static const char* const kGlobalSetter;
    static const char* const kGetterSignature;  // (Context, String) -> String
    static const char* const kSetterSignature;  // (Context, String, String) -> void

    // The stored text; "" when the method is missing or nothing is stored.
    static std::string getter(const std::string& classPath, const std::string& methodName, const std::string& key);
    // Does nothing when the method is missing.
    static void setter(const std::string& classPath, const std::string& methodName, const std::string& key,
                       const std::string& value);
};

}  // namespace configuration
}  // namespace tessavon
