package com.tessavon.nativeinfo;

import com.tessavon.jvmtest.JavaSide;

/** Device and app facts. */
public class AppDetails {
    public static volatile String packageName = "com.tessavon.quazzle2";
    public static volatile String deviceDetails = "JVM test device \u00e9\u4e2d\ud83d\ude00";

    public static String get() {
        JavaSide.record("AppDetails", "get");
        return deviceDetails;
    }

    public static String getVersionName() {
        JavaSide.record("AppDetails", "getVersionName");
        return "2.0";
    }

    public static boolean isNetworkReachable() {
        JavaSide.record("AppDetails", "isNetworkReachable");
        return false;
    }

    public static String getPackageName() {
        JavaSide.record("AppDetails", "getPackageName");
        return packageName;
    }

    public static boolean isUserCountryIndia() {
        JavaSide.record("AppDetails", "isUserCountryIndia");
        return false;
    }

    public static boolean isUserCountryBritain() {
        JavaSide.record("AppDetails", "isUserCountryBritain");
        return false;
    }

    public static boolean isUserCountryUSA() {
        JavaSide.record("AppDetails", "isUserCountryUSA");
        return true;
    }

    public static String getSystemLanguageCode() {
        JavaSide.record("AppDetails", "getSystemLanguageCode");
        return "en";
    }

    public static String getSystemRegionCode() {
        JavaSide.record("AppDetails", "getSystemRegionCode");
        return "US";
    }

    public static String getSystemLocale() {
        JavaSide.record("AppDetails", "getSystemLocale");
        return "en_US";
    }
}
