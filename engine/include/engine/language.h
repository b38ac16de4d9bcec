// The device language, as the platform reports it: the system's preferred languages on a phone,
// the locale on a desktop (LC_ALL and LC_MESSAGES first, as for any program there). Tests force
// an answer.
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

// The first language the platform names that maps to one (an unknown one maps to Other).
Language deviceLanguage();
// Forces the answer (tests); Language::None clears the override.
void setDeviceLanguageOverride(Language lang);
// Maps an ISO-639-1 code ("ja", "it") or a locale ("de_DE.UTF-8").
Language languageFromCode(const std::string& code);

}  // namespace eng
