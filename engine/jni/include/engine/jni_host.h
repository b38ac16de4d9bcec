// The host channel over JNI, and what the library-load hook needs from the game.
//
// Host classes are resolved through the class loader captured at library load: a thread
// attached from native code would otherwise see only the system loader, miss the app's classes
// and skip every host call without a word.
#pragma once

#include <jni.h>

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/host_channel.h"

namespace eng::jni {

// A Java `native void NAME()` of the host class (static or not); the arguments are unused.
struct NativeEntryPoint {
  const char* name;
  void (*fn)();
};

struct LoadHooks {
  std::string hostClass;  // slash-separated class path
  std::vector<NativeEntryPoint> entryPoints;
  void (*start)(void* env) = nullptr;  // runs once at load, after the entry points are bound
};

// Supplied by the game library; JNI_OnLoad asks for it once.
LoadHooks gameLoadHooks();

// Most entry points a host class can bind.
inline constexpr std::size_t kMaxEntryPoints = 8;

class JniHostChannel : public HostChannel {
 public:
  // `classLoader`: a global reference, kept for the life of the process.
  explicit JniHostChannel(jobject classLoader);

  bool callStaticVoid(const std::string& classPath, const std::string& name) override;
  std::optional<float> callStaticFloat(const std::string& classPath,
                                       const std::string& name) override;

 private:
  // A Java exception raised by a lookup or a call: what raised it and what it said.
  struct Failure {
    std::string after;
    std::string text;
    bool operator==(const Failure&) const = default;
  };
  struct Method {
    JNIEnv* env = nullptr;
    jclass cls = nullptr;  // local reference, released by release()
    jmethodID id = nullptr;
    std::optional<Failure> failure;  // cleared already, not yet logged
  };
  // Null `cls` when the class or the method does not resolve (the exception is cleared).
  Method lookup(const std::string& classPath, const std::string& name, const char* signature);
  // Once per successful lookup: a poll that calls every frame must not pile references up.
  static void release(Method& m);
  // Clears a pending exception and tells what it said; `after` names what raised it.
  static std::optional<Failure> thrownAfter(JNIEnv* env, const std::string& after);
  // Looks the method up, runs `invoke(method)` and reports and traces the outcome; false when
  // the method is missing or the call threw.
  template <typename Invoke>
  bool callStatic(const std::string& classPath, const std::string& name, const char* signature,
                  Invoke invoke);
  // Logs a failure of `call` unless it is the same as the last one logged for it: a poll that
  // fails every frame would flood the device log. A success forgets the last failure.
  void report(const std::string& call, const std::optional<Failure>& failure);

  jobject loader_;
  jmethodID loadClass_;
  std::mutex failuresMutex_;
  std::map<std::string, Failure> lastFailure_;
};

// Set once by the library-load hook.
void setJavaVm(JavaVM* vm);
JavaVM* javaVm();
// The calling thread's environment, attaching the thread on first use; a thread attached here
// is detached when it ends. Null when no JVM is known.
JNIEnv* currentEnv();

// Logs and clears a pending Java exception; true when there was one. `after` says what raised it.
bool clearPendingException(JNIEnv* env, const std::string& after);

}  // namespace eng::jni
