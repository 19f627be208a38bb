/*
 * Calls static Java methods through JavaBridge, with one function for each fixed signature. Every
 * call takes the same path: lookUp turns class path, name and signature into a handle, and Java is
 * entered only when that handle tests true. Otherwise lookUp has already logged the miss and the
 * caller gets zero, false or an empty text, so a missing method looks the same as a real neutral
 * answer. No handle is kept here between calls.
 */
#include "app/JNIHelper.h"

#include "app/CLSLOG.h"
#include "engine/BoxedString.h"
#include "engine/JavaBridge.h"

namespace {

// The signature is part of the match: a Java method of the right name with other parameter or
// return types is not found. The handle is returned even when it is empty, so each caller has to
// test it before use.
JavaStaticMethod lookUp(const std::string& method, const std::string& classPath, const char* signature) {
    JavaStaticMethod found = JavaBridge::findStaticMethod(classPath, method, signature);
    if (!found) CLSLOG("#######################Coudl not find the method %s!#####################", method.c_str());
    return found;
}

}  // namespace

void JNIHelper::invokeVoidMethod(const std::string& method, const std::string& classPath) {
    JavaStaticMethod found = lookUp(method, classPath, "()V");
    if (found) JavaBridge::callStaticVoidMethod(found);
}

void JNIHelper::invokeVoidMethodWithStringArgument(const std::string& method, const std::string& classPath,
                                                   const std::string& text) {
    JavaStaticMethod found = lookUp(method, classPath, "(Ljava/lang/String;)V");
    if (found) JavaBridge::callStaticVoidMethod(found, {text});
}

std::int64_t JNIHelper::invokeLongMethod(const std::string& method, const std::string& classPath) {
    JavaStaticMethod found = lookUp(method, classPath, "()J");
    // A Java long is 64 bits wide, so the cast loses nothing.
    return found ? static_cast<std::int64_t>(JavaBridge::callStaticLongMethod(found)) : 0;
}

double JNIHelper::invokeDoubleMethod(const std::string& method, const std::string& classPath) {
    JavaStaticMethod found = lookUp(method, classPath, "()D");
    return found ? JavaBridge::callStaticDoubleMethod(found) : 0.0;
}

bool JNIHelper::invokeBoolMethod(const std::string& method, const std::string& classPath) {
    JavaStaticMethod found = lookUp(method, classPath, "()Z");
    return found ? JavaBridge::callStaticBooleanMethod(found) : false;
}

BoxedString* JNIHelper::invokeStringMethod(const std::string& method, const std::string& classPath) {
    JavaStaticMethod found = lookUp(method, classPath, "()Ljava/lang/String;");
    return BoxedString::create(found ? JavaBridge::callStaticStringMethod(found) : std::string());
}

std::string JNIHelper::invokeStringMethodWithContextAndString(const std::string& method, const std::string& classPath,
                                                              const std::string& text) {
    JavaStaticMethod found =
        lookUp(method, classPath, "(Landroid/content/Context;Ljava/lang/String;)Ljava/lang/String;");
    if (!found) return std::string();
    // The arguments must follow the order in the signature. The context is wrapped as an object
    // because it is not text, and it is fetched anew for each call instead of being stored.
    return JavaBridge::callStaticStringMethod(found, {JavaArgument::object(JavaBridge::getActivityContext()), text});
}

void JNIHelper::invokeVoidMethodWithContextAndTwoStrings(const std::string& method, const std::string& classPath,
                                                         const std::string& first, const std::string& second) {
    JavaStaticMethod found =
        lookUp(method, classPath, "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V");
    if (found) {
        JavaBridge::callStaticVoidMethod(found, {JavaArgument::object(JavaBridge::getActivityContext()), first, second});
    }
}
