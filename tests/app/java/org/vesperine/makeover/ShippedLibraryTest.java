package org.vesperine.makeover;

/**
 * Loads the game library as it ships (no test natives) and calls, from host threads, every native
 * entry point its load hook must have bound to the activity class: nothing of them is exported,
 * so an entry point left unbound fails here with UnsatisfiedLinkError.
 */
public final class ShippedLibraryTest {
  private ShippedLibraryTest() {}

  public static void main(String[] args) throws Exception {
    System.load(args[0]);
    Runnable[] entries = {AppActivity::KeybackCalled, AppActivity::callCppMethod,
        AppActivity::TimerStart, AppActivity::LevelScreenCalled, AppActivity::NextLevelCalled};
    Throwable[] failure = new Throwable[1];
    for (Runnable entry : entries) {
      Thread t = new Thread(entry);
      t.setUncaughtExceptionHandler((thread, e) -> failure[0] = e);
      t.start();
      t.join();
      if (failure[0] != null) {
        System.out.println("FAILED: an entry point is not bound -- " + failure[0]);
        System.exit(1);
      }
    }
    System.out.println(entries.length + " entry points bound");
  }
}
