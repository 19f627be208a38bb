package com.tessavon.nativeinfo;

import com.tessavon.jvmtest.JavaSide;

/** Locale asset downloads: nothing is downloaded here. */
public class TessavonAssetManager {
    public static void downloadAssetsForLocale(String locale) {
        JavaSide.record("TessavonAssetManager", "downloadAssetsForLocale", locale);
    }

    public static String getAssetPath() {
        JavaSide.record("TessavonAssetManager", "getAssetPath");
        return JavaSide.dataFolder + "/remote_assets/";
    }
}
