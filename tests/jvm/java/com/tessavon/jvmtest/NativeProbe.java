package com.tessavon.jvmtest;

/** The test's own entries, in the test's copy of the library only. */
public final class NativeProbe {
    private NativeProbe() {
    }

    /** Each kind of the library's Java calls `times` times; "kind=last answer" lines. */
    public static native String callEachKind(int times);

    /** The same on a native thread the library attaches to the VM. */
    public static native String callEachKindOnNativeThread(int times);

    /** Shows an alert whose callback the probe records. */
    public static native void showAlert(String title, int tag);

    /** "tag:button:engine" (or ":other") per callback run, comma-separated. */
    public static native String alertCallbacks();

    /** The learners' logins as the database holds them, one a line. */
    public static native byte[] learnerLogins();

    /** A recording strategy becomes the nearby transport's delegate (it searches). */
    public static native void listenToPeer();

    /** What the recording strategy received: "started on engine", "text -1 ... on engine" lines, as bytes. */
    public static native byte[] peerEvents();

    /** One text through the nearby transport's send. */
    public static native boolean sendToPeer(String text);

    /** The nearby transport's cleanup. */
    public static native void stopPeer();

    /** Opens a board of two nearby devices for the logged-in (or first) learner. */
    public static native boolean openNearbyBoard();

    /** "state N player P result R" of the running nearby board, or "none". */
    public static native String nearbyBoard();
}
