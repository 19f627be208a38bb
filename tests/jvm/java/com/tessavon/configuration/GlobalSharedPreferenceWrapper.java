package com.tessavon.configuration;

import android.content.Context;
import com.tessavon.jvmtest.JavaSide;

/** The device-wide key-value store the maker's apps share. */
public class GlobalSharedPreferenceWrapper {
    public static final PreferenceFile store = new PreferenceFile("global-store.properties");

    public static void setItemInGlobalStore(Context context, String key, String value) {
        JavaSide.record("GlobalSharedPreferenceWrapper", "setItemInGlobalStore", context, key, value);
        store.set(key, value);
    }

    public static String getItemFromGlobalStore(Context context, String key) {
        JavaSide.record("GlobalSharedPreferenceWrapper", "getItemFromGlobalStore", context, key);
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
