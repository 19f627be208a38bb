/*
 * Maps a board's mode to one of four play strategies and hands the result out autoreleased.
 * `getPlayStrategyBy` settles the mode, `makeStrategy` allocates and runs `init`, and a strategy
 * that passes both is autoreleased and then bound to the detail.
 */
#include "board/strategies/PlayStrategyFactory.h"

#include <new>

#include "board/GameBoardDetail.h"
#include "board/strategies/SoloPlayerWithStoryPlayStrategy.h"
#include "board/strategies/SoloPlayerWithoutStoryPlayStrategy.h"
#include "multiplayer/strategies/MultiPlayerMultipleDevicesPlayStrategy.h"
#include "multiplayer/strategies/MultiPlayerSingleDevicePlayStrategy.h"

namespace {
// A borrowed pointer: the autorelease pool owns the instance, and the destructor resets this so
// that the next `sharedInstance` builds anew.
PlayStrategyFactory* remembered = nullptr;

// Answers null when allocation or `init` fails; otherwise the caller owns the reference.
template <class Strategy>
BasePlayStrategy* makeStrategy() {
    auto* strategy = new (std::nothrow) Strategy();
    if (strategy == nullptr) return nullptr;
    if (!strategy->init()) {
        delete strategy;
        return nullptr;
    }
    return strategy;
}
}  // namespace

PlayStrategyFactory* PlayStrategyFactory::sharedInstance() {
    if (remembered == nullptr) remembered = makeAutoreleased<PlayStrategyFactory>();
    return remembered;
}

PlayStrategyFactory::~PlayStrategyFactory() {
    // A factory created elsewhere must not clear the shared one when it dies.
    if (remembered == this) remembered = nullptr;
}

BasePlayStrategy* PlayStrategyFactory::getPlayStrategyBy(GameBoardDetail* detail) {
    // A missing detail counts as story mode, as does a mode that none of the tests below names.
    const GameMode mode = detail != nullptr ? detail->getMode() : kGameModeStory;
    BasePlayStrategy* strategy = nullptr;
    if (mode == kGameModeNearbyDevices) {
        strategy = makeStrategy<MultiPlayerMultipleDevicesPlayStrategy>();
    } else if (mode == kGameModeSplitScreen) {
        strategy = makeStrategy<MultiPlayerSingleDevicePlayStrategy>();
    } else if (mode == kGameModeSoloWithoutStory) {
        strategy = makeStrategy<SoloPlayerWithoutStoryPlayStrategy>();
    } else {
        strategy = makeStrategy<SoloPlayerWithStoryPlayStrategy>();
    }
    if (strategy == nullptr) return nullptr;
    strategy->autorelease();
    strategy->initWithGameBoardDetail(detail);
    return strategy;
}
