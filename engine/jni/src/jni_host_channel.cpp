#include <algorithm>
#include <atomic>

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

thread_local AttachedThread attachedThread;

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
  if (state != JNI_EDETACHED) return nullptr;
  JNIEnv* attached = nullptr;
  if (vm->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK) {
    return nullptr;
  }
  attachedThread.vm = vm;
  return attached;
}

bool clearPendingException(JNIEnv* env, const std::string& after) {
  if (!env->ExceptionCheck()) return false;
  jthrowable error = env->ExceptionOccurred();
  env->ExceptionClear();
  const std::string text = error ? describe(env, error) : "(unknown exception)";
  if (error) env->DeleteLocalRef(error);
  eng::log("Java exception after %s: %s", after.c_str(), text.c_str());
  return true;
}

JniHostChannel::JniHostChannel(jobject classLoader) : loader_(classLoader), loadClass_(nullptr) {
  JNIEnv* env = currentEnv();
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

  std::string dotted = classPath;
  std::replace(dotted.begin(), dotted.end(), '/', '.');
  jstring javaName = env->NewStringUTF(dotted.c_str());
  if (!javaName) {
    clearPendingException(env, "class name " + classPath);
    return m;
  }
  auto cls = static_cast<jclass>(env->CallObjectMethod(loader_, loadClass_, javaName));
  env->DeleteLocalRef(javaName);
  if (clearPendingException(env, "class lookup " + classPath) || !cls) {
    if (cls) env->DeleteLocalRef(cls);
    return m;
  }
  jmethodID id = env->GetStaticMethodID(cls, name.c_str(), signature);
  if (clearPendingException(env, "method lookup " + name + " " + signature) || !id) {
    env->DeleteLocalRef(cls);
    return m;
  }
  m.cls = cls;
  m.id = id;
  return m;
}

void JniHostChannel::release(Method& m) {
  m.env->DeleteLocalRef(m.cls);
  m.cls = nullptr;
}

bool JniHostChannel::callStaticVoid(const std::string& classPath, const std::string& name) {
  const std::string call = name + " ()V";
  Method m = lookup(classPath, name, "()V");
  if (!m.cls) {
    Trace::get().add("host", "call " + call + " missing");
    return false;
  }
  m.env->CallStaticVoidMethod(m.cls, m.id);
  const bool threw = clearPendingException(m.env, "call " + call);
  Trace::get().add("host", "call " + call + (threw ? " threw" : " found"));
  release(m);
  return !threw;
}

std::optional<float> JniHostChannel::callStaticFloat(const std::string& classPath,
                                                     const std::string& name) {
  const std::string call = name + " ()F";
  Method m = lookup(classPath, name, "()F");
  if (!m.cls) {
    Trace::get().add("host", "call " + call + " missing");
    return std::nullopt;
  }
  const jfloat answer = m.env->CallStaticFloatMethod(m.cls, m.id);
  const bool threw = clearPendingException(m.env, "call " + call);
  Trace::get().add("host", "call " + call + (threw ? " threw" : " found"));
  release(m);
  if (threw) return std::nullopt;
  return answer;
}

}  // namespace eng::jni
