package com.tessavon.analytics;

import com.tessavon.jvmtest.JavaSide;

/** Counts the maker's apps on the device. */
public class Analytics {
    public static long getInstalledAppCount() {
        JavaSide.record("Analytics", "getInstalledAppCount");
        return 3L;
    }
}
