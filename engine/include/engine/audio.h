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

  // Returns an id unique for the process, never 0 and never reused. A missing file plays
  // nothing (logged once) and still returns a fresh, already finished id.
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

  static constexpr int kChannels = 32;

  Audio();
  ~Audio();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace eng
