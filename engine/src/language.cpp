#include "engine/language.h"

#include <atomic>
#include <cctype>
#include <cstdlib>

namespace eng {

namespace {
std::atomic<Language> forced{Language::None};
}

Language deviceLanguage() {
  if (const Language f = forced.load(); f != Language::None) return f;
  // The usual precedence of the locale variables for messages.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value) return languageFromCode(value);
  }
  return Language::None;
}

void setDeviceLanguageOverride(Language lang) {
  forced = lang;
}

Language languageFromCode(const std::string& code) {
  std::string lang;
  for (char ch : code) {
    if (ch == '_' || ch == '-' || ch == '.' || ch == '@') break;
    lang += char(std::tolower(static_cast<unsigned char>(ch)));
  }
  if (lang.empty() || lang == "c" || lang == "posix") return Language::None;
  static const struct {
    const char* code;
    Language lang;
  } known[] = {{"en", Language::English}, {"zh", Language::Chinese},  {"fr", Language::French},
               {"de", Language::German},  {"ja", Language::Japanese}, {"ko", Language::Korean},
               {"ru", Language::Russian}, {"es", Language::Spanish},  {"ar", Language::Arabic}};
  for (const auto& k : known)
    if (lang == k.code) return k.lang;
  return Language::Other;
}

}  // namespace eng
