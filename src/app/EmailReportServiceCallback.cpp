/*
 * Gives the Java class's native method an empty body to link to.
 */
#include "app/EmailReportServiceCallback.h"

extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_scheduler_EmailReportService_onTrySendingEmailReports(
    JNIEnv*, jclass) {}
