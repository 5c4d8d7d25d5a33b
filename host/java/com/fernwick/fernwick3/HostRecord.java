package com.fernwick.fernwick3;

import java.util.ArrayList;
import java.util.List;

/** Every call the game made to the test host, as "Class.method(args)". */
public final class HostRecord {
    private static final List<String> calls = new ArrayList<>();

    private HostRecord() {}

    public static synchronized void call(String name, Object... args) {
        StringBuilder text = new StringBuilder(name).append('(');
        for (int i = 0; i < args.length; ++i) {
            if (i > 0) text.append(", ");
            Object arg = args[i];
            if (arg instanceof String) text.append('"').append((String) arg).append('"');
            else text.append(String.valueOf(arg));
        }
        calls.add(text.append(')').toString());
    }

    /** The calls so far, one a line; the record starts again empty. */
    public static synchronized String take() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }
}
