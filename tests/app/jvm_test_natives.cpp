// Test-only natives of the bridge test's class: drive frames and reach the game state from Java.
#include <jni.h>

#include <map>
#include <string>
#include <thread>

#include "app/admob_helper.h"
#include "app/game_state.h"
#include "engine/scene_manager.h"
#include "engine/store.h"
#include "engine/trace.h"

namespace {

// Runs when the JVM loads this library, before its load hook starts the game: the Java side reads
// everything from start-up on back from the trace.
const bool kTraceInMemory = [] {
  eng::Trace::get().setKeepInMemory(true);
  return true;
}();

// Copies the characters so that the JVM's buffer can be released at once. A failed conversion
// gives an empty string and has nothing to release. The reference itself must not be null.
std::string javaString(JNIEnv* env, jstring s) {
  const char* chars = env->GetStringUTFChars(s, nullptr);
  std::string out = chars ? chars : "";
  if (chars) env->ReleaseStringUTFChars(s, chars);
  return out;
}

// "channel[/tag]<TAB>text" a line, then the trace is emptied.
jstring takeTrace(JNIEnv* env) {
  std::string text;
  // An entry of channel "log" with tag "main" and text "app_start_hook" becomes "log/main", a tab,
  // the text and a newline; without a tag the slash goes too.
  for (const eng::TraceEntry& e : eng::Trace::get().entries()) {
    text += e.channel + (e.tag.empty() ? "" : "/" + e.tag) + "\t" + e.text + "\n";
  }
  eng::Trace::get().clear();
  return env->NewStringUTF(text.c_str());
}

// An unknown name does nothing and reports nothing, so a misspelt one shows up only as trace lines
// that fail to appear.
void runOperation(const std::string& name) {
  // Built once, on the first call. The language makes that initialisation thread-safe, which
  // matters because the first call may come from the native thread below.
  static const std::map<std::string, void (*)()> operations{
      {"keybackNativeAdDialog", AdmobHelper::keybackNativeAdDialog},
      {"exitDialog", AdmobHelper::exitDialog},
      {"getScale_View", AdmobHelper::getScale_View},
      {"showAdFullScreen", AdmobHelper::showAdFullScreen},
      {"showVideo", AdmobHelper::showVideo},
      {"shareApp", AdmobHelper::shareApp},
      {"rateUs", AdmobHelper::rateUs},
      {"moreGames", AdmobHelper::moreGames},
      {"isDataConnection", AdmobHelper::isDataConnection},
      {"hint_rewarded", AdmobHelper::hint_rewarded},
      {"AppLovin_FullAd", AdmobHelper::AppLovin_FullAd}};
  auto it = operations.find(name);
  if (it != operations.end()) it->second();
}

}  // namespace

extern "C" {

// Runs one frame on the calling thread. The result also holds whatever was traced between the last
// take and this frame.
JNIEXPORT jstring JNICALL Java_org_vesperine_makeover_BridgeTest_tick(JNIEnv* env, jclass) {
  eng::SceneManager::get().tick(1.0 / 60);
  return takeTrace(env);
}

// Reads the trace without running a frame, so posted work stays queued.
JNIEXPORT jstring JNICALL Java_org_vesperine_makeover_BridgeTest_drainTrace(JNIEnv* env, jclass) {
  return takeTrace(env);
}

JNIEXPORT void JNICALL Java_org_vesperine_makeover_BridgeTest_openStore(JNIEnv* env, jclass,
                                                                        jstring file) {
  eng::Store::get().open(javaString(env, file));
}

JNIEXPORT jboolean JNICALL Java_org_vesperine_makeover_BridgeTest_storeBool(JNIEnv* env, jclass,
                                                                            jstring key) {
  return eng::Store::get().getBoolForKey(javaString(env, key)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_vesperine_makeover_BridgeTest_callOperation(JNIEnv* env, jclass,
                                                                            jstring operation) {
  runOperation(javaString(env, operation));
}

JNIEXPORT void JNICALL Java_org_vesperine_makeover_BridgeTest_callOperationOnNativeThread(
    JNIEnv* env, jclass, jstring operation) {
  // The JNI environment and the string reference belong to the calling thread, so the name is
  // converted here and the new thread gets its own copy.
  const std::string name = javaString(env, operation);
  // A std::thread starts out unattached to the JVM, unlike the thread Java calls in on. The join
  // makes sure the operation has finished before Java looks at its effects.
  std::thread([name] { runOperation(name); }).join();
}

JNIEXPORT void JNICALL Java_org_vesperine_makeover_BridgeTest_callOperationRepeatedly(
    JNIEnv* env, jclass, jstring operation, jint times) {
  const std::string name = javaString(env, operation);
  // All runs share one native call, so local references an operation leaves behind pile up until
  // the return to Java. Zero or a negative count runs nothing.
  for (jint i = 0; i < times; ++i) runOperation(name);
}

JNIEXPORT jfloat JNICALL Java_org_vesperine_makeover_BridgeTest_scaleView(JNIEnv*, jclass) {
  return scale_view;
}

JNIEXPORT void JNICALL Java_org_vesperine_makeover_BridgeTest_resetScaleView(JNIEnv*, jclass) {
  // 1.0 is the value at which the screens' poll asks the host for the scale again.
  scale_view = 1.0f;
}

JNIEXPORT jboolean JNICALL Java_org_vesperine_makeover_BridgeTest_keyBackClicked(JNIEnv*, jclass) {
  // Reading does not clear the flag, so repeated calls see the same confirmation.
  return Is_keyBackClicked.load() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_vesperine_makeover_BridgeTest_setDressReward(JNIEnv*, jclass,
                                                                             jint flag,
                                                                             jint count) {
  // Takes effect at once on the calling thread, unlike the posted count below, which waits its
  // turn in the queue.
  getfree_dress_var = flag;
  dress_count = count;
}

JNIEXPORT void JNICALL Java_org_vesperine_makeover_BridgeTest_postDressCount(JNIEnv*, jclass,
                                                                             jint count) {
  // The count is captured by value because the lambda runs in a later tick, after this call has
  // returned.
  eng::SceneManager::get().post([count] { dress_count = count; });
}

}  // extern "C"
