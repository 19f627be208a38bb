/*
 * Makes sure the session has a learner the database knows before the host starts a game. It keeps
 * the logged-in one when the student facade finds it; otherwise it finds or creates a fixed
 * learner, opens a session for it, and reads the id back from the session to confirm the login.
 */
#include "desktop/HostLearner.h"

#include <cstdio>

#include "app/Session.h"
#include "data/FacadeFactory.h"
#include "data/facades/GradeFacade.h"
#include "data/facades/StudentFacade.h"
#include "data/models/GradeModel.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/BoxedValues.h"

bool HostLearner::ensureLoggedIn(const char* what) {
    // A store in memory never gets here: the host stops when the store falls back.
    Session* session = Session::getSharedInstance();
    // The session answers 0 when nobody is logged in.
    BoxedInteger* loggedIn = session->getLoggedInStudentId();
    // An id alone is not enough: when the database has no learner for it, the code goes on to the
    // created learner as if nobody were logged in.
    if (loggedIn != nullptr && loggedIn->getValue() > 0 &&
        FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(loggedIn) != nullptr) {
        return true;
    }
    // Without this grade in the database the learner is still asked for, with grade id 0.
    GradeModel* grade = FacadeFactory::getSharedGradeFacadeInstance()->findByGradeCode(BoxedString::create(kCreatedGrade));
    StudentModel* learner = FacadeFactory::getSharedStudentFacadeInstance()->findOrCreateStudentAndGrade(
        BoxedString::create(kCreatedLogin), grade != nullptr ? grade->entityIdValue() : 0);
    if (learner == nullptr) {
        std::fprintf(stderr, "quazzle2-desktop: nobody is logged in and no learner could be created\n");
        return false;
    }
    session->beginSessionFor(learner);
    // A settings file that cannot be written keeps nobody logged in.
    BoxedInteger* now = session->getLoggedInStudentId();
    if (now == nullptr || now->getValue() != learner->entityIdValue()) {
        std::fprintf(stderr,
                     "quazzle2-desktop: the learner \"%s\" (id %d) could not be logged in: the settings cannot be "
                     "written (see the log)\n",
                     kCreatedLogin, learner->entityIdValue());
        return false;
    }
    std::printf("%s: nobody was logged in; created and logged in the learner \"%s\" (id %d, grade %s)\n", what,
                kCreatedLogin, learner->entityIdValue(), kCreatedGrade);
    std::fflush(stdout);
    return true;
}
