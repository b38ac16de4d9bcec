// Calls into the host app's static methods, looked up by class path, name and signature on
// every call. Traced on the host channel ("call NAME SIG found" / "missing").
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace eng {

class HostChannel {
 public:
  virtual ~HostChannel() = default;
  // Signature "()V". False when the method was not found or threw (the call counts as not made).
  virtual bool callStaticVoid(const std::string& classPath, const std::string& name) = 0;
  // Signature "()F". No value when not found or when the method threw.
  virtual std::optional<float> callStaticFloat(const std::string& classPath,
                                               const std::string& name) = 0;

  // The process-wide channel (the JNI one on a device, a stand-in elsewhere). Shared, so a call
  // in flight on one thread keeps its channel alive while another thread replaces it.
  static std::shared_ptr<HostChannel> get();
  static void set(std::unique_ptr<HostChannel> channel);
};

// A scriptable host for tests and the headless driver: methods present or absent, a float
// answer, methods that throw; every call logged.
class ScriptHost : public HostChannel {
 public:
  bool callStaticVoid(const std::string& classPath, const std::string& name) override;
  std::optional<float> callStaticFloat(const std::string& classPath,
                                       const std::string& name) override;

  // By default every method is present, void methods do nothing and floats answer 1.0.
  void setMissing(const std::string& name, bool missing = true);
  void setThrows(const std::string& name, bool throws = true);
  void setFloatAnswer(const std::string& name, float value);
  // Runs when the named void method is called (on the calling thread).
  void onCall(const std::string& name, std::function<void()> fn);
  std::vector<std::string> calls() const;
  void clearCalls();

 private:
  mutable std::mutex mutex_;
  std::map<std::string, bool> missing_, throws_;
  std::map<std::string, float> answers_;
  std::map<std::string, std::function<void()>> hooks_;
  std::vector<std::string> calls_;
};

}  // namespace eng
