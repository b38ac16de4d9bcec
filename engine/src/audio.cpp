#include "engine/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <set>
#include <vector>

#include "engine/asset_file.h"
#include "engine/asset_path.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "sound_check.h"

namespace eng {

namespace {

// Ids are unique for the whole process, across Audio instances and reopenings: a stale id
// kept by a screen must never match a later effect.
std::atomic<unsigned> g_nextEffectId{1};

unsigned freshEffectId() {
  return g_nextEffectId.fetch_add(1);
}

void trace(const std::string& text) {
  Trace::get().add("audio", text);
}

// The mixer's own guess from a file name, which streams do not carry; data that starts like
// no known format (an MPEG-2 frame, say) still loads when its name says what it is.
Mix_MusicType musicTypeOf(const std::string& file) {
  const size_t dot = file.find_last_of('.');
  if (dot == std::string::npos) return MUS_NONE;
  std::string ext = file.substr(dot + 1);
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "mp3" || ext == "mpg" || ext == "mpeg" || ext == "mad") return MUS_MP3;
  if (ext == "ogg") return MUS_OGG;
  if (ext == "wav") return MUS_WAV;
  if (ext == "flac") return MUS_FLAC;
  if (ext == "opus") return MUS_OPUS;
  if (ext == "mid" || ext == "midi" || ext == "kar") return MUS_MID;
  return MUS_NONE;
}

// An effect decoded whole, or null with the reason. Checked and decoded from the same bytes in
// memory, so a file changed in between cannot slip past the checks.
Mix_Chunk* decodeEffect(const std::string& path, std::string& reason) {
  SDL_RWops* stream = openAsset(path, &reason);
  if (!stream) return nullptr;
  const Sint64 size = SDL_RWsize(stream);
  if (size > Audio::kMaxEffectBytes) {
    SDL_RWclose(stream);
    reason = formatString("larger than %lld KiB, the most for an effect",
                          static_cast<long long>(Audio::kMaxEffectBytes >> 10));
    return nullptr;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  const size_t read = bytes.empty() ? 0 : SDL_RWread(stream, bytes.data(), 1, bytes.size());
  SDL_RWclose(stream);
  if (read != bytes.size()) {
    reason = "read failed";
    return nullptr;
  }
  if (!tidyForMixer(bytes, reason)) {
    reason = "cannot be decoded: " + reason;
    return nullptr;
  }
  const PlayBound bound = playBound(bytes);
  if (!bound.unbounded.empty()) {
    reason = "cannot be decoded: " + bound.unbounded;
    return nullptr;
  }
  if (bound.seconds > Audio::kMaxEffectSeconds) {
    reason =
        formatString("would play up to %.0f s once decoded, longer than the %.0f s of an effect",
                     bound.seconds, Audio::kMaxEffectSeconds);
    return nullptr;
  }
  // Closed here, never by the mixer: some of its failures leave a stream they were given open.
  SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Mix_Chunk* chunk = memory ? Mix_LoadWAV_RW(memory, 0) : nullptr;
  if (!chunk) reason = std::string("cannot be decoded: ") + Mix_GetError();
  if (memory) SDL_RWclose(memory);
  return chunk;
}

int toMixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Channel -> id of the effect it plays (0: free). The finished callback clears entries from
// the audio thread (or from inside Mix_HaltChannel), so the lock is never held across a mixer
// call: that would deadlock against the mixer's own device lock.
class ChannelTable {
 public:
  void reset(int channels) {
    std::lock_guard lock(mutex_);
    ids_.assign(channels, 0);
  }
  int idle() const { return find(0); }
  int channelOf(unsigned id) const { return id == 0 ? -1 : find(id); }
  void set(int channel, unsigned id) {
    std::lock_guard lock(mutex_);
    if (channel >= 0 && channel < static_cast<int>(ids_.size())) ids_[channel] = id;
  }

 private:
  int find(unsigned id) const {
    std::lock_guard lock(mutex_);
    for (size_t ch = 0; ch < ids_.size(); ++ch)
      if (ids_[ch] == id) return static_cast<int>(ch);
    return -1;
  }

  mutable std::mutex mutex_;
  std::vector<unsigned> ids_;
};

// The table the mixer's finished callback updates (that of the open Audio).
std::atomic<ChannelTable*> g_openTable{nullptr};

void SDLCALL onChannelFinished(int channel) {
  if (ChannelTable* table = g_openTable.load()) table->set(channel, 0);
}

}  // namespace

struct Audio::State {
  bool open = false;
  std::string searchPath;

  Mix_Music* music = nullptr;
  // The music's file, which the mixer streams from while it plays, and the stream over it.
  std::string musicBytes;
  SDL_RWops* musicStream = nullptr;
  float musicVolume = 1.0f;
  float effectsVolume = 1.0f;

  std::map<std::string, Mix_Chunk*> chunks;
  // Files already refused (missing, unreadable, too large or too long, undecodable), so each is
  // logged once.
  std::set<std::string> missing;

  // Serialises the public calls so that a channel picked as free cannot be taken by another
  // play before its id is recorded. Held across mixer calls; the finished callback never takes it.
  mutable std::mutex callMutex;

  ChannelTable table;
  // Per-channel gain of the effect on it, read on the calling thread only.
  std::vector<float> channelGains;

  std::string resolve(const std::string& file) const { return assetPath(searchPath, file); }

  // The trace says "missing" whatever the reason; the log line says the reason.
  void refuse(const std::string& file, const std::string& reason) {
    if (!missing.insert(file).second) return;
    // The log keeps its old words for a name that is not there.
    if (reason == kAssetNotFound)
      log("sound file not found: %s", file.c_str());
    else
      log("sound file %s: %s", file.c_str(), reason.c_str());
    Trace::get().add("asset", "missing " + file);
  }

  Mix_Chunk* chunk(const std::string& file) {
    if (auto it = chunks.find(file); it != chunks.end()) return it->second;
    if (missing.count(file)) return nullptr;
    std::string reason = assetNameRefusal(file);
    Mix_Chunk* loaded = reason.empty() ? decodeEffect(resolve(file), reason) : nullptr;
    if (!loaded) {
      refuse(file, reason);
      return nullptr;
    }
    chunks.emplace(file, loaded);
    return loaded;
  }

  void freeMusic() {
    if (music) Mix_FreeMusic(music);
    music = nullptr;
    if (musicStream) SDL_RWclose(musicStream);
    musicStream = nullptr;
    musicBytes.clear();
  }

  void forgetEffects() {
    Mix_HaltChannel(-1);
    for (auto& [file, chunk] : chunks) Mix_FreeChunk(chunk);
    chunks.clear();
    missing.clear();
  }

  void shutdown() {
    Mix_HaltMusic();
    forgetEffects();
    Mix_ChannelFinished(nullptr);
    g_openTable.store(nullptr);
    freeMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    table.reset(0);
    channelGains.clear();
    open = false;
  }

  void applyVolume(int ch) const {
    Mix_Volume(ch, toMixerVolume(effectsVolume * channelGains[ch]));
  }
};

Audio& Audio::get() {
  static Audio audio;
  return audio;
}

Audio::Audio() : state_(std::make_unique<State>()) {}

// Silent: the trace may already be gone when the process-wide instance is destroyed.
Audio::~Audio() {
  std::lock_guard call(state_->callMutex);
  if (state_->open) state_->shutdown();
}

bool Audio::open() {
  std::lock_guard call(state_->callMutex);
  if (state_->open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("audio unavailable: %s", SDL_GetError());
    trace("mixer unavailable");
    return false;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("mixer lacks MP3: %s", Mix_GetError());
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("audio unavailable: %s", Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    trace("mixer unavailable");
    return false;
  }
  int channels = Mix_AllocateChannels(kChannels);
  state_->table.reset(channels);
  state_->channelGains.assign(channels, 1.0f);
  g_openTable.store(&state_->table);
  Mix_ChannelFinished(onChannelFinished);
  Mix_VolumeMusic(toMixerVolume(state_->musicVolume));
  state_->open = true;
  trace("mixer open");
  return true;
}

void Audio::close() {
  std::lock_guard call(state_->callMutex);
  if (!state_->open) return;
  state_->shutdown();
  trace("mixer closed");
}

bool Audio::isOpen() const {
  std::lock_guard call(state_->callMutex);
  return state_->open;
}

void Audio::setSearchPath(std::string dir) {
  std::lock_guard call(state_->callMutex);
  if (dir != state_->searchPath) {
    // Names resolve differently now: forget what the old folder lacked.
    state_->missing.clear();
  }
  state_->searchPath = std::move(dir);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  std::lock_guard call(state_->callMutex);
  trace("music play " + file + (loop ? " loop" : " once"));
  if (!state_->open) return;
  Mix_HaltMusic();
  state_->freeMusic();
  // Read whole, so that its tags are blanked before the mixer reads them; still decoded only as
  // it plays.
  std::string& bytes = state_->musicBytes;
  std::string reason = assetNameRefusal(file);
  if (!reason.empty() || !readAsset(state_->resolve(file), bytes, reason)) {
    state_->refuse(file, reason);
    return;
  }
  // Closed by us, as an effect's is, once the music is freed.
  SDL_RWops*& stream = state_->musicStream;
  stream = tidyForMixer(bytes, reason)
               ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()))
               : nullptr;
  state_->music = stream ? Mix_LoadMUSType_RW(stream, musicTypeOf(file), 0) : nullptr;
  if (!state_->music) {
    if (stream) reason = Mix_GetError();
    state_->freeMusic();
    state_->refuse(file, "cannot be decoded: " + reason);
    return;
  }
  if (Mix_PlayMusic(state_->music, loop ? -1 : 1) != 0)
    log("music %s not played: %s", file.c_str(), Mix_GetError());
}

void Audio::setBackgroundMusicVolume(float volume) {
  std::lock_guard call(state_->callMutex);
  state_->musicVolume = std::clamp(volume, 0.0f, 1.0f);
  trace(formatString("music volume %.2f", state_->musicVolume));
  if (state_->open) Mix_VolumeMusic(toMixerVolume(state_->musicVolume));
}

float Audio::getBackgroundMusicVolume() const {
  std::lock_guard call(state_->callMutex);
  return state_->musicVolume;
}

void Audio::resumeBackgroundMusic() {
  std::lock_guard call(state_->callMutex);
  trace("music resume");
  // Only un-pauses: music that plays, or that was never started, is left alone.
  if (state_->open && Mix_PausedMusic()) Mix_ResumeMusic();
}

bool Audio::isBackgroundMusicPlaying() const {
  std::lock_guard call(state_->callMutex);
  return state_->open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  std::lock_guard call(state_->callMutex);
  unsigned id = freshEffectId();
  std::string line =
      "effect play " + file + (loop ? " loop" : " once") + " id " + std::to_string(id);
  if (pitch != 1.0f || pan != 0.0f || gain != 1.0f)
    line += formatString(" pitch %.2f pan %.2f gain %.2f", pitch, pan, gain);
  trace(line);
  if (pitch != 1.0f) log("pitch %.2f ignored for %s", pitch, file.c_str());
  if (!state_->open) return id;

  Mix_Chunk* chunk = state_->chunk(file);
  if (!chunk) return id;
  int ch = state_->table.idle();
  if (ch < 0) {
    log("no free audio channel for %s", file.c_str());
    return id;
  }
  // Recorded before the play starts: a chunk that ends at once clears it from the callback.
  state_->table.set(ch, id);
  state_->channelGains[ch] = std::max(gain, 0.0f);
  state_->applyVolume(ch);
  float p = std::clamp(pan, -1.0f, 1.0f);
  auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
  auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(ch, left, right);
  if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
    log("effect %s not played: %s", file.c_str(), Mix_GetError());
    state_->table.set(ch, 0);
  }
  return id;
}

void Audio::stopEffect(unsigned id) {
  std::lock_guard call(state_->callMutex);
  int ch = state_->table.channelOf(id);
  trace("effect stop " + std::to_string(id) + (ch >= 0 ? " playing" : " idle"));
  // The callback frees the table entry; no other play can take the channel meanwhile.
  if (ch >= 0) Mix_HaltChannel(ch);
}

void Audio::forgetEffects() {
  std::lock_guard call(state_->callMutex);
  if (state_->open) state_->forgetEffects();
}

void Audio::stopAllEffects() {
  std::lock_guard call(state_->callMutex);
  trace("effects stop all");
  if (state_->open) Mix_HaltChannel(-1);
}

void Audio::setEffectsVolume(float volume) {
  std::lock_guard call(state_->callMutex);
  state_->effectsVolume = std::clamp(volume, 0.0f, 1.0f);
  trace(formatString("effects volume %.2f", state_->effectsVolume));
  for (size_t ch = 0; ch < state_->channelGains.size(); ++ch)
    state_->applyVolume(static_cast<int>(ch));
}

float Audio::getEffectsVolume() const {
  std::lock_guard call(state_->callMutex);
  return state_->effectsVolume;
}

bool Audio::isEffectPlaying(unsigned id) const {
  std::lock_guard call(state_->callMutex);
  return state_->table.channelOf(id) >= 0;
}

int Audio::effectChannelVolume(unsigned id) const {
  std::lock_guard call(state_->callMutex);
  int ch = state_->table.channelOf(id);
  return ch >= 0 ? Mix_Volume(ch, -1) : -1;
}

void Audio::pauseAll() {
  std::lock_guard call(state_->callMutex);
  trace("pause all");
  if (!state_->open) return;
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void Audio::resumeAll() {
  std::lock_guard call(state_->callMutex);
  trace("resume all");
  if (!state_->open) return;
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace eng
