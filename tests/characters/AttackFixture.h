#pragma once
// The board of CharacterFixture with a hero and monsters of the cast, as the
// attack tests need them:
//
//   castMember(name, cell)  a character of the cast made by the character
//                           table, initialised, sized for the board and put
//                           on the cell (kept to the end of the test)
//   heroNamed(skeleton)     a Doze on another skeleton (the fixture skeleton
//                           "attackhero" also carries "shock" and "squashed")
//   cellWidth()             the board's land cell width
//   raise(type, on, ctx)    an event of that type, without data, on a character
//   heard(entry)            the engine times at which the hero's recorder
//                           heard "hero <type>" or "hero other <type>";
//                           forget() starts the record anew
//   scriptRandom(values)    the next draws of TessavonRandom, then the seeded source
#include <cstdint>
#include <string>
#include <vector>

#include "CharacterFixture.h"

class AttackFixture : public CharacterFixture {
protected:
    void TearDown() override;

    SkeletonCharacter* castMember(const std::string& name, const PointF& cell);
    SkeletonCharacter* heroNamed(const std::string& skeleton, const PointF& cell);
    // Records every event type the attacks raise on the hero.
    void listenTo(SkeletonCharacter* hero);
    void raise(EventType type, SkeletonCharacter* on, BaseEventContext* context, RefCounted* data = nullptr);
    std::vector<double> heard(const std::string& entry) const;
    void forget() {
        log.clear();
        times.clear();
    }
    double now() const;
    float cellWidth() const;
    void scriptRandom(std::vector<std::uint32_t> values);
    int soundsPlayed(const std::string& file) const;
    // The horizontal facing of a character's skeleton: true when mirrored.
    static bool flipped(SkeletonCharacter* character);

    std::vector<std::string> log;
    std::vector<double> times;

private:
    std::vector<RefPtr<SkeletonCharacter>> cast_;
};
