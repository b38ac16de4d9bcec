// The item panel that the makeup and dress-up screens share: category buttons that open a
// category's ten thumbnails in a side panel of two pages of five, paging arrows, item taps that
// wear an item or, for a locked one, ask the host for a rewarded video, the interstitial counter,
// the item feedback, and the per-frame refresh that hides the badges of unlocked items.
//
// Each screen keeps its own nodes in its own fields; the panel reaches them through PanelFields
// and works from the screen's PanelTable, in which every difference between the twins is a field.
// Category numbers k and item numbers n start at 1, as in the screens' arrays.
#pragma once

#include <array>

#include "app/persistent_keys.h"
#include "engine/layer.h"
#include "engine/math.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "makeover/thumb_moves.h"

namespace makeover {

inline constexpr int kItemsPerCategory = 10;
inline constexpr int kMaxCategories = 9;

// One category of a screen. Image formats take the item number (k for the button).
struct ItemRow {
  ItemCategory lock;        // unlock key, get-free flag and pending index
  const char* thumbFormat;  // thumbnail image
  float thumbScale;         // built scale, times (POSX, POSY)
  const char* wornFormat;   // image of the worn layer
  eng::Vec2 buttonPos;
};

// Where the two arrows go at one moment of the paging.
struct ArrowPlaces {
  eng::Vec2 next, prev;
};

// Design units unless a name says otherwise. Orders list category numbers k.
struct PanelTable {
  int categories;
  std::array<ItemRow, kMaxCategories> rows;    // rows[k - 1]
  std::array<int, kMaxCategories> buildOrder;  // thumbnails of one n, as they are made
  std::array<int, kMaxCategories> badgeOrder;  // badges of one even n, as they are made
  std::array<int, kMaxCategories> hitOrder;    // the item loop: first hit for an n wins
  std::array<int, kMaxCategories> passOrder;   // lock_open; the first one logs
  std::array<eng::Vec2, 5> slots;              // the page's five places
  // Where the selected category's leaving thumbnails slide (null: they jump to the parking
  // column at their slot's height).
  const std::array<eng::Vec2, 5>* away;
  ArrowPlaces afterCategory, afterNext, afterPrev;
  // Two categories whose worn layers exclude each other (0: none).
  int exclusiveA, exclusiveB;
  // The category that logs "DRESS_USE_Else" before a wear; on every wear, or only for unlocked
  // even items.
  int useElseCategory;
  bool useElseEveryWear;
  // "getfree_dress_var%d" after a locked tap: every category, or only category 1.
  bool flagLogEveryCategory;
  // A touch end also prints the dress-up's pending indices (dress, bracelet, earring).
  bool logDressUpCounts;
  float correctionThreshold;  // touch correction, times POSY
};

// The screen's fields the panel reads and writes. The first ones are those both screens hold
// (MakeoverScreen::bind_panel fills them in).
struct PanelFields {
  eng::Layer* screen = nullptr;
  // Input off and the screen's release scheduled after t seconds.
  void (*lockInput)(eng::Layer* screen, float t) = nullptr;
  int* item_counter = nullptr;
  int* selected_category = nullptr;
  eng::Sprite** image_next = nullptr;
  eng::Sprite** image_prev = nullptr;
  eng::Emitter** image_particle = nullptr;
  eng::Sprite** image_categoryButton{};  // indexed by k
  // Per k: the thumbnail and badge arrays (indexed by n) and the worn layer.
  std::array<eng::Sprite**, kMaxCategories + 1> thumb{};
  std::array<eng::Sprite**, kMaxCategories + 1> badge{};
  std::array<eng::Sprite**, kMaxCategories + 1> worn{};
};

class ItemPanel {
 public:
  void bind(const PanelTable* table, const PanelFields& fields);

  // Build parts. The buttons are parked at (2000, 2000), not multiplied, then placed; the
  // thumbnails are parked there for good until a category is chosen, each even one carrying
  // its badge.
  void buildButtons(const char* format);
  void buildThumbnails();

  // The touch-down handler: arrows, item loop, category buttons; always true.
  bool touchDown(eng::Vec2 location);
  // After the touch end's position line.
  void touchEnded() const;
  // The item feedback: input lock, a voice and a particle burst.
  void finel_particle();
  // Hides and moves away the badge of every unlocked even item.
  void lock_open();

 private:
  void nextArrow(eng::Vec2 p);
  void prevArrow(eng::Vec2 p);
  void itemLoop(eng::Vec2 p);
  void itemTap(int k, int n);
  void locked(int k, int n);
  void wear(int k, int n);
  void categoryButtons(eng::Vec2 p);
  void placeArrows(const ArrowPlaces& places);
  // Page 1 or 2 of category k comes onto the slots; the other page leaves.
  void showPage(int k, int page);

  const ItemRow& row(int k) const { return table_->rows[k - 1]; }
  eng::Sprite* thumb(int k, int n) const { return fields_.thumb[k][n]; }

  const PanelTable* table_ = nullptr;
  PanelFields fields_{};
  ThumbMoves moves_{};
};

}  // namespace makeover
