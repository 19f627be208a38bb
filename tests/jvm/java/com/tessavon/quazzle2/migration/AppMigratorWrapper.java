package com.tessavon.quazzle2.migration;

import com.tessavon.jvmtest.JavaSide;
import java.io.File;
import java.util.ArrayList;
import java.util.List;

/**
 * The migration driver. `migrate` runs the steps the test names, in order, on
 * a thread of its own ("migration-driver"), and waits for them, so they end
 * before the launch opens the store. Without a learner database no step runs.
 * Each step that returns is reported as "STEP on THREAD".
 */
public class AppMigratorWrapper {
    public static volatile int[] stepsToRun = {};
    private static final List<String> report = new ArrayList<>();

    public static void migrate() {
        JavaSide.record("AppMigratorWrapper", "migrate");
        File database = new File(JavaSide.dataFolder, "tessavon-db.sqlite");
        if (!database.isFile() || database.length() == 0) {
            addReport("no database: no step needed");
            return;
        }
        if (stepsToRun.length == 0) return;
        Thread driver = new Thread(() -> {
            for (int step : stepsToRun) {
                try {
                    runStep(step);
                    addReport(step + " on " + Thread.currentThread().getName());
                } catch (Throwable thrown) {
                    addReport(step + " threw " + thrown);
                }
            }
        }, "migration-driver");
        driver.start();
        try {
            driver.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    public static void runStep(int step) {
        switch (step) {
            case 48: onMigrateTo48(); break;
            case 51: onMigrateTo51(); break;
            case 59: onMigrateTo59(); break;
            case 60: onMigrateTo60(); break;
            case 70: onMigrateTo70(); break;
            case 80: onMigrateTo80(); break;
            case 100: onMigrateTo100(); break;
            case 102: onMigrateTo102(); break;
            case 106: onMigrateTo106(); break;
            case 130: onMigrateTo130(); break;
            default: throw new IllegalArgumentException("no migration step " + step);
        }
    }

    private static void addReport(String line) {
        synchronized (report) {
            report.add(line);
        }
    }

    public static List<String> report() {
        synchronized (report) {
            return new ArrayList<>(report);
        }
    }

    private static native void onMigrateTo48();
    private static native void onMigrateTo51();
    private static native void onMigrateTo59();
    private static native void onMigrateTo60();
    private static native void onMigrateTo70();
    private static native void onMigrateTo80();
    private static native void onMigrateTo100();
    private static native void onMigrateTo102();
    private static native void onMigrateTo106();
    private static native void onMigrateTo130();
}
