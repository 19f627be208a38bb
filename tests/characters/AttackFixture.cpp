/*
 * Puts characters on the test board and raises events on them, so that an attack can be followed
 * as a list of times. Characters made here are set on a cell and kept in cast_ until TearDown().
 * listenTo() hangs a recorder on the hero, raise() hands an event and its context to a character,
 * and heard() then picks times out of log and times, which the recorder fills side by side. Call
 * listenTo() before raise(), since a blow may land while the event is still being raised.
 */
#include "AttackFixture.h"

#include <memory>

#include "app/TessavonRandom.h"
#include "board/grid/LandGrid.h"
#include "characters/events/BaseEvent.h"
#include "characters/heroes/Doze.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "engine/SkeletonAnimator.h"
#include "levels/TessavonFactory.h"

using charactertest::RecordingPower;

void AttackFixture::TearDown() {
    // The cast lets go of its characters before the base fixture is torn down, not after it.
    cast_.clear();
    CharacterFixture::TearDown();
}

SkeletonCharacter* AttackFixture::castMember(const std::string& name, const PointF& cell) {
    SkeletonCharacter* made = TessavonFactory::createCharacterInstance(name);
    if (made == nullptr) return nullptr;
    made->initCharacter();
    made->adjustScaleFor(kPlayContext);
    made->setPosition(at(cell));
    made->addToParentZ(static_cast<SceneNode*>(board_), 10);
    cast_.emplace_back(made);
    return made;
}

SkeletonCharacter* AttackFixture::heroNamed(const std::string& skeleton, const PointF& cell) {
    Doze* made = Doze::create();
    made->initCharacterWithName(0, BoxedString::create(skeleton));
    made->adjustScaleFor(kPlayContext);
    made->setIsHero(true);
    made->setPosition(at(cell));
    made->addToParentZ(static_cast<SceneNode*>(board_), 10);
    cast_.emplace_back(made);
    return made;
}

void AttackFixture::listenTo(SkeletonCharacter* hero) {
    hero->addPower(RecordingPower::create("hero",
                                          {kHaltMove, kStopAfterStep, kPunched, kPunchedFromLeft, kStung, kBurnt,
                                           kHypnotised, kDied, kAfterReincarnate, kVictimStateReset},
                                          &log, &times));
}

void AttackFixture::raise(EventType type, SkeletonCharacter* on, BaseEventContext* context, RefCounted* data) {
    on->performActionsOnEventWithContext(BaseEvent::createEvent(type, data, on, nullptr, nullptr, kNoEvent), context);
}

std::vector<double> AttackFixture::heard(const std::string& entry) const {
    std::vector<double> at;
    // Entry i of log belongs to entry i of times. A recorder created with a log alone leaves times
    // shorter, so the loop stops at the shorter of the two.
    for (std::size_t i = 0; i < log.size() && i < times.size(); ++i) {
        if (log[i] == entry) at.push_back(times[i]);
    }
    return at;
}

float AttackFixture::cellWidth() const { return static_cast<float>(board_->getLandGrid()->getCellWidth()); }

double AttackFixture::now() const { return SceneDirector::getInstance()->getTotalTimeMicros() / 1e6; }

void AttackFixture::scriptRandom(std::vector<std::uint32_t> values) {
    // The script and its position are held by shared pointers, so copies of the lambda go on from
    // the same place. Given {5, 9}, the draws are 5, then 9, then whatever the source seeded with
    // 11 yields.
    auto queue = std::make_shared<std::vector<std::uint32_t>>(std::move(values));
    auto next = std::make_shared<std::size_t>(0);
    auto fallback = TessavonRandom::seededSource(11);
    TessavonRandom::setSource([queue, next, fallback]() mutable -> std::uint32_t {
        if (*next < queue->size()) return (*queue)[(*next)++];
        return fallback();
    });
}

int AttackFixture::soundsPlayed(const std::string& file) const {
    int count = 0;
    for (const std::string& sound : board_->sounds) count += sound == "Assets/audio/sounds/" + file ? 1 : 0;
    return count;
}

bool AttackFixture::flipped(SkeletonCharacter* character) {
    // Mirroring is a negative horizontal scale. A character without a skeleton node counts as not
    // mirrored.
    SkeletonAnimator* node = character->getCharacterNode();
    return node != nullptr && node->getScaleX() < 0.0f;
}
