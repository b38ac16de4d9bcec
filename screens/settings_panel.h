// The fold-out settings panels: Setting_Playarea, shown on every activity, and its title-screen
// twin Velmo_setting_panel. Both are layers that their screen adds at z 5; five buttons, each in
// a menu of its own, stacked on the panel's home point until the Setting button folds them out.
#pragma once

#include "engine/layer.h"
#include "engine/menu.h"

class Setting_Playarea : public eng::Layer {
 public:
  static Setting_Playarea* create();
  bool init() override;

  // The tap callback of all five buttons; the tag tells them apart.
  void panel_clicked(eng::ImageItem* item);
  void panel_desable(float);
  void panel_enable(float);
  void goto_levelScreen(float);

  int item_count{};
  bool is_open{};
  // 1 down, 2 up, 3 right, 4 left; the owner may change it after create.
  int open_direction{};
  // Index k holds button (and menu) k, 1..item_count.
  eng::ImageItem* panel_items[100]{};
  eng::Menu* panel_menus[100]{};
};

class Velmo_setting_panel : public eng::Layer {
 public:
  static Velmo_setting_panel* create();
  bool init() override;

  void panel_clicked(eng::ImageItem* item);
  void panel_desable(float);
  void panel_enable(float);

  int item_count{};
  bool is_open{};
  int open_direction{};
  eng::ImageItem* panel_items[100]{};
  eng::Menu* panel_menus[100]{};
};
