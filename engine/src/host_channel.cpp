#include "engine/host_channel.h"

#include "engine/trace.h"

namespace eng {

namespace {

std::mutex& channelMutex() {
  static std::mutex m;
  return m;
}

std::unique_ptr<HostChannel>& channelSlot() {
  static std::unique_ptr<HostChannel> channel = std::make_unique<ScriptHost>();
  return channel;
}

}  // namespace

HostChannel& HostChannel::get() {
  std::lock_guard<std::mutex> lock(channelMutex());
  return *channelSlot();
}

void HostChannel::set(std::unique_ptr<HostChannel> channel) {
  std::lock_guard<std::mutex> lock(channelMutex());
  // A null channel would leave every caller with nothing to call: keep a stand-in instead.
  channelSlot() = channel ? std::move(channel) : std::make_unique<ScriptHost>();
}

bool ScriptHost::callStaticVoid(const std::string& /*classPath*/, const std::string& name) {
  const std::string call = name + " ()V";
  std::function<void()> hook;
  bool missing = false, throws = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
    missing = missing_.count(name) && missing_.at(name);
    throws = throws_.count(name) && throws_.at(name);
    if (!missing && !throws && hooks_.count(name)) hook = hooks_.at(name);
  }
  if (missing) {
    Trace::get().add("host", "call " + call + " missing");
    return false;
  }
  if (throws) {
    Trace::get().add("host", "call " + call + " threw");
    return false;
  }
  Trace::get().add("host", "call " + call + " found");
  // Outside the lock: a hook may call back into the host.
  if (hook) hook();
  return true;
}

std::optional<float> ScriptHost::callStaticFloat(const std::string& /*classPath*/,
                                                 const std::string& name) {
  const std::string call = name + " ()F";
  bool missing = false, throws = false;
  float answer = 1.0f;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
    missing = missing_.count(name) && missing_.at(name);
    throws = throws_.count(name) && throws_.at(name);
    if (answers_.count(name)) answer = answers_.at(name);
  }
  if (missing) {
    Trace::get().add("host", "call " + call + " missing");
    return std::nullopt;
  }
  if (throws) {
    Trace::get().add("host", "call " + call + " threw");
    return std::nullopt;
  }
  Trace::get().add("host", "call " + call + " found");
  return answer;
}

void ScriptHost::setMissing(const std::string& name, bool missing) {
  std::lock_guard<std::mutex> lock(mutex_);
  missing_[name] = missing;
}

void ScriptHost::setThrows(const std::string& name, bool throws) {
  std::lock_guard<std::mutex> lock(mutex_);
  throws_[name] = throws;
}

void ScriptHost::setFloatAnswer(const std::string& name, float value) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_[name] = value;
}

void ScriptHost::onCall(const std::string& name, std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(mutex_);
  hooks_[name] = std::move(fn);
}

std::vector<std::string> ScriptHost::calls() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return calls_;
}

void ScriptHost::clearCalls() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
}

}  // namespace eng
