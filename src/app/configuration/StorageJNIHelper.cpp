/*
 * Passes key-value reads and writes on to JNIHelper, which calls the static Java method the caller
 * names; no state is kept here.
 */
#include "app/configuration/StorageJNIHelper.h"

#include "app/JNIHelper.h"

namespace tessavon {
namespace configuration {

// Java classes and methods are found by this text at run time, so a rename on the Java side must
// be repeated here; the compiler cannot notice a mismatch.
const char* const StorageJNIHelper::kGlobalStoreClassPath = "com/tessavon/configuration/GlobalSharedPreferenceWrapper";
const char* const StorageJNIHelper::kGlobalGetter = "getItemFromGlobalStore";
const char* const StorageJNIHelper::kGlobalSetter = "setItemInGlobalStore";
const char* const StorageJNIHelper::kGetterSignature = "(Landroid/content/Context;Ljava/lang/String;)Ljava/lang/String;";
const char* const StorageJNIHelper::kSetterSignature =
    "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V";

// JNIHelper logs a missing method and reads it as never stored.
std::string StorageJNIHelper::getter(const std::string& classPath, const std::string& methodName,
                                     const std::string& key) {
    // JNIHelper takes the method name before the class path, the reverse of this method's own
    // order; both are strings, so a swap would still compile.
    return JNIHelper::invokeStringMethodWithContextAndString(methodName, classPath, key);
}

void StorageJNIHelper::setter(const std::string& classPath, const std::string& methodName, const std::string& key,
                              const std::string& value) {
    JNIHelper::invokeVoidMethodWithContextAndTwoStrings(methodName, classPath, key, value);
}

}  // namespace configuration
}  // namespace tessavon
