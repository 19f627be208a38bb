package com.tessavon.jvmtest;

import com.tessavon.analytics.Logger;
import com.tessavon.configuration.GlobalSharedPreferenceWrapper;
import com.tessavon.configuration.SharedPreferenceWrapper;
import com.tessavon.quazzle2.AppActivity;
import com.tessavon.quazzle2.alert.NativeAlertWrapper;
import com.tessavon.nativeinfo.AppDetails;
import com.tessavon.quazzle2.migration.AppMigratorWrapper;
import com.tessavon.quazzle2.p2p.P2PWrapper;
import com.tessavon.quazzle2.scheduler.EmailReportService;
import java.io.File;
import java.io.IOException;
import java.lang.management.ManagementFactory;
import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.Comparator;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Stream;
import javax.management.ObjectName;

/**
 * The library inside a real VM: one scenario a run (each run is a new VM),
 * named by the first argument. The library comes from --library, the assets
 * from --assets, the writable folder (the stores' files too) is --data. The
 * run fails (exit 1) on the first broken expectation or anything thrown
 * out of the library; the run under -Xcheck:jni also fails on any line the
 * check prints (the test's runner looks for them).
 */
public final class JvmLibraryTest {
    /** Accents, CJK and an emoji (two UTF-16 units, four UTF-8 bytes). */
    static final String NAME = "Zo\u00eb \u5c0f\u660e \ud83d\ude00";
    static final String LONE_HIGH_HALF = "Ana\ud800";
    static final String LONE_LOW_HALF = "\udc00Ben";
    static final String STUDENTS = "com.tessavon.students";

    private static String assets;
    private static String data;
    private static AppActivity activity;
    private static int checks = 0;

    public static void main(String[] args) {
        String scenario = args.length > 0 ? args[0] : "";
        String library = "";
        for (int i = 1; i + 1 < args.length; i += 2) {
            switch (args[i]) {
                case "--library": library = args[i + 1]; break;
                case "--assets": assets = args[i + 1]; break;
                case "--data": data = args[i + 1]; break;
                default: fail("unknown option " + args[i]);
            }
        }
        JavaSide.dataFolder = data;
        JavaSide.echoLog = System.getenv("Q2_JVM_TEST_LOG") != null;
        try {
            System.load(library);
            switch (scenario) {
                case "FirstLaunch": firstLaunch(); break;
                case "SecondLaunch": secondLaunch(); break;
                case "Texts": texts(); break;
                case "Threads": threads(); break;
                case "BackgroundFrames": backgroundFrames(); break;
                case "ThrowingJavaSide": throwingJavaSide(); break;
                case "LocalReferences": localReferences(); break;
                case "PeerToPeer": peerToPeer(); break;
                case "NearbyBoard": nearbyBoard(); break;
                default: fail("unknown scenario \"" + scenario + "\"");
            }
        } catch (Throwable thrown) {
            thrown.printStackTrace(System.out);
            fail("the scenario threw " + thrown);
        }
        System.out.println(scenario + ": all " + checks + " checks passed");
        System.out.flush();
        // Native threads the library attached may still be alive.
        System.exit(0);
    }

    // ---- the scenarios

    /** A fresh data folder: the database is installed, "First Launch" goes out once, the stores are written. */
    static void firstLaunch() throws IOException {
        freshDataFolder();
        GlobalSharedPreferenceWrapper.put(STUDENTS, learnerList(NAME));
        AppMigratorWrapper.stepsToRun = new int[] {51, 102, 106};
        launch(120);

        Path database = Paths.get(data, "tessavon-db.sqlite");
        check(Files.isRegularFile(database), "the learner database is in the writable folder the activity named");
        byte[] header = Arrays.copyOf(Files.readAllBytes(database), 16);
        check(new String(header, StandardCharsets.US_ASCII).equals("SQLite format 3\0"),
              "the installed file is an SQLite database");
        check(AppMigratorWrapper.report().equals(List.of("no database: no step needed")),
              "the migration driver ran no step without a database: " + AppMigratorWrapper.report());

        List<Map<String, Object>> firstLaunches = events("First Launch");
        check(firstLaunches.size() == 1, "\"First Launch\" reached the analytics logger once: " + firstLaunches.size());
        Map<String, Object> event = firstLaunches.get(0);
        check("".equals(event.get("Installation Timestamp")),
              "\"First Launch\" has an empty \"Installation Timestamp\"");
        check(isText(event.get("App")) && isText(event.get("AppCode")), "\"First Launch\" names the app: " + event);
        Map<String, Object> common = Json.object(only(JavaSide.callsTo("Logger", "start")).text(0));
        check(common.keySet().equals(java.util.Set.of("App", "AppCode")),
              "the analytics start gets the common properties: " + common);

        check(listNames(SharedPreferenceWrapper.stored(STUDENTS)).contains(NAME),
              "the learner's name reached the local store intact");
        check("1".equals(SharedPreferenceWrapper.stored("com.tessavon.app.usage")), "one use of the app is counted");
        checkStoreCallsCameWithTheActivity();
    }

    /**
     * A new VM on the first launch's folder: the stores read back, the migration steps run on the driver's
     * thread. The learner lists are gone, as before the stores had any: step 106 fills them from the database.
     */
    static void secondLaunch() {
        SharedPreferenceWrapper.put(STUDENTS, null);
        GlobalSharedPreferenceWrapper.put(STUDENTS, null);
        AppMigratorWrapper.stepsToRun = new int[] {51, 102, 106};
        launch(120);

        check(events("First Launch").isEmpty(), "no \"First Launch\" once the use count was read back");
        check(events("App Launched").size() == 1, "\"App Launched\" is sent again");
        check("2".equals(SharedPreferenceWrapper.stored("com.tessavon.app.usage")),
              "the use count read back from the local store is counted on");
        check(AppMigratorWrapper.report().equals(
                  List.of("51 on migration-driver", "102 on migration-driver", "106 on migration-driver")),
              "the steps ran on the driver's thread and returned: " + AppMigratorWrapper.report());
        check(JavaSide.callsTo("TessavonLogger", "LOG").stream().anyMatch(
                  c -> c.thread.equals("migration-driver") && c.text(0).startsWith("DONE All db operation")),
              "step 102 reported its commit through the logger from the driver's thread");
        List<JavaSide.Call> stored = new ArrayList<>();
        for (JavaSide.Call call : JavaSide.callsTo("GlobalSharedPreferenceWrapper", "setItemInGlobalStore")) {
            if (call.text(1).equals(STUDENTS) && call.thread.equals("migration-driver")) stored.add(call);
        }
        check(!stored.isEmpty(), "step 106 wrote the learners to the device-wide store from the driver's thread");
        check(listNames(stored.get(stored.size() - 1).text(2)).contains(NAME),
              "the learner made by the first launch came back from the database intact");
        checkStoreCallsCameWithTheActivity();
    }

    /** Texts both ways, and texts that are no characters. */
    static void texts() throws IOException {
        freshDataFolder();
        GlobalSharedPreferenceWrapper.put(STUDENTS, learnerList(NAME, LONE_HIGH_HALF, LONE_LOW_HALF));
        launch(60);

        String logins = strictUtf8(NativeProbe.learnerLogins(), "the logins of the database");
        List<String> stored = Arrays.asList(logins.split("\n"));
        check(stored.contains(NAME), "the learner's name is in the database intact: " + stored);
        check(stored.contains("Ana\ufffd") && stored.contains("\ufffdBen"),
              "names holding a lone surrogate are stored with U+FFFD in its place: " + stored);
        String local = SharedPreferenceWrapper.stored(STUDENTS);
        check(listNames(local).containsAll(List.of(NAME, "Ana\ufffd", "\ufffdBen")),
              "the list the library wrote back holds the names intact or replaced: " + local);
        check(!hasLoneSurrogate(local), "no lone surrogate reached Java from the library");

        NativeAlertWrapper.idPrefix = "alert-\u00e9\u4e2d\ud83d\ude00-";
        NativeProbe.showAlert(NAME, 7);
        JavaSide.Call shown = last(JavaSide.callsTo("NativeAlertWrapper", "showNativeAlert"));
        check(shown.text(0).equals(NAME), "the alert's title reached Java intact");
        String id = "alert-\u00e9\u4e2d\ud83d\ude00-1";
        onThread("ui", () -> NativeAlertWrapper.alertDidDismiss(id, -2));
        check(NativeProbe.alertCallbacks().isEmpty(), "a dismissal from another thread waits for the engine thread");
        frames(1);
        check(NativeProbe.alertCallbacks().equals("7:-1:engine"),
              "the alert's id came back intact and its callback ran once on the engine thread: "
                  + NativeProbe.alertCallbacks());
        onThread("ui", () -> NativeAlertWrapper.alertDidDismiss(id, -2));
        frames(1);
        check(NativeProbe.alertCallbacks().equals("7:-1:engine"), "a repeated dismissal runs no callback");

        NativeAlertWrapper.idPrefix = "lone-\udc00-";
        NativeProbe.showAlert("lone", 8);
        onThread("ui", () -> NativeAlertWrapper.alertDidDismiss("lone-\udc00-2", -1));
        onThread("ui", () -> NativeAlertWrapper.alertDidDismiss("never-shown-\ud800", -1));
        frames(1);
        check(NativeProbe.alertCallbacks().equals("7:-1:engine,8:1:engine"),
              "an id holding a lone surrogate is replaced alike both ways: " + NativeProbe.alertCallbacks());
    }

    /** The entries from other threads, and the guards of the frame entries. */
    static void threads() throws IOException {
        freshDataFolder();
        check(!AppActivity.nativeSurfaceCreated(1920, 1080, 420, assets, data),
              "a surface before the start entry launches nothing");
        check(!AppActivity.nativeRender(), "no frame before the launch");
        AppActivity.nativeOnPause();
        AppActivity.nativeOnResume();
        AppActivity.nativeKeyReleased(6);
        check(JavaSide.calls().isEmpty(), "the lifecycle and keys before the launch are left out");
        activity = new AppActivity();
        onThread("ui", () -> AppActivity.nativeStart(activity));
        check(!AppActivity.nativeSurfaceCreated(1920, 1080, 420, assets, ""),
              "a surface without a writable folder launches nothing");
        check(!AppActivity.nativeSurfaceCreated(0, 1080, 420, assets, data), "a surface of no size launches nothing");
        check(AppActivity.nativeSurfaceCreated(1920, 1080, 420, assets, data), "the launch reports success");
        frames(30);

        boolean[] rendered = {true};
        onThread("ui", () -> rendered[0] = AppActivity.nativeRender());
        check(!rendered[0], "a frame asked for from another thread is refused");

        JavaSide.clear();
        onThread("ui", AppActivity::nativeOnPause);
        onThread("ui", AppActivity::nativeOnResume);
        check(JavaSide.callsTo("GlobalSharedPreferenceWrapper", "getItemFromGlobalStore").isEmpty(),
              "the lifecycle calls from the UI thread wait for the engine thread");
        frames(1);
        List<JavaSide.Call> reads = JavaSide.callsTo("GlobalSharedPreferenceWrapper", "getItemFromGlobalStore");
        check(!reads.isEmpty() && reads.stream().allMatch(c -> c.thread.equals("main")),
              "the return to the foreground applied the stores on the engine thread");

        onThread("scheduler", EmailReportService::onTrySendingEmailReports);

        // The back key leaves what shows over the home (a new learner's skill review), then hands over.
        JavaSide.clear();
        for (int press = 0; press < 5 && JavaSide.callsTo("AppActivity", "navigateToHome").isEmpty(); ++press) {
            onThread("ui", () -> AppActivity.nativeKeyReleased(6));
            frames(30);
        }
        List<JavaSide.Call> home = JavaSide.callsTo("AppActivity", "navigateToHome");
        check(home.size() == 1 && home.get(0).thread.equals("main"),
              "the back key from the UI thread at home hands over to the launcher from the engine thread: " + home);

        JavaSide.clear();
        check(AppActivity.nativeSurfaceCreated(1920, 1080, 420, assets, data), "a second surface is accepted");
        check(JavaSide.callsTo("Logger", "start").isEmpty(), "a second surface launches nothing again");
        frames(10);
    }

    /**
     * A pause from the UI thread, frames drawn while the app is in the background (a phone may draw some), then a
     * resume and the back key from the UI thread: both arrive with the next frame, and the game goes on.
     */
    static void backgroundFrames() throws IOException {
        freshDataFolder();
        launch(60);

        JavaSide.clear();
        onThread("ui", AppActivity::nativeOnPause);
        frames(1);
        check(loggedOn("Application entered the background").equals(List.of("main")),
              "the pause from the UI thread ran on the engine thread with the next frame");
        frames(30);
        onThread("ui", AppActivity::nativeOnResume);
        onThread("ui", () -> AppActivity.nativeKeyReleased(6));
        check(loggedOn("Application will enter the foreground").isEmpty(), "the resume waits for a frame");
        frames(1);
        check(loggedOn("Application will enter the foreground").equals(List.of("main")),
              "the resume from the UI thread arrived after frames in the background");
        check(loggedOn("Key released: 6").equals(List.of("main")), "the back key from the UI thread arrived too");

        // Back in the foreground the frames step the game: the back key leaves what shows over the home (a new
        // learner's skill review), then hands over to the launcher.
        frames(30);
        for (int press = 0; press < 5 && JavaSide.callsTo("AppActivity", "navigateToHome").isEmpty(); ++press) {
            onThread("ui", () -> AppActivity.nativeKeyReleased(6));
            frames(30);
        }
        List<JavaSide.Call> home = JavaSide.callsTo("AppActivity", "navigateToHome");
        check(home.size() == 1 && home.get(0).thread.equals("main"),
              "the back key at home hands over to the launcher from the engine thread: " + home);
    }

    /** Every double throws: each call reads as its neutral value and the game goes on. */
    static void throwingJavaSide() throws IOException {
        freshDataFolder();
        JavaSide.throwing = true;
        launch(120);
        for (String owner : List.of("AppDetails", "TessavonLogger", "SharedPreferenceWrapper",
                                    "GlobalSharedPreferenceWrapper", "AppMigratorWrapper", "Logger", "Analytics",
                                    "Utils")) {
            check(JavaSide.calls().stream().anyMatch(c -> c.owner.equals(owner)), "the launch called " + owner);
        }
        onThread("ui", AppActivity::nativeOnPause);
        onThread("ui", AppActivity::nativeOnResume);
        onThread("ui", () -> AppActivity.nativeKeyReleased(6));
        frames(60);
        JavaSide.throwing = false;
        check(Files.isRegularFile(Paths.get(data, "tessavon-db.sqlite")), "the database was installed all the same");
    }

    /** 10,000 calls of each kind: no reference outlives its call, in either direction. */
    static void localReferences() throws IOException {
        freshDataFolder();
        GlobalSharedPreferenceWrapper.put("jvm.probe.global", NAME);
        launch(30);

        Map<String, String> answers = new LinkedHashMap<>();
        answers.put("AppDetails.get", "JVM test device \u00e9\u4e2d\ud83d\ude00");
        answers.put("AppDetails.getPackageName", "com.tessavon.quazzle2");
        answers.put("AppDetails.isUserCountryUSA", "true");
        answers.put("Analytics.getInstalledAppCount", "3");
        answers.put("a double method that is missing", "0.000000");
        answers.put("a class that is missing", "false");
        answers.put("the local store", NAME);
        answers.put("the device-wide store", NAME);
        answers.put("CLSLOG", "logged");
        answers.put("an analytics event", "sent");
        answers.put("a native alert", "0");
        answers.put("the rating dialog", "asked");
        answers.put("a printable", "asked");
        answers.put("the migration driver", "asked");
        answers.put("the peer search", "asked");
        answers.put("the peer service's send", "true");
        answers.put("navigateToHome", "true");
        answers.put("a store page", "true");
        Map<String, String> neutral = new LinkedHashMap<>(answers);
        for (String kind : List.of("AppDetails.get", "AppDetails.getPackageName", "the local store",
                                   "the device-wide store")) {
            neutral.put(kind, "");
        }
        for (String kind : List.of("AppDetails.isUserCountryUSA", "the peer service's send", "navigateToHome",
                                   "a store page")) {
            neutral.put(kind, "false");
        }
        neutral.put("Analytics.getInstalledAppCount", "0");

        JavaSide.clear();
        String once = NativeProbe.callEachKind(1);
        check(summary(once).equals(answers), "each kind of call answers what Java gave: " + once);
        check(only(JavaSide.callsTo("RatingController", "showInAppRatingPopup")).text(0).isEmpty(),
              "the rating dialog is asked for with the empty text");
        check(only(JavaSide.callsTo("PrintableController", "downloadPDF")).text(0)
                  .equals("https://www.tessavon.com/printables/G1.pdf"), "a printable's address reaches Java");
        check(only(JavaSide.callsTo("AppActivity", "openURL")).text(0)
                  .equals("market://details?id=com.tessavon.quazzle2"),
              "a store page goes to the activity's openURL");
        check(only(JavaSide.callsTo("P2PWrapper", "sendDataToAllPlayers")).text(0).equals("{\"name\":\"Zo\u00eb \ud83d\ude00\"}"),
              "a peer message reaches the service intact");
        long globals = jniGlobalReferences();
        JavaSide.countOnly = true;
        int times = 10000;
        long before = JavaSide.count();
        check(summary(NativeProbe.callEachKind(times)).equals(answers),
              times + " calls of each kind on the engine thread");
        long reached = JavaSide.count() - before;
        check(reached >= (long) times * 16, "every call reached Java: " + reached);
        check(summary(NativeProbe.callEachKindOnNativeThread(times)).equals(answers),
              times + " calls of each kind on a native thread");
        JavaSide.throwing = true;
        String thrown = NativeProbe.callEachKind(times);
        check(summary(thrown).equals(neutral),
              times + " calls of each kind while Java throws read as neutral values: " + thrown);
        check(summary(NativeProbe.callEachKindOnNativeThread(times)).equals(neutral),
              times + " calls of each kind while Java throws, on a native thread");
        JavaSide.throwing = false;

        onThread("ui", () -> {
            for (int i = 0; i < times; ++i) NativeAlertWrapper.alertDidDismiss("never-shown-" + i, -1);
        });
        frames(1);
        onThread("scheduler", () -> {
            for (int i = 0; i < times; ++i) EmailReportService.onTrySendingEmailReports();
        });
        onThread("ui", () -> {
            for (int i = 0; i < times; ++i) AppActivity.nativeKeyReleased(5);
        });
        onThread("p2p-service", () -> {
            for (int i = 0; i < times; ++i) {
                P2PWrapper.onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate();
                P2PWrapper.onReceiveDataFromPlayer(NAME + i);
                P2PWrapper.onReceiveDataFromPlayer(null);
                P2PWrapper.onAfterDisconnect();
                P2PWrapper.onExitFindMatchWithoutSuccess();
            }
        });
        frames(times);
        onThread("ui", () -> {
            for (int i = 0; i < 1000; ++i) {
                AppActivity.nativeOnPause();
                AppActivity.nativeOnResume();
            }
        });
        frames(1);
        onThread("migration-driver", () -> {
            for (int i = 0; i < 200; ++i) AppMigratorWrapper.runStep(51);
        });
        JavaSide.countOnly = false;
        long after = jniGlobalReferences();
        check(after == globals, "no global reference was left behind: " + globals + " before, " + after + " after");
    }

    /**
     * The peer-to-peer service's natives from its own thread reach a strategy on the engine thread, in order;
     * texts cross both ways; a send the service refuses or throws in ends the match once.
     */
    static void peerToPeer() throws IOException {
        freshDataFolder();
        launch(30);

        JavaSide.clear();
        NativeProbe.listenToPeer();
        check(only(JavaSide.callsTo("P2PWrapper", SEARCH)).thread.equals("main"),
              "the strategy's search reached the service from the engine thread");
        onThread("p2p-service", P2PWrapper::onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate);
        check(peerEvents().isEmpty(), "a match found by the service waits for the engine thread");
        frames(1);
        check(peerEvents().equals(List.of("started on engine")), "the match started on the engine thread");

        onThread("p2p-service", () -> {
            P2PWrapper.onReceiveDataFromPlayer(NAME);
            P2PWrapper.onReceiveDataFromPlayer(LONE_HIGH_HALF);
            P2PWrapper.onReceiveDataFromPlayer(LONE_LOW_HALF);
            P2PWrapper.onReceiveDataFromPlayer(null);
        });
        frames(1);
        check(peerEvents().equals(List.of("started on engine", "text -1 " + NAME + " on engine",
                                          "text -1 Ana\ufffd on engine", "text -1 \ufffdBen on engine",
                                          "text -1  on engine")),
              "received texts reach the strategy whole and in order, lone surrogates replaced, null as empty: "
                  + peerEvents());

        check(NativeProbe.sendToPeer(NAME), "a send the service delivers reads true");
        check(last(JavaSide.callsTo("P2PWrapper", "sendDataToAllPlayers")).text(0).equals(NAME),
              "the sent text reached the service intact");
        check(NativeProbe.sendToPeer(LONE_HIGH_HALF), "a text holding a lone surrogate is sent");
        check(last(JavaSide.callsTo("P2PWrapper", "sendDataToAllPlayers")).text(0).equals("Ana\ufffd"),
              "the lone surrogate reached the service replaced");

        JavaSide.throwing = true;
        check(!NativeProbe.sendToPeer("{}"), "a send whose service throws reads false");
        JavaSide.throwing = false;
        check(count(peerEvents(), "ended on engine") == 1, "the thrown send ended the match once");
        P2PWrapper.delivers = false;
        check(!NativeProbe.sendToPeer("{}"), "a send the service refuses reads false");
        P2PWrapper.delivers = true;
        check(count(peerEvents(), "ended on engine") == 1, "a failed send after the end ends nothing again");

        onThread("p2p-service", P2PWrapper::onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate);
        onThread("p2p-service", P2PWrapper::onAfterDisconnect);
        frames(1);
        List<String> events = peerEvents();
        check(events.subList(events.size() - 2, events.size()).equals(List.of("started on engine", "ended on engine")),
              "a match found and a disconnect from the service run in their order: " + events);

        NativeProbe.stopPeer();
        check(only(JavaSide.callsTo("P2PWrapper", "cleanup")).thread.equals("main"),
              "the strategy's cleanup stopped the service from the engine thread");
        onThread("p2p-service", () -> P2PWrapper.onReceiveDataFromPlayer("after"));
        frames(1);
        check(peerEvents().equals(events), "a text after the strategy left is dropped");
    }

    /**
     * A board of two nearby devices against a peer played by the test: the search, the service's match, the
     * random numbers, the board this device begins as player 1, and the result once the peer is gone.
     */
    static void nearbyBoard() throws IOException {
        freshDataFolder();
        AppDetails.packageName = "com.tessavon.quazzle_2_mp";
        GlobalSharedPreferenceWrapper.put(STUDENTS, learnerList(NAME));
        launch(60);

        JavaSide.clear();
        check(NativeProbe.openNearbyBoard(), "a nearby board opens for the learner");
        frames(30);
        check(only(JavaSide.callsTo("P2PWrapper", SEARCH)).thread.equals("main"),
              "the board searched for a peer from the engine thread");
        check(NativeProbe.nearbyBoard().equals("state 0 player 0 result 0"), "the board waits for the peer: "
              + NativeProbe.nearbyBoard());

        onThread("p2p-service", P2PWrapper::onFoundMatchWithMinPlayersMaxPlayerViewControllerDelegate);
        frames(2);
        // A tie makes the board draw again: answer below its number, or tie until it is above 1.
        for (int round = 0; round < 5 && NativeProbe.nearbyBoard().contains("player 0"); ++round) {
            Map<String, Object> number = lastSent(0);
            check(number != null && ((Double) number.get("randomNumber")) >= 1,
                  "the board sent its random number and its rows: " + number);
            int ours = ((Double) number.get("randomNumber")).intValue();
            String reply = "{\"messageType\":0,\"randomNumber\":" + Math.max(1, ours - 1) + ",\"maxRows\":4}";
            onThread("p2p-service", () -> P2PWrapper.onReceiveDataFromPlayer(reply));
            frames(2);
        }
        frames(120);
        check(NativeProbe.nearbyBoard().startsWith("state 4 player 1"),
              "the larger number made this board player 1 and built its board: " + NativeProbe.nearbyBoard());
        Map<String, Object> begin = lastSent(1);
        check(begin != null && begin.keySet().containsAll(List.of("timeout", "grid")),
              "the board sent its game begin to the peer: " + (begin == null ? null : begin.keySet()));
        for (JavaSide.Call sent : JavaSide.callsTo("P2PWrapper", "sendDataToAllPlayers")) {
            if (!sent.thread.equals("main")) fail("a send came from another thread than the engine's: " + sent);
        }

        onThread("p2p-service", P2PWrapper::onAfterDisconnect);
        frames(200);
        check(NativeProbe.nearbyBoard().endsWith("result 1"),
              "the peer gone, the board shows its result: " + NativeProbe.nearbyBoard());
    }

    static final String SEARCH = "findMatchWithMinPlayersMaxPlayerViewControllerDelegate";

    static List<String> peerEvents() {
        String events = strictUtf8(NativeProbe.peerEvents(), "the texts the strategy received");
        return events.isEmpty() ? List.of() : Arrays.asList(events.split("\n"));
    }

    static long count(List<String> items, String item) {
        return items.stream().filter(item::equals).count();
    }

    /** The last message of that type the library sent to the peer, or null. */
    static Map<String, Object> lastSent(int messageType) {
        Map<String, Object> found = null;
        for (JavaSide.Call sent : JavaSide.callsTo("P2PWrapper", "sendDataToAllPlayers")) {
            Map<String, Object> message = Json.object(sent.text(0));
            Object type = message.get("messageType");
            if (type instanceof Double && ((Double) type).intValue() == messageType) found = message;
        }
        return found;
    }

    // ---- the launch and the frames

    static void launch(int frames) {
        activity = new AppActivity();
        onThread("ui", () -> AppActivity.nativeStart(activity));
        check(AppActivity.nativeSurfaceCreated(1920, 1080, 420, assets, data), "the launch reports success");
        frames(frames);
    }

    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!AppActivity.nativeRender()) fail("frame " + i + " was not drawn");
        }
    }

    /** Runs the work on a new Java thread of that name and waits for it; what it throws fails the run. */
    static void onThread(String name, Runnable work) {
        Throwable[] thrown = {null};
        Thread thread = new Thread(() -> {
            try {
                work.run();
            } catch (Throwable t) {
                thrown[0] = t;
            }
        }, name);
        thread.start();
        try {
            thread.join();
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
        if (thrown[0] != null) throw new IllegalStateException("the thread " + name + " threw", thrown[0]);
    }

    // ---- what Java received

    static List<Map<String, Object>> events(String name) {
        List<Map<String, Object>> found = new ArrayList<>();
        for (JavaSide.Call call : JavaSide.callsTo("Logger", "onRaiseEvent")) {
            Map<String, Object> event = Json.object(call.text(0));
            if (name.equals(event.get("EventName"))) found.add(event);
        }
        return found;
    }

    /** The threads of the library's log lines holding the text, in order. */
    static List<String> loggedOn(String text) {
        List<String> threads = new ArrayList<>();
        for (JavaSide.Call call : JavaSide.callsTo("TessavonLogger", "LOG")) {
            if (call.text(0).contains(text)) threads.add(call.thread);
        }
        return threads;
    }

    static void checkStoreCallsCameWithTheActivity() {
        for (JavaSide.Call call : JavaSide.calls()) {
            if (!call.owner.endsWith("SharedPreferenceWrapper")) continue;
            if (call.arguments.get(0) != activity) {
                fail("a store call came without the activity as its context: " + call);
            }
        }
        check(true, "every store call passed the activity as its context");
    }

    static String learnerList(String... names) {
        StringBuilder list = new StringBuilder("[");
        for (String name : names) {
            if (list.length() > 1) list.append(',');
            list.append("{\"name\":\"").append(name).append("\",\"grade\":\"G1\",\"grade_id\":2,\"active\":")
                .append(name.equals(names[0])).append(",\"deleted\":false}");
        }
        return list.append(']').toString();
    }

    @SuppressWarnings("unchecked")
    static List<String> listNames(String list) {
        List<String> names = new ArrayList<>();
        if (list == null) return names;
        for (Object entry : (List<Object>) Json.parse(list)) {
            names.add((String) ((Map<String, Object>) entry).get("name"));
        }
        return names;
    }

    static Map<String, String> summary(String lines) {
        Map<String, String> answers = new LinkedHashMap<>();
        for (String line : lines.split("\n")) {
            int equals = line.indexOf('=');
            if (equals > 0) answers.put(line.substring(0, equals), line.substring(equals + 1));
        }
        return answers;
    }

    static String strictUtf8(byte[] bytes, String what) {
        try {
            return StandardCharsets.UTF_8.newDecoder().onMalformedInput(CodingErrorAction.REPORT)
                .onUnmappableCharacter(CodingErrorAction.REPORT).decode(ByteBuffer.wrap(bytes)).toString();
        } catch (CharacterCodingException e) {
            fail(what + " are not valid UTF-8: " + e);
            return "";
        }
    }

    static boolean hasLoneSurrogate(String text) {
        for (int i = 0; i < text.length(); ++i) {
            char c = text.charAt(i);
            if (Character.isHighSurrogate(c) && i + 1 < text.length() && Character.isLowSurrogate(text.charAt(i + 1))) {
                ++i;
            } else if (Character.isSurrogate(c)) {
                return true;
            }
        }
        return false;
    }

    /** The VM's count of JNI global references, from its thread dump (no agent needed). */
    static long jniGlobalReferences() {
        try {
            Object dump = ManagementFactory.getPlatformMBeanServer().invoke(
                new ObjectName("com.sun.management:type=DiagnosticCommand"), "threadPrint",
                new Object[] {new String[0]}, new String[] {String[].class.getName()});
            Matcher count = Pattern.compile("JNI global refs: (\\d+)").matcher(dump.toString());
            if (!count.find()) fail("the thread dump does not count the JNI global references");
            return Long.parseLong(count.group(1));
        } catch (Exception e) {
            fail("no thread dump: " + e);
            return -1;
        }
    }

    // ---- small helpers

    static void freshDataFolder() throws IOException {
        Path folder = Paths.get(data);
        if (Files.exists(folder)) {
            try (Stream<Path> paths = Files.walk(folder)) {
                paths.sorted(Comparator.reverseOrder()).map(Path::toFile).forEach(File::delete);
            }
        }
        Files.createDirectories(folder);
    }

    static boolean isText(Object value) {
        return value instanceof String && !((String) value).isEmpty();
    }

    static <T> T only(List<T> items) {
        if (items.size() != 1) fail("expected one, found " + items);
        return items.get(0);
    }

    static <T> T last(List<T> items) {
        if (items.isEmpty()) fail("expected at least one");
        return items.get(items.size() - 1);
    }

    static void check(boolean condition, String what) {
        if (!condition) fail(what);
        ++checks;
        System.out.println("ok: " + what);
    }

    static void fail(String what) {
        System.out.println("FAILED: " + what);
        System.out.flush();
        System.exit(1);
    }
}
