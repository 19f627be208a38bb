/*
 * Installs the health bar and the callback that passes an abandoned play on to its strategy's
 * onActualQuit.
 */
#include "board/BoardAnswers.h"

#include "board/controls/ControlsLayer.h"
#include "board/counters/ProgressBarHealthBar.h"
#include "board/strategies/BasePlayStrategy.h"
#include "ui/LayerBaseNeighbours.h"

void BoardAnswers::install() {
    ProgressBarHealthBar::install();
    LayerBaseNeighbours::setAbandonedPlayReporter([](TessavonLayerBase* layer) {
        // The cast gives null for other kinds of layer, which are then ignored.
        auto* controls = dynamic_cast<ControlsLayer*>(layer);
        BasePlayStrategy* strategy = controls != nullptr ? controls->getPlayStrategy() : nullptr;
        if (strategy != nullptr) strategy->onActualQuit();
    });
}
