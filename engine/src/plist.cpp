/*
 * Loads an XML property list into a map from key to typed value and answers lookups from that map.
 * Loading reads the top dict's elements as alternating keys and values and stops with an error
 * text at the first one it cannot take. Each load empties the map first, and a lookup never fails:
 * it gives a fallback or an empty string instead.
 */
#include "plist.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/asset_file.h"

namespace eng {

namespace {

bool parseNumber(const char* text, double& out) {
  // The whole text must be one number: "12 " passes because trailing blanks are skipped, "12px"
  // stops at the p and fails, and an empty text fails because nothing was consumed.
  char* end = nullptr;
  // strtod reports overflow through errno but does not reset it on success, so an older error
  // would reject a good number.
  errno = 0;
  out = std::strtod(text, &end);
  while (end && (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r')) ++end;
  return end != text && end && *end == '\0' && errno == 0 && std::isfinite(out);
}

}  // namespace

bool PropertyList::load(const std::string& path, std::string& error) {
  values_.clear();
  // Read as images and sounds are: on a device that looks inside the app's package.
  std::string text;
  if (!readAsset(path, text, error)) return false;
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
  if (!parsed) {
    error = parsed.description();
    return false;
  }
  const pugi::xml_node dict = doc.child("plist").child("dict");
  if (!dict) {
    error = "no plist dict";
    return false;
  }
  // Each round consumes a pair: `key` is moved onto its value at the end, and the loop step then
  // goes on to the next key.
  for (pugi::xml_node key = dict.first_child(); key; key = key.next_sibling()) {
    if (key.type() != pugi::node_element) continue;
    if (std::strcmp(key.name(), "key") != 0) {
      error = std::string("expected a key, found ") + key.name();
      return false;
    }
    pugi::xml_node value = key.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    if (!value) {
      error = std::string("no value for ") + key.child_value();
      return false;
    }
    const std::string kind = value.name();
    PlistValue v;
    if (kind == "real" || kind == "integer") {
      if (!parseNumber(value.child_value(), v.number)) {
        error = std::string("bad number for ") + key.child_value();
        return false;
      }
    } else if (kind == "string") {
      v.kind = PlistValue::Kind::String;
      v.text = value.child_value();
    } else if (kind == "true" || kind == "false") {
      v.kind = PlistValue::Kind::Bool;
      v.number = kind == "true" ? 1 : 0;
    } else {
      error = "unsupported value " + kind + " for " + key.child_value();
      return false;
    }
    // A key that appears twice keeps its last value.
    values_[key.child_value()] = std::move(v);
    key = value;
  }
  return true;
}

double PropertyList::number(const std::string& key, double fallback) const {
  auto it = values_.find(key);
  // Booleans pass through as 0 or 1; a missing key or a string gives the fallback.
  return it == values_.end() || it->second.kind == PlistValue::Kind::String ? fallback
                                                                            : it->second.number;
}

std::string PropertyList::text(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() || it->second.kind != PlistValue::Kind::String ? std::string()
                                                                            : it->second.text;
}

}  // namespace eng
