package com.tessavon.quazzle2.p2p;

import com.tessavon.jvmtest.JavaSide;

/**
 * The platform's peer-to-peer service: it records the searches, the sends and
 * the stops; `delivers` is what a send answers. The service calls back
 * through the natives on its own threads.
 */
public class P2PWrapper {
    public static volatile boolean delivers = true;

    public static void findMatchWithMinPlayersMaxPlayerViewControllerDelegate() {
        JavaSide.record("P2PWrapper", "findMatchWithMinPlayersMaxPlayerViewControllerDelegate");
    }

    public static void cleanup() {
        JavaSide.record("P2PWrapper", "cleanup");
    }

    public static boolean sendDataToAllPlayers(String text) {
        JavaSide.record("P2PWrapper", "sendDataToAllPlayers", text);
        return delivers;
    }

    /** A peer was found and connected. */
    public static native void onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate();

    /** The peer went away. */
    public static native void onAfterDisconnect();

    /** The search ended without a peer. */
    public static native void onExitFindMatchWithoutSuccess();

    /** One message text from the peer; may be null. */
    public static native void onReceiveDataFromPlayer(String text);
}
