// Image menu items and their menus. A menu claims and swallows a touch that begins on a shown
// item of a shown, enabled menu (hit where the item is drawn) and taps it when the touch ends
// over the same item. An item whose normal image is missing is empty and cannot be hit (the
// rules for missing images are at the top of sprite.h).
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/sprite.h"

namespace eng {

class ImageItem;
using ItemCallback = std::function<void(ImageItem*)>;

class ImageItem : public Node {
 public:
  // Never null, even when its images are missing.
  static ImageItem* create(const std::string& normal, const std::string& selected,
                           ItemCallback callback);
  ImageItem();
  ~ImageItem() override;

  void activate();
  // Replaces both images; content size follows the normal image.
  void setNormalImage(const std::string& file);
  void setSelectedImage(const std::string& file);
  // Unlike other nodes, an item's opacity applies to its own images.
  void setOpacity(uint8_t o) override;
  void setSelected(bool s) { selected_ = s; }
  void setEnabled(bool e) { enabled_ = e; }
  bool isEnabled() const { return enabled_; }

  void draw(Renderer& r, const Affine& nodeToView) override;

 private:
  bool initWithFiles(const std::string& normal, const std::string& selected, ItemCallback cb);
  Sprite* normal_ = nullptr;
  Sprite* selectedImage_ = nullptr;
  ItemCallback callback_;
  bool selected_ = false;
  bool enabled_ = true;
};

class Menu : public Node {
 public:
  // A menu of the given items (the game uses one item, at (0, 0)).
  static Menu* create(std::initializer_list<ImageItem*> items);
  static Menu* create(ImageItem* item);
  Menu();
  ~Menu() override;
  // Input only, no visual change. Switching off forgets a touch resting on an item.
  void setEnabled(bool e);
  bool isEnabled() const { return enabled_; }
  // The menu's swallowing touch listener exists while the menu runs.
  void onEnter() override;
  void onExit() override;

 private:
  bool initWithItems(const std::vector<ImageItem*>& items);
  // Enabled, and the menu and every ancestor shown.
  bool takesTouches() const;
  // The topmost shown item whose content rectangle, where it is drawn, holds the point.
  ImageItem* itemAt(Vec2 sceneLocation) const;
  // How often the item, the menu or an ancestor has been hidden: a change during a touch means
  // the touch lost its item, even if everything is shown again by the lift.
  uint64_t hidesOnThePath(const ImageItem* item) const;
  // The tracked item, while it is still one the touch may tap.
  bool trackedStillTakes() const;
  bool touchBegan(const Touch& t);
  void touchMoved(const Touch& t);
  void touchEnded(const Touch& t);
  void touchCancelled(const Touch& t);
  void dropTracking();
  bool enabled_ = true;
  ImageItem* tracked_ = nullptr;
  int trackedTouch_ = -1;
  uint64_t hidesAtBegan_ = 0;
  bool listening_ = false;
};

}  // namespace eng
