package android.content;

/** Just enough of the phone's context for the bridge's start-up call. */
public class Context {
    public ClassLoader getClassLoader() {
        return Context.class.getClassLoader();
    }
}
