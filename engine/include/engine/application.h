// The application object: the platform calls its hooks in this order: surface attributes
// (before the view exists), launch finished (once, after), then background/foreground.
#pragma once

namespace eng {

struct SurfaceAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* getInstance();

  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() = 0;
  virtual void applicationWillEnterForeground() = 0;

  void setAnimationInterval(double seconds);
  // Set by initGLContextAttrs.
  static void setSurfaceAttributes(const SurfaceAttributes& a);
  static SurfaceAttributes getSurfaceAttributes();
};

}  // namespace eng
