// Music and sound effects over SDL2_mixer. Every call shows in the trace (audio channel).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace eng {

class Audio {
 public:
  static Audio& get();

  // Opens the mixer with kChannels channels; failing that, every call is traced and silent.
  // One instance at a time may hold the mixer open.
  bool open();
  void close();
  // Folder searched for sound files.
  void setSearchPath(std::string dir);

  void playBackgroundMusic(const std::string& file, bool loop);
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const;
  // Never restarts music that is playing.
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const;

  // Returns an id unique for the process, never 0 and never reused. A file that is missing,
  // too large, too long or cannot be decoded plays nothing (logged once, with the reason) and
  // still returns a fresh, already finished id. Effects are WAV or MP3, decoded whole.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  // A stale, unknown or finished id does nothing.
  void stopEffect(unsigned id);
  // Effects only, never the music.
  void stopAllEffects();
  // Master gain for effects, applied live to those already playing.
  void setEffectsVolume(float volume);
  float getEffectsVolume() const;
  bool isEffectPlaying(unsigned id) const;
  // Mixer volume (0..128) of the channel playing `id`, or -1 when it is not playing.
  int effectChannelVolume(unsigned id) const;

  // Backgrounding: pauses music and effects without touching either volume; resumeAll undoes it.
  void pauseAll();
  void resumeAll();
  bool isOpen() const;

  // Frees every decoded effect, stopping those that play: the next play of each reads its file
  // afresh, and files refused before are tried again.
  void forgetEffects();

  static constexpr int kChannels = 32;
  // No effect of the game comes near either: the longest plays a few seconds from 25 KB. An
  // effect is decoded whole, so these keep it to 10.6 MB of the mixer's format (44.1 kHz
  // stereo, 16 bits). A file of 1 MiB holds 17 minutes at MP3's lowest bitrate (8 kbit/s),
  // 185 MB decoded: far from the 4 GiB at which the mixer's length counter wraps.
  static constexpr int64_t kMaxEffectBytes = int64_t(1) << 20;
  static constexpr double kMaxEffectSeconds = 60;

  Audio();
  ~Audio();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace eng
