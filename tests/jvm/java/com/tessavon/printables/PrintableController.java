package com.tessavon.printables;

import com.tessavon.jvmtest.JavaSide;

/** Document downloads. */
public class PrintableController {
    public static void downloadPDF(String address) {
        JavaSide.record("PrintableController", "downloadPDF", address);
    }
}
