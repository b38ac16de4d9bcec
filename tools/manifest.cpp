/*
 * Reads a tab-separated manifest into entries, checking each row on the way. The header line fixes
 * where each column is, so columns may come in any order and extra ones are ignored. Problems
 * found here are thrown as runtime_error, so a caller gets either the full list in file order or
 * nothing.
 */
#include "manifest.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace assets {
namespace {

// Keeps empty fields, so positions stay in step with the header: "a", tab, tab, "b" gives "a", ""
// and "b". An empty line gives one empty field.
std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    // After the last tab the count is huge, and substr cuts it to the rest of the line.
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

std::size_t column(const std::vector<std::string>& header, std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (header[i] == name) return i;
  }
  throw std::runtime_error("manifest: no column \"" + std::string(name) + "\"");
}

int parse_size(const std::string& text, int line_no) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be a number from 1 to 4096: "12px" stops early, and " 12" fails because
  // from_chars skips no spaces.
  if (ec != std::errc() || end != text.data() + text.size() || value <= 0 || value > 4096) {
    throw std::runtime_error("manifest line " + std::to_string(line_no) + ": bad size \"" + text +
                             "\"");
  }
  return value;
}

}  // namespace

std::vector<ManifestEntry> read_manifest(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("manifest: cannot open " + path.string());

  std::string line;
  if (!std::getline(in, line)) throw std::runtime_error("manifest: empty " + path.string());
  const auto header = split_tabs(line);
  const std::size_t file_col = column(header, "file");
  const std::size_t kind_col = column(header, "kind");
  const std::size_t width_col = column(header, "width");
  const std::size_t height_col = column(header, "height");
  const std::size_t look_col = column(header, "look");
  const std::size_t label_col = column(header, "label");

  std::vector<ManifestEntry> entries;
  for (int line_no = 2; std::getline(in, line); ++line_no) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto fields = split_tabs(line);
    // Pads short rows with empty fields, so the column indices below stay in range; longer rows
    // are not cut.
    fields.resize(std::max(fields.size(), header.size()));
    ManifestEntry entry;
    entry.file = fields[file_col];
    entry.kind = fields[kind_col];
    entry.look = fields[look_col];
    entry.label = fields[label_col];
    // A name is used as a path inside the output folder, so it must stay a plain file name.
    if (entry.file.empty() || entry.file.find('/') != std::string::npos || entry.file[0] == '.') {
      throw std::runtime_error("manifest line " + std::to_string(line_no) + ": bad file name \"" +
                               entry.file + "\"");
    }
    // Only images need a size; the width and height of other kinds are not even parsed.
    if (entry.kind == "image") {
      entry.width = parse_size(fields[width_col], line_no);
      entry.height = parse_size(fields[height_col], line_no);
    } else if (entry.kind != "sound" && entry.kind != "particle") {
      throw std::runtime_error("manifest line " + std::to_string(line_no) + ": unknown kind \"" +
                               entry.kind + "\"");
    }
    entries.push_back(std::move(entry));
  }
  return entries;
}

}  // namespace assets
