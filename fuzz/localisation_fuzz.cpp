// A language's text file: whatever it holds, the game keeps running, every
// key of a readable file shows its text, and any other key shows itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/LocalizationSystem.h"
#include "engine/BoxedString.h"
#include "json/Json.h"
#include "support/FuzzEnvironment.h"

namespace {

// Looks the key up twice, once for its text and once for its factor, so both paths run on whatever
// the file held.
void expectShown(const std::string& key, const std::string& shown) {
    LocalizationSystem* texts = LocalizationSystem::sharedLocalSystem();
    if (texts->localizedStringForKeyValue(key, nullptr)->text() != shown) std::abort();
    const float factor = texts->getLocalisedStringMultiplicationFactor(BoxedString::create(key));
    // Written as a negated range test so that NaN fails too: both comparisons are false for it,
    // and the negation aborts.
    if (!(factor >= 0.0f && factor <= 1.0f)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const FuzzEnvironment& environment = FuzzEnvironment::get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    environment.writeAsset("fr.lproj/Localizable.json", text);
    LocalizationSystem::sharedLocalSystem()->setLanguage(std::string("fr"));

    json::value file;
    try {
        // A text that does not parse leaves the value as it was made, not an object, so only the
        // absent key is checked below.
        file = json::parse(text);
    } catch (const json::parse_error&) {
    }
    if (file.is_object()) {
        for (const auto& member : file.as_object()) {
            const json::value& v = member.second;
            // For {"a": "Oui", "b": "", "c": [1]}, a shows Oui while b and c show their own keys.
            const bool hasText = !v.is_object() && !v.is_array() && !v.text().empty();
            expectShown(member.first, hasText ? v.text() : member.first);
        }
    }
    const std::string absent = "a key no file holds \xe6\x97\xa5";
    // The input may hold this very key, so that is ruled out first.
    if (!file.has(absent)) expectShown(absent, absent);
    environment.endOfInput();
    return 0;
}
