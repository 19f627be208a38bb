#include "board/strategies/PlayStrategyFactory.h"

#include <new>

#include "app/CLSLOG.h"
#include "board/GameBoardDetail.h"
#include "board/strategies/SoloPlayerWithStoryPlayStrategy.h"
#include "board/strategies/SoloPlayerWithoutStoryPlayStrategy.h"

namespace {
PlayStrategyFactory* remembered = nullptr;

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
    if (remembered == this) remembered = nullptr;
}

BasePlayStrategy* PlayStrategyFactory::getPlayStrategyBy(GameBoardDetail* detail) {
    const GameMode mode = detail != nullptr ? detail->getMode() : kGameModeStory;
    BasePlayStrategy* strategy = nullptr;
    if (mode == kGameModeNearbyDevices || mode == kGameModeSplitScreen) {
        // The two-player strategies come with the multiplayer subsystem.
        CLSLOG("PlayStrategyFactory: no strategy for the two-player mode %d", static_cast<int>(mode));
        return nullptr;
    }
    if (mode == kGameModeSoloWithoutStory) {
        strategy = makeStrategy<SoloPlayerWithoutStoryPlayStrategy>();
    } else {
        strategy = makeStrategy<SoloPlayerWithStoryPlayStrategy>();
    }
    if (strategy == nullptr) return nullptr;
    strategy->autorelease();
    strategy->initWithGameBoardDetail(detail);
    return strategy;
}
