/*
 * Pairs a retained address with a learner pointer that is merely stored, so the destructor
 * releases the address alone.
 */
#include "services/email/EmailReportData.h"

#include "engine/BoxedString.h"

EmailReportData* EmailReportData::create() { return makeAutoreleased<EmailReportData>(); }

EmailReportData::~EmailReportData() {
    if (email_) email_->release();
}

void EmailReportData::setEmail(BoxedString* email) { assignRetained(email_, email); }

bool EmailReportData::initWithEmailWithStudent(BoxedString* email, StudentModel* student) {
    // The previous address is given up here, so the object can be initialised again with another
    // one.
    setEmail(email);
    setStudent(student);
    return true;
}
