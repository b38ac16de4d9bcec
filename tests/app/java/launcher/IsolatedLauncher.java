import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Runs the bridge test in a class loader of its own, as an app's classes are on a device: the
 * system class loader cannot see them, so only a library that uses the right loader finds them.
 */
public final class IsolatedLauncher {
  private IsolatedLauncher() {}

  public static void main(String[] args) throws Exception {
    URL classes = new File(args[0]).toURI().toURL();
    try (URLClassLoader loader =
        new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
      Class<?> test = loader.loadClass("org.vesperine.makeover.BridgeTest");
      Method main = test.getMethod("main", String[].class);
      String[] rest = new String[args.length - 1];
      System.arraycopy(args, 1, rest, 0, rest.length);
      main.invoke(null, (Object) rest);
    }
  }
}
