#pragma once
#include <cstdint>
#include <functional>

#include "engine/RefCounted.h"

class BoxedFloat;
class BoxedInteger;
class BoxedString;
class RefArray;

// Every random number of the game comes from here. The numbers come from the
// system's cryptographic generator; tests swap in a seeded or scripted source
// with `setSource`, so the order of draws can be pinned.
class TessavonRandom : public RefCounted {
public:
    using Source = std::function<std::uint32_t()>;

    // Made on demand and autoreleased; made anew once the last one is gone.
    static TessavonRandom* getSharedInstance();

    // Replaces the generator for every draw of the process (tests). An empty
    // function restores the system's cryptographic generator. Thread-safe.
    static void setSource(Source source);
    // A reproducible source for tests and tools (Mersenne twister over the seed).
    static Source seededSource(std::uint32_t seed);
    // One draw from the current source; thread-safe.
    static std::uint32_t nextUInt32();

    ~TessavonRandom() override;

    virtual BoxedString* generatePassword(int length);
    virtual BoxedString* generateUUID();
    virtual int randomBetweenAnd(int a, int b);
    virtual RefArray* randomInitialPosition();
    virtual int randomIntBetweenAndExcluding(int lo, int hi, int excluded);
    virtual BoxedInteger* randomBetweenAndExcluding(BoxedInteger* lo, BoxedInteger* hi, BoxedInteger* excluded);
    virtual BoxedInteger* randomBetweenAndExcluding(BoxedFloat* lo, BoxedFloat* hi, BoxedFloat* excluded);
    virtual BoxedInteger* randomBetweenAndExcluding(BoxedFloat* lo, BoxedFloat* hi, BoxedString* excluded);
    virtual BoxedInteger* randomBetweenAndExcludingNumbers(BoxedInteger* lo, BoxedInteger* hi, RefArray* excluded);
    virtual BoxedInteger* randomBetweenAndExcludingNumbers(BoxedFloat* lo, BoxedFloat* hi, RefArray* excluded);
    virtual std::uint32_t randomNumber();
    virtual bool init();

    // The password alphabet: a-z, A-Z, 0-9.
    const BoxedString* getAlphabet() const { return alphabet_; }

    // An exclusion draw gives up after this many draws and keeps the last one.
    static constexpr int kMaxExclusionDraws = 100;

    TessavonRandom() = default;

private:
    int drawExcluding(int lo, int hi, RefArray* excluded);

    BoxedString* alphabet_ = nullptr;
    int alphabetLength_ = 0;
};
