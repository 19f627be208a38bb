#pragma once
// A scene with the test board of 6 x 4 cells (1365 x 768 phone window), the
// shipped skeletons and the test skeleton "monster", a seeded random source,
// the recording health bar for every character with health, and CLSLOG
// lines collected. The clock is stepped frame by frame (`tick`, `advance`).
//
//   hero(name, cell)        made by name, initialised, sized for the board,
//                           flagged as the hero and put on the cell
//   monster(cell, shots)    a TestMonster on the cell
//                           (both kept by the fixture, as a strategy keeps its players)
//   at(cell)                the content point of a cell (the grid's own)
//   cellOf(character)       the cell under the character's ground position
//   context(hero, bad)      BaseEventContext of the board (kept until the end
//                           of the test, so it may be raised with again later)
//   moveTo(who, cell, ctx)  kMoveTo on the character, as the board raises it
//   onDevice(device)        another device (tablet, multiplayer edition): the
//                           board moves to a new running scene
//   loginLearner(grade)     the shipped database opened and a learner of
//                           that grade code logged in
#include <string>
#include <vector>

#include "CharacterBoard.h"
#include "app/AppFixture.h"
#include "characters/events/BaseEventContext.h"

class Scene;
class SkeletonCharacter;

class CharacterFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    SkeletonCharacter* hero(const std::string& name = "Doze", const PointF& cell = PointF(0, 0));
    charactertest::TestMonster* monster(const PointF& cell, int shots = 0);
    PointF at(const PointF& cell) const;
    PointF cellOf(SkeletonCharacter* character) const;
    BaseEventContext* context(SkeletonCharacter* good, SkeletonCharacter* bad);
    void moveTo(SkeletonCharacter* character, const PointF& cell, BaseEventContext* context);
    void loginLearner(const std::string& gradeCode);
    void onDevice(const Device& device);
    // The recording bar of a character, or null.
    charactertest::TestHealthBar* barOf(SkeletonCharacter* character) const;
    // What plays on a track of the character's skeleton ("" for nothing,
    // and for a one-shot that has played); what poses it, played or not.
    std::string playing(SkeletonCharacter* character, int track) const;
    std::string posedBy(SkeletonCharacter* character, int track) const;
    bool isPlaying(SkeletonCharacter* character, const std::string& animation) const;
    bool loggedLine(const std::string& line) const { return logged(line); }
    int logLinesContaining(const std::string& fragment) const;

    Scene* scene_ = nullptr;
    charactertest::TestBoard* board_ = nullptr;  // retained

private:
    std::vector<RefPtr<SkeletonCharacter>> kept_;
    std::vector<RefPtr<BaseEventContext>> contexts_;
    bool storeOpen_ = false;
    std::string writablePathBefore_;
};
