package com.tessavon.configuration;

import android.content.Context;
import com.tessavon.jvmtest.JavaSide;

/** The app's local key-value store. */
public class SharedPreferenceWrapper {
    public static final PreferenceFile store = new PreferenceFile("local-store.properties");

    public static void setItemInLocalStore(Context context, String key, String value) {
        JavaSide.record("SharedPreferenceWrapper", "setItemInLocalStore", context, key, value);
        store.set(key, value);
    }

    public static String getItemFromLocalStore(Context context, String key) {
        JavaSide.record("SharedPreferenceWrapper", "getItemFromLocalStore", context, key);
        return store.get(key);
    }

    /** The test's own access, not recorded. */
    public static String stored(String key) {
        return store.get(key);
    }

    public static void put(String key, String value) {
        store.set(key, value);
    }
}
