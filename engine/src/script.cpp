#include "engine/script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>
#include <variant>

#include "engine/platform.h"
#include "engine/scene_manager.h"

namespace eng {

namespace {

constexpr double kFrame = 1.0 / 60;
// The longest run one line may ask for; beyond it a frame count would not fit an int.
constexpr long kMaxFrames = 1000000000;
// Far beyond any script written or recorded; it also keeps line numbers within an int.
constexpr size_t kMaxScriptBytes = size_t(64) << 20;

// Whole frames covering `seconds`, rounded up; the epsilon keeps 0.5 s at 30 frames, not 31.
int framesFor(double seconds) {
  return int(std::ceil(seconds * 60 - 1e-9));
}

struct Frames {
  int count;
};
struct TouchCmd {
  TouchPhase phase;
  Vec2 at;
  int id;
};
struct Tap {
  Vec2 at;
};
struct Drag {
  Vec2 from, to;
  int frames;
  int id;
};
struct KeyBack {};
struct HostCmd {
  enum Kind { BackConfirm, Reward, Scale } kind;
  std::optional<float> scale;
};
struct Shot {
  std::string file;
};
struct Lifecycle {
  bool background;
};
struct Quit {};

using Command = std::variant<Frames, TouchCmd, Tap, Drag, KeyBack, HostCmd, Shot, Lifecycle, Quit>;

struct Line {
  int number;
  Command command;
};

// Thrown by the parser with the message for "line N: ..."; never escapes this file.
struct ParseError {
  std::string message;
};

// A UTF-8 byte-order mark, which editors save invisibly in front of a file.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

// Bytes of the UTF-8 character at `at`, or 0 when none starts there.
size_t characterLength(std::string_view s, size_t at) {
  const auto lead = static_cast<unsigned char>(s[at]);
  const size_t length = lead < 0x80    ? 1
                        : lead >= 0xF5 ? 0
                        : lead >= 0xF0 ? 4
                        : lead >= 0xE0 ? 3
                        : lead >= 0xC2 ? 2
                                       : 0;
  if (length == 0 || at + length > s.size()) return 0;
  for (size_t i = 1; i < length; ++i)
    if ((static_cast<unsigned char>(s[at + i]) & 0xC0) != 0x80) return 0;
  return length;
}

std::string escaped(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.append("\\x").append(1, kHex[b >> 4]).append(1, kHex[b & 15]);
  }
  return out;
}

// The character at `at` as an error shows it, and in `length` the bytes it takes: as it is, or
// escaped when it would be invisible or unreadable (a control byte, a byte-order mark, a byte
// that starts no character).
std::string shown(std::string_view s, size_t at, size_t& length) {
  length = characterLength(s, at);
  if (length == 0) {
    length = 1;
    return escaped(s.substr(at, 1));
  }
  const std::string_view character = s.substr(at, length);
  if (character == "\t") return "\\t";
  const bool control = length == 1 && (character[0] < 0x20 || character[0] == 0x7F);
  if (control || character == kByteOrderMark) return escaped(character);
  return std::string(character);
}

// Words are quoted back in errors, readable whatever bytes they hold; a pasted blob must not
// flood the terminal, so only its start is shown, cut between characters.
std::string quoted(const std::string& s) {
  constexpr size_t kShown = 40;
  std::string out = "'";
  size_t at = 0;
  while (at < s.size()) {
    size_t length = 0;
    const std::string next = shown(s, at, length);
    if (out.size() - 1 + next.size() > kShown) break;
    out.append(next);
    at += length;
  }
  if (at == s.size()) return out.append("'");
  return out.append("...' (").append(std::to_string(s.size())).append(" bytes)");
}

double number(const std::string& word, const char* what) {
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(v))
    throw ParseError{std::string(what) + " must be a number, got " + quoted(word)};
  return v;
}

float coordinate(const std::string& word, const char* what) {
  const double v = number(word, what);
  if (std::abs(v) > std::numeric_limits<float>::max())
    throw ParseError{std::string(what) + " is out of range, got " + quoted(word)};
  return float(v);
}

Vec2 point(const std::string& x, const std::string& y, const char* xName, const char* yName) {
  return {coordinate(x, xName), coordinate(y, yName)};
}

int wholeNumber(const std::string& word, const char* what) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(word.c_str(), &end, 10);
  if (word.empty() || *end != '\0' || errno == ERANGE || v < 0 || v > kMaxFrames)
    throw ParseError{std::string(what) + " must be a whole number >= 0, got " + quoted(word)};
  return int(v);
}

double seconds(const std::string& word) {
  // Kept in double: 0.05 s as a float is a hair over 3 frames and would round up to 4.
  const double s = number(word, "SECONDS");
  if (s < 0) throw ParseError{"SECONDS must not be negative, got " + quoted(word)};
  if (s / kFrame > double(kMaxFrames))
    throw ParseError{"SECONDS is out of range, got " + quoted(word)};
  return s;
}

void expectArgs(const std::vector<std::string>& w, size_t least, size_t most, const char* usage) {
  const size_t n = w.size() - 1;
  if (n < least || n > most)
    throw ParseError{std::string("expected '") + usage + "', got " + std::to_string(n) +
                     " argument" + (n == 1 ? "" : "s")};
}

// Screenshots stay inside the shot folder: a relative name ending in .png, no "..".
std::string shotName(const std::string& file) {
  const bool png = file.size() > 4 && file.compare(file.size() - 4, 4, ".png") == 0;
  if (!png) throw ParseError{"shot file must end in .png, got " + quoted(file)};
  if (file.front() == '/' || file.find('\\') != std::string::npos)
    throw ParseError{"shot file must be a relative path, got " + quoted(file)};
  std::stringstream parts(file);
  std::string part;
  while (std::getline(parts, part, '/'))
    if (part == "..") throw ParseError{"shot file must not leave the shot folder"};
  return file;
}

Command parseWords(const std::vector<std::string>& w, const ScriptHostHooks& hooks) {
  const std::string& cmd = w[0];
  auto optionalId = [&](size_t index) {
    return w.size() > index ? wholeNumber(w[index], "ID") : 0;
  };
  if (cmd == "frames") {
    expectArgs(w, 1, 1, "frames N");
    return Frames{wholeNumber(w[1], "N")};
  }
  if (cmd == "wait") {
    expectArgs(w, 1, 1, "wait SECONDS");
    return Frames{framesFor(seconds(w[1]))};
  }
  if (cmd == "down" || cmd == "move" || cmd == "up") {
    const std::string usage = cmd + " X Y [ID]";
    expectArgs(w, 2, 3, usage.c_str());
    const TouchPhase phase = cmd == "down"   ? TouchPhase::Began
                             : cmd == "move" ? TouchPhase::Moved
                                             : TouchPhase::Ended;
    return TouchCmd{phase, point(w[1], w[2], "X", "Y"), optionalId(3)};
  }
  if (cmd == "cancel") {
    expectArgs(w, 0, 1, "cancel [ID]");
    return TouchCmd{TouchPhase::Cancelled, {}, optionalId(1)};
  }
  if (cmd == "tap") {
    expectArgs(w, 2, 2, "tap X Y");
    return Tap{point(w[1], w[2], "X", "Y")};
  }
  if (cmd == "drag") {
    expectArgs(w, 5, 6, "drag X1 Y1 X2 Y2 SECONDS [ID]");
    return Drag{point(w[1], w[2], "X1", "Y1"), point(w[3], w[4], "X2", "Y2"),
                framesFor(seconds(w[5])), optionalId(6)};
  }
  if (cmd == "key") {
    expectArgs(w, 1, 1, "key back");
    if (w[1] != "back") throw ParseError{"unknown key " + quoted(w[1]) + " (only 'back')"};
    return KeyBack{};
  }
  if (cmd == "host") {
    if (w.size() < 2) throw ParseError{"expected 'host back-confirm|reward|scale VALUE|missing'"};
    const std::string& what = w[1];
    if (what == "back-confirm" || what == "reward") {
      expectArgs(w, 1, 1, ("host " + what).c_str());
      const bool reward = what == "reward";
      if (!(reward ? hooks.reward : hooks.backConfirm))
        throw ParseError{"this program has no host hook for " + quoted(what)};
      return HostCmd{reward ? HostCmd::Reward : HostCmd::BackConfirm, std::nullopt};
    }
    if (what == "scale") {
      expectArgs(w, 2, 2, "host scale VALUE|missing");
      if (!hooks.scale) throw ParseError{"this program has no host hook for 'scale'"};
      if (w[2] == "missing") return HostCmd{HostCmd::Scale, std::nullopt};
      // Any float the host could answer, NaN and infinities included.
      char* end = nullptr;
      const float v = std::strtof(w[2].c_str(), &end);
      if (*end != '\0')
        throw ParseError{"VALUE must be a number or 'missing', got " + quoted(w[2])};
      return HostCmd{HostCmd::Scale, v};
    }
    throw ParseError{"unknown host command " + quoted(what)};
  }
  if (cmd == "shot") {
    expectArgs(w, 1, 1, "shot FILE.png");
    return Shot{shotName(w[1])};
  }
  if (cmd == "background" || cmd == "foreground") {
    expectArgs(w, 0, 0, cmd.c_str());
    return Lifecycle{cmd == "background"};
  }
  if (cmd == "quit") {
    expectArgs(w, 0, 0, "quit");
    return Quit{};
  }
  throw ParseError{"unknown command " + quoted(cmd)};
}

// A NUL would end a word early for the number readers ("407\0zzz" read as 407), so no line
// may hold one, not even in a comment.
void rejectNul(const std::string& raw) {
  const size_t nul = raw.find('\0');
  if (nul == std::string::npos) return;
  throw ParseError{"NUL byte at column " + std::to_string(nul + 1) + ", in " + quoted(raw)};
}

std::vector<Line> parse(const std::string& text, const ScriptHostHooks& hooks) {
  std::vector<Line> lines;
  // Skipped at the very start only; anywhere else it is shown, escaped, in the error.
  const size_t start = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  std::istringstream in(text);
  in.ignore(std::streamsize(start));
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    try {
      rejectNul(raw);
      const size_t hash = raw.find('#');
      if (hash != std::string::npos) raw.erase(hash);
      std::istringstream words(raw);
      std::vector<std::string> w;
      for (std::string word; words >> word;) w.push_back(word);
      if (w.empty()) continue;
      lines.push_back({number, parseWords(w, hooks)});
    } catch (const ParseError& e) {
      throw ParseError{"line " + std::to_string(number) + ": " + e.message};
    }
  }
  return lines;
}

// Runs the parsed lines in order; each exec returns false when the run must stop (quit, or
// the frame loop ended).
class Runner {
 public:
  Runner(Platform& p, const ScriptHostHooks& h, std::string shotDir)
      : platform_(p), hooks_(h), shotDir_(std::move(shotDir)) {}

  ScriptResult run(const std::vector<Line>& lines) {
    for (const Line& line : lines) {
      line_ = line.number;
      if (!std::visit([this](const auto& c) { return exec(c); }, line.command)) break;
      if (!result_.error.empty()) break;
    }
    return result_;
  }

 private:
  bool frames(int n) {
    for (int i = 0; i < n; ++i) {
      if (SceneManager::get().isEnded()) return false;
      platform_.step(kFrame);
    }
    return !SceneManager::get().isEnded();
  }

  bool exec(const Frames& c) { return frames(c.count); }
  bool exec(const TouchCmd& c) {
    platform_.injectTouch(c.phase, c.at, c.id);
    return true;
  }
  bool exec(const Tap& c) {
    platform_.injectTouch(TouchPhase::Began, c.at, 0);
    if (!frames(1)) return false;
    platform_.injectTouch(TouchPhase::Ended, c.at, 0);
    return frames(1);
  }
  bool exec(const Drag& c) {
    platform_.injectTouch(TouchPhase::Began, c.from, c.id);
    if (!frames(1)) return false;
    // At least one move, so the end point is always reported as a move before the lift.
    const int n = std::max(1, c.frames);
    for (int k = 1; k <= n; ++k) {
      const float f = float(k) / float(n);
      platform_.injectTouch(TouchPhase::Moved, c.from + (c.to - c.from) * f, c.id);
      if (!frames(1)) return false;
    }
    platform_.injectTouch(TouchPhase::Ended, c.to, c.id);
    return frames(1);
  }
  bool exec(const KeyBack&) {
    platform_.injectKey(KeyCode::Back, true);
    platform_.injectKey(KeyCode::Back, false);
    return true;
  }
  bool exec(const HostCmd& c) {
    switch (c.kind) {
      case HostCmd::BackConfirm:
        hooks_.backConfirm();
        break;
      case HostCmd::Reward:
        hooks_.reward();
        break;
      case HostCmd::Scale:
        hooks_.scale(c.scale);
        break;
    }
    return true;
  }
  bool exec(const Shot& c) {
    const std::string path = shotDir_.empty() ? c.file : shotDir_ + "/" + c.file;
    if (!platform_.screenshot(path)) {
      result_.exitCode = 1;
      result_.error = "line " + std::to_string(line_) + ": could not write " + quoted(path);
    }
    return true;
  }
  bool exec(const Lifecycle& c) {
    if (c.background)
      platform_.enterBackground();
    else
      platform_.enterForeground();
    return true;
  }
  bool exec(const Quit&) {
    result_.quit = true;
    return false;
  }

  Platform& platform_;
  const ScriptHostHooks& hooks_;
  std::string shotDir_;
  ScriptResult result_;
  int line_ = 0;
};

}  // namespace

std::string checkScript(const std::string& text, const ScriptHostHooks& hooks) {
  try {
    parse(text, hooks);
  } catch (const ParseError& e) {
    return e.message;
  }
  return {};
}

bool readScriptFile(const std::string& file, std::string& text, std::string& error) {
  const std::string cannot = "cannot read script '" + file + "'";
  // A folder opens as a stream that reads nothing, which would pass for an empty script.
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored)) {
    error = cannot + ": it is a folder";
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = cannot;
    return false;
  }
  // Pipes are welcome (a script made on the fly), and read once; an endless device is not.
  text.clear();
  std::array<char, 65536> chunk;
  do {
    in.read(chunk.data(), chunk.size());
    text.append(chunk.data(), size_t(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
      error = cannot + ": larger than 64 MiB";
      return false;
    }
  } while (in);
  if (in.bad()) {
    error = cannot;
    return false;
  }
  return true;
}

ScriptResult runScript(const std::string& text, Platform& platform, const ScriptHostHooks& hooks,
                       const std::string& shotDir) {
  std::vector<Line> lines;
  try {
    lines = parse(text, hooks);
  } catch (const ParseError& e) {
    return {2, e.message};
  }
  return Runner(platform, hooks, shotDir).run(lines);
}

ScriptResult runScriptFile(const std::string& file, Platform& platform,
                           const ScriptHostHooks& hooks, const std::string& shotDir) {
  std::string text;
  std::string error;
  if (!readScriptFile(file, text, error)) return {2, error};
  return runScript(text, platform, hooks, shotDir);
}

}  // namespace eng
