#pragma once
#include <jni.h>

// Called by the Java report scheduler. Report e-mails are not sent from the
// library, so it does nothing.
extern "C" JNIEXPORT void JNICALL Java_com_tessavon_quazzle2_scheduler_EmailReportService_onTrySendingEmailReports(
    JNIEnv* env, jclass clazz);
