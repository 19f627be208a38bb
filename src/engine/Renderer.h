#pragma once
#include <cstdint>

// The draw queue. Headless: nodes that draw queue one command each; `flush`
// sends what is queued (the director flushes at the end of every draw pass,
// and a node may flush early so the next node's uniforms cannot overwrite
// its own). The GL context can be lost and rebuilt, which dispatches
// `kEventRendererRecreated` as a custom event: programs built before it are
// no longer valid and must be built again from their sources.
class Renderer {
public:
    static constexpr const char* kEventRendererRecreated = "event_renderer_recreated";

    void addCommand() { ++queued_; }
    void flush();
    std::uint64_t getQueuedCommandCount() const { return queued_; }
    std::uint64_t getFlushCount() const { return flushes_; }          // flushes that sent something
    std::uint64_t getFlushedCommandCount() const { return flushed_; }

    // The GL context was rebuilt (the platform calls it when the app comes back).
    void recreateContext();
    std::uint64_t getContextGeneration() const { return generation_; }

    void reset();

private:
    std::uint64_t queued_ = 0;
    std::uint64_t flushes_ = 0;
    std::uint64_t flushed_ = 0;
    std::uint64_t generation_ = 1;
};
