/*
 * Turns the argument list into a ParsedOptions in one pass from left to right. Flags are set on
 * the spot, while the other options consume the next argument, which goes into a string field or
 * through the strict number parsers. The first problem fills the error and returns at once, with
 * the options read so far still set. A repeated option overwrites its earlier value.
 */
#include "options.h"

#include <cerrno>
#include <cstdlib>

#include "engine/platform.h"

namespace {

bool parseFloat(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtof sets errno on a range error but does not reset it on success, so a stale value would
  // reject good input.
  errno = 0;
  const float v = std::strtof(text.c_str(), &end);
  // Stopping before the terminator means trailing text, so 1.5x fails, while inf and nan pass.
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

bool parseInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(text.c_str(), &end, 10);
  // The cap keeps the cast below within int, and out stays untouched on failure.
  if (errno != 0 || *end != '\0' || v < 0 || v > 1000000000L) return false;
  out = static_cast<int>(v);
  return true;
}

// "WxH", both from 1 to 16384.
bool parseSize(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  // The split is at the first x, so 1x2x3 leaves 2x3 for the height, which fails on its x. The
  // width may already be written when the height is refused.
  if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
  return w >= 1 && h >= 1 && w <= 16384 && h <= 16384;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
  ParsedOptions parsed;
  DesktopOptions& o = parsed.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--version") {
      o.version = true;
      continue;
    }
    if (a == "--headless") {
      o.headless = true;
      continue;
    }
    const bool takesValue = a == "--assets" || a == "--data" || a == "--host-scale" ||
                            a == "--size" || a == "--script" || a == "--shots" || a == "--trace" ||
                            a == "--frames" || a == "--renderer";
    if (!takesValue) {
      parsed.error = "unknown option " + a;
      return parsed;
    }
    if (i + 1 >= args.size()) {
      parsed.error = a + " needs a value";
      return parsed;
    }
    const std::string& v = args[++i];
    bool ok = true;
    if (a == "--assets") {
      o.assets = v;
    } else if (a == "--data") {
      o.data = v;
    } else if (a == "--script") {
      o.script = v;
    } else if (a == "--shots") {
      o.shots = v;
    } else if (a == "--trace") {
      o.trace = v;
    } else if (a == "--host-scale") {
      ok = parseFloat(v, o.hostScale);
    } else if (a == "--size") {
      ok = parseSize(v, o.width, o.height);
    } else if (a == "--renderer") {
      o.renderer = v;
      ok = eng::isRendererName(v);
    } else {
      // Only --frames gets here, so an option added to takesValue without its own branch would be
      // parsed as a frame count.
      ok = parseInt(v, o.frames);
    }
    if (!ok) {
      parsed.error = "bad value for ";
      parsed.error += a;
      parsed.error += ": ";
      parsed.error += v;
      return parsed;
    }
  }
  return parsed;
}

std::string usageText() {
  // The defaults 1.0 and 120 repeat those in DesktopOptions and must change with them.
  return "usage: vesperine [options]\n"
         "  --assets DIR      game files (default: the assets folder beside the program)\n"
         "  --data DIR        folder of the saved progress (default: the per-user folder; a\n"
         "                    temporary one, removed at exit, on a headless run)\n"
         "  --host-scale V    what the stand-in host answers for the layout scale (default 1.0)\n"
         "  --size WxH        window size in pixels (default: 768x1024 fitted to the screen)\n"
         "  --headless        no visible window, no sound device, manual clock\n"
         "  --script FILE     drive the game with a harness script (host lines included)\n"
         "  --shots DIR       where the script's shot lines write (default: beside the script)\n"
         "  --trace FILE      write the trace of everything the game does to FILE\n"
         "  --frames N        frames of a headless run without a script (default 120)\n"
         "  --renderer NAME   opengl or opengles2 (a phone's); default: VESPERINE_RENDERER, else\n"
         "                    opengl, then opengles2 if it cannot open\n"
         "  --help            this text\n"
         "  --version         the program's version\n"
         "Keys: Escape or Backspace is the back key.\n";
}

std::string versionText() {
  // VESPERINE_VERSION must expand to a string literal, since adjacent literals are joined at
  // compile time.
  return "vesperine " VESPERINE_VERSION "\n";
}
