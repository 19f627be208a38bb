/*
 * Decides in one place which strategy the home screens get, so they depend on the base class
 * alone.
 */
#include "services/crosspromotion/CrossPromotionStrategyFactory.h"

#include "services/crosspromotion/BundledAppsCrossPromotionStrategy.h"

CrossPromotionStrategyFactory* CrossPromotionStrategyFactory::getInstance() {
    static CrossPromotionStrategyFactory* factory = nullptr;  // never released
    if (factory == nullptr) {
        // The static pointer makes creation and init() happen once, on the first call.
        factory = new CrossPromotionStrategyFactory();
        factory->init();
    }
    return factory;
}

CrossPromotionStrategy* CrossPromotionStrategyFactory::getCrossPromotionStrategy() {
    return BundledAppsCrossPromotionStrategy::create();
}
