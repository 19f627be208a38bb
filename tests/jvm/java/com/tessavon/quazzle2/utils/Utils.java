package com.tessavon.quazzle2.utils;

import com.tessavon.jvmtest.JavaSide;

/** The device class: a phone here. */
public class Utils {
    public static boolean getIsTablet() {
        JavaSide.record("Utils", "getIsTablet");
        return false;
    }

    public static boolean getIsLargeTablet() {
        JavaSide.record("Utils", "getIsLargeTablet");
        return false;
    }
}
