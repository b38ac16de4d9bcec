// The device language: the locale on the desktop, injectable in tests.
#pragma once

#include <string>

namespace eng {

enum class Language {
  None,
  English,
  Chinese,
  French,
  German,
  Japanese,
  Korean,
  Russian,
  Spanish,
  Arabic,
  Other
};

Language deviceLanguage();
// Forces the answer (tests, the --language option); Language::None clears the override.
void setDeviceLanguageOverride(Language lang);
// Maps an ISO-639-1 code ("ja", "it") or a locale ("de_DE.UTF-8").
Language languageFromCode(const std::string& code);

}  // namespace eng
