package com.tessavon.quazzle2.alert;

import com.tessavon.jvmtest.JavaSide;
import java.util.concurrent.atomic.AtomicInteger;

/** The platform's alert dialog: it answers an identifier made of `idPrefix` and a number. */
public class NativeAlertWrapper {
    public static volatile String idPrefix = "alert-";
    private static final AtomicInteger made = new AtomicInteger();

    public static String showNativeAlert(String title, String message, String cancelCaption, String secondCaption,
                                         String thirdCaption) {
        JavaSide.record("NativeAlertWrapper", "showNativeAlert", title, message, cancelCaption, secondCaption,
                        thirdCaption);
        return idPrefix + made.incrementAndGet();
    }

    /** The user closed the dialog: `which` is -1 for the positive button, -2 for the negative one. */
    public static native void alertDidDismiss(String alertId, int which);
}
