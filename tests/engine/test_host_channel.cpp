// The scriptable host: present, absent and throwing methods, float answers, the call log.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "engine/host_channel.h"
#include "engine/trace.h"

namespace eng {
namespace {

// Checks a scripted HostChannel and the process-wide slot that holds the current channel.
// ScriptHost answers calls by method name as told by onCall(), setMissing(), setThrows() and
// setFloatAnswer(), and logs each call both in calls() and, with its outcome, under "host" in
// Trace. The HostChannelTest cases swap the channel through HostChannel::set() and end by setting
// nullptr, directly or inside a call, which leaves a fresh ScriptHost for whatever runs next.
constexpr const char* kClass = "org/example/app/AppActivity";

class ScriptHostTest : public ::testing::Test {
 protected:
  // Trace is shared by the whole process, so lines from an earlier test would upset the exact
  // counts below.
  void SetUp() override { Trace::get().clear(); }
  ScriptHost host_;
};

TEST_F(ScriptHostTest, VoidCallsReportFoundMissingOrThrew) {
  int ran = 0;
  host_.onCall("showFullAd", [&] { ++ran; });
  host_.onCall("rateUs", [&] { ++ran; });
  host_.onCall("shareApp", [&] { ++ran; });
  host_.setMissing("rateUs");
  host_.setThrows("shareApp");

  EXPECT_TRUE(host_.callStaticVoid(kClass, "showFullAd"));
  EXPECT_FALSE(host_.callStaticVoid(kClass, "rateUs"));
  EXPECT_FALSE(host_.callStaticVoid(kClass, "shareApp")) << "a throwing call counts as not made";
  // Only showFullAd ran its handler; a method marked missing or throwing skips the handler
  // registered for it.
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(Trace::get().lines("host"),
            (std::vector<std::string>{"call showFullAd ()V found", "call rateUs ()V missing",
                                      "call shareApp ()V threw"}));
  // Attempts are kept even when the call fails, without the outcome that the trace adds.
  EXPECT_EQ(host_.calls(),
            (std::vector<std::string>{"showFullAd ()V", "rateUs ()V", "shareApp ()V"}));

  host_.setMissing("rateUs", false);
  EXPECT_TRUE(host_.callStaticVoid(kClass, "rateUs"));
  host_.clearCalls();
  EXPECT_TRUE(host_.calls().empty());
}

TEST_F(ScriptHostTest, FloatCallsAnswerOnlyWhenFoundAndNotThrowing) {
  EXPECT_EQ(host_.callStaticFloat(kClass, "getScaleLevel"), 1.0f) << "default answer";
  host_.setFloatAnswer("getScaleLevel", 0.9f);
  EXPECT_EQ(host_.callStaticFloat(kClass, "getScaleLevel"), 0.9f);
  host_.setFloatAnswer("getScaleLevel", NAN);
  auto nan = host_.callStaticFloat(kClass, "getScaleLevel");
  ASSERT_TRUE(nan.has_value()) << "odd answers are the caller's to judge";
  // NaN compares unequal to itself, so EXPECT_EQ could not check this answer.
  EXPECT_TRUE(std::isnan(*nan));

  host_.setThrows("getScaleLevel");
  EXPECT_FALSE(host_.callStaticFloat(kClass, "getScaleLevel").has_value());
  host_.setThrows("getScaleLevel", false);
  host_.setMissing("getScaleLevel");
  EXPECT_FALSE(host_.callStaticFloat(kClass, "getScaleLevel").has_value());

  const auto lines = Trace::get().lines("host");
  // One line per call: default, 0.9, NaN, threw, missing. Indexes 3 and 4 are therefore the two
  // failures.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "call getScaleLevel ()F found");
  EXPECT_EQ(lines[3], "call getScaleLevel ()F threw");
  EXPECT_EQ(lines[4], "call getScaleLevel ()F missing");
}

TEST_F(ScriptHostTest, CallsFromSeveralThreadsAreAllLogged) {
  std::vector<std::thread> threads;
  threads.reserve(4);
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([this] {
      for (int i = 0; i < 100; ++i) host_.callStaticVoid(kClass, "isDataConnection");
    });
  for (auto& t : threads) t.join();
  // 4 threads times 100 calls; a lost update would leave fewer.
  EXPECT_EQ(host_.calls().size(), 400u);
}

TEST(HostChannelTest, ProcessWideChannelDefaultsToAStandInAndCanBeReplaced) {
  EXPECT_NE(dynamic_cast<ScriptHost*>(HostChannel::get().get()), nullptr);
  auto mine = std::make_unique<ScriptHost>();
  // Taken before the move, since set() takes over ownership; it is valid only while this channel
  // stays installed.
  ScriptHost* raw = mine.get();
  raw->setMissing("moreGames");
  HostChannel::set(std::move(mine));
  EXPECT_EQ(HostChannel::get().get(), raw);
  EXPECT_FALSE(HostChannel::get()->callStaticVoid(kClass, "moreGames"));
  HostChannel::set(nullptr);
  EXPECT_NE(dynamic_cast<ScriptHost*>(HostChannel::get().get()), nullptr)
      << "never left without one";
  EXPECT_TRUE(HostChannel::get()->callStaticVoid(kClass, "moreGames"));
}

// A channel replaced while one of its calls runs (another thread's set) lives until that call
// returns.
class ReplacedDuringCall : public HostChannel {
 public:
  // Keeps a reference to the caller's flag, which must outlive the channel because the destructor
  // writes to it.
  explicit ReplacedDuringCall(bool& destroyed) : destroyed_(destroyed) {}
  ~ReplacedDuringCall() override { destroyed_ = true; }
  bool callStaticVoid(const std::string&, const std::string&) override {
    HostChannel::set(nullptr);
    // Reads a member after the slot has let go of this object, so the caller's handle must still
    // keep it alive.
    return !destroyed_;
  }
  std::optional<float> callStaticFloat(const std::string&, const std::string&) override {
    return std::nullopt;
  }

 private:
  bool& destroyed_;
};

TEST(HostChannelTest, ReplacingTheChannelNeverFreesItUnderARunningCall) {
  bool destroyed = false;
  HostChannel::set(std::make_unique<ReplacedDuringCall>(destroyed));
  // The handle from get() lasts until the end of this expression, so the channel dies after the
  // call returns and before the next check.
  EXPECT_TRUE(HostChannel::get()->callStaticVoid(kClass, "moreGames"));
  EXPECT_TRUE(destroyed) << "gone once the call returned";
  EXPECT_NE(dynamic_cast<ScriptHost*>(HostChannel::get().get()), nullptr);
}

}  // namespace
}  // namespace eng
