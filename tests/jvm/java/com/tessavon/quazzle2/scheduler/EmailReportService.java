package com.tessavon.quazzle2.scheduler;

/** The report scheduler: it only calls the library. */
public class EmailReportService {
    public static native void onTrySendingEmailReports();
}
