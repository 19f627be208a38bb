package com.tessavon.nativeinfo;

import com.tessavon.jvmtest.JavaSide;

/** The library's log lines (CLSLOG). */
public class TessavonLogger {
    public static void LOG(String line) {
        if (JavaSide.echoLog) System.out.print("[TessavonLogger] " + line);
        JavaSide.record("TessavonLogger", "LOG", line);
    }
}
