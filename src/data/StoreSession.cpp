#include "data/StoreSession.h"

namespace {
std::function<std::string()>& source() {
    static std::function<std::string()> installed;
    return installed;
}
}  // namespace

std::string StoreSession::getUserCurriculumCode() { return source() ? source()() : std::string("CORE"); }

void StoreSession::setCurriculumCodeSource(std::function<std::string()> curriculumCode) {
    source() = std::move(curriculumCode);
}
