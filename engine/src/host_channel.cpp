#include "engine/host_channel.h"

#include "engine/trace.h"

namespace eng {

namespace {

std::mutex& channelMutex() {
  static std::mutex m;
  return m;
}

std::shared_ptr<HostChannel>& channelSlot() {
  static std::shared_ptr<HostChannel> channel = std::make_shared<ScriptHost>();
  return channel;
}

}  // namespace

std::shared_ptr<HostChannel> HostChannel::get() {
  std::lock_guard<std::mutex> lock(channelMutex());
  return channelSlot();
}

void HostChannel::set(std::unique_ptr<HostChannel> channel) {
  // A null channel would leave every caller with nothing to call: keep a stand-in instead.
  std::shared_ptr<HostChannel> swapped =
      channel ? std::shared_ptr<HostChannel>(std::move(channel)) : std::make_shared<ScriptHost>();
  {
    std::lock_guard<std::mutex> lock(channelMutex());
    channelSlot().swap(swapped);
  }
  // The old channel goes when its last call returns, never under the lock: tearing a channel
  // down may call into the host.
}

namespace {

bool flagged(const std::map<std::string, bool>& flags, const std::string& name) {
  auto it = flags.find(name);
  return it != flags.end() && it->second;
}

// Traces how a call went; true when the method was found and did not throw.
bool traceOutcome(const std::string& call, bool missing, bool throws) {
  Trace::get().add("host", "call " + call + (missing ? " missing" : throws ? " threw" : " found"));
  return !missing && !throws;
}

}  // namespace

bool ScriptHost::callStaticVoid(const std::string& /*classPath*/, const std::string& name) {
  const std::string call = name + " ()V";
  std::function<void()> hook;
  bool missing = false, throws = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back(call);
    missing = flagged(missing_, name);
    throws = flagged(throws_, name);
    if (auto it = hooks_.find(name); !missing && !throws && it != hooks_.end()) hook = it->second;
  }
  if (!traceOutcome(call, missing, throws)) return false;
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
    missing = flagged(missing_, name);
    throws = flagged(throws_, name);
    if (auto it = answers_.find(name); it != answers_.end()) answer = it->second;
  }
  if (!traceOutcome(call, missing, throws)) return std::nullopt;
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
