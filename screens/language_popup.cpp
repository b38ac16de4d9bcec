/*
 * Builds the pop-up from menu items that share one tap callback and are told apart by tag alone.
 * The panel and the close item slide in during the first second, and the languages appear when it
 * ends. A pick saves the choice and replaces the scene, while close only moves the layer away,
 * leaving its items and their looping actions in place.
 */
#include "screens/language_popup.h"

#include "app/game_state.h"
#include "app/persistent_keys.h"
#include "engine/audio.h"
#include "engine/store.h"
#include "screens/scene_skeleton.h"
#include "screens/title_screen.h"

namespace {

// Must stay outside 0..10 and differ from the backdrop's 1000, since the tag alone selects the
// action.
constexpr int kCloseTag = 420;
constexpr int kLanguages = 11;

// Item centres in design units, by tag: three columns, rows from the top.
constexpr eng::Vec2 kGrid[kLanguages] = {{180, 740}, {380, 740}, {580, 740}, {180, 570},
                                         {380, 570}, {580, 570}, {180, 400}, {380, 400},
                                         {580, 400}, {180, 235}, {380, 235}};

// Far outside any screen: where a closed pop-up stays until its title screen goes.
constexpr eng::Vec2 kParked{564654592.0f, 56456456.0f};

}  // namespace

LanguageSelection* LanguageSelection::create() {
  return skeleton::create<LanguageSelection>();
}

// No listener, no keys, no timers: every touch goes to one of the items. The layer keeps the
// default anchor and scale.
bool LanguageSelection::init() {
  if (!skeleton::begin(this, "LanguageSelection")) return false;
  win_size = eng::SceneManager::get().getWinSize();
  POSX = win_size.width / 768;
  POSY = win_size.height / 1024;
  auto tap = [this](eng::ImageItem* item) { Button_TouchMethod(item); };

  // The backdrop covers the window and swallows every touch that misses a shown item.
  black_item = eng::ImageItem::create("black_bg.png", "black_bg.png", tap);
  black_item->setScale(POSX, POSY);
  // This tag matches neither branch of Button_TouchMethod, so a tap on the backdrop is taken and
  // does nothing.
  black_item->setTag(1000);
  black_menu = eng::Menu::create(black_item);
  black_menu->setPosition(win_size.width / 2, win_size.height / 2);
  addChild(black_menu, 0);

  if (eng::Sprite* image_popup = eng::Sprite::create("popup.png")) {
    // The panel is a child of the backdrop, so its position is in the backdrop image's own units
    // and it inherits the POSX, POSY scale. It starts 500 units left of the centre.
    const eng::Size c = black_item->getContentSize();
    image_popup->setPosition(c.width / 2 - 500, c.height / 2);
    image_popup->runAction(eng::act::moveTo(1.0f, {c.width / 2, c.height / 2}));
    black_item->addChild(image_popup);
  }

  close_item = eng::ImageItem::create("PopUp_Close.png", "PopUp_Close.png", tap);
  close_item->setScale((POSX + POSY) / 2);
  close_item->setAnchorPoint({0.5f, 1.0f});
  close_item->runAction(skeleton::pulse(1.0f, 0.9f, 0.8f));
  close_item->setTag(kCloseTag);
  close_menu = eng::Menu::create(close_item);
  close_menu->setVisible(false);
  close_menu->setPosition(-670 * POSX, 860 * POSY);
  // The menu slides for 1 s while hidden, waits another second and shows at 2 s, one second after
  // the languages.
  close_menu->runAction(eng::act::sequence(
      {eng::act::moveTo(1.0f, {670 * POSX, 860 * POSY}), eng::act::delay(1.0f), eng::act::show()}));
  addChild(close_menu, 100);

  for (int i = 0; i < kLanguages; ++i) {
    const std::string file = eng::formatString("Language_%d.png", i + 1);
    eng::ImageItem* item = eng::ImageItem::create(file, file, tap);
    item->setScale((POSX + POSY) / 2 * 0.7f);
    item->setVisible(false);
    item->runAction(eng::act::sequence({eng::act::delay(1.0f), eng::act::show()}));
    // Runs alongside the delayed show, so the item is already pulsing when it appears.
    item->runAction(skeleton::pulse(1.0f, 0.7f, 0.6f));
    // Tag 3 is Language_4.png, placed at kGrid[3] = (180, 570).
    item->setTag(i);
    language_items[i] = item;
    language_menus[i] = eng::Menu::create(item);
    addChild(language_menus[i], 0);
  }
  for (int i = 0; i < kLanguages; ++i) {
    language_menus[i]->setPosition(kGrid[i].x * POSX, kGrid[i].y * POSY);
  }
  return true;
}

void LanguageSelection::Button_TouchMethod(eng::ImageItem* item) {
  const int tag = item->getTag();
  if (tag == kCloseTag) {
    eng::Audio::get().playEffect("click.mp3");
    setPosition(kParked);
  } else if (tag >= 0 && tag < kLanguages) {
    LanguageID = tag;
    eng::log("lang_id%d", LanguageID);
    set_language = &eng::Store::get();
    // The store counts from 1 and LanguageID from 0: tag 3 is saved as 4. Both are set before
    // createScene, so a title built there can already use the new choice.
    set_language->setIntegerForKey(kLanguageKey, tag + 1);
    set_language->flush();
    eng::SceneManager::get().replaceScene(HelloWorld::createScene());
  }
}
