/*
 * Answers the curriculum code by calling the installed function on each request, or asks the
 * shared Session when none is installed.
 */
#include "data/StoreSession.h"

#include "app/Session.h"

namespace {
std::function<std::string()>& source() {
    static std::function<std::string()> installed;
    return installed;
}
}  // namespace

std::string StoreSession::getUserCurriculumCode() {
    return source() ? source()() : Session::getSharedInstance()->getUserCurriculumCode();
}

void StoreSession::setCurriculumCodeSource(std::function<std::string()> curriculumCode) {
    source() = std::move(curriculumCode);
}
