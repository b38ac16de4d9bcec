import java.io.File;
import java.lang.reflect.Method;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Runs a test class (arguments: its class folder, its name, then its own arguments) in a class
 * loader of its own, as an app's classes are on a device: the system class loader cannot see
 * them, so only a library that uses the right loader finds them.
 */
public final class IsolatedLauncher {
  private IsolatedLauncher() {}

  public static void main(String[] args) throws Exception {
    URL classes = new File(args[0]).toURI().toURL();
    try (URLClassLoader loader =
        new URLClassLoader(new URL[] {classes}, ClassLoader.getPlatformClassLoader())) {
      Class<?> test = loader.loadClass(args[1]);
      Method main = test.getMethod("main", String[].class);
      String[] rest = new String[args.length - 2];
      System.arraycopy(args, 2, rest, 0, rest.length);
      main.invoke(null, (Object) rest);
    }
  }
}
