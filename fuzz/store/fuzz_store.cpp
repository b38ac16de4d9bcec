// A store file from outside. Opening it must never lose it: a file the store cannot read is
// moved aside, whole, to the first free FILE.corrupt-N, and files already set aside stay as they
// were. What the store writes back must read back the same, and writing it again must give the
// same bytes. The first input byte says how many set-aside names are taken already.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "../scratch_dir.h"
#include "engine/log.h"
#include "engine/store.h"

namespace {

namespace fs = std::filesystem;

std::string contentOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void write(const fs::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

void require(bool ok) {
  if (!ok) std::abort();
}

// Keys the input seems to hold ("<len>:<key>" after a record type), to compare their values
// across a write and a read; the store has no list of its keys.
std::set<std::string> keysIn(const std::string& content) {
  std::set<std::string> keys;
  for (size_t at = content.find(':'); at != std::string::npos; at = content.find(':', at + 1)) {
    size_t start = at;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(content[start - 1]))) --start;
    if (start == at || at - start > 6) continue;
    const size_t length = std::stoul(content.substr(start, at - start));
    keys.insert(content.substr(at + 1, length));
  }
  return keys;
}

void requireSameValues(const eng::Store& a, const eng::Store& b,
                       const std::set<std::string>& keys) {
  for (const std::string& key : keys) {
    require(a.getIntegerForKey(key) == b.getIntegerForKey(key));
    require(a.getBoolForKey(key) == b.getBoolForKey(key));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fs::path dir = [] {
    eng::setLogQuiet(true);
    return fuzz::scratchDir();
  }();
  const int taken = size > 0 ? data[0] % 4 : 0;
  const std::string content =
      size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : std::string();
  for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
  const fs::path file = dir / "progress.store";
  auto aside = [&](int n) { return fs::path(file.string() + ".corrupt-" + std::to_string(n)); };
  write(file, content);
  for (int n = 1; n <= taken; ++n) write(aside(n), "set aside before, #" + std::to_string(n));

  eng::Store first;
  first.open(file.string());
  for (int n = 1; n <= taken; ++n)
    require(contentOf(aside(n)) == "set aside before, #" + std::to_string(n));
  // Read as it is, or moved whole to the first free name.
  const fs::path original = fs::exists(file) ? file : aside(taken + 1);
  require(contentOf(original) == content);

  std::set<std::string> keys = keysIn(content);
  const std::string probe = "fuzz probe";
  keys.insert(probe);
  first.setIntegerForKey(probe, 7);
  require(first.flush());
  const std::string written = contentOf(file);

  eng::Store second;
  second.open(file.string());
  require(fs::exists(file));  // what it wrote itself it reads
  requireSameValues(first, second, keys);
  second.setIntegerForKey(probe, 8);
  second.setIntegerForKey(probe, 7);
  require(second.flush());
  require(contentOf(file) == written);
  return 0;
}
