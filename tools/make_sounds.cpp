// Writes a short placeholder MP3 for every sound of the asset manifest: a tone whose pitch and
// shape come from the entry's look, synthesised here and encoded by the `lame` command.
//
// Usage: make_sounds MANIFEST OUTDIR     (the LAME variable may name the encoder; default "lame")
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numbers>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "manifest.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kTau = 2.0 * std::numbers::pi;

using Samples = std::vector<double>;

Samples silence(double seconds) {
  return Samples(static_cast<std::size_t>(seconds * kRate), 0.0);
}

// A soft tone: fundamental plus a quieter octave.
double voice(double phase) {
  return std::sin(phase) + 0.3 * std::sin(2.0 * phase);
}

// Quick attack, smooth decay to exact silence at the end, so no click.
double pluck_envelope(double t, double length) {
  const double attack = std::min(0.01, length / 4);
  if (t < attack) return t / attack;
  const double rest = (t - attack) / (length - attack);
  return std::pow(1.0 - rest, 2.0);
}

void add_note(Samples& out, double start, double length, double hz, double gain) {
  const auto first = static_cast<std::size_t>(start * kRate);
  const auto count = static_cast<std::size_t>(length * kRate);
  for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[first + i] += gain * pluck_envelope(t, length) * voice(kTau * hz * t);
  }
}

Samples tap(double hz, double seconds) {
  Samples out = silence(seconds);
  add_note(out, 0.0, seconds, hz, 0.5);
  return out;
}

// A gliding tone, like a short spoken word, with a gentle vibrato.
Samples chirp(double from_hz, double to_hz, double seconds) {
  Samples out = silence(seconds);
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double hz = from_hz + (to_hz - from_hz) * (t / seconds);
    phase += kTau * hz * (1.0 + 0.01 * std::sin(kTau * 6.0 * t)) / kRate;
    const double envelope = std::sin(std::numbers::pi * t / seconds);
    out[i] = 0.45 * envelope * voice(phase);
  }
  return out;
}

// Four quick bell notes stepping up from the base pitch.
Samples sparkle(double hz, double seconds) {
  Samples out = silence(seconds);
  const double step = seconds / 5;
  const double ratios[] = {1.0, 1.25, 1.5, 2.0};
  for (int i = 0; i < 4; ++i) add_note(out, i * step, 2 * step, hz * ratios[i], 0.3);
  return out;
}

// Seamless loop: whole numbers of tone and tremolo cycles fit the length exactly, so the last
// sample leads straight back into the first.
Samples loop(double hz, double seconds) {
  Samples out = silence(seconds);
  const double length = static_cast<double>(out.size()) / kRate;
  const double tone = std::round(hz * length) / length;
  const double tremolo = std::round(4.0 * length) / length;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    out[i] = 0.3 * (0.75 + 0.25 * std::sin(kTau * tremolo * t)) * voice(kTau * tone * t);
  }
  return out;
}

// Background music: a gentle pentatonic pattern over 6 s; every note dies out before the end,
// so the track loops without a seam.
Samples music() {
  const double beat = 0.375;
  const double melody[] = {523.25, 659.25, 783.99, 659.25, 587.33, 783.99, 880.00, 783.99,
                           659.25, 523.25, 587.33, 659.25, 783.99, 659.25, 587.33, 523.25};
  const double bass[] = {130.81, 196.00, 174.61, 196.00};
  Samples out = silence(beat * 16);
  for (int i = 0; i < 16; ++i) add_note(out, i * beat, beat * 0.95, melody[i], 0.3);
  for (int i = 0; i < 4; ++i) add_note(out, i * 4 * beat, 4 * beat * 0.98, bass[i], 0.25);
  return out;
}

Samples synthesise(const std::string& look) {
  std::istringstream in(look);
  std::string kind;
  in >> kind;
  std::vector<double> args;
  for (double v; in >> v;) args.push_back(v);
  const auto need = [&](std::size_t n) {
    if (args.size() != n || !in.eof()) {
      throw std::invalid_argument("look \"" + look + "\": " + kind + " takes " + std::to_string(n) +
                                  " numbers");
    }
  };
  if (kind == "music") {
    need(0);
    return music();
  }
  if (kind == "tap") {
    need(2);
    return tap(args[0], args[1] / 1000);
  }
  if (kind == "chirp") {
    need(3);
    return chirp(args[0], args[1], args[2] / 1000);
  }
  if (kind == "sparkle") {
    need(2);
    return sparkle(args[0], args[1] / 1000);
  }
  if (kind == "loop") {
    need(2);
    return loop(args[0], args[1] / 1000);
  }
  throw std::invalid_argument("look \"" + look + "\": unknown sound \"" + kind + "\"");
}

void write_u32(std::ofstream& out, std::uint32_t v) {
  const char bytes[] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                        static_cast<char>(v >> 24)};
  out.write(bytes, 4);
}

void write_u16(std::ofstream& out, std::uint16_t v) {
  const char bytes[] = {static_cast<char>(v), static_cast<char>(v >> 8)};
  out.write(bytes, 2);
}

// 16-bit mono PCM WAV, the encoder's input.
void write_wav(const fs::path& path, const Samples& samples) {
  std::ofstream out(path, std::ios::binary);
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  write_u32(out, 36 + data_bytes);
  out.write("WAVEfmt ", 8);
  write_u32(out, 16);
  write_u16(out, 1);  // PCM
  write_u16(out, 1);  // mono
  write_u32(out, kRate);
  write_u32(out, kRate * 2);
  write_u16(out, 2);
  write_u16(out, 16);
  out.write("data", 4);
  write_u32(out, data_bytes);
  for (double s : samples) {
    write_u16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
  }
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Runs the encoder without a shell, so names with spaces or "!" need no quoting.
void encode(const std::string& lame, const fs::path& wav, const fs::path& mp3) {
  std::vector<std::string> args{lame, "--quiet", "-m", "m", "-b", "96", wav.string(), mp3.string()};
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, lame.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    throw std::runtime_error("cannot run " + lame + " (install the lame package)");
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(lame + " failed on " + mp3.filename().string());
  }
}

int run(const fs::path& manifest_path, const fs::path& out_dir) {
  const auto entries = assets::read_manifest(manifest_path);
  fs::create_directories(out_dir);
  const char* lame_env = std::getenv("LAME");
  const std::string lame = lame_env != nullptr && *lame_env != '\0' ? lame_env : "lame";

  for (const auto& entry : entries) {
    if (entry.kind != "sound") continue;
    const fs::path mp3 = out_dir / entry.file;
    const fs::path wav = out_dir / (entry.file + ".wav.tmp");
    try {
      write_wav(wav, synthesise(entry.look));
      encode(lame, wav, mp3);
    } catch (const std::exception& e) {
      fs::remove(wav);
      throw std::runtime_error(entry.file + ": " + e.what());
    }
    fs::remove(wav);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_sounds MANIFEST OUTDIR\n";
    return 2;
  }
  try {
    return run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_sounds: " << e.what() << '\n';
    return 1;
  }
}
