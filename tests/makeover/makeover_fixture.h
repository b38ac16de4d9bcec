// Set-up of the makeup and dress-up tests: the screen tests' fresh process state and manual
// frames, plus one uniform view of either screen's nodes so that tables of cases can cover both.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/texture.h"
#include "makeover/dressup_screen_playarea.h"
#include "makeover/makeup_screen_playarea.h"
#include "support/screen_test.h"

// The nodes of one screen by category k and item n, as both screens number them.
struct PanelView {
  eng::Layer* layer = nullptr;
  int categories = 0;
  int* selected = nullptr;
  eng::Sprite** next = nullptr;
  eng::Sprite** prev = nullptr;
  eng::Sprite** button = nullptr;
  eng::Emitter** particle = nullptr;
  eng::Sprite* sidePanel = nullptr;
  std::array<eng::Sprite**, 10> thumbs{};
  std::array<eng::Sprite**, 10> badges{};
  std::array<eng::Sprite**, 10> worn{};

  eng::Sprite* thumb(int k, int n) const { return thumbs[k][n]; }
  eng::Sprite* badge(int k, int n) const { return badges[k][n]; }
};

inline PanelView viewOf(dressup_screen_playarea* s) {
  return {s,
          6,
          &s->selected_category,
          &s->image_next,
          &s->image_prev,
          s->image_categoryButton,
          &s->image_particle,
          s->image_panel,
          {nullptr, s->image_dressThumb, s->image_braceletThumb, s->image_tiaraThumb,
           s->image_earingThumb, s->image_flowerThumb, s->image_shoesThumb},
          {nullptr, s->image_dressBadge, s->image_braceletBadge, s->image_tiaraBadge,
           s->image_earingBadge, s->image_flowerBadge, s->image_shoesBadge},
          {nullptr, &s->image_dress, &s->image_bracelet, &s->image_tiara, &s->image_earing,
           &s->image_flower, &s->image_shoes}};
}

inline PanelView viewOf(makeup_screen_playarea* s) {
  return {s,
          9,
          &s->selected_category,
          &s->image_next,
          &s->image_prev,
          s->image_categoryButton,
          &s->image_particle,
          s->image_panel,
          {nullptr, s->image_eyeballThumb, s->image_eyebrowThumb, s->image_eyelashThumb,
           s->image_eyeshadowThumb, s->image_blushThumb, s->image_hairThumb, s->image_earingThumb,
           s->image_lipsThumb, s->image_necklaceThumb},
          {nullptr, s->image_eyeballBadge, s->image_eyebrowBadge, s->image_eyelashBadge,
           s->image_eyeshadowBadge, s->image_blushBadge, s->image_hairBadge, s->image_earingBadge,
           s->image_lipsBadge, s->image_necklaceBadge},
          {nullptr, &s->image_eyeball, &s->image_eyebrow, &s->image_eyelash, &s->image_eyeshadow,
           &s->image_blush, &s->image_hair, &s->image_earing, &s->image_lips, &s->image_necklace}};
}

enum class Which { dressup, makeup };

inline const char* nameOf(Which w) {
  return w == Which::dressup ? "dressup" : "makeup";
}

class MakeoverTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Values scripted by an earlier test and never drawn would pick this test's feedback.
    eng::Random::get().clearScript();
  }

  // Runs a fresh screen and lets its first frame pass (lock_open's first pass included).
  PanelView open(Which w) {
    if (w == Which::dressup) {
      run(dressup_screen_playarea::createScene());
      tick();
      return viewOf(static_cast<dressup_screen_playarea*>(screen()));
    }
    run(makeup_screen_playarea::createScene());
    tick();
    return viewOf(static_cast<makeup_screen_playarea*>(screen()));
  }

  static float posx() { return sm().getWinSize().width / 768; }
  static float posy() { return sm().getWinSize().height / 1024; }
  // A tap at a design point.
  void tapDesign(float x, float y) { tap(x * posx(), y * posy()); }
  // A tap at the middle of a node's box.
  void tapNode(const eng::Node* node) {
    const eng::Rect box = node->getBoundingBox();
    tap(box.getMidX(), box.getMidY());
  }

  // Opens category k and, for an item of the second page, pages there; the slides have ended.
  void show(const PanelView& v, int k, int n = 1) {
    tapNode(v.button[k]);
    wait(0.9);
    if (n > 5) {
      tapNode(*v.next);
      wait(0.9);
    }
  }
  // A tap on a thumbnail where a player can reach it: its middle on the screen, not parked.
  void tapThumb(const PanelView& v, int k, int n) {
    const eng::Rect box = v.thumb(k, n)->getBoundingBox();
    const eng::Size win = sm().getWinSize();
    if (!eng::Rect(0, 0, win.width, win.height).containsPoint({box.getMidX(), box.getMidY()})) {
      ADD_FAILURE() << "thumbnail " << n << " of category " << k << " is off the screen at "
                    << box.getMidX() << ", " << box.getMidY();
      return;
    }
    tap(box.getMidX(), box.getMidY());
  }

  // Position in design units.
  static eng::Vec2 design(const eng::Node* node) {
    return {node->getPositionX() / posx(), node->getPositionY() / posy()};
  }
  static std::string image(const eng::Sprite* s) {
    return s && s->getTexture() ? s->getTexture()->getName() : "";
  }

  // What the game did, in order: effects played, host calls, particle systems made and the
  // log lines, without the layout-scale poll, the badge refresh and the touch ends.
  static std::vector<std::string> events() {
    std::vector<std::string> out;
    for (const eng::TraceEntry& e : eng::Trace::get().entries()) {
      const std::string& t = e.text;
      if (e.channel == "audio" && t.rfind("effect play ", 0) == 0) {
        out.push_back("play " + t.substr(12, t.find(' ', 12) - 12));
      } else if (e.channel == "host" && t.rfind("call ", 0) == 0 &&
                 t.rfind("call getScaleLevel", 0) != 0) {
        out.push_back("host " + t.substr(5, t.find(' ', 5) - 5));
      } else if (e.channel == "particle" && t.rfind("create ", 0) == 0) {
        out.push_back("burst " + t.substr(7, t.find(' ', 7) - 7));
      } else if (e.channel == "log" && t.rfind("continues", 0) != 0 &&
                 t.rfind("getfree_cone", 0) != 0 && t.rfind("x= ", 0) != 0 &&
                 t.rfind("dress_count=", 0) != 0 && t.rfind("Get Scale", 0) != 0) {
        out.push_back(t);
      }
    }
    return out;
  }
};
