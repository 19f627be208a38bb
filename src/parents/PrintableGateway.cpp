/*
 * Passes worksheet addresses to Java through one shared instance, created under a function-local
 * static, so that even simultaneous first calls from several threads construct it once.
 */
#include "parents/PrintableGateway.h"

#include "app/JNIHelper.h"

namespace tessavon {
namespace printable {

PrintableGateway* PrintableGateway::getInstance() {
    static PrintableGateway* instance = [] {
        auto* gateway = new PrintableGateway();
        gateway->init();
        return gateway;
    }();
    return instance;
}

void PrintableGateway::downloadPDF(const std::string& address) {
    JNIHelper::invokeVoidMethodWithStringArgument("downloadPDF", kJavaClass, address);
}

}  // namespace printable
}  // namespace tessavon
