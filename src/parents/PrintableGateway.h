#pragma once
#include <string>

#include "engine/RefCounted.h"

namespace tessavon {
namespace printable {

// The bridge to the Java side's worksheet download: `downloadPDF` hands one
// address to the static method of the same name, which fetches it; a Java
// side without that method is logged by the bridge and nothing else happens.
class PrintableGateway : public RefCounted {
public:
    static constexpr const char* kJavaClass = "com/tessavon/printables/PrintableController";

    // Made on first use, never destroyed.
    static PrintableGateway* getInstance();
    bool init() { return true; }

    void downloadPDF(const std::string& address);

    PrintableGateway() = default;
};

}  // namespace printable
}  // namespace tessavon
