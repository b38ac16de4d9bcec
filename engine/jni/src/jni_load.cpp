// The library-load hook: binds the game's native entry points to the host class, captures the
// class loader that can see the host's classes, installs the JNI host channel and runs the
// game's start hook.
#include <array>
#include <memory>
#include <utility>

#include "engine/jni_host.h"
#include "engine/log.h"

namespace {

using eng::jni::clearPendingException;
using eng::jni::kMaxEntryPoints;
using eng::jni::NativeEntryPoint;

using JniEntry = void(JNICALL*)(JNIEnv*, jobject);

// Written once in JNI_OnLoad, before any entry point can be called.
std::array<void (*)(), kMaxEntryPoints> boundEntries{};

template <std::size_t I>
void JNICALL trampoline(JNIEnv*, jobject) {
  boundEntries[I]();
}

template <std::size_t... I>
constexpr std::array<JniEntry, kMaxEntryPoints> makeTrampolines(std::index_sequence<I...>) {
  return {&trampoline<I>...};
}

constexpr std::array<JniEntry, kMaxEntryPoints> trampolines =
    makeTrampolines(std::make_index_sequence<kMaxEntryPoints>{});

// One at a time, so a name the host class lacks does not cost the others their binding.
void bindEntryPoints(JNIEnv* env, jclass host, const std::vector<NativeEntryPoint>& entries) {
  if (entries.size() > kMaxEntryPoints) {
    eng::log("JNI: only the first %zu native entry points are bound", kMaxEntryPoints);
  }
  for (std::size_t i = 0; i < entries.size() && i < kMaxEntryPoints; ++i) {
    boundEntries[i] = entries[i].fn;
    JNINativeMethod method{const_cast<char*>(entries[i].name), const_cast<char*>("()V"),
                           reinterpret_cast<void*>(trampolines[i])};
    if (env->RegisterNatives(host, &method, 1) != JNI_OK) {
      clearPendingException(env, std::string("binding native ") + entries[i].name);
    }
  }
}

jobject callObject(JNIEnv* env, jobject target, const char* cls, const char* name,
                   const char* signature) {
  jclass c = env->FindClass(cls);
  if (!c) return nullptr;
  jmethodID id = env->GetMethodID(c, name, signature);
  jobject result = id ? env->CallObjectMethod(target, id) : nullptr;
  env->DeleteLocalRef(c);
  return result;
}

// The host class's own loader; without a host class, the loading thread's context loader.
jobject captureLoader(JNIEnv* env, jclass host) {
  jobject loader = nullptr;
  if (host) {
    loader =
        callObject(env, host, "java/lang/Class", "getClassLoader", "()Ljava/lang/ClassLoader;");
    clearPendingException(env, "Class.getClassLoader");
  }
  if (!loader) {
    jclass threadClass = env->FindClass("java/lang/Thread");
    jmethodID current =
        threadClass ? env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;")
                    : nullptr;
    jobject thread = current ? env->CallStaticObjectMethod(threadClass, current) : nullptr;
    if (thread) {
      loader = callObject(env, thread, "java/lang/Thread", "getContextClassLoader",
                          "()Ljava/lang/ClassLoader;");
      env->DeleteLocalRef(thread);
    }
    if (threadClass) env->DeleteLocalRef(threadClass);
    clearPendingException(env, "Thread.getContextClassLoader");
  }
  if (!loader) return nullptr;
  jobject global = env->NewGlobalRef(loader);
  env->DeleteLocalRef(loader);
  return global;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  eng::jni::setJavaVm(vm);
  void* rawEnv = nullptr;
  if (vm->GetEnv(&rawEnv, JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
  auto* env = static_cast<JNIEnv*>(rawEnv);

  const eng::jni::LoadHooks hooks = eng::jni::gameLoadHooks();
  // Here, on the loading thread, FindClass still uses the loader of the class that loads us.
  jclass host = env->FindClass(hooks.hostClass.c_str());
  if (clearPendingException(env, "host class lookup " + hooks.hostClass)) host = nullptr;
  if (host) bindEntryPoints(env, host, hooks.entryPoints);

  jobject loader = captureLoader(env, host);
  if (host) env->DeleteLocalRef(host);
  if (!loader)
    eng::log("JNI: no class loader for %s; host calls will be skipped", hooks.hostClass.c_str());
  eng::HostChannel::set(std::make_unique<eng::jni::JniHostChannel>(loader));

  if (hooks.start) hooks.start(env);
  return JNI_VERSION_1_6;
}
