// A reader for XML property lists holding one flat dict of numbers, strings and booleans.
#pragma once

#include <map>
#include <string>

namespace eng {

struct PlistValue {
  enum class Kind { Number, String, Bool } kind = Kind::Number;
  double number = 0;  // booleans read as 0 / 1
  std::string text;
};

class PropertyList {
 public:
  // False with a reason when the file is missing, not XML, or not a dict of key / value pairs.
  bool load(const std::string& path, std::string& error);
  bool has(const std::string& key) const { return values_.contains(key); }
  double number(const std::string& key, double fallback = 0) const;
  std::string text(const std::string& key) const;

 private:
  std::map<std::string, PlistValue> values_;
};

}  // namespace eng
