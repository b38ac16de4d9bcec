#include "makeover/item_panel.h"

#include <cstdio>
#include <string>

#include "app/admob_helper.h"
#include "app/game_state.h"
#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "engine/random.h"
#include "screens/scene_skeleton.h"

namespace makeover {

namespace {

// Parked thumbnails and badges, in window units: far outside the screen and any thumbnail.
constexpr eng::Vec2 kParked{2000, 2000};
// The column beyond the right edge where thumbnails that leave the panel wait.
constexpr float kParkingX = 6880.498901f;
constexpr float kParkingY = 895.36908f;
constexpr float kSlide = 0.8f;
constexpr float kArrowLock = 0.8f;
constexpr float kButtonLock = 0.7f;
constexpr float kFeedbackLock = 0.7f;
// The interstitial comes with the tap after the one that leaves the counter at 15.
constexpr int kTapsPerInterstitial = 15;

struct Feedback {
  const char* line;
  const char* voice;
  const char* burst;
};
constexpr Feedback kFeedback[] = {{"case1", "pretty.mp3", "like.plist"},
                                  {"case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
                                  {"case3", "Perfect.mp3", "dress.plist"}};

std::string withNumber(const char* format, int n) {
  char name[128];
  std::snprintf(name, sizeof name, format, n);
  return name;
}

void play(const char* file) {
  eng::Audio::get().playEffect(file);
}

eng::Vec2 at(eng::Vec2 design) {
  return skeleton::at(design.x, design.y);
}

// Scene touch points are compared with boxes in the screen layer's space as they are, also while
// the host's layout scale squeezes the layer: the touch correction stands in for the conversion.
using skeleton::hit;

}  // namespace

void ItemPanel::bind(const PanelTable* table, const PanelFields& fields) {
  table_ = table;
  fields_ = fields;
}

void ItemPanel::buildButtons(const char* format) {
  int& k = *fields_.item_counter;
  for (k = 1; k <= table_->categories; ++k) {
    eng::Sprite* button = eng::Sprite::create(withNumber(format, k));
    fields_.image_categoryButton[k] = button;
    if (!button) continue;
    button->setPosition(kParked);
    skeleton::scale_sprite(button);
    fields_.screen->addChild(button, 0);
    button->setPosition(at(row(k).buttonPos));
  }
}

void ItemPanel::buildThumbnails() {
  const int categories = table_->categories;
  int& n = *fields_.item_counter;
  for (n = 1; n <= kItemsPerCategory; ++n) {
    for (int i = 0; i < categories; ++i) {
      const int k = table_->buildOrder[i];
      eng::Sprite* t = eng::Sprite::create(withNumber(row(k).thumbFormat, n));
      fields_.thumb[k][n] = t;
      if (!t) continue;
      t->setPosition(kParked);
      skeleton::scale_sprite(t, row(k).thumbScale);
      fields_.screen->addChild(t, 0);
    }
    if (n % 2 != 0) continue;
    for (int i = 0; i < categories; ++i) {
      const int k = table_->badgeOrder[i];
      eng::Sprite* t = thumb(k, n);
      if (!t) continue;
      // Badges sit in the thumbnail's own unscaled units and travel with it.
      eng::Sprite* badge = eng::Sprite::create("Getfree.png");
      fields_.badge[k][n] = badge;
      if (!badge) continue;
      badge->setPosition(40, 30);
      skeleton::scale_sprite(badge);
      t->addChild(badge, 0);
    }
  }
}

bool ItemPanel::touchDown(eng::Vec2 location) {
  // Each test stands by itself, so one touch can fire several of them.
  const eng::Vec2 p = skeleton::touch_correction(location, table_->correctionThreshold);
  nextArrow(p);
  prevArrow(p);
  itemLoop(p);
  categoryButtons(p);
  return true;
}

void ItemPanel::nextArrow(eng::Vec2 p) {
  eng::Sprite* next = *fields_.image_next;
  if (!hit(next, p)) return;
  fields_.lockInput(fields_.screen, kArrowLock);
  play("click.mp3");
  placeArrows(table_->afterNext);
  if (*fields_.selected_category != 0) showPage(*fields_.selected_category, 2);
}

void ItemPanel::prevArrow(eng::Vec2 p) {
  // Tested where the Next arrow's step has just put it.
  eng::Sprite* prev = *fields_.image_prev;
  if (!hit(prev, p)) return;
  fields_.lockInput(fields_.screen, kArrowLock);
  play("click.mp3");
  placeArrows(table_->afterPrev);
  if (*fields_.selected_category != 0) showPage(*fields_.selected_category, 1);
}

void ItemPanel::placeArrows(const ArrowPlaces& places) {
  if (eng::Sprite* next = *fields_.image_next) next->setPosition(at(places.next));
  if (eng::Sprite* prev = *fields_.image_prev) prev->setPosition(at(places.prev));
}

void ItemPanel::showPage(int k, int page) {
  const int shownFirst = page == 1 ? 1 : 6;
  const int leavingFirst = page == 1 ? 6 : 1;
  for (int s = 0; s < 5; ++s) {
    moves_.slide(thumb(k, shownFirst + s), at(table_->slots[s]), kSlide);
    eng::Sprite* leaving = thumb(k, leavingFirst + s);
    if (table_->away) {
      moves_.slide(leaving, at((*table_->away)[s]), kSlide);
    } else {
      moves_.jump(leaving, skeleton::at(kParkingX, table_->slots[s].y));
    }
  }
}

void ItemPanel::itemLoop(eng::Vec2 p) {
  // Thumbnails set moving by the steps above still stand where they stood: actions start with
  // the next frame. Every item number gets its own test, so one touch can tap several items.
  int& n = *fields_.item_counter;
  for (n = 1; n <= kItemsPerCategory; ++n) {
    for (int i = 0; i < table_->categories; ++i) {
      const int k = table_->hitOrder[i];
      if (hit(thumb(k, n), p)) {
        itemTap(k, n);
        break;
      }
    }
  }
}

void ItemPanel::itemTap(int k, int n) {
  play("click.mp3");
  if (table_->exclusiveA != 0 && (k == table_->exclusiveA || k == table_->exclusiveB)) {
    const int other = k == table_->exclusiveA ? table_->exclusiveB : table_->exclusiveA;
    if (eng::Sprite* shown = *fields_.worn[k]) shown->setVisible(true);
    if (eng::Sprite* hidden = *fields_.worn[other]) hidden->setVisible(false);
  }
  if (FullScreen_ad == kTapsPerInterstitial) {
    FullScreen_ad = 0;
    AdmobHelper::AppLovin_FullAd();
  }
  ++FullScreen_ad;
  play("texture_change.mp3");

  const bool lockable = n % 2 == 0;
  if (lockable && !isItemUnlocked(row(k).lock, n)) {
    locked(k, n);
    return;
  }
  if (k == table_->useElseCategory && (table_->useElseEveryWear || lockable)) {
    eng::log("DRESS_USE_Else");
  }
  wear(k, n);
}

void ItemPanel::locked(int k, int n) {
  // The pending index names the item the next reward unlocks. It is written here only, so a
  // later free tap in the category cannot redirect the reward to an item that is never locked.
  const CategoryInfo& info = categoryInfo(row(k).lock);
  *info.pendingIndex = n;
  eng::log("videos%d", *info.pendingIndex);
  AdmobHelper::hint_rewarded();
  *info.getFreeFlag = 1;
  if (table_->flagLogEveryCategory || k == 1) eng::log("getfree_dress_var%d", *info.getFreeFlag);
}

void ItemPanel::wear(int k, int n) {
  play("texture_change.mp3");
  const float a = skeleton::item_scale();
  skeleton::run(thumb(k, n), eng::act::sequence({eng::act::scaleTo(0.2f, 0.6f * a),
                                                 eng::act::scaleTo(0.2f, 0.8f * a)}));
  // The layer keeps its rectangle; an image that does not load leaves the old one.
  if (eng::Sprite* worn = *fields_.worn[k]) worn->setTexture(withNumber(row(k).wornFormat, n));
  finel_particle();
}

void ItemPanel::categoryButtons(eng::Vec2 p) {
  for (int k = 1; k <= table_->categories; ++k) {
    if (!hit(fields_.image_categoryButton[k], p)) continue;
    play("click.mp3");
    fields_.lockInput(fields_.screen, kButtonLock);
    *fields_.selected_category = k;
    placeArrows(table_->afterCategory);
    showPage(k, 1);
    int& n = *fields_.item_counter;
    for (n = 1; n <= kItemsPerCategory; ++n) {
      for (int other = 1; other <= table_->categories; ++other) {
        if (other != k) moves_.jump(thumb(other, n), skeleton::at(kParkingX, kParkingY));
      }
    }
  }
}

void ItemPanel::finel_particle() {
  fields_.lockInput(fields_.screen, kFeedbackLock);
  const Feedback& f = kFeedback[eng::random_u32() % 3];
  eng::log("%s", f.line);
  play(f.voice);
  eng::Emitter* burst = eng::Emitter::create(f.burst);
  *fields_.image_particle = burst;
  if (!burst) return;
  burst->setPosition(skeleton::at(358, 560));
  skeleton::scale_sprite(burst);
  // Added after the settings panel at the same z, so it is drawn above it.
  fields_.screen->addChild(burst, 5);
}

void ItemPanel::touchEnded() const {
  if (table_->logDressUpCounts) {
    eng::log("dress_count=%d hair_count=%d earing_count=%d", dress_count, hair_count, earing_count);
  }
}

void ItemPanel::lock_open() {
  // The store serves these reads from memory; the pass keeps nothing between frames.
  for (int n = 2; n <= kItemsPerCategory; n += 2) {
    for (int i = 0; i < table_->categories; ++i) {
      const int k = table_->passOrder[i];
      if (!isItemUnlocked(row(k).lock, n)) continue;
      if (i == 0) {
        eng::log("getfree_cone_sidepanel method");
        eng::log("getfree_cone_sidepanel outtttttttt");
      }
      if (eng::Sprite* badge = fields_.badge[k][n]) {
        badge->setVisible(false);
        badge->setPosition(kParked);
      }
    }
  }
}

}  // namespace makeover
