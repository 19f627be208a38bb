package com.tessavon.analytics;

import com.tessavon.jvmtest.JavaSide;

/** The analytics delivery: each text is one JSON object. */
public class Logger {
    public static void start(String commonProperties) {
        JavaSide.record("Logger", "start", commonProperties);
    }

    public static void updateUserProfile(String profile) {
        JavaSide.record("Logger", "updateUserProfile", profile);
    }

    public static void onRaiseEvent(String event) {
        JavaSide.record("Logger", "onRaiseEvent", event);
    }
}
