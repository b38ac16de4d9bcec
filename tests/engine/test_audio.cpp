// Audio over the dummy driver: effect ids that never collide, stop rules, live volumes, music
// that resume never restarts, missing files, files refused with their reason, channel
// exhaustion and a mixer that cannot open.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio.h"
#include "engine/trace.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Mono sine, enough for the mixer to decode and play for `seconds`.
void writeWav(const fs::path& path, double seconds, uint32_t rate = 22050) {
  // Two bytes per sample follow the 44-byte header: 0.5 s at the default rate gives 11025 samples
  // and 22050 data bytes.
  const auto samples = static_cast<uint32_t>(rate * seconds);
  std::ofstream out(path, std::ios::binary);
  // Writes the value in the machine's own byte order, which is what WAV expects on a little-endian
  // host.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out << "RIFF";
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36, plus the
  // samples.
  u32(36 + samples * 2);
  out << "WAVEfmt ";
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out << "data";
  u32(samples * 2);
  // One sine period is about 50 samples, near 439 Hz at 22050 Hz, and the peak of 8000 stays well
  // inside 16 bits.
  for (uint32_t i = 0; i < samples; ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.125))));
}

// Silent MPEG-2.5 layer III frames, 8 kbit/s at 8 kHz mono: 72 bytes play 72 ms.
std::string lowBitrateMp3(double seconds) {
  const std::string frame = std::string("\xff\xe3\x18\xc0", 4) + std::string(68, '\0');
  std::string bytes;
  // Rounds up to whole frames, so the sound is never shorter than asked: 100 s needs 1388.9 frames
  // and gets 1389, which is 100008 bytes.
  for (int frames = int(std::ceil(seconds / 0.072)); frames > 0; --frames) bytes += frame;
  return bytes;
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // mixer opens the file.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Polls every 5 ms until the condition holds or the time is up. The condition is tried before the
// clock, so one that already holds returns without a sleep. A timeout gives false instead of
// failing, which leaves the verdict to the caller's ASSERT or EXPECT.
bool waitFor(const std::function<bool()>& condition, double seconds = 3.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

// The tests share one temporary folder, made once for the suite, while each test gets its own
// opened Audio and an empty trace. A file written by one test stays until the suite ends, so a new
// test must not create a name that another expects to be missing.
class AudioTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Without a driver chosen SDL probes real devices, which come and go on build machines.
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // mkdtemp replaces the X's in place, so it needs a writable string, and dir_ is set only once
    // the folder exists.
    std::string pattern = (fs::temp_directory_path() / "audio-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The lengths matter: loop.wav is played looped to stay busy, blip.wav ends by itself after 30
    // ms, and music.wav outlasts the wait for its position to pass 0.3 s.
    writeWav(dir_ / "loop.wav", 0.5);
    writeWav(dir_ / "blip.wav", 0.03);
    writeWav(dir_ / "music.wav", 5.0);
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }

  void SetUp() override {
    ASSERT_TRUE(audio_.open());
    audio_.setSearchPath(dir_.string());
    // Cleared after open(), so nothing traced while opening or by an earlier test enters this
    // test's counts.
    Trace::get().clear();
  }
  void TearDown() override { audio_.close(); }

  // Matches the word anywhere in a line of the "log" category, so a file name finds the lines
  // about that file whatever their wording.
  static std::vector<std::string> linesMentioning(const std::string& word) {
    std::vector<std::string> found;
    for (const std::string& line : Trace::get().lines("log"))
      if (line.find(word) != std::string::npos) found.push_back(line);
    return found;
  }
  static int logLinesMentioning(const std::string& word) {
    return int(linesMentioning(word).size());
  }

  static inline fs::path dir_;
  Audio audio_;
};

// The completion feedback stops all, starts new sounds, then the touch end stops its old id.
TEST_F(AudioTest, StaleIdNeverStopsANewerEffect) {
  unsigned cream = audio_.playEffect("loop.wav", true);
  ASSERT_TRUE(audio_.isEffectPlaying(cream));
  audio_.stopAllEffects();
  EXPECT_FALSE(audio_.isEffectPlaying(cream));
  unsigned glitter = audio_.playEffect("loop.wav", true);
  EXPECT_GT(glitter, cream);
  // The newer loop may have been given the channel the old one had, so a stop that went by channel
  // without checking the id would silence it.
  audio_.stopEffect(cream);
  EXPECT_TRUE(audio_.isEffectPlaying(glitter));
  EXPECT_TRUE(Trace::get().contains("audio", "effect stop " + std::to_string(cream) + " idle"));
}

TEST_F(AudioTest, IdsStrictlyIncreaseAndAreNeverZero) {
  // A braced list is evaluated left to right, so the ids stand in the order of the calls. The
  // missing file in the middle must use up an id as well.
  std::vector<unsigned> ids = {audio_.playEffect("blip.wav"), audio_.playEffect("nothere.mp3"),
                               audio_.playEffect("loop.wav", true)};
  audio_.close();
  ids.push_back(audio_.playEffect("blip.wav"));  // closed mixer: still a fresh id
  ASSERT_TRUE(audio_.open());
  Audio other;  // ids are unique across instances too
  // This instance was never opened: nothing can sound, but the id still has to come after those of
  // audio_.
  ids.push_back(other.playEffect("blip.wav"));
  ids.push_back(audio_.playEffect("loop.wav"));
  EXPECT_NE(ids.front(), 0u);
  // With the first id above zero and each later one greater than the one before, none of them can
  // be zero.
  for (size_t i = 1; i < ids.size(); ++i) EXPECT_GT(ids[i], ids[i - 1]);
}

TEST_F(AudioTest, StopOfZeroUnknownOrFinishedIdDoesNothing) {
  // This loop runs through all the idle stops below, to show that none of them touches it.
  unsigned loop = audio_.playEffect("loop.wav", true);
  unsigned blip = audio_.playEffect("blip.wav");
  ASSERT_TRUE(waitFor([&] { return !audio_.isEffectPlaying(blip); }));
  // Three ids with nothing to stop: zero, one far beyond those handed out so far, and one whose
  // sound has ended.
  for (unsigned id : {0u, loop + 1000, blip}) {
    audio_.stopEffect(id);
    EXPECT_TRUE(Trace::get().contains("audio", "effect stop " + std::to_string(id) + " idle"));
  }
  EXPECT_TRUE(audio_.isEffectPlaying(loop));
  audio_.stopEffect(loop);
  EXPECT_FALSE(audio_.isEffectPlaying(loop));
  EXPECT_TRUE(Trace::get().contains("audio", "effect stop " + std::to_string(loop) + " playing"));
}

TEST_F(AudioTest, StopAllLeavesTheMusicPlaying) {
  audio_.playBackgroundMusic("music.wav", true);
  unsigned loop = audio_.playEffect("loop.wav", true);
  audio_.stopAllEffects();
  EXPECT_FALSE(audio_.isEffectPlaying(loop));
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
}

TEST_F(AudioTest, EffectsVolumeIsAMasterGainAppliedLive) {
  unsigned full = audio_.playEffect("loop.wav", true);
  // The last argument is the effect's own gain. The channel volume is gain times master times
  // MIX_MAX_VOLUME, here 0.5 * 1 * 128 = 64.
  unsigned half = audio_.playEffect("loop.wav", true, 1.0f, 0.0f, 0.5f);
  EXPECT_EQ(audio_.effectChannelVolume(full), MIX_MAX_VOLUME);
  EXPECT_EQ(audio_.effectChannelVolume(half), MIX_MAX_VOLUME / 2);

  audio_.setEffectsVolume(0.0f);  // sound off silences the running loops
  EXPECT_EQ(audio_.effectChannelVolume(full), 0);
  EXPECT_EQ(audio_.effectChannelVolume(half), 0);
  // An effect started while the master is at zero must take the current master, not begin at full
  // volume.
  unsigned later = audio_.playEffect("loop.wav", true);
  EXPECT_EQ(audio_.effectChannelVolume(later), 0);

  // Coming back from zero shows that each effect's own gain was kept: the half one gets 0.5 * 0.5
  // * 128 = 32, which could not be worked out from its silenced channel.
  audio_.setEffectsVolume(0.5f);
  EXPECT_EQ(audio_.effectChannelVolume(full), MIX_MAX_VOLUME / 2);
  EXPECT_EQ(audio_.effectChannelVolume(half), MIX_MAX_VOLUME / 4);
  EXPECT_EQ(audio_.getEffectsVolume(), 0.5f);
  // No effect has id 0, and an id without a channel gives -1, distinct from the 0 of a silenced
  // channel.
  EXPECT_EQ(audio_.effectChannelVolume(0), -1);
}

TEST_F(AudioTest, ResumeNeverRestartsPlayingMusic) {
  audio_.playBackgroundMusic("music.wav", true);
  // The music has to be well under way first: a restart would put the position back near zero,
  // below the value kept in `before`.
  ASSERT_TRUE(waitFor([] { return Mix_GetMusicPosition(nullptr) > 0.3; }))
      << "position " << Mix_GetMusicPosition(nullptr);
  double before = Mix_GetMusicPosition(nullptr);
  audio_.resumeBackgroundMusic();
  EXPECT_GE(Mix_GetMusicPosition(nullptr), before);
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());

  // Paused through the mixer itself, so resume has real work to do and must go on from the same
  // place.
  Mix_PauseMusic();
  audio_.resumeBackgroundMusic();
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  EXPECT_GE(Mix_GetMusicPosition(nullptr), before);
}

TEST_F(AudioTest, BackgroundingPausesAndResumesWithoutTouchingVolumes) {
  audio_.playBackgroundMusic("music.wav", true);
  audio_.setBackgroundMusicVolume(0.5f);
  unsigned loop = audio_.playEffect("loop.wav", true);
  audio_.pauseAll();
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  audio_.resumeAll();
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  EXPECT_TRUE(audio_.isEffectPlaying(loop));
  EXPECT_EQ(audio_.getBackgroundMusicVolume(), 0.5f);
  // Pausing must not be done by turning volumes down: the music keeps its 0.5 and the loop its
  // full channel volume.
  EXPECT_EQ(audio_.effectChannelVolume(loop), MIX_MAX_VOLUME);
}

TEST_F(AudioTest, MissingFilesAreLoggedOnceAndYieldFinishedIds) {
  unsigned first = audio_.playEffect("nothere.mp3");
  // Asked for again, and looped this time, the name still gets a new id but no second log line.
  unsigned second = audio_.playEffect("nothere.mp3", true);
  EXPECT_NE(first, 0u);
  EXPECT_GT(second, first);
  EXPECT_FALSE(audio_.isEffectPlaying(first));
  EXPECT_FALSE(audio_.isEffectPlaying(second));
  audio_.playBackgroundMusic("nomusic.mp3", true);
  audio_.playBackgroundMusic("nomusic.mp3", true);
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  EXPECT_EQ(logLinesMentioning("nothere.mp3"), 1);
  EXPECT_EQ(logLinesMentioning("nomusic.mp3"), 1);
  EXPECT_EQ(Trace::get().lines("asset"),
            (std::vector<std::string>{"missing nothere.mp3", "missing nomusic.mp3"}));
}

// Effects are decoded whole: a file too large, too long once decoded or in no format the
// effects use is refused before any decoding, with one line that says why.
TEST_F(AudioTest, EffectsBeyondTheLimitsOrNotDecodableAreRefusedWithTheReason) {
  // 24 s is far below the length limit, so size alone refuses it: 1058400 bytes of samples against
  // 1048576.
  writeWav(dir_ / "big.wav", 24);  // 1.06 MB at 22.05 kHz, 16 bits
  // The low rate keeps 61 s to about 122 KB, so here the length alone is at fault.
  writeWav(dir_ / "slow.wav", 61, 1000);
  writeBytes(dir_ / "long.mp3", lowBitrateMp3(100));  // 100 KB
  writeBytes(dir_ / "text.mp3", "a text saved under a sound's name\n");
  // The explicit length keeps the zero byte inside the literal, which would otherwise end the
  // string there.
  writeBytes(dir_ / "ogg.mp3", std::string("OggS\0\2", 6) + std::string(100, '\0'));
  // Begins like an MP3 frame, so it is not turned away as "neither WAV nor MP3 data"; the refusal
  // has to come from the decoder.
  writeBytes(dir_ / "frameless.mp3", "\xff\xfb then no frame at all, only words");
  writeBytes(dir_ / "empty.mp3", "");
  // Good frames follow the tag, so the tag is the one thing wrong with this file.
  writeBytes(dir_ / "broken_tag.mp3",
             std::string("ID3\3\0\0\0\0\x80\0", 10) + lowBitrateMp3(1));  // size not 7-bit
  const std::string undecodable = "cannot be decoded: ";
  struct Case {
    const char* file;
    std::string reason;  // the mixer's own words when empty
  };
  const Case cases[] = {
      {"big.wav", "larger than 1024 KiB, the most for an effect"},
      {"slow.wav", "would play up to 61 s once decoded, longer than the 60 s of an effect"},
      {"long.mp3", "would play up to 100 s once decoded, longer than the 60 s of an effect"},
      {"text.mp3", undecodable + "neither WAV nor MP3 data"},
      {"ogg.mp3", undecodable + "neither WAV nor MP3 data"},
      {"empty.mp3", undecodable + "neither WAV nor MP3 data"},
      {"broken_tag.mp3", undecodable + "a broken ID3 tag"},
      {"frameless.mp3", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_FALSE(audio_.isEffectPlaying(audio_.playEffect(c.file)));
    // The second request, looped, must be refused too but add no line to the log.
    EXPECT_FALSE(audio_.isEffectPlaying(audio_.playEffect(c.file, true)));
    const std::vector<std::string> lines = linesMentioning(c.file);
    EXPECT_EQ(lines.size(), 1u) << "logged once";
    // EXPECT_EQ does not stop the test, so an empty list has to be skipped before lines[0] is
    // read.
    if (lines.empty()) continue;
    const std::string start = std::string("sound file ") + c.file + ": ";
    if (!c.reason.empty()) {
      EXPECT_EQ(lines[0], start + c.reason);
    } else {
      // rfind with position 0 tests for a prefix; the size check after it asks for some text of
      // the decoder's behind it.
      EXPECT_EQ(lines[0].rfind(start + undecodable, 0), 0u) << lines[0];
      EXPECT_GT(lines[0].size(), (start + undecodable).size()) << "the decoder's word";
    }
    EXPECT_TRUE(Trace::get().contains("asset", std::string("missing ") + c.file));
  }
  // Within the limits the same kinds play.
  writeWav(dir_ / "fast.wav", 59, 1000);
  // 50 s takes 695 frames, about 50 KB, and is inside both limits.
  writeBytes(dir_ / "short.mp3", lowBitrateMp3(50));
  for (const char* file : {"fast.wav", "short.mp3"})
    EXPECT_TRUE(audio_.isEffectPlaying(audio_.playEffect(file, true))) << file;
}

// The mixer's tag reader would copy as much as a frame of the tag claims, past the tag and
// the buffer it read it into; the game shows no tag, so none reaches it.
TEST_F(AudioTest, TagsInFrontOfAnMp3AreNeverRead) {
  // The tag's own size, 32, is right: a 10-byte frame header and 22 zero bytes. The frame inside
  // claims 0x800000 bytes, about 8 MB, far more than the tag holds.
  const std::string tag = std::string("ID3\3\0\0\0\0\0\x20", 10) +
                          std::string("TIT2\0\x80\0\0\0\0", 10) + std::string(22, '\0');
  writeBytes(dir_ / "tagged.mp3", tag + lowBitrateMp3(3));
  EXPECT_TRUE(audio_.isEffectPlaying(audio_.playEffect("tagged.mp3", true)));
  audio_.playBackgroundMusic("tagged.mp3", true);
  EXPECT_TRUE(audio_.isBackgroundMusicPlaying());
  // No log line at all: a tag like this is passed over and is no reason to refuse the file, unlike
  // one whose own size is malformed.
  EXPECT_EQ(logLinesMentioning("tagged.mp3"), 0);
}

TEST_F(AudioTest, MusicThatCannotBeDecodedSaysSo) {
  writeBytes(dir_ / "noise.mp3", "a text saved under the music's name\n");
  audio_.playBackgroundMusic("noise.mp3", true);
  EXPECT_FALSE(audio_.isBackgroundMusicPlaying());
  const std::string start = "sound file noise.mp3: cannot be decoded: ";
  const std::vector<std::string> lines = linesMentioning("noise.mp3");
  EXPECT_EQ(lines.size(), 1u);
  // Looping instead of reading lines[0] keeps the test from indexing an empty list if the count
  // above was wrong.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.rfind(start, 0), 0u) << line;
    EXPECT_GT(line.size(), start.size()) << "the decoder's word";
  }
}

TEST_F(AudioTest, OneShotEffectFinishesByItself) {
  unsigned blip = audio_.playEffect("blip.wav");
  EXPECT_TRUE(waitFor([&] { return !audio_.isEffectPlaying(blip); }));
  // Its channel is free again for the next one.
  for (int i = 0; i < Audio::kChannels; ++i) audio_.playEffect("loop.wav", true);
  // The loops ask for as many channels as there are, so if the blip still held one, the last of
  // them would be logged as finding none.
  EXPECT_EQ(logLinesMentioning("no free audio channel"), 0);
}

TEST_F(AudioTest, ExhaustedChannelsGiveFreshFinishedIds) {
  std::vector<unsigned> ids;
  ids.reserve(Audio::kChannels + 3);
  // Looped effects never end by themselves, so no channel comes free in between and exactly the
  // last three find none.
  for (int i = 0; i < Audio::kChannels + 3; ++i) ids.push_back(audio_.playEffect("loop.wav", true));
  for (int i = 0; i < Audio::kChannels; ++i) EXPECT_TRUE(audio_.isEffectPlaying(ids[i]));
  for (size_t i = Audio::kChannels; i < ids.size(); ++i) {
    EXPECT_FALSE(audio_.isEffectPlaying(ids[i]));
    EXPECT_GT(ids[i], ids[i - 1]);
  }
  // Unlike a missing file, which is logged once per name, each play that finds no channel leaves
  // its own line.
  EXPECT_EQ(logLinesMentioning("no free audio channel"), 3);
  audio_.stopAllEffects();
  for (unsigned id : ids) EXPECT_FALSE(audio_.isEffectPlaying(id));
}

TEST_F(AudioTest, PitchIsLoggedAndPanAccepted) {
  unsigned id = audio_.playEffect("loop.wav", true, 1.5f, -1.0f, 1.0f);
  EXPECT_TRUE(audio_.isEffectPlaying(id));
  EXPECT_EQ(logLinesMentioning("pitch 1.50"), 1);
  EXPECT_TRUE(Trace::get().contains("audio", "effect play loop.wav loop id " + std::to_string(id) +
                                                 " pitch 1.50 pan -1.00 gain 1.00"));
  audio_.playEffect("loop.wav", true, 1.0f, 0.5f, 1.0f);
  // The count is still 1: an effect at normal pitch adds no line, whatever its pan.
  EXPECT_EQ(logLinesMentioning("pitch"), 1);
}

TEST_F(AudioTest, EveryCallLeavesOneTraceLine) {
  audio_.playBackgroundMusic("music.wav", true);
  audio_.setBackgroundMusicVolume(0.5f);
  audio_.resumeBackgroundMusic();
  unsigned tap = audio_.playEffect("blip.wav");
  unsigned cream = audio_.playEffect("loop.wav", true);
  audio_.stopEffect(cream);
  audio_.stopAllEffects();
  audio_.setEffectsVolume(1.0f);
  // Ids go on rising from test to test, so the expected lines are built from the ids returned and
  // not from fixed numbers.
  const std::string t = std::to_string(tap), c = std::to_string(cream);
  EXPECT_EQ(Trace::get().lines("audio"),
            (std::vector<std::string>{
                "music play music.wav loop", "music volume 0.50", "music resume",
                "effect play blip.wav once id " + t, "effect play loop.wav loop id " + c,
                "effect stop " + c + " playing", "effects stop all", "effects volume 1.00"}));
}

TEST_F(AudioTest, Mp3EffectsDecode) {
  // The shell gives 0 only when it finds the encoder; without one the test is skipped, not failed.
  if (std::system("command -v lame >/dev/null 2>&1") != 0) GTEST_SKIP() << "no mp3 encoder";
  const fs::path mp3 = dir_ / "tone.mp3";
  const std::string command =
      "lame --quiet -b 64 '" + (dir_ / "loop.wav").string() + "' '" + mp3.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  unsigned id = audio_.playEffect("tone.mp3", true);
  EXPECT_TRUE(audio_.isEffectPlaying(id));
  EXPECT_EQ(logLinesMentioning("tone.mp3"), 0);
}

// Plays and stops race the audio thread's finished callback; a lock-order fault hangs here.
TEST_F(AudioTest, RapidPlayAndStopAgainstTheAudioThread) {
  std::vector<unsigned> ids;
  for (int i = 0; i < 400; ++i) {
    // Every third play is an endless loop and the rest are blips, so channels are freed both by
    // stops and by sounds ending on the audio thread.
    ids.push_back(audio_.playEffect(i % 3 ? "blip.wav" : "loop.wav", i % 3 == 0));
    // Picks an id from the middle of the history, which may be playing, finished or already
    // stopped: at i = 9 there are ten ids and ids[5] is stopped.
    if (i % 2) audio_.stopEffect(ids[ids.size() / 2]);
    if (i % 50 == 0) audio_.stopAllEffects();
    // A short sleep now and then lets blips end, so finished callbacks fall between and during the
    // calls here.
    if (i % 7 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  audio_.stopAllEffects();
  for (unsigned id : ids) EXPECT_FALSE(audio_.isEffectPlaying(id));
  // After all the churn a channel must still be free, which shows that stops and endings gave
  // theirs back.
  unsigned fresh = audio_.playEffect("loop.wav", true);
  EXPECT_TRUE(audio_.isEffectPlaying(fresh));
}

TEST(AudioWithoutDevice, EveryCallStillTracedAndGivesIds) {
  Audio audio;
  const char* saved = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  std::string previous = saved ? saved : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  // Cleared before open() here, because the line about the unavailable mixer is part of what is
  // expected.
  Trace::get().clear();
  EXPECT_FALSE(audio.open());
  // Put back before anything else runs: the AudioTest suite does not override a driver already
  // set, so a leftover bad name would make its open() fail. A variable that was unset is removed
  // again, not left empty.
  if (saved)
    ::setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");

  audio.playBackgroundMusic("music.wav", true);
  unsigned a = audio.playEffect("loop.wav", true);
  unsigned b = audio.playEffect("loop.wav");
  audio.stopEffect(a);
  audio.setEffectsVolume(0.0f);
  EXPECT_NE(a, 0u);
  EXPECT_GT(b, a);
  EXPECT_FALSE(audio.isEffectPlaying(a));
  // The volume is remembered even with no mixer to apply it to.
  EXPECT_EQ(audio.getEffectsVolume(), 0.0f);
  EXPECT_EQ(Trace::get().lines("audio"),
            (std::vector<std::string>{"mixer unavailable", "music play music.wav loop",
                                      "effect play loop.wav loop id " + std::to_string(a),
                                      "effect play loop.wav once id " + std::to_string(b),
                                      "effect stop " + std::to_string(a) + " idle",
                                      "effects volume 0.00"}));
}

}  // namespace
}  // namespace eng
