/*
 * Implements a simulated Java VM inside the process: tables of JNI functions whose entries work on
 * one mutex-guarded State instead of a running Java machine. Handlers are registered under a class
 * path, name and signature; a native lookup turns that triple into a method id, and a call through
 * the table goes to dispatch, which checks it, records it, runs the handler and turns its answer
 * into a JNI value. References are numbered entries in a handle table, and exceptions are kept per
 * thread environment until cleared. Wrong use of JNI is noted as a misuse and mostly answered with
 * a neutral value. The table functions find the State through a global pointer, so the instance
 * must exist before they run.
 */
#include "engine/JavaBridgeDesktop.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

#include "engine/JavaBridge.h"
#include "engine/Utf16Text.h"

namespace {

// The meaning of text depends on the kind: the UTF-8 contents of a String, the message of a
// Throwable, and empty for a Class or an Instance. For a Class, classPath is the class it names.
struct Object {
    enum class Kind { Instance, Class, String, Throwable };
    Kind kind;
    std::string classPath;
    std::string text;
};

// One reference to an object. Several handles can share an object, so erasing one ends that
// reference only; the object lives on while another handle or a pending exception still holds it.
struct Handle {
    std::shared_ptr<Object> object;
    bool global;
};

// A slot stays in the vector after its method is unregistered, with registered set to false.
// Removing it would shift the later indexes and make method ids already handed out name other
// methods.
struct Method {
    std::string classPath;
    std::string name;
    std::string signature;
    JavaBridgeDesktop::Handler handler;
    bool registered;
};

using MethodKey = std::tuple<std::string, std::string, std::string>;

// What a dispatched call answers, before it becomes a JNI value.
struct Answer {
    jvalue value{};
};

}  // namespace

// The mutex guards everything here except vm, which is filled in before the state is published.
// The helper functions below take no lock and expect the caller to hold it. The mutex is not
// recursive, so a function that holds it must not call one that locks it again.
struct JavaBridgeDesktop::State {
    mutable std::mutex mutex;
    JavaVM_ vm{};
    // Held by pointer so that an environment keeps its address while the map changes; native code
    // keeps that address, and pending uses it as its key.
    std::map<std::thread::id, std::unique_ptr<JNIEnv_>> envs;
    // An entry means that an exception is pending in that environment. There is at most one, and a
    // newer throw replaces it.
    std::map<JNIEnv*, std::shared_ptr<Object>> pending;
    // References are opaque numbers, never addresses, so a stale one is caught
    // instead of being dereferenced.
    std::map<std::uintptr_t, Handle> handles;
    // Starts above zero so that no reference equals null, and goes up by 16: 0x10000, then
    // 0x10010. Numbers are not handed out again, not even after reset, which is why a deleted
    // reference stays recognisable as stale.
    std::uintptr_t nextHandle = 0x10000;
    std::vector<Method> methods;  // a method id is its index plus one
    // Holds only methods that are registered now, unlike the vector above.
    std::map<MethodKey, std::size_t> methodIndex;
    // The number of registered methods per class. FindClass takes a class to exist when it has an
    // entry here, so an entry must go when its count reaches zero.
    std::map<std::string, int> classMethodCounts;
    std::vector<JavaCall> calls;
    // Counts local references only. Together with deleted it keeps the rule that made minus
    // deleted equals the live local references; reset clears both and drops the locals to preserve
    // it.
    long made = 0;
    long deleted = 0;
    // Owns the character buffers handed out by GetStringUTFChars, keyed by their address. Erasing
    // an entry frees the buffer.
    std::map<const char*, std::unique_ptr<char[]>> borrowed;
    std::vector<std::string> misuses;

    jobject addHandle(std::shared_ptr<Object> object, bool global) {
        std::uintptr_t id = nextHandle;
        nextHandle += 16;
        handles[id] = Handle{std::move(object), global};
        if (!global) ++made;
        return reinterpret_cast<jobject>(id);
    }
    // The pointer stays good while other handles are added, since map entries do not move, but not
    // once this entry is erased. Null is not in the table and so gives null.
    Handle* find(jobject reference) {
        auto it = handles.find(reinterpret_cast<std::uintptr_t>(reference));
        return it == handles.end() ? nullptr : &it->second;
    }
    // Notes the mistake and returns, leaving the caller to decide whether to go on, so that a test
    // can look at the list afterwards.
    void misuse(const std::string& what) {
        misuses.push_back(what);
        std::fprintf(stderr, "JavaBridgeDesktop: JNI misuse: %s\n", what.c_str());
    }
    long liveLocals() const {
        long n = 0;
        for (const auto& entry : handles) n += entry.second.global ? 0 : 1;
        return n;
    }
};

namespace {

// JNI table entries are plain function pointers with no room for an object of their own, so they
// reach the state through this pointer. The JavaBridgeDesktop constructor sets it.
JavaBridgeDesktop::State* gState = nullptr;

// Makes registration and queries agree whichever form is given: "a.b.C" and "a/b/C" become the
// same key. The JNI functions do not use it for names coming from native code.
std::string normalised(const std::string& classPath) { return JavaBridge::toClassPath(classPath); }

JavaBridgeDesktop::State* stateOf() { return gState; }

// --- JNIEnv functions -------------------------------------------------------

jint JNICALL getVersion(JNIEnv*) { return JNI_VERSION_1_6; }

// A class that is not found leaves an exception pending as well as returning null. The caller must
// clear it before the next lookup, or that lookup is counted as a misuse.
jclass JNICALL findClass(JNIEnv* env, const char* name) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    if (s->pending.count(env)) {
        s->misuse(std::string("FindClass with an exception pending: ") + (name ? name : ""));
        return nullptr;
    }
    std::string path = name ? name : "";
    // Like a real VM, only slashes name a class.
    if (path.find('.') != std::string::npos || s->classMethodCounts.count(path) == 0) {
        s->pending[env] = std::make_shared<Object>(Object{Object::Kind::Throwable, "java/lang/NoClassDefFoundError", path});
        return nullptr;
    }
    return static_cast<jclass>(s->addHandle(std::make_shared<Object>(Object{Object::Kind::Class, path, ""}), false));
}

// The class path, name and signature must match a registration exactly; there is no search through
// parent classes. A miss leaves NoSuchMethodError pending, with the name and signature joined as
// its message.
jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass clazz, const char* name, const char* sig) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    if (s->pending.count(env)) {
        s->misuse(std::string("GetStaticMethodID with an exception pending: ") + (name ? name : ""));
        return nullptr;
    }
    Handle* handle = s->find(clazz);
    if (handle == nullptr || handle->object->kind != Object::Kind::Class) {
        s->misuse(std::string("GetStaticMethodID on a stale or non-class reference: ") + (name ? name : ""));
        return nullptr;
    }
    auto it = s->methodIndex.find(MethodKey{handle->object->classPath, name ? name : "", sig ? sig : ""});
    if (it == s->methodIndex.end()) {
        s->pending[env] = std::make_shared<Object>(Object{Object::Kind::Throwable, "java/lang/NoSuchMethodError",
                                                          std::string(name ? name : "") + (sig ? sig : "")});
        return nullptr;
    }
    // The plus one keeps the first method, at index 0, from getting a null id, which would read as
    // "not found". dispatch subtracts it again.
    return reinterpret_cast<jmethodID>(static_cast<std::uintptr_t>(it->second + 1));
}

// Reads the next argument of the given letter.
using ArgumentReader = std::function<jvalue(char letter)>;

// Works in two locked stages with the handler between them: the first checks the call and copies
// what the handler needs, the second turns the answer into a JNI value. A refused call returns
// before it is recorded, so it shows up among the misuses and not among the calls.
Answer dispatch(JNIEnv* env, jclass clazz, jmethodID methodId, char expected, const ArgumentReader& read) {
    auto* s = stateOf();
    Answer answer;
    JavaCall call;
    JavaBridgeDesktop::Handler handler;
    char result = 0;
    {
        std::lock_guard<std::mutex> lock(s->mutex);
        // Id 1 gives index 0. A null id would wrap round to the largest index, but it is refused
        // by its own test. An id whose method was unregistered still has a slot, so the registered
        // flag has to be checked too.
        std::size_t index = reinterpret_cast<std::uintptr_t>(methodId) - 1;
        if (methodId == nullptr || index >= s->methods.size() || !s->methods[index].registered) {
            s->misuse("call of an unknown method id");
            return answer;
        }
        // This reference is good only while the lock is held, because registering another method
        // may move the vector. The name, signature and handler are therefore copied out before the
        // lock is released.
        const Method& method = s->methods[index];
        if (s->pending.count(env)) {
            s->misuse("call of " + method.name + " with an exception pending");
            return answer;
        }
        // Each FindClass makes a new Class object, so the class is compared by its path and not by
        // object identity.
        Handle* classHandle = s->find(clazz);
        if (classHandle == nullptr || classHandle->object->kind != Object::Kind::Class ||
            classHandle->object->classPath != method.classPath) {
            s->misuse("call of " + method.name + " on a stale or wrong class reference");
            return answer;
        }
        std::vector<char> kinds;
        // The expected letter comes from the table function that was used. CallStaticIntMethod on
        // a method with signature "()J" is refused here, since 'J' is not 'I'. The signature is
        // split before any argument is read, because it alone tells how many there are and of what
        // type.
        if (!JavaBridge::parseSignature(method.signature, kinds, result) || result != expected) {
            s->misuse("call of " + method.name + method.signature + " through the wrong return type");
            return answer;
        }
        call.classPath = method.classPath;
        call.method = method.name;
        call.signature = method.signature;
        // Arguments are read once each, in signature order. For "(ILjava/lang/String;)V" the
        // letters are 'I' and 'L', so an int is taken first and then a reference; skipping one
        // would misplace those after it.
        for (char kind : kinds) {
            jvalue v = read(kind);
            JavaValue argument;
            switch (kind) {
                case 'Z': argument = JavaValue::fromBool(v.z == JNI_TRUE); break;
                case 'B': argument = JavaValue::fromInt(v.b); break;
                case 'C': argument = JavaValue::fromInt(v.c); break;
                case 'S': argument = JavaValue::fromInt(v.s); break;
                case 'I': argument = JavaValue::fromInt(v.i); break;
                case 'J': argument = JavaValue::fromLong(v.j); break;
                case 'F': argument = JavaValue::fromDouble(v.f); break;
                case 'D': argument = JavaValue::fromDouble(v.d); break;
                default: {
                    if (v.l == nullptr) {
                        argument = JavaValue::null();
                        break;
                    }
                    // A stale argument is noted as a misuse, but the call still goes ahead with
                    // null in its place.
                    Handle* h = s->find(v.l);
                    if (h == nullptr) {
                        s->misuse("call of " + method.name + " with a stale reference argument");
                        argument = JavaValue::null();
                    } else if (h->object->kind == Object::Kind::String) {
                        argument = JavaValue::fromString(h->object->text);
                    } else {
                        // The handler sees only the class path of such an object, not the
                        // reference itself; a string is passed by its contents instead.
                        argument.kind = JavaValue::Kind::Object;
                        argument.text = h->object->classPath;
                    }
                }
            }
            call.arguments.push_back(argument);
        }
        // Recorded before the handler runs, so a call that throws is still listed, and calls the
        // handler causes in turn come after this one.
        s->calls.push_back(call);
        // The copy keeps the handler alive even if it is unregistered or replaced while it runs.
        handler = method.handler;
    }

    // The handler runs unlocked: it may call back into the native side.
    JavaValue value = handler ? handler(call) : JavaValue::none();

    std::lock_guard<std::mutex> lock(s->mutex);
    // The exception belongs to the environment that made the call and stays pending until native
    // code clears it; the caller gets the untouched answer.
    if (value.kind == JavaValue::Kind::Thrown) {
        s->pending[env] = std::make_shared<Object>(Object{Object::Kind::Throwable, normalised(value.text), ""});
        return answer;
    }
    // For primitives the signature decides which field is read, not the kind of value the handler
    // returned. fromInt also serves a 'J' method because both use integer, but a 'D' method reads
    // real, which fromInt does not set.
    switch (result) {
        case 'Z': answer.value.z = value.boolean ? JNI_TRUE : JNI_FALSE; break;
        // The cast narrows to 32 bits, so a handler that answers one of these methods with a
        // larger fromLong value does not get it through whole.
        case 'B': case 'C': case 'S': case 'I': answer.value.i = static_cast<jint>(value.integer); break;
        case 'J': answer.value.j = value.integer; break;
        case 'F': case 'D': answer.value.d = value.real; break;
        // A string or object answer becomes a new local reference that the caller must delete.
        // Other kinds, Null among them, leave the result null and make no reference.
        case 'L':
            if (value.kind == JavaValue::Kind::String) {
                answer.value.l = s->addHandle(std::make_shared<Object>(Object{Object::Kind::String, "java/lang/String", value.text}), false);
            } else if (value.kind == JavaValue::Kind::Object) {
                answer.value.l = s->addHandle(std::make_shared<Object>(Object{Object::Kind::Instance, normalised(value.text), ""}), false);
            }
            break;
        default: break;
    }
    return answer;
}

// Each argument takes one jvalue slot whatever its type, so the letter is not needed. The position
// is shared because a std::function may be copied, and the copies must go on from the same place.
// A null array gives zeroed values instead of being read.
ArgumentReader fromArray(const jvalue* args) {
    auto position = std::make_shared<std::size_t>(0);
    return [args, position](char) {
        jvalue v{};
        if (args != nullptr) v = args[(*position)++];
        return v;
    };
}

// va_list travels by pointer so the reader advances the caller's list.
ArgumentReader fromList(va_list* list) {
    // The reader keeps only the pointer, so the list must outlive it and va_end must come after
    // the last read.
    return [list](char letter) {
        jvalue v{};
        switch (letter) {
            // In a variadic call, types narrower than int arrive as int and float arrives as
            // double. They must be taken in that wider form and cast back; asking va_arg for the
            // narrow type is undefined.
            case 'Z': v.z = static_cast<jboolean>(va_arg(*list, int)); break;
            case 'B': v.b = static_cast<jbyte>(va_arg(*list, int)); break;
            case 'C': v.c = static_cast<jchar>(va_arg(*list, int)); break;
            case 'S': v.s = static_cast<jshort>(va_arg(*list, int)); break;
            case 'I': v.i = va_arg(*list, jint); break;
            case 'J': v.j = va_arg(*list, jlong); break;
            case 'F': v.f = static_cast<jfloat>(va_arg(*list, double)); break;
            case 'D': v.d = va_arg(*list, double); break;
            default: v.l = va_arg(*list, jobject); break;
        }
        return v;
    };
}

// Makes the three JNI forms of a static call for one return type; letter is what the signature
// must end in and field is the jvalue member read back. The V form copies its list because a
// va_list parameter may have decayed to a pointer, so its address need not be a va_list pointer; a
// local copy always has the right type. The result is stored before va_end because dispatch reads
// the list.
#define Q2_STATIC_CALLS(Name, Type, letter, field)                                                  \
    Type JNICALL callStatic##Name##MethodA(JNIEnv* env, jclass c, jmethodID m, const jvalue* args) { \
        return static_cast<Type>(dispatch(env, c, m, letter, fromArray(args)).value.field);          \
    }                                                                                                \
    Type JNICALL callStatic##Name##MethodV(JNIEnv* env, jclass c, jmethodID m, va_list args) {       \
        va_list copy;                                                                                \
        va_copy(copy, args);                                                                         \
        Type result = static_cast<Type>(dispatch(env, c, m, letter, fromList(&copy)).value.field);   \
        va_end(copy);                                                                                \
        return result;                                                                               \
    }                                                                                                \
    Type JNICALL callStatic##Name##Method(JNIEnv* env, jclass c, jmethodID m, ...) {                 \
        va_list args;                                                                                \
        va_start(args, m);                                                                           \
        Type result = static_cast<Type>(dispatch(env, c, m, letter, fromList(&args)).value.field);   \
        va_end(args);                                                                                \
        return result;                                                                               \
    }

// Since a reference result is reduced to 'L', this row serves methods returning
// "Ljava/lang/String;" as well as those returning arrays such as "[I".
Q2_STATIC_CALLS(Object, jobject, 'L', l)
Q2_STATIC_CALLS(Boolean, jboolean, 'Z', z)
Q2_STATIC_CALLS(Int, jint, 'I', i)
Q2_STATIC_CALLS(Long, jlong, 'J', j)
Q2_STATIC_CALLS(Double, jdouble, 'D', d)
#undef Q2_STATIC_CALLS

void JNICALL callStaticVoidMethodA(JNIEnv* env, jclass c, jmethodID m, const jvalue* args) {
    // There is no field to read back, so the void forms are written out by hand. The answer is
    // dropped, but an exception thrown by the handler still stays pending.
    dispatch(env, c, m, 'V', fromArray(args));
}
void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass c, jmethodID m, va_list args) {
    va_list copy;
    va_copy(copy, args);
    dispatch(env, c, m, 'V', fromList(&copy));
    va_end(copy);
}
void JNICALL callStaticVoidMethod(JNIEnv* env, jclass c, jmethodID m, ...) {
    va_list args;
    va_start(args, m);
    dispatch(env, c, m, 'V', fromList(&args));
    va_end(args);
}

// Strings are kept as UTF-8; the UTF-16 functions convert on the way.
jstring JNICALL newString(JNIEnv* env, const jchar* units, jsize length) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    // Unlike FindClass, this notes the misuse and still makes the string.
    if (s->pending.count(env)) s->misuse("NewString with an exception pending");
    // Null units are accepted with a length of zero or less and give an empty string, as a
    // negative length is treated as zero below.
    if (units == nullptr && length > 0) return nullptr;
    const std::string text =
        Utf16Text::toUtf8(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length > 0 ? length : 0));
    return static_cast<jstring>(
        s->addHandle(std::make_shared<Object>(Object{Object::Kind::String, "java/lang/String", text}), false));
}

// The length is in UTF-16 units, not in stored bytes: U+1F600 takes four bytes in the stored UTF-8
// and counts as 2 here. Null is not a known reference, so it counts as a misuse.
jsize JNICALL getStringLength(JNIEnv*, jstring text) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(text);
    if (h == nullptr || h->object->kind != Object::Kind::String) {
        s->misuse("GetStringLength on a stale or non-string reference");
        return 0;
    }
    return static_cast<jsize>(Utf16Text::fromUtf8(h->object->text).size());
}

void JNICALL getStringRegion(JNIEnv* env, jstring text, jsize start, jsize length, jchar* buffer) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(text);
    if (h == nullptr || h->object->kind != Object::Kind::String) {
        s->misuse("GetStringRegion on a stale or non-string reference");
        return;
    }
    const std::u16string units = Utf16Text::fromUtf8(h->object->text);
    // The sum is done in size_t so that two large jsize values cannot overflow. In a text of 5
    // units, start 3 with length 2 passes, while length 3 makes 6 and throws with the buffer
    // untouched. Start 5 with length 0 is allowed.
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > units.size()) {
        s->pending[env] =
            std::make_shared<Object>(Object{Object::Kind::Throwable, "java/lang/StringIndexOutOfBoundsException", ""});
        return;
    }
    for (jsize i = 0; i < length; ++i) buffer[i] = units[static_cast<std::size_t>(start + i)];
}

// JNI's "UTF" functions speak modified UTF-8: one to three bytes per UTF-16
// unit (a character outside the basic plane is two three-byte halves) and
// NUL as C0 80. False when the bytes are not that form.
bool modifiedUtf8ToUnits(const char* bytes, std::u16string& units) {
    units.clear();
    bool valid = true;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    // The ending zero is not a continuation byte, so a sequence cut short fails its test at that
    // byte and nothing beyond the terminator is read.
    while (*p != 0) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            units += static_cast<char16_t>(lead);
            ++p;
        } else if ((lead & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
            // For example C3 A9 gives (3 << 6) | 0x29, which is 0xE9. C0 80 passes the same way
            // and gives unit 0, so a NUL inside the text does not end it.
            units += static_cast<char16_t>(((lead & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
        } else if ((lead & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            units += static_cast<char16_t>(((lead & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
            p += 3;
        } else {
            // Only one byte is skipped, so decoding picks up again at the next good character. A
            // four-byte UTF-8 sequence such as F0 9F 98 80 is not valid in this form, and its
            // bytes become four replacement characters.
            units += u'\uFFFD';
            valid = false;
            ++p;
        }
    }
    return valid;
}

// Encodes each unit by itself, so surrogate halves are not joined: 0xD83D becomes ED A0 BD. The
// result contains no zero byte and can be used as a C string.
std::string unitsToModifiedUtf8(const std::u16string& units) {
    std::string out;
    for (char16_t unit : units) {
        // Zero is kept out of the one-byte form and falls to the next branch, which writes it as
        // C0 80.
        if (unit != 0 && unit < 0x80) {
            out += static_cast<char>(unit);
        } else if (unit < 0x800) {
            out += static_cast<char>(0xC0 | (unit >> 6));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (unit >> 12));
            out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

jstring JNICALL newStringUTF(JNIEnv* env, const char* utf) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    if (s->pending.count(env)) s->misuse("NewStringUTF with an exception pending");
    if (utf == nullptr) return nullptr;
    std::u16string units;
    // The string is made even then, with U+FFFD where the bytes could not be read. Ordinary UTF-8
    // with a character beyond U+FFFF is enough to trigger this.
    if (!modifiedUtf8ToUnits(utf, units)) s->misuse("NewStringUTF of bytes that are not modified UTF-8");
    return static_cast<jstring>(s->addHandle(
        std::make_shared<Object>(Object{Object::Kind::String, "java/lang/String", Utf16Text::toUtf8(units)}), false));
}

// Counts the bytes of the modified form without the terminator, which can differ from the stored
// text: U+1F600 is stored in four bytes but counts as 6.
jsize JNICALL getStringUTFLength(JNIEnv*, jstring text) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(text);
    if (h == nullptr || h->object->kind != Object::Kind::String) {
        s->misuse("GetStringUTFLength on a stale or non-string reference");
        return 0;
    }
    return static_cast<jsize>(unitsToModifiedUtf8(Utf16Text::fromUtf8(h->object->text)).size());
}

// The characters are a separate copy, so they stay readable after the string reference is deleted,
// and they must be given back through ReleaseStringUTFChars.
const char* JNICALL getStringUTFChars(JNIEnv*, jstring text, jboolean* isCopy) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(text);
    if (h == nullptr || h->object->kind != Object::Kind::String) {
        s->misuse("GetStringUTFChars on a stale or non-string reference");
        return nullptr;
    }
    const std::string value = unitsToModifiedUtf8(Utf16Text::fromUtf8(h->object->text));
    std::unique_ptr<char[]> copy(new char[value.size() + 1]);
    std::memcpy(copy.get(), value.c_str(), value.size() + 1);
    // The address is taken before the move, which leaves copy empty. The buffer itself does not
    // move, so the address serves both as map key and as result.
    const char* chars = copy.get();
    s->borrowed[chars] = std::move(copy);
    if (isCopy != nullptr) *isCopy = JNI_TRUE;
    return chars;
}

// Only the address counts; the string argument is ignored. Releasing the same characters twice, or
// null, is noted as a misuse.
void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char* chars) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    if (s->borrowed.erase(chars) == 0) s->misuse("ReleaseStringUTFChars of characters never handed out");
}

void JNICALL deleteLocalRef(JNIEnv*, jobject reference) {
    if (reference == nullptr) return;
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(reference);
    // A global reference is left in place, so deleting it through the wrong function does not end
    // it. A second delete of the same local lands here as stale.
    if (h == nullptr || h->global) {
        s->misuse(h ? "DeleteLocalRef of a global reference" : "DeleteLocalRef of a stale or unknown reference");
        return;
    }
    s->handles.erase(reinterpret_cast<std::uintptr_t>(reference));
    ++s->deleted;
}

// Gives a new number for the same object, from either a local or a global reference. The two are
// deleted separately.
jobject JNICALL newLocalRef(JNIEnv*, jobject reference) {
    if (reference == nullptr) return nullptr;
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(reference);
    if (h == nullptr) {
        s->misuse("NewLocalRef of a stale reference");
        return nullptr;
    }
    return s->addHandle(h->object, false);
}

// The new reference does not depend on the one it was made from, and it outlives reset.
jobject JNICALL newGlobalRef(JNIEnv*, jobject reference) {
    if (reference == nullptr) return nullptr;
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(reference);
    if (h == nullptr) {
        s->misuse("NewGlobalRef of a stale reference");
        return nullptr;
    }
    return s->addHandle(h->object, true);
}

void JNICALL deleteGlobalRef(JNIEnv*, jobject reference) {
    if (reference == nullptr) return;
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(reference);
    if (h == nullptr || !h->global) {
        s->misuse("DeleteGlobalRef of a local, stale or unknown reference");
        return;
    }
    s->handles.erase(reinterpret_cast<std::uintptr_t>(reference));
}

// Compares the objects behind the references, so a local and a global reference to one object are
// the same. A stale reference counts as null here and is not noted as a misuse.
jboolean JNICALL isSameObject(JNIEnv*, jobject a, jobject b) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* ha = a ? s->find(a) : nullptr;
    Handle* hb = b ? s->find(b) : nullptr;
    std::shared_ptr<Object> oa = ha ? ha->object : nullptr;
    std::shared_ptr<Object> ob = hb ? hb->object : nullptr;
    return oa == ob ? JNI_TRUE : JNI_FALSE;
}

// The handle table has no limit on locals, so the request succeeds; 0 is JNI_OK.
jint JNICALL ensureLocalCapacity(JNIEnv*, jint) { return 0; }

jint JNICALL throwObject(JNIEnv* env, jthrowable throwable) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(throwable);
    if (h == nullptr) {
        s->misuse("Throw of a stale reference");
        return JNI_ERR;
    }
    // The pending entry shares the object, so the caller may delete its reference afterwards.
    s->pending[env] = h->object;
    return JNI_OK;
}

jint JNICALL throwNew(JNIEnv* env, jclass clazz, const char* message) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    Handle* h = s->find(clazz);
    if (h == nullptr || h->object->kind != Object::Kind::Class) {
        s->misuse("ThrowNew with a stale or non-class reference");
        return JNI_ERR;
    }
    s->pending[env] =
        std::make_shared<Object>(Object{Object::Kind::Throwable, h->object->classPath, message ? message : ""});
    return JNI_OK;
}

// Reports the exception without clearing it. Each call makes another local reference that the
// caller must delete, and ExceptionClear is still needed before the next lookup.
jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    auto it = s->pending.find(env);
    if (it == s->pending.end()) return nullptr;
    return static_cast<jthrowable>(s->addHandle(it->second, false));
}

void JNICALL exceptionDescribe(JNIEnv* env) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    auto it = s->pending.find(env);
    if (it == s->pending.end()) return;
    std::fprintf(stderr, "Exception %s: %s\n", it->second->classPath.c_str(), it->second->text.c_str());
    // Describing also clears the exception, so an ExceptionCheck after it answers false.
    s->pending.erase(it);
}

void JNICALL exceptionClear(JNIEnv* env) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    s->pending.erase(env);
}

jboolean JNICALL exceptionCheck(JNIEnv* env) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    return s->pending.count(env) ? JNI_TRUE : JNI_FALSE;
}

jint JNICALL getJavaVM(JNIEnv*, JavaVM** vm) {
    *vm = &stateOf()->vm;
    return JNI_OK;
}

// Built once, on first use, and shared by the environments. Entries not set here stay null, so
// native code that starts using another JNI function needs it added to this list first.
const JNINativeInterface_* envFunctions() {
    static const JNINativeInterface_ table = [] {
        JNINativeInterface_ t{};
        t.GetVersion = &getVersion;
        t.FindClass = &findClass;
        t.Throw = &throwObject;
        t.ThrowNew = &throwNew;
        t.ExceptionOccurred = &exceptionOccurred;
        t.ExceptionDescribe = &exceptionDescribe;
        t.ExceptionClear = &exceptionClear;
        t.NewGlobalRef = &newGlobalRef;
        t.DeleteGlobalRef = &deleteGlobalRef;
        t.DeleteLocalRef = &deleteLocalRef;
        t.IsSameObject = &isSameObject;
        t.NewLocalRef = &newLocalRef;
        t.EnsureLocalCapacity = &ensureLocalCapacity;
        t.GetStaticMethodID = &getStaticMethodID;
        t.CallStaticObjectMethod = &callStaticObjectMethod;
        t.CallStaticObjectMethodV = &callStaticObjectMethodV;
        t.CallStaticObjectMethodA = &callStaticObjectMethodA;
        t.CallStaticBooleanMethod = &callStaticBooleanMethod;
        t.CallStaticBooleanMethodV = &callStaticBooleanMethodV;
        t.CallStaticBooleanMethodA = &callStaticBooleanMethodA;
        t.CallStaticIntMethod = &callStaticIntMethod;
        t.CallStaticIntMethodV = &callStaticIntMethodV;
        t.CallStaticIntMethodA = &callStaticIntMethodA;
        t.CallStaticLongMethod = &callStaticLongMethod;
        t.CallStaticLongMethodV = &callStaticLongMethodV;
        t.CallStaticLongMethodA = &callStaticLongMethodA;
        t.CallStaticDoubleMethod = &callStaticDoubleMethod;
        t.CallStaticDoubleMethodV = &callStaticDoubleMethodV;
        t.CallStaticDoubleMethodA = &callStaticDoubleMethodA;
        t.CallStaticVoidMethod = &callStaticVoidMethod;
        t.CallStaticVoidMethodV = &callStaticVoidMethodV;
        t.CallStaticVoidMethodA = &callStaticVoidMethodA;
        t.NewString = &newString;
        t.GetStringLength = &getStringLength;
        t.GetStringRegion = &getStringRegion;
        t.NewStringUTF = &newStringUTF;
        t.GetStringUTFLength = &getStringUTFLength;
        t.GetStringUTFChars = &getStringUTFChars;
        t.ReleaseStringUTFChars = &releaseStringUTFChars;
        t.GetJavaVM = &getJavaVM;
        t.ExceptionCheck = &exceptionCheck;
        return t;
    }();
    return &table;
}

// --- JavaVM functions -------------------------------------------------------

jint JNICALL vmGetEnv(JavaVM*, void** penv, jint) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    // Only looks the thread up and does not attach it; a null environment with JNI_EDETACHED tells
    // the caller to attach. The requested version is not checked.
    auto it = s->envs.find(std::this_thread::get_id());
    if (it == s->envs.end()) {
        *penv = nullptr;
        return JNI_EDETACHED;
    }
    *penv = it->second.get();
    return JNI_OK;
}

jint JNICALL vmAttachCurrentThread(JavaVM*, void** penv, void*) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    auto& env = s->envs[std::this_thread::get_id()];
    // The index operator has just made an empty slot if the thread was new. A thread that is
    // already attached gets its existing environment back, so attaching twice does no harm.
    if (!env) {
        env.reset(new JNIEnv_());
        env->functions = envFunctions();
    }
    *penv = env.get();
    return JNI_OK;
}

jint JNICALL vmDetachCurrentThread(JavaVM*) {
    auto* s = stateOf();
    std::lock_guard<std::mutex> lock(s->mutex);
    auto it = s->envs.find(std::this_thread::get_id());
    if (it == s->envs.end()) return JNI_EDETACHED;
    // Must come before the environment is freed, since its address is the key; a later environment
    // at the same address would otherwise start with an old exception pending. Local references
    // are not tied to a thread, so those left over stay in the table and still count as live.
    s->pending.erase(it->second.get());
    s->envs.erase(it);
    return JNI_OK;
}

// Refuses, because the state is meant to last as long as the process.
jint JNICALL vmDestroyJavaVM(JavaVM*) { return JNI_ERR; }

const JNIInvokeInterface_* vmFunctions() {
    static const JNIInvokeInterface_ table = [] {
        JNIInvokeInterface_ t{};
        t.DestroyJavaVM = &vmDestroyJavaVM;
        t.AttachCurrentThread = &vmAttachCurrentThread;
        t.DetachCurrentThread = &vmDetachCurrentThread;
        t.GetEnv = &vmGetEnv;
        t.AttachCurrentThreadAsDaemon = &vmAttachCurrentThread;
        return t;
    }();
    return &table;
}

// Attaches the calling thread if needed and does not detach it. Both VM functions lock the state's
// mutex, so this must not be called while holding it.
JNIEnv* currentEnv(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) {
        vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
    }
    return env;
}

}  // namespace

JavaValue JavaValue::fromBool(bool value) {
    JavaValue v;
    v.kind = Kind::Bool;
    v.boolean = value;
    return v;
}

// Stored in the same field as a long, so the value can answer either an int or a long method.
JavaValue JavaValue::fromInt(jint value) {
    JavaValue v;
    v.kind = Kind::Int;
    v.integer = value;
    return v;
}

JavaValue JavaValue::fromLong(jlong value) {
    JavaValue v;
    v.kind = Kind::Long;
    v.integer = value;
    return v;
}

JavaValue JavaValue::fromDouble(double value) {
    JavaValue v;
    v.kind = Kind::Double;
    v.real = value;
    return v;
}

JavaValue JavaValue::fromString(const std::string& text) {
    JavaValue v;
    v.kind = Kind::String;
    v.text = text;
    return v;
}

JavaValue JavaValue::null() {
    JavaValue v;
    v.kind = Kind::Null;
    return v;
}

// The text carries the exception's class, with dots or slashes, and not a message; dispatch leaves
// the message empty.
JavaValue JavaValue::thrown(const std::string& exceptionClass) {
    JavaValue v;
    v.kind = Kind::Thrown;
    v.text = exceptionClass;
    return v;
}

JavaBridgeDesktop::JavaBridgeDesktop() : state_(new State()) {
    // The function table is in place before gState makes the state reachable.
    state_->vm.functions = vmFunctions();
    gState = state_;
}

JavaBridgeDesktop& JavaBridgeDesktop::instance() {
    // Never destroyed: threads may still detach while the process exits.
    static JavaBridgeDesktop* desktop = new JavaBridgeDesktop();
    return *desktop;
}

JavaVM* JavaBridgeDesktop::vm() { return &state_->vm; }

void JavaBridgeDesktop::install() {
    // The VM is handed over first, so that the bridge already has it when it is given the activity
    // context.
    JavaBridge::setJavaVM(vm());
    JNIEnv* env = currentEnv(vm());
    jobject context = newGlobalObject("android/content/Context");
    JavaBridge::setActivityContext(env, context);
    // The bridge holds a global reference of its own to the context, so this one is given up;
    // otherwise each install would leave one more live global behind.
    env->DeleteGlobalRef(context);
}

void JavaBridgeDesktop::registerStaticMethod(const std::string& classPath, const std::string& method,
                                             const std::string& signature, Handler handler) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    MethodKey key{normalised(classPath), method, signature};
    auto it = state_->methodIndex.find(key);
    // Registering the same triple again only swaps the handler. Method ids already found stay good
    // and call the new one, and the class count must not go up.
    if (it != state_->methodIndex.end()) {
        state_->methods[it->second].handler = std::move(handler);
        return;
    }
    state_->methods.push_back(Method{std::get<0>(key), method, signature, std::move(handler), true});
    state_->methodIndex[key] = state_->methods.size() - 1;
    ++state_->classMethodCounts[std::get<0>(key)];
}

// Ids already handed out for the method are refused from now on. Registering it again makes a new
// slot with a new id, so native code has to look it up again.
void JavaBridgeDesktop::unregisterStaticMethod(const std::string& classPath, const std::string& method,
                                               const std::string& signature) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto it = state_->methodIndex.find(MethodKey{normalised(classPath), method, signature});
    if (it == state_->methodIndex.end()) return;
    Method& entry = state_->methods[it->second];
    entry.registered = false;
    entry.handler = nullptr;
    // With its last method gone, the class disappears too and FindClass fails for it.
    if (--state_->classMethodCounts[entry.classPath] == 0) state_->classMethodCounts.erase(entry.classPath);
    state_->methodIndex.erase(it);
}

// Collects the keys first and lets go of the lock, because unregisterStaticMethod takes the same
// mutex and erases from the map being walked. A key removed by another thread in between is simply
// ignored.
void JavaBridgeDesktop::unregisterClass(const std::string& classPath) {
    std::string path = normalised(classPath);
    std::vector<MethodKey> keys;
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        for (const auto& entry : state_->methodIndex) {
            if (std::get<0>(entry.first) == path) keys.push_back(entry.first);
        }
    }
    for (const auto& key : keys) unregisterStaticMethod(std::get<0>(key), std::get<1>(key), std::get<2>(key));
}

bool JavaBridgeDesktop::hasStaticMethod(const std::string& classPath, const std::string& method,
                                        const std::string& signature) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->methodIndex.count(MethodKey{normalised(classPath), method, signature}) > 0;
}

std::vector<JavaCall> JavaBridgeDesktop::calls() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->calls;
}

// Matches on class and method name alone, so overloads with different signatures come back
// together, in the order they were called.
std::vector<JavaCall> JavaBridgeDesktop::callsTo(const std::string& classPath, const std::string& method) const {
    std::string path = normalised(classPath);
    std::lock_guard<std::mutex> lock(state_->mutex);
    std::vector<JavaCall> matching;
    for (const auto& call : state_->calls) {
        if (call.classPath == path && call.method == method) matching.push_back(call);
    }
    return matching;
}

void JavaBridgeDesktop::clearCalls() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->calls.clear();
}

long JavaBridgeDesktop::liveLocalReferences() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->liveLocals();
}

long JavaBridgeDesktop::localReferencesMade() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->made;
}

long JavaBridgeDesktop::localReferencesDeleted() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->deleted;
}

long JavaBridgeDesktop::liveGlobalReferences() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    // A handle is either local or global, so what is not local must be global.
    return static_cast<long>(state_->handles.size()) - state_->liveLocals();
}

long JavaBridgeDesktop::borrowedStringCharacters() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return static_cast<long>(state_->borrowed.size());
}

long JavaBridgeDesktop::misuseCount() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return static_cast<long>(state_->misuses.size());
}

std::vector<std::string> JavaBridgeDesktop::misuses() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->misuses;
}

// The caller owns the reference and ends it with DeleteGlobalRef. It does not count among the
// local references made.
jobject JavaBridgeDesktop::newGlobalObject(const std::string& classPath) {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->addHandle(std::make_shared<Object>(Object{Object::Kind::Instance, normalised(classPath), ""}), true);
}

// Gives "" for a null or stale reference without noting a misuse. For a class reference it gives
// the class it names, not java/lang/Class.
std::string JavaBridgeDesktop::classOf(jobject reference) const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    Handle* h = state_->find(reference);
    return h ? h->object->classPath : std::string();
}

void JavaBridgeDesktop::raiseException(const std::string& exceptionClass) {
    // Fetched before the lock is taken, because finding the environment locks the same mutex. The
    // exception is pending for the calling thread only.
    JNIEnv* env = currentEnv(vm());
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->pending[env] = std::make_shared<Object>(Object{Object::Kind::Throwable, normalised(exceptionClass), ""});
}

bool JavaBridgeDesktop::exceptionPending() const {
    // Though const, this may attach the calling thread as a side effect.
    JNIEnv* env = currentEnv(&state_->vm);
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->pending.count(env) > 0;
}

// Environments, the VM and global references are kept, so an installed bridge goes on working with
// its context. Methods must be registered again, and since ids start over at 1, handles to methods
// found earlier must be looked up anew.
void JavaBridgeDesktop::reset() {
    std::lock_guard<std::mutex> lock(state_->mutex);
    state_->methods.clear();
    state_->methodIndex.clear();
    state_->classMethodCounts.clear();
    state_->calls.clear();
    for (auto it = state_->handles.begin(); it != state_->handles.end();) {
        // erase returns the following entry, which keeps the walk valid while locals are removed.
        it = it->second.global ? std::next(it) : state_->handles.erase(it);
    }
    state_->made = 0;
    state_->deleted = 0;
    // Frees the buffers, so characters obtained before the reset must no longer be read.
    state_->borrowed.clear();
    state_->misuses.clear();
    state_->pending.clear();
}
