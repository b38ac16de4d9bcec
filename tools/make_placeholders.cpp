// Writes a placeholder PNG for every image of the asset manifest: flat colours by role, exact
// sizes, and the image's short name as a label so each one is recognisable on screen.
//
// Usage: make_placeholders MANIFEST OUTDIR
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "manifest.h"
#include "placeholder_art.h"

namespace {

namespace fs = std::filesystem;
using assets::Box;
using assets::Canvas;
using assets::Rgba;

constexpr int kLargestLabel = 36;
constexpr int kSmallestLabel = 7;

// Bold sans for the labels; without one the images are still made, only unlabelled.
std::optional<std::string> find_font() {
  static const char* const kCandidates[] = {
      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
      "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
      "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
  };
  // Fixed paths come first, so fc-match runs only when none of them exists.
  for (const char* path : kCandidates) {
    if (fs::exists(path)) return path;
  }
  // The format prints no newline, so the output can serve as a path unchanged. Fontconfig answers
  // with its closest match, which may be another font. The unique_ptr calls pclose on every
  // return, but not for a null pipe.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(
      popen("fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null", "r"), pclose);
  if (!pipe) return std::nullopt;
  std::string path;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) path += buffer;
  // Output stays empty when fc-match is not installed, since its error text is discarded.
  if (path.empty() || !fs::exists(path)) return std::nullopt;
  return path;
}

// One open font per point size, opened on first use.
class LabelFonts {
 public:
  explicit LabelFonts(std::optional<std::string> path) : path_(std::move(path)) {}
  // A copy would hold the same font pointers and close them a second time.
  LabelFonts(const LabelFonts&) = delete;
  LabelFonts& operator=(const LabelFonts&) = delete;
  // The fonts must be closed before TTF_Quit. That holds because the object is local to run, which
  // has ended by the time main shuts the library down.
  ~LabelFonts() {
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
  }

  bool available() const { return path_.has_value(); }

  // Call only when available() is true, since the path is dereferenced. The returned font stays
  // owned by this object, so callers must not close it.
  TTF_Font* at(int size) {
    auto it = fonts_.find(size);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(path_->c_str(), size);
    if (font == nullptr)
      throw std::runtime_error("cannot open font " + *path_ + ": " + TTF_GetError());
    fonts_.emplace(size, font);
    return font;
  }

 private:
  std::optional<std::string> path_;
  std::map<int, TTF_Font*> fonts_;
};

// What fit_label settled on: the point size and the lines from top to bottom.
struct LabelLayout {
  int size = 0;
  std::vector<std::string> lines;
};

int text_width(TTF_Font* font, const std::string& text) {
  int w = 0;
  int h = 0;
  TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return w;
}

// The largest size at which the label fits the box, on one line or split in two at a space.
std::optional<LabelLayout> fit_label(LabelFonts& fonts, const std::string& label, const Box& box) {
  std::vector<std::vector<std::string>> choices{{label}};
  const auto middle = label.size() / 2;
  const auto before = label.rfind(' ', middle);
  const auto after = label.find(' ', middle);
  // Takes the space nearest the middle, the earlier one on a tie. In "red big ball" the middle is
  // 6 and the spaces are at 3 and 7; 7 is closer, giving "red big" and "ball". Without a space
  // both searches give npos, and so does this.
  const auto split = after == std::string::npos                                        ? before
                     : before == std::string::npos || after - middle < middle - before ? after
                                                                                       : before;
  if (split != std::string::npos)
    choices.push_back({label.substr(0, split), label.substr(split + 1)});
  // Tall narrow images read best with one word per line.
  std::vector<std::string> words;
  // The last word has no space after it, so min turns npos into the label's length; start then
  // becomes length + 1 and ends the loop.
  for (std::size_t start = 0; start <= label.size();) {
    const auto space = std::min(label.find(' ', start), label.size());
    words.push_back(label.substr(start, space - start));
    start = space + 1;
  }
  // With two words the split above already puts one on each line.
  if (words.size() > 2) choices.push_back(words);

  for (int size = kLargestLabel; size >= kSmallestLabel; --size) {
    TTF_Font* font = fonts.at(size);
    // Sizes go downwards, so the first fit is the largest. Within a size the single line is tried
    // first, then the split in two, then one word per line.
    for (const auto& lines : choices) {
      // Line spacing counts for each line: at a spacing of 14, three lines need a box at least 42
      // high.
      const int height = TTF_FontLineSkip(font) * static_cast<int>(lines.size());
      bool fits = height <= box.h;
      for (const auto& line : lines) fits = fits && text_width(font, line) <= box.w;
      if (fits) return LabelLayout{size, lines};
    }
  }
  // Too small a box even at the smallest size; draw_label then leaves the image unlabelled.
  return std::nullopt;
}

void draw_text(Canvas& canvas, TTF_Font* font, const std::string& text, Rgba colour, int left,
               int top) {
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
  if (rendered == nullptr) throw std::runtime_error(std::string("text: ") + TTF_GetError());
  // RGBA32 puts the bytes in the order r, g, b, a on any byte order, which the indexing below
  // relies on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so that a failed conversion does not leak it.
  SDL_FreeSurface(rendered);
  if (rgba == nullptr) throw std::runtime_error(std::string("text: ") + SDL_GetError());
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, because SDL may pad them beyond width * 4 bytes.
    const auto* row =
        static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const std::uint8_t* p = row + std::ptrdiff_t(x) * 4;
      // The fourth byte is the glyph's coverage, passed on as alpha to keep the letter edges
      // smooth.
      canvas.blend(left + x, top + y, Rgba{p[0], p[1], p[2], p[3]});
    }
  }
  SDL_FreeSurface(rgba);
}

void draw_label(Canvas& canvas, LabelFonts& fonts, const assets::ManifestEntry& entry,
                const assets::Look& look) {
  const Box box = assets::label_box(look, entry.width, entry.height);
  // The font check must come before fit_label, which opens fonts straight away.
  if (!fonts.available() || entry.label.empty() || box.w <= 0 || box.h <= 0) return;
  const auto layout = fit_label(fonts, entry.label, box);
  if (!layout) return;
  TTF_Font* font = fonts.at(layout->size);
  const int skip = TTF_FontLineSkip(font);
  // Centres the block of lines: a box 100 high with two lines of 20 leaves 60, so the text starts
  // 30 below its top. The fit guarantees that this margin is not negative.
  int top = box.y + (box.h - skip * static_cast<int>(layout->lines.size())) / 2;
  for (const auto& line : layout->lines) {
    const int left = box.x + (box.w - text_width(font, line)) / 2;
    draw_text(canvas, font, line, assets::label_colour(look), left, top);
    top += skip;
  }
}

void save_png(const Canvas& canvas, const fs::path& path) {
  // The canvas rows are tightly packed RGBA bytes, which is exactly SDL's RGBA32 layout.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<Rgba*>(canvas.pixels.data()), canvas.width, canvas.height, 32, canvas.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) throw std::runtime_error(std::string("surface: ") + SDL_GetError());
  const int result = IMG_SavePNG(surface, path.string().c_str());
  // The surface only borrowed the canvas pixels, so this frees no pixel data. It comes before the
  // result check so that a failed save leaks nothing.
  SDL_FreeSurface(surface);
  if (result != 0)
    throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

int run(const fs::path& manifest_path, const fs::path& out_dir) {
  const auto entries = assets::read_manifest(manifest_path);
  fs::create_directories(out_dir);

  LabelFonts fonts(find_font());
  if (!fonts.available()) std::cerr << "make_placeholders: no font found, images get no labels\n";

  int written = 0;
  for (const auto& entry : entries) {
    if (entry.kind != "image") continue;
    try {
      const assets::Look look = assets::parse_look(entry.look);
      Canvas canvas = assets::draw_placeholder(look, entry.width, entry.height);
      draw_label(canvas, fonts, entry, look);
      save_png(canvas, out_dir / entry.file);
    } catch (const std::exception& e) {
      // Adds the image's file name to the message; the first failure ends the whole run.
      throw std::runtime_error(entry.file + ": " + e.what());
    }
    ++written;
  }

  // Written after the loop, so a run that fails on an image leaves the stamp untouched.
  std::ofstream stamp(out_dir / ".stamp");
  stamp << written << " images\n";
  if (!stamp) throw std::runtime_error("cannot write " + (out_dir / ".stamp").string());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_placeholders MANIFEST OUTDIR\n";
    return 2;
  }
  if (TTF_Init() != 0) {
    std::cerr << "make_placeholders: " << TTF_GetError() << '\n';
    return 1;
  }
  // Stays 1 when run throws; wrong usage returns 2 instead.
  int status = 1;
  try {
    status = run(argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "make_placeholders: " << e.what() << '\n';
  }
  TTF_Quit();
  return status;
}
