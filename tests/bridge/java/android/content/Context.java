package android.content;

import java.util.ArrayList;
import java.util.List;

/**
 * Just enough of the phone's context for the bridge's start-up call. Its class loader records the
 * classes asked of it.
 */
public class Context {
    private static final List<String> names = new ArrayList<>();

    public ClassLoader getClassLoader() {
        return new ClassLoader(Context.class.getClassLoader()) {
            @Override
            public Class<?> loadClass(String name) throws ClassNotFoundException {
                synchronized (names) {
                    names.add(name);
                }
                return super.loadClass(name);
            }
        };
    }

    /** The classes asked of the loaders so far. */
    public static String[] asked() {
        synchronized (names) {
            return names.toArray(new String[0]);
        }
    }
}
