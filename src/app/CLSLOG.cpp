#include "app/CLSLOG.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "engine/JavaBridge.h"

namespace {

const std::size_t kBufferSize = 16384;
// Room for the line feed and the terminating zero is kept back.
const std::size_t kFormatLimit = kBufferSize - 3;
const std::size_t kMaxCharacters = kFormatLimit - 1;
const char* kUnformattable = "CLSLOG| a log line could not be formatted";

// A cut may split a multi-byte character; Java strings must not end in half of one.
std::size_t characterBoundary(const char* text, std::size_t length) {
    std::size_t end = length;
    std::size_t continuation = 0;
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80 && continuation < 3) {
        --end;
        ++continuation;
    }
    if (end == 0) return length;
    unsigned char lead = static_cast<unsigned char>(text[end - 1]);
    std::size_t needed = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (needed == 0) return length;            // plain ASCII before the continuation run: nothing split
    return continuation == needed ? length : end - 1;  // drop the incomplete character
}

void deliver(const std::string& line) {
    JavaStaticMethod log =
        JavaBridge::findStaticMethod("com/tessavon/nativeinfo/TessavonLogger", "LOG", "(Ljava/lang/String;)V");
    if (log) JavaBridge::callStaticVoidMethod(log, {line});
}

}  // namespace

void CLSLOG(const char* format, ...) {
    if (format == nullptr) return;
    try {
        std::unique_ptr<char[]> buffer(new (std::nothrow) char[kBufferSize]);
        if (!buffer) return;
        va_list args;
        va_start(args, format);
        va_list attempt;
        va_copy(attempt, args);
        // The limit caps the line, so the first buffer always holds the result
        // and no second try is needed; a negative result cannot be helped by a
        // bigger buffer.
        int written = std::vsnprintf(buffer.get(), kFormatLimit, format, attempt);
        va_end(attempt);
        va_end(args);

        std::string line;
        if (written < 0) {
            line = kUnformattable;
        } else {
            std::size_t length = static_cast<std::size_t>(written);
            if (length > kMaxCharacters) length = characterBoundary(buffer.get(), kMaxCharacters);
            line.assign(buffer.get(), length);
        }
        line += '\n';
        deliver(line);
    } catch (...) {
        // Logging never takes the caller down.
    }
}
