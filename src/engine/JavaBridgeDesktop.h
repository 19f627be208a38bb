#pragma once
#include <jni.h>

#include <functional>
#include <string>
#include <vector>

// A value crossing the desktop Java boundary: an argument the native side
// passed, or what a Java-side handler answers.
struct JavaValue {
    enum class Kind { Void, Bool, Int, Long, Double, String, Null, Object, Thrown };
    Kind kind = Kind::Void;
    bool boolean = false;
    jlong integer = 0;
    double real = 0.0;
    // The text of a string; the class path of an object or of a thrown exception.
    std::string text;

    static JavaValue none() { return JavaValue(); }
    static JavaValue fromBool(bool value);
    static JavaValue fromInt(jint value);
    static JavaValue fromLong(jlong value);
    static JavaValue fromDouble(double value);
    static JavaValue fromString(const std::string& text);
    static JavaValue null();
    // The handler raises a Java exception of this class instead of answering.
    static JavaValue thrown(const std::string& exceptionClass);
};

// One static call the native side made.
struct JavaCall {
    std::string classPath;  // with slashes, as found
    std::string method;
    std::string signature;
    std::vector<JavaValue> arguments;
};

// The desktop backend of JavaBridge: a JavaVM and per-thread JNIEnv of our own
// whose Java side is a registry of handlers keyed by (class path, method name,
// signature). It records every static call, and counts local references made
// and deleted, string characters borrowed and returned, and JNI misuse
// (a stale or unknown reference, a call with an exception pending), so tests
// catch leaks and mistakes that a real VM would punish.
//
// Supported: GetVersion, FindClass, GetStaticMethodID, CallStatic<Void,
// Boolean, Int, Long, Double, Object>Method (plain, V and A forms),
// NewString, GetStringLength, GetStringRegion, NewStringUTF,
// GetStringUTFChars/Length (modified UTF-8, as a real VM: other bytes handed
// to NewStringUTF are misuse), ReleaseStringUTFChars,
// New/DeleteLocalRef, New/DeleteGlobalRef, IsSameObject, Throw, ThrowNew,
// ExceptionCheck/Occurred/Clear/Describe, EnsureLocalCapacity, GetJavaVM.
class JavaBridgeDesktop {
public:
    using Handler = std::function<JavaValue(const JavaCall& call)>;

    static JavaBridgeDesktop& instance();

    // Makes this the bridge's VM and gives the bridge a fresh activity context.
    void install();
    JavaVM* vm();

    // Dots or slashes; a class exists once it has a handler.
    void registerStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature,
                              Handler handler);
    void unregisterStaticMethod(const std::string& classPath, const std::string& method,
                                const std::string& signature);
    void unregisterClass(const std::string& classPath);
    bool hasStaticMethod(const std::string& classPath, const std::string& method, const std::string& signature) const;

    std::vector<JavaCall> calls() const;
    std::vector<JavaCall> callsTo(const std::string& classPath, const std::string& method) const;
    void clearCalls();

    long liveLocalReferences() const;
    long localReferencesMade() const;
    long localReferencesDeleted() const;
    long liveGlobalReferences() const;
    long borrowedStringCharacters() const;  // GetStringUTFChars not yet released
    long misuseCount() const;
    std::vector<std::string> misuses() const;

    // A new object of the class (e.g. "android/content/Context") as a global reference.
    jobject newGlobalObject(const std::string& classPath);
    // The class path of an object reference ("" when not a live reference).
    std::string classOf(jobject reference) const;
    // Raises a Java exception on the calling thread's environment (tests).
    void raiseException(const std::string& exceptionClass);
    bool exceptionPending() const;

    // Drops handlers, calls, local references and counters; global
    // references (the activity context) stay.
    void reset();

    struct State;

private:
    JavaBridgeDesktop();
    State* state_;
};
