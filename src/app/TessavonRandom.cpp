/*
 * Draws random numbers and builds bounded integers, exclusion draws, border cells and passwords
 * from them. Each draw goes from randomNumber to nextUInt32, which under one lock asks the
 * replacement source if one is set and otherwise the system generator. The boxed overloads unwrap
 * their bounds and end in drawExcluding, which repeats randomBetweenAnd until a value is allowed
 * or the draw limit is reached. init must run before generatePassword, since it sets up the
 * alphabet.
 */
#include "app/TessavonRandom.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>

#include "app/CLSLOG.h"
#include "app/TessavonConfiguration.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"
#include "engine/RefArray.h"

namespace {

// Holds no reference of its own; the destructor resets it when the shared object goes.
TessavonRandom* sharedRandom = nullptr;

// The mutex and the source are local statics, built on first use, so a draw made during another
// file's static initialization still finds them ready.
std::mutex& sourceMutex() {
    static std::mutex mutex;
    return mutex;
}

TessavonRandom::Source& replacementSource() {
    static TessavonRandom::Source source;
    return source;
}

std::uint32_t systemRandom() {
    // sodium_init is idempotent and thread-safe; it fails only when the system
    // generator cannot be opened, which leaves nothing sane to fall back on.
    static const bool ready = sodium_init() >= 0;
    if (!ready) {
        std::abort();
    }
    return randombytes_random();
}

// Null bounds read as 0, like negative ones.
int boundValue(const BoxedInteger* value) { return value ? value->getValue() : 0; }
// The fraction is dropped toward zero, so 3.9 becomes 3.
int boundValue(const BoxedFloat* value) { return value ? static_cast<int>(value->getValue()) : 0; }

// Entries that are not BoxedInteger are skipped and exclude nothing. The list itself must not be
// null.
bool listHolds(const RefArray* list, int value) {
    for (RefCounted* entry : *list) {
        const auto* number = dynamic_cast<const BoxedInteger*>(entry);
        if (number && number->getValue() == value) {
            return true;
        }
    }
    return false;
}

}  // namespace

TessavonRandom* TessavonRandom::getSharedInstance() {
    if (sharedRandom == nullptr) {
        sharedRandom = makeAutoreleased<TessavonRandom>();
    }
    return sharedRandom;
}

void TessavonRandom::setSource(Source source) {
    std::lock_guard<std::mutex> lock(sourceMutex());
    replacementSource() = std::move(source);
}

TessavonRandom::Source TessavonRandom::seededSource(std::uint32_t seed) {
    // std::function copies what it holds; the shared pointer makes all copies advance one engine,
    // so a copied source continues the sequence instead of repeating it.
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine]() { return static_cast<std::uint32_t>((*engine)()); };
}

std::uint32_t TessavonRandom::nextUInt32() {
    // The lock is held while the source runs, which also protects a seeded engine. A source must
    // not call nextUInt32 or setSource itself, as the mutex is not recursive and would deadlock.
    std::lock_guard<std::mutex> lock(sourceMutex());
    Source& source = replacementSource();
    return source ? source() : systemRandom();
}

TessavonRandom::~TessavonRandom() {
    if (alphabet_) {
        alphabet_->release();
    }
    if (sharedRandom == this) {
        sharedRandom = nullptr;
    }
}

bool TessavonRandom::init() {
    alphabet_ = BoxedString::create("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // Keeps the string past the autorelease pool; the destructor gives this reference back.
    alphabet_->retain();
    alphabetLength_ = static_cast<int>(alphabet_->length());
    return true;
}

std::uint32_t TessavonRandom::randomNumber() { return nextUInt32(); }

BoxedString* TessavonRandom::generatePassword(int length) {
    std::string text;
    if (length > 0) {
        text.reserve(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) {
            // The remainder is an index into the 62 characters: a draw of 27 gives 'B', and 62
            // wraps to 'a'. A length of zero or less draws nothing and gives "".
            text.push_back(alphabet_->text()[randomNumber() % static_cast<std::uint32_t>(alphabetLength_)]);
        }
    }
    return BoxedString::create(text);
}

// 36 is the length of a UUID's text, but the result is plain alphabet characters without hyphens
// or version digits.
BoxedString* TessavonRandom::generateUUID() { return generatePassword(36); }

// Both ends are included, may come in either order, and count as 0 when negative. For 7 and 3 with
// a draw of 12, the span is 5, 12 % 5 is 2 and the result is 5. Unsigned arithmetic lets 0 to
// INT_MAX work, where the span of 2^31 would overflow an int.
int TessavonRandom::randomBetweenAnd(int a, int b) {
    a = std::max(a, 0);
    b = std::max(b, 0);
    const std::uint32_t lo = static_cast<std::uint32_t>(std::min(a, b));
    const std::uint32_t hi = static_cast<std::uint32_t>(std::max(a, b));
    return static_cast<int>(lo + randomNumber() % (hi - lo + 1u));
}

RefArray* TessavonRandom::randomInitialPosition() {
    const int grid = TessavonConfiguration::getSharedInstance()->gridSize();
    // The three draws happen in this fixed order whatever their values; a scripted source depends
    // on it. The first picks the axis, the second the side, the third the place along that side.
    const int a = randomBetweenAnd(0, 1);
    const int b = randomBetweenAnd(0, 1);
    const int c = randomBetweenAnd(0, grid - 1);
    const int edge = b == 0 ? 0 : grid - 1;
    const int outside = b == 0 ? -1 : grid;
    int cells[4];
    if (a == 0) {
        // Yields a border cell and then its neighbour just outside the grid. On a grid of 8 with
        // draws 0, 1 and 2 this gives 2, 7, 2, 8.
        cells[0] = c; cells[1] = edge; cells[2] = c; cells[3] = outside;
    } else {
        cells[0] = edge; cells[1] = c; cells[2] = outside; cells[3] = c;
    }
    CLSLOG("X: %f, Y: %f", static_cast<double>(cells[0]), static_cast<double>(cells[1]));
    RefArray* result = RefArray::createWithCapacity(4);
    for (int cell : cells) {
        result->append(BoxedInteger::create(cell));
    }
    return result;
}

int TessavonRandom::drawExcluding(int lo, int hi, RefArray* excluded) {
    // The list's first entry is the first candidate and is excluded by
    // definition, so every call draws at least once.
    RefArray* list = excluded;
    if (list == nullptr || list->empty()) {
        // Draws are never negative, so -1 matches none of them and the first draw is accepted.
        list = RefArray::createWith({BoxedInteger::create(-1)});
    }
    int candidate = 0;
    // The limit ends the loop when every value is excluded. With bounds 3 and 3 and 3 excluded, it
    // draws 100 times and returns 3, so callers must cope with an excluded result.
    for (int draws = 1; draws <= kMaxExclusionDraws; ++draws) {
        candidate = randomBetweenAnd(lo, hi);
        if (!listHolds(list, candidate)) {
            break;
        }
    }
    return candidate;
}

int TessavonRandom::randomIntBetweenAndExcluding(int lo, int hi, int excluded) {
    // A negative exclusion has no effect, because no draw is below 0.
    return drawExcluding(lo, hi, RefArray::createWith({BoxedInteger::create(excluded)}));
}

BoxedInteger* TessavonRandom::randomBetweenAndExcluding(BoxedInteger* lo, BoxedInteger* hi, BoxedInteger* excluded) {
    // A null exclusion becomes a null list, which drawExcluding reads as nothing excluded.
    RefArray* list = excluded ? RefArray::createWith({excluded}) : nullptr;
    return randomBetweenAndExcludingNumbers(lo, hi, list);
}

BoxedInteger* TessavonRandom::randomBetweenAndExcluding(BoxedFloat* lo, BoxedFloat* hi, BoxedFloat* excluded) {
    // The excluded number is truncated like the bounds, so 4.7 rules out 4.
    RefArray* list = excluded ? RefArray::createWith({BoxedInteger::create(boundValue(excluded))}) : nullptr;
    return randomBetweenAndExcludingNumbers(lo, hi, list);
}

BoxedInteger* TessavonRandom::randomBetweenAndExcluding(BoxedFloat* lo, BoxedFloat* hi, BoxedString* excluded) {
    RefArray* list = excluded ? RefArray::createWith({BoxedInteger::create(excluded->intValue())}) : nullptr;
    return randomBetweenAndExcludingNumbers(lo, hi, list);
}

BoxedInteger* TessavonRandom::randomBetweenAndExcludingNumbers(BoxedInteger* lo, BoxedInteger* hi, RefArray* excluded) {
    return BoxedInteger::create(drawExcluding(boundValue(lo), boundValue(hi), excluded));
}

BoxedInteger* TessavonRandom::randomBetweenAndExcludingNumbers(BoxedFloat* lo, BoxedFloat* hi, RefArray* excluded) {
    return BoxedInteger::create(drawExcluding(boundValue(lo), boundValue(hi), excluded));
}
