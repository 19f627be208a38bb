/*
 * Keeps one factory in a file-level pointer that the destructor clears, so a later sharedInstance
 * call builds a new one instead of returning a destroyed object.
 */
#include "app/AppStrategyFactory.h"

#include "app/FullAppStrategy.h"

namespace {
AppStrategyFactory* sharedFactory = nullptr;
}  // namespace

AppStrategyFactory* AppStrategyFactory::sharedInstance() {
    if (sharedFactory == nullptr) {
        auto* factory = new AppStrategyFactory();
        factory->init();
        sharedFactory = factory;
    }
    return sharedFactory;
}

AppStrategyFactory::~AppStrategyFactory() {
    if (sharedFactory == this) sharedFactory = nullptr;
}

AppStrategy* AppStrategyFactory::getAppStrategy() { return makeAutoreleased<FullAppStrategy>(); }
