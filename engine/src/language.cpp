#include "engine/language.h"

#include <SDL_locale.h>
#include <SDL_stdinc.h>

#include <atomic>
#include <cctype>
#include <cstdlib>

namespace eng {

namespace {

std::atomic<Language> forced{Language::None};

// A POSIX variable that names the messages' locale explicitly wins, as it does for every
// program on a desktop.
Language fromVariable(const char* var) {
  const char* value = std::getenv(var);
  return value && *value ? languageFromCode(value) : Language::None;
}

// The platform's own answer: the system's language list on a phone (an app process there has
// no locale variables), LANG and LANGUAGE on a desktop.
Language fromPlatform() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return Language::None;
  Language lang = Language::None;
  for (const SDL_Locale* l = locales; l->language && lang == Language::None; ++l)
    lang = languageFromCode(l->language);
  SDL_free(locales);
  return lang;
}

}  // namespace

Language deviceLanguage() {
  if (const Language f = forced.load(); f != Language::None) return f;
  for (const char* var : {"LC_ALL", "LC_MESSAGES"}) {
    if (const Language l = fromVariable(var); l != Language::None) return l;
  }
  if (const Language l = fromPlatform(); l != Language::None) return l;
  return fromVariable("LANG");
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
