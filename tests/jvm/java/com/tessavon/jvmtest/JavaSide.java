package com.tessavon.jvmtest;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

/**
 * What the doubles of the app's Java side share: the record of every call the
 * library made (class, method, arguments and the thread it came on), the
 * answers they give, and a switch that makes every one of them throw.
 */
public final class JavaSide {
    /** One call of a double by the library. */
    public static final class Call {
        public final String owner;
        public final String method;
        public final List<Object> arguments;
        public final String thread;

        Call(String owner, String method, Object[] arguments) {
            this.owner = owner;
            this.method = method;
            this.arguments = Arrays.asList(arguments);
            this.thread = Thread.currentThread().getName();
        }

        public String text(int index) {
            return (String) arguments.get(index);
        }

        @Override
        public String toString() {
            return owner + "." + method + arguments + " on " + thread;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    /** When set, every double throws after recording its call. */
    public static volatile boolean throwing = false;
    /** When set, calls are counted but not kept (long runs). */
    public static volatile boolean countOnly = false;
    private static long counted = 0;
    /** Where the stores keep their files and where the library's writable folder is. */
    public static volatile String dataFolder = "";
    public static volatile boolean echoLog = false;

    private JavaSide() {
    }

    /** Records a call; throws when the side is switched to throwing. */
    public static void record(String owner, String method, Object... arguments) {
        synchronized (calls) {
            ++counted;
            if (!countOnly) calls.add(new Call(owner, method, arguments));
        }
        if (throwing) throw new IllegalStateException(owner + "." + method + " fails on purpose");
    }

    public static List<Call> calls() {
        synchronized (calls) {
            return new ArrayList<>(calls);
        }
    }

    public static List<Call> callsTo(String owner, String method) {
        List<Call> found = new ArrayList<>();
        for (Call call : calls()) {
            if (call.owner.equals(owner) && call.method.equals(method)) found.add(call);
        }
        return found;
    }

    public static long count() {
        synchronized (calls) {
            return counted;
        }
    }

    public static void clear() {
        synchronized (calls) {
            calls.clear();
        }
    }
}
