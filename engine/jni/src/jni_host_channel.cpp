/*
 * Calls static Java methods by name from native threads and turns the exceptions they raise into
 * log lines and return values. Both public calls run through callStatic: lookup resolves class and
 * method, the lambda makes the call, thrownAfter collects an exception, report logs it and release
 * drops the class reference. setJavaVm has to run before a JniHostChannel is built, because the
 * constructor needs currentEnv to find loadClass. The JVM pointer is shared by all threads, while
 * the attachment record is kept per thread.
 */
#include <algorithm>
#include <atomic>
#include <optional>

#include "engine/jni_host.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace eng::jni {

namespace {

std::atomic<JavaVM*> vmSlot{nullptr};

// Detaches a thread that currentEnv() attached, when the thread ends.
struct AttachedThread {
  JavaVM* vm = nullptr;
  ~AttachedThread() {
    if (vm) vm->DetachCurrentThread();
  }
};

// Its vm stays null on threads the JVM already knew, so their exit detaches nothing; currentEnv()
// fills it in only after its own attach succeeded.
thread_local AttachedThread attachedThread;

// The caller must have cleared the exception first, since FindClass and the calls after it may not
// run with one pending. A step that fails leaves the fallback text in place.
std::string describe(JNIEnv* env, jthrowable error) {
  jclass objectClass = env->FindClass("java/lang/Object");
  jmethodID toString =
      objectClass ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
  std::string text = "(unknown exception)";
  if (toString) {
    auto message = static_cast<jstring>(env->CallObjectMethod(error, toString));
    if (!env->ExceptionCheck() && message) {
      const char* chars = env->GetStringUTFChars(message, nullptr);
      if (chars) {
        text = chars;
        env->ReleaseStringUTFChars(message, chars);
      }
    }
    if (message) env->DeleteLocalRef(message);
  }
  // toString itself may throw; nothing may stay pending.
  env->ExceptionClear();
  if (objectClass) env->DeleteLocalRef(objectClass);
  return text;
}

// Clears a pending Java exception and describes it, without logging.
std::optional<std::string> takePendingException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return std::nullopt;
  jthrowable error = env->ExceptionOccurred();
  // Cleared before describe(), which makes JNI calls of its own; the local reference just taken
  // keeps the throwable alive meanwhile.
  env->ExceptionClear();
  std::string text = error ? describe(env, error) : "(unknown exception)";
  if (error) env->DeleteLocalRef(error);
  return text;
}

}  // namespace

void setJavaVm(JavaVM* vm) {
  vmSlot = vm;
}

JavaVM* javaVm() {
  return vmSlot;
}

JNIEnv* currentEnv() {
  JavaVM* vm = javaVm();
  if (!vm) return nullptr;
  void* env = nullptr;
  const jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
  if (state == JNI_OK) return static_cast<JNIEnv*>(env);
  // Only a detached thread goes on to attach; another answer, such as an unsupported version,
  // gives null.
  if (state != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
    return nullptr;
  }
  attachedThread.vm = vm;
  return attached;
}

bool clearPendingException(JNIEnv* env, const std::string& after) {
  const std::optional<std::string> text = takePendingException(env);
  if (text) eng::log("Java exception after %s: %s", after.c_str(), text->c_str());
  return text.has_value();
}

JniHostChannel::JniHostChannel(jobject classLoader) : loader_(classLoader), loadClass_(nullptr) {
  JNIEnv* env = currentEnv();
  // Without an environment or a loader, loadClass_ stays null; lookup() then returns neither class
  // nor failure, so calls are traced as missing with no exception logged.
  if (!env || !loader_) return;
  jclass loaderClass = env->FindClass("java/lang/ClassLoader");
  if (loaderClass) {
    loadClass_ =
        env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
    env->DeleteLocalRef(loaderClass);
  }
  clearPendingException(env, "ClassLoader.loadClass lookup");
}

JniHostChannel::Method JniHostChannel::lookup(const std::string& classPath, const std::string& name,
                                              const char* signature) {
  Method m;
  m.env = currentEnv();
  if (!m.env || !loadClass_) return m;
  JNIEnv* env = m.env;

  // ClassLoader.loadClass takes dotted names: "a/b/C" becomes "a.b.C".
  std::string dotted = classPath;
  std::replace(dotted.begin(), dotted.end(), '/', '.');
  jstring javaName = env->NewStringUTF(dotted.c_str());
  if (!javaName) {
    m.failure = thrownAfter(env, "class name " + classPath);
    return m;
  }
  auto cls = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, javaName));
  env->DeleteLocalRef(javaName);
  m.failure = thrownAfter(env, "class lookup " + classPath);
  if (m.failure || !cls) {
    if (cls) env->DeleteLocalRef(cls);
    return m;
  }
  jmethodID id = env->GetStaticMethodID(cls, name.c_str(), signature);
  m.failure = thrownAfter(env, "method lookup " + name + " " + signature);
  if (m.failure || !id) {
    env->DeleteLocalRef(cls);
    return m;
  }
  // Set only once both lookups succeeded, so a non-null cls tells callStatic that id is valid and
  // that a reference is waiting for release(). The earlier exits have freed theirs.
  m.cls = cls;
  m.id = id;
  return m;
}

void JniHostChannel::release(Method& m) {
  m.env->DeleteLocalRef(m.cls);
  m.cls = nullptr;
}

void JniHostChannel::report(const std::string& call, const std::optional<Failure>& failure) {
  std::lock_guard<std::mutex> lock(failuresMutex_);
  if (!failure) {
    lastFailure_.erase(call);
    return;
  }
  auto [it, first] = lastFailure_.try_emplace(call, *failure);
  // Only the latest failure is remembered: for A, A, B, A in a row, the second is silent and the
  // other three are logged.
  if (!first && it->second == *failure) return;
  it->second = *failure;
  eng::log("Java exception after %s: %s", failure->after.c_str(), failure->text.c_str());
}

std::optional<JniHostChannel::Failure> JniHostChannel::thrownAfter(JNIEnv* env,
                                                                   const std::string& after) {
  const std::optional<std::string> text = takePendingException(env);
  if (!text) return std::nullopt;
  return Failure{after, *text};
}

template <typename Invoke>
bool JniHostChannel::callStatic(const std::string& classPath, const std::string& name,
                                const char* signature, Invoke invoke) {
  const std::string call = name + " " + signature;
  Method m = lookup(classPath, name, signature);
  if (!m.cls) {
    report(call, m.failure);
    Trace::get().add("host", "call " + call + " missing");
    return false;
  }
  invoke(m);
  // Taken straight after the call, so no exception is still pending when this returns to the
  // caller or when the thread makes its next JNI call.
  const std::optional<Failure> threw = thrownAfter(m.env, "call " + call);
  report(call, threw);
  Trace::get().add("host", "call " + call + (threw ? " threw" : " found"));
  release(m);
  return !threw;
}

bool JniHostChannel::callStaticVoid(const std::string& classPath, const std::string& name) {
  return callStatic(classPath, name, "()V",
                    [](const Method& m) { m.env->CallStaticVoidMethod(m.cls, m.id); });
}

std::optional<float> JniHostChannel::callStaticFloat(const std::string& classPath,
                                                     const std::string& name) {
  jfloat answer = 0;
  const bool answered = callStatic(classPath, name, "()F", [&answer](const Method& m) {
    answer = m.env->CallStaticFloatMethod(m.cls, m.id);
  });
  // After a throw the float means nothing; nullopt keeps that case apart from a method that really
  // returned 0.
  if (!answered) return std::nullopt;
  return answer;
}

}  // namespace eng::jni
