package bridgetest;

import java.util.ArrayList;
import java.util.List;

/** What the recording stand-ins of the Java classes were called with, one line a call. */
public final class Record {
    private Record() {}

    private static final List<String> calls = new ArrayList<>();
    /** The next call of a method that returns something throws instead (once). */
    public static boolean throwNext = false;

    public static synchronized void call(String method, Object... args) {
        StringBuilder line = new StringBuilder(method);
        for (Object a : args) {
            line.append('|');
            if (a instanceof String[])
                line.append('[').append(String.join(",", (String[]) a)).append(']');
            else
                line.append(a == null ? "<null>" : a.toString());
        }
        calls.add(line.toString());
        if (throwNext) {
            throwNext = false;
            throw new IllegalStateException("asked to throw");
        }
    }

    /** The calls so far, oldest first; the record is emptied. */
    public static synchronized String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }
}
