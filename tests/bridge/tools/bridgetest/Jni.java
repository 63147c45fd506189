package bridgetest;

import java.lang.invoke.MethodType;
import java.lang.reflect.InvocationTargetException;
import java.lang.reflect.Method;
import java.lang.reflect.Modifier;
import java.util.ArrayList;
import java.util.List;

/** What the bridge's tests ask of the Java side by reflection. */
public final class Jni {
    private Jni() {}

    /** "name signature" of every native method the class declares. */
    public static String[] natives(String className) throws ClassNotFoundException {
        List<String> out = new ArrayList<>();
        for (Method m : Class.forName(className.replace('/', '.')).getDeclaredMethods()) {
            if (!Modifier.isNative(m.getModifiers()))
                continue;
            MethodType type = MethodType.methodType(m.getReturnType(), m.getParameterTypes());
            out.add(m.getName() + " " + type.toMethodDescriptorString());
        }
        return out.toArray(new String[0]);
    }

    /** The number of threads the VM knows (native threads attached to it among them). */
    public static int threads() {
        return Thread.getAllStackTraces().size();
    }

    /**
     * Calls the static method {@code name} of the class with the int and the two texts, as its
     * parameters take them (ints get the number, texts the first and then the second text), on a
     * thread of its own when {@code elsewhere}; returns once the call has returned.
     */
    public static void call(String className, String name, boolean elsewhere, int number, String first,
        String second) throws Exception {
        Method method = null;
        for (Method m : Class.forName(className.replace('/', '.')).getDeclaredMethods())
            if (m.getName().equals(name))
                method = m;
        if (method == null)
            throw new NoSuchMethodException(className + "." + name);
        Class<?>[] types = method.getParameterTypes();
        Object[] args = new Object[types.length];
        int texts = 0;
        for (int i = 0; i < types.length; ++i)
            args[i] = types[i] == int.class ? (Object) number : (texts++ == 0 ? first : second);
        Method target = method;
        Exception[] failure = new Exception[1];
        Runnable run = () -> {
            try {
                target.invoke(null, args);
            } catch (IllegalAccessException | InvocationTargetException e) {
                failure[0] = e;
            }
        };
        if (elsewhere) {
            Thread thread = new Thread(run, "a service's thread");
            thread.start();
            thread.join();
        } else {
            run.run();
        }
        if (failure[0] != null)
            throw failure[0];
    }
}
