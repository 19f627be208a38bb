package com.tessavon.rating;

import com.tessavon.jvmtest.JavaSide;

/** The in-app rating dialog. */
public class RatingController {
    public static void showInAppRatingPopup(String unused) {
        JavaSide.record("RatingController", "showInAppRatingPopup", unused);
    }
}
