#pragma once

// Java-side names that belong to the platform build rather than to the game.
struct PlatformConfig {
    // The activity: its static navigateToHome ()Z hands over to the launcher.
    static constexpr const char* kActivityClassPath = "com/tessavon/quazzle2/AppActivity";
    // The class that shows native alerts and reports their dismissal.
    static constexpr const char* kAlertClassPath = "com/tessavon/quazzle2/alert/NativeAlertWrapper";
    // The platform's peer-to-peer service (nearby devices).
    static constexpr const char* kPeerToPeerClassPath = "com/tessavon/quazzle2/p2p/P2PWrapper";
    // The exported native start entry (declared in platform/NativeEntry.h).
    static constexpr const char* kNativeStartEntryName = "Java_com_tessavon_quazzle2_AppActivity_nativeStart";
};
