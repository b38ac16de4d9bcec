// The language pop-up: a dimming backdrop that takes every stray touch, a sliding panel, eleven
// language items and a close item, all menu items. A pick stores the choice and rebuilds the
// title screen; close moves the pop-up out of sight.
#pragma once

#include "engine/layer.h"
#include "engine/menu.h"

class LanguageSelection : public eng::Layer {
 public:
  static LanguageSelection* create();
  bool init() override;

  // The tap callback of every item: language tags 0..10, close 420, backdrop 1000.
  void Button_TouchMethod(eng::ImageItem* item);

  eng::Size win_size{};
  float POSX{}, POSY{};
  eng::ImageItem* black_item{};
  eng::Menu* black_menu{};
  eng::ImageItem* close_item{};
  eng::Menu* close_menu{};
  // Entry i holds the item tagged i (0..10).
  eng::ImageItem* language_items[20]{};
  eng::Menu* language_menus[20]{};
};
