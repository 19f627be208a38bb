#pragma once
#include <cstdint>
#include <string>

class BoxedString;

// Calls of static Java methods by name with fixed signatures. The first
// argument is the method's name, the second the class path (dots or slashes).
// A missing class or method is logged and reads as the neutral value; every
// call releases the Java references it made. Works from any thread.
class JNIHelper {
public:
    static void invokeVoidMethod(const std::string& method, const std::string& classPath);  // "()V"
    static void invokeVoidMethodWithStringArgument(const std::string& method, const std::string& classPath,
                                                   const std::string& text);  // "(Ljava/lang/String;)V"
    static std::int64_t invokeLongMethod(const std::string& method, const std::string& classPath);  // "()J"
    static double invokeDoubleMethod(const std::string& method, const std::string& classPath);      // "()D"
    static bool invokeBoolMethod(const std::string& method, const std::string& classPath);          // "()Z"
    // "()Ljava/lang/String;", autoreleased; an empty text (never null) when
    // the method is missing or answers null.
    static BoxedString* invokeStringMethod(const std::string& method, const std::string& classPath);

    // The configuration stores: the activity's context comes first.
    // "(Landroid/content/Context;Ljava/lang/String;)Ljava/lang/String;"
    static std::string invokeStringMethodWithContextAndString(const std::string& method, const std::string& classPath,
                                                              const std::string& text);
    // "(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V"
    static void invokeVoidMethodWithContextAndTwoStrings(const std::string& method, const std::string& classPath,
                                                         const std::string& first, const std::string& second);
};
