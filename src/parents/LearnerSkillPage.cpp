/*
 * Gathers what a learner's skill filter page needs and keeps no state of its own. Callers take the
 * learner's id and login from the session into fields they own, then pass the id and login on to
 * get a page, or the id alone to get a heading name.
 */
#include "parents/LearnerSkillPage.h"

#include "app/Session.h"
#include "app/TessavonUtil.h"
#include "data/FacadeFactory.h"
#include "data/facades/StudentFacade.h"
#include "data/models/StudentModel.h"
#include "engine/BoxedString.h"
#include "engine/SceneDirector.h"
#include "parents/SkillFilterParentView.h"

SkillFilterParentView* LearnerSkillPage::build(BoxedInteger* studentId, BoxedString* studentLogin) {
    const SizeF window = SceneDirector::getInstance()->getWinSize();
    SkillFilterParentView* page = SkillFilterParentView::create();
    if (page == nullptr) return nullptr;
    // The position is the window's centre: a 1024 x 768 window gives (512, 384) with the full
    // window as size. The last argument hides the control for changing the learner.
    page->initWithStudentIdAndWithStudentLoginAndBackgroundPositionAndBackgroundContentSizeAndHideChangeStudentControl(
        studentId, studentLogin, PointF(window.width / 2.0f, window.height / 2.0f), window, true);
    page->setTag(BaseSkillView::kPageTag);
    return page;
}

BoxedString* LearnerSkillPage::shownFirstName(BoxedInteger* studentId) {
    auto* student = dynamic_cast<StudentModel*>(
        FacadeFactory::getSharedStudentFacadeInstance()->findByEntityId(studentId));
    // An unknown learner and one without a first name both end as an empty string, so the display
    // helper is not handed null.
    BoxedString* firstName = student != nullptr ? student->getFirstname() : nullptr;
    return TessavonUtil::getSharedInstance()->getDisplayStudentName(firstName ? firstName : BoxedString::create(), 11);
}

void LearnerSkillPage::takeLoggedInLearner(BoxedInteger*& studentId, BoxedString*& studentLogin) {
    Session* session = Session::getSharedInstance();
    assignRetained(studentId, session->getLoggedInStudentId());
    assignRetained(studentLogin, session->getLoggedInStudentLogin());
}
