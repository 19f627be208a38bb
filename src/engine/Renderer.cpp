/*
 * Tallies commands as they leave the queue; a rebuilt context drops queued ones and raises the
 * generation before listeners hear of it.
 */
#include "engine/Renderer.h"

#include "engine/EventDispatcher.h"
#include "engine/SceneDirector.h"

void Renderer::flush() {
    if (queued_ == 0) return;
    ++flushes_;
    flushed_ += queued_;
    queued_ = 0;
}

void Renderer::recreateContext() {
    queued_ = 0;
    ++generation_;
    SceneDirector::getInstance()->getEventDispatcher()->dispatchCustomEvent(kEventRendererRecreated);
}

void Renderer::reset() {
    queued_ = 0;
    flushes_ = 0;
    flushed_ = 0;
}
