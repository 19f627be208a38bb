package com.tessavon.quazzle2;

import android.content.Context;
import com.tessavon.jvmtest.JavaSide;

/** The activity: it starts the library, draws its frames and takes the back key at home. */
public class AppActivity extends Context {
    public static native void nativeStart(Context activity);

    public static native boolean nativeSurfaceCreated(int widthPixels, int heightPixels, int dpi, String assetFolder,
                                                      String writableFolder);

    public static native boolean nativeRender();

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void nativeKeyReleased(int keyCode);

    public static boolean navigateToHome() {
        JavaSide.record("AppActivity", "navigateToHome");
        return true;
    }

    public static boolean openURL(String url) {
        JavaSide.record("AppActivity", "openURL", url);
        return true;
    }
}
