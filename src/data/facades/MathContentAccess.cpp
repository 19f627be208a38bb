/*
 * Forwards each request about a math object to a callback installed at run time. One set of
 * callbacks serves the whole program; install replaces it as a whole, and each static call fetches
 * it through readers() first. A null object or a missing callback gives default facts, so callers
 * test the facts, not the setup.
 */
#include "data/facades/MathContentAccess.h"

#include <mutex>

#include "app/CLSLOG.h"

namespace {
std::mutex readersMutex;
// Built on the first call, so install also works while other files' static objects are still being
// constructed.
MathContentAccess::Readers& installed() {
    static MathContentAccess::Readers readers;
    return readers;
}
}  // namespace

void MathContentAccess::install(Readers readers) {
    std::lock_guard<std::mutex> lock(readersMutex);
    installed() = std::move(readers);
}

// Hands out the stored set itself, not a copy: a later install shows through a reference already
// held.
const MathContentAccess::Readers& MathContentAccess::readers() {
    std::lock_guard<std::mutex> lock(readersMutex);
    return installed();
}

MathContentAccess::EquationFacts MathContentAccess::readEquation(RefCounted* equation) {
    const Readers& r = readers();
    if (equation == nullptr) return EquationFacts();
    if (!r.readEquation) {
        CLSLOG("MathContentAccess: no equation reader installed, equation ignored");
        return EquationFacts();
    }
    return r.readEquation(equation);
}

// Without a callback the id is dropped with no log line, unlike in the read methods.
void MathContentAccess::setGamePlayEqationEntityId(RefCounted* equation, BoxedInteger* entityId) {
    const Readers& r = readers();
    if (equation != nullptr && r.setGamePlayEqationEntityId) r.setGamePlayEqationEntityId(equation, entityId);
}

MathContentAccess::ResponseFacts MathContentAccess::readResponse(RefCounted* response) {
    const Readers& r = readers();
    if (response == nullptr) return ResponseFacts();
    if (!r.readResponse) {
        CLSLOG("MathContentAccess: no response reader installed, response read as empty");
        return ResponseFacts();
    }
    return r.readResponse(response);
}

MathContentAccess::SummaryFacts MathContentAccess::readSummary(RefCounted* summary) {
    const Readers& r = readers();
    if (summary == nullptr) return SummaryFacts();
    if (!r.readSummary) {
        CLSLOG("MathContentAccess: no summary reader installed, summary ignored");
        return SummaryFacts();
    }
    return r.readSummary(summary);
}

Answer* MathContentAccess::createFloatingAnswer(float value) {
    const Readers& r = readers();
    if (!r.createFloatingAnswer) {
        CLSLOG("MathContentAccess: no floating answer maker installed");
        return nullptr;
    }
    return r.createFloatingAnswer(value);
}
