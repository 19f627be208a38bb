// The desktop host's script reader: any text is read or refused with a
// message; events come out in frame order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "desktop/DesktopHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<DesktopHost::ScriptEvent> events;
    std::string error;
    if (!DesktopHost::parseScript(text, events, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    for (std::size_t i = 1; i < events.size(); ++i) {
        if (events[i].frame < events[i - 1].frame) std::abort();
    }
    return 0;
}
