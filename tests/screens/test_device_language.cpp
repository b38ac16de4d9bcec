// The title image follows the device language as the platform's own locale query reports it:
// nothing is forced, so the real query runs against the environment set here.
#include <cctype>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "screens/title_screen.h"
#include "support/screen_test.h"

namespace {

struct LocaleCase {
  const char* label;
  const char* lc_messages;  // null: unset
  const char* lang;
  const char* language;  // the list only the platform's query reads
  const char* image;
};

void PrintTo(const LocaleCase& c, std::ostream* os) {
  *os << c.label;
}

class DeviceLanguageTest : public ScreenTest, public testing::WithParamInterface<LocaleCase> {
 protected:
  // The variables are saved before a test changes them, in the order of kVars, and nullopt keeps
  // an unset variable apart from an empty one. The override is lifted after the base SetUp, so
  // that a language forced there does not hide the real query.
  void SetUp() override {
    ScreenTest::SetUp();
    for (const char* var : kVars) {
      const char* value = std::getenv(var);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
    eng::setDeviceLanguageOverride(eng::Language::None);
  }
  // The environment belongs to the whole process, so it is put back for the tests that follow. A
  // variable that was unset is removed again, not set to "".
  void TearDown() override {
    for (size_t i = 0; i < saved_.size(); ++i)
      set(kVars[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    ScreenTest::TearDown();
  }
  static void set(const char* var, const char* value) {
    if (value)
      ::setenv(var, value, 1);
    else
      ::unsetenv(var);
  }

  static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"};
  // Entry i belongs to kVars[i].
  std::vector<std::optional<std::string>> saved_;
};

TEST_P(DeviceLanguageTest, TitleImageFromThePlatformsLocale) {
  // LC_ALL goes first because it would outrank LC_MESSAGES and LANG, and a value from the
  // developer's shell would then decide the result.
  const LocaleCase& c = GetParam();
  set("LC_ALL", nullptr);
  set("LC_MESSAGES", c.lc_messages);
  set("LANG", c.lang);
  set("LANGUAGE", c.language);
  // The four variables have to be in place before the title is built.
  run(HelloWorld::createScene());
  const auto* title = static_cast<HelloWorld*>(screen());
  ASSERT_NE(title->image_title, nullptr);
  EXPECT_EQ(title->image_title->getTexture()->getName(), c.image);
}

// The fifth case sets three variables that disagree and expects the image for LC_MESSAGES. "it:de"
// expects the same image as LANG=C with no list.
INSTANTIATE_TEST_SUITE_P(
    Locales, DeviceLanguageTest,
    testing::Values(
        LocaleCase{"language list only", nullptr, nullptr, "ja", "Language_title_8.png"},
        LocaleCase{"first of a list", nullptr, nullptr, "ko_KR:fr", "Language_title_9.png"},
        LocaleCase{"unknown first", nullptr, nullptr, "it:de", "Language_title_3.png"},
        LocaleCase{"lang", nullptr, "ru_RU.UTF-8", nullptr, "Language_title_10.png"},
        LocaleCase{"messages locale wins", "fr_FR.UTF-8", "de_DE", "ja", "Language_title_4.png"},
        LocaleCase{"nothing known", nullptr, "C", nullptr, "Language_title_3.png"}),
    [](const testing::TestParamInfo<LocaleCase>& info) {
      // GoogleTest takes no spaces in a parameter's name, so "first of a list" becomes
      // "first_of_a_list"; labels must stay distinct after this. The cast is there because isalnum
      // is undefined for negative char values.
      std::string name;
      for (const char* p = info.param.label; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

}  // namespace
