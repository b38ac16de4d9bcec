// The step machine that the hand spa and the leg spa share: their build, the props, what a
// tool button does, and what a touch down, a finger movement and a touch end do in each of the
// twelve steps (soap, shower, towel, razor, then four rounds of a cream and a shower that washes
// it off). Written once as templates over the screen class, which keeps the members by name;
// the values that differ come from the screen's LimbTwin row.
#pragma once

#include "engine/actions.h"
#include "engine/audio.h"
#include "engine/log.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"
#include "spa_common/loop_sound.h"
#include "spa_common/node_guards.h"
#include "spa_common/step_feedback.h"
#include "spa_common/tool_buttons.h"
#include "spa_hand_leg/limb_spa_twin.h"

namespace limb_spa {

// tool_state values.
inline constexpr int kSoap = 1;
inline constexpr int kShower = 2;
inline constexpr int kTowel = 3;
inline constexpr int kRazor = 4;
inline constexpr int kFirstCream = 5;  // painting hand k is step 4 + k
inline constexpr int kNoStep = 100;

// A painting tool is available until the first touch of its step takes it.
inline constexpr uint8_t kAvailable = 255;
inline constexpr uint8_t kTaken = 250;

inline constexpr int kHairs = 10;
inline constexpr int kCreams = 4;
inline constexpr int kButtons = 9;

// Design places: where tools rest off screen and where a button tap brings them.
inline constexpr eng::Vec2 kToolRest{3280.092041f, 330.299042f};
inline constexpr eng::Vec2 kHandRest{-430, 350};
inline constexpr eng::Vec2 kShowerProbeStart{414.948761f, -2000};
inline constexpr eng::Vec2 kToolPlace{615.618774f, 875.401978f};
inline constexpr eng::Vec2 kHandPlace{250, 300};

// Contact sprites' offsets from their tool (the shower's from its top-right corner).
inline constexpr eng::Vec2 kShowerContact{-100, -150};
inline constexpr eng::Vec2 kRazorContact{-30, 0};
inline constexpr eng::Vec2 kHandContact{50, 50};

// The brush: stamps 50 units above the finger at scale 5, parked far away in between.
inline constexpr eng::Vec2 kStampOffset{0, 50};
inline constexpr float kStampScale = 5.0f;
inline constexpr eng::Vec2 kBrushPark{1200000, 1200000};

inline constexpr eng::Vec2 kButtonPlaces[kButtons] = {
    {47.553715f, 966.252441f},  {95.474846f, 975.237549f},  {52.545521f, 860.426575f},
    {55.5406f, 736.63031f},     {55.5406f, 614.83075f},     {710.462708f, 619.82251f},
    {715.451172f, 526.975342f}, {715.454529f, 384.210297f}, {715.454529f, 270.397614f},
};

inline eng::Sprite* add(eng::Node* layer, const char* file, eng::Vec2 at, int z, const char* name) {
  eng::Sprite* sprite = skeleton::add_sprite(layer, file, at.x, at.y, 1.0f, z);
  if (sprite) sprite->setName(name);
  return sprite;
}

using spa::set_opacity;
using spa::take;

// The contact sprite keeps its offset from its tool.
inline void follow(eng::Node* contact, const eng::Node* tool, eng::Vec2 offset) {
  if (!contact || !tool) return;
  contact->stopAllActions();
  contact->setPosition(tool->getPosition() + offset);
}

// The tool and its contact sprite leave on the tool's line.
inline void leave(eng::Node* tool, eng::Node* contact) {
  if (!tool) return;
  const float y = tool->getPositionY();
  spa::slide_tool_out(tool, y);
  spa::slide_tool_out(contact, y);
}

// --- build ----------------------------------------------------------------------------------

template <class S>
bool build(S* s) {
  const spa::LimbTwin& twin = S::twin();
  if (!skeleton::head(s, twin.screen_name)) return false;
  s->tool_state = kSoap;
  s->image_bg = add(s, twin.background, {384, 512}, 0, "image_bg");
  s->Char_And_Use_Item(0.1f);
  s->image_panelRight =
      add(s, "Leg_spa_panel.png", {702.475891f, 421.149506f}, 0, "image_panelRight");
  s->image_panelLeft = add(s, "Leg_spa_panel2.png", {68.519218f, 769.57605f}, 0, "image_panelLeft");
  s->Tool_Panel(0.1f);
  s->cover.build(s, 3, "fire.png", kBrushPark, 1.0f);
  s->Tool_Desable(1.0f);
  s->enable_tool(1);
  s->enable_tool(2);
  s->probes.Dummy_bubble_count = 0;
  Setting_Playarea* panel = Setting_Playarea::create();
  *twin.settings_panel = panel;
  s->addChild(panel, 5);
  skeleton::tail<skeleton::KeysOn::after_1s>(s);
  return true;
}

// The limb, its overlays, hairs and drops, the probes, and the tools resting off screen with
// their hidden contact sprites.
template <class S>
void props(S* s) {
  const spa::LimbTwin& twin = S::twin();
  s->image_waterBowl = add(s, twin.bowl, twin.bowl_at, 0, "image_waterBowl");
  s->image_char = add(s, twin.limb, twin.limb_at, 0, "image_char");
  s->probes.build(s, "fire.png", twin.probe_scale, twin.probe_places(), 10,
                  twin.probes_to_complete);
  s->image_dirtyMask = add(s, twin.dirt, twin.dirt_at, 1, "image_dirtyMask");
  for (int k = 1; k <= kHairs; ++k) {
    s->image_dustHair[k] = add(s, "legspa_dusthair.png", twin.hair_at[k - 1], 1,
                               eng::formatString("image_dustHair[%d]", k).c_str());
    s->is_dustHair[k] = true;
  }
  for (int k = 1; k <= kHairs; ++k) {
    s->image_waterDrop[k] = add(s, "Water_Drop.png", twin.drop_at[k - 1], 1,
                                eng::formatString("image_waterDrop[%d]", k).c_str());
    if (s->image_waterDrop[k]) s->image_waterDrop[k]->setScale(0);
  }
  s->image_soapMask = add(s, twin.foam, twin.overlay_at, 1, "image_soapMask");
  spa::set_visible(s->image_soapMask, false);
  for (int k = 1; k <= kCreams; ++k) {
    s->image_mask[k] = add(s, twin.creams[k - 1], twin.overlay_at, 1,
                           eng::formatString("image_mask[%d]", k).c_str());
    spa::set_visible(s->image_mask[k], false);
  }
  const char* star = "1471709227_Star Red.png";
  s->image_soapProbe = add(s, "legspa_Drop.png", kToolRest, 10, "image_soapProbe");
  spa::set_visible(s->image_soapProbe, false);
  s->image_soap = add(s, "face_spa_soap.png", kToolRest, 10, "image_soap");
  s->image_showerProbe = add(s, star, kShowerProbeStart, 10, "image_showerProbe");
  spa::set_visible(s->image_showerProbe, false);
  s->image_shower = add(s, "Shower-use.png", kToolRest, 10, "image_shower");
  if (s->image_shower) s->image_shower->setAnchorPoint({1, 1});
  s->image_towel = add(s, "legspa_towel-use.png", kToolRest, 10, "image_towel");
  s->image_razor = add(s, twin.razor, kToolRest, 10, "image_razor");
  s->image_razorProbe = add(s, star, kToolRest, 10, "image_razorProbe");
  spa::set_visible(s->image_razorProbe, false);
  for (int k = 1; k <= kCreams; ++k) {
    s->image_hand[k] =
        add(s, "Hand-use.png", kHandRest, 10, eng::formatString("image_hand[%d]", k).c_str());
    s->image_handProbe[k] =
        add(s, star, kHandRest, 1, eng::formatString("image_handProbe[%d]", k).c_str());
    spa::set_visible(s->image_handProbe[k], false);
  }
}

template <class S>
void tool_panel(S* s) {
  s->tools.build(s, S::twin().button_format, kButtonPlaces, kButtons,
                 [s](eng::ImageItem* item) { s->Tool_clicked(item); });
}

// --- tool buttons ---------------------------------------------------------------------------

// Reads no state: a second tap on the live button of the step in progress replays the sound
// and flies the tool back in, keeping the probes covered so far.
template <class S>
void tool_clicked(S* s, const eng::ImageItem* sender) {
  const int tag = sender->getTag();
  eng::Audio::get().playEffect("Tap.mp3");
  switch (tag) {
    case 1:
    case 2:
      s->tools.stop_pulse({1, 2});
      s->tool_state = kSoap;
      spa::slide_tool_in(s->image_soap, kToolPlace);
      break;
    case 3:
      s->tools.stop_pulse({3});
      s->tool_state = kShower;
      spa::slide_tool_in(s->image_shower, kToolPlace);
      // From where the shower is now, not where it flies to: the wash moves it on from there.
      if (s->image_showerProbe && s->image_shower)
        s->image_showerProbe->setPosition(s->image_shower->getPosition() + kShowerContact);
      break;
    case 4:
      s->tools.stop_pulse({4});
      s->tool_state = kTowel;
      spa::slide_tool_in(s->image_towel, kToolPlace);
      break;
    case 5:
      s->tools.stop_pulse({5});
      s->tool_state = kRazor;
      spa::slide_tool_in(s->image_razor, kToolPlace);
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      s->tools.stop_pulse({tag});
      s->tool_state = tag - 1;
      spa::slide_tool_in(s->image_hand[tag - 5], kHandPlace);
      s->is_maskOn[tag - 5] = true;
      break;
    default:
      break;
  }
}

// --- painting -------------------------------------------------------------------------------

// The painting tool of the step in progress (soap or painting hand k), or null.
template <class S>
eng::Sprite* painting_tool(const S* s) {
  if (s->tool_state == kSoap) return s->image_soap;
  if (s->tool_state >= kFirstCream && s->tool_state < kFirstCream + kCreams)
    return s->image_hand[s->tool_state - kFirstCream + 1];
  return nullptr;
}

// The overlay that the painting step in progress reveals, or null.
template <class S>
eng::Sprite* painting_overlay(const S* s) {
  if (s->tool_state == kSoap) return s->image_soapMask;
  if (s->tool_state >= kFirstCream && s->tool_state < kFirstCream + kCreams)
    return s->image_mask[s->tool_state - kFirstCream + 1];
  return nullptr;
}

// The snapshot leaves this step's overlay out (it is still hidden), then shows it under the
// cover, so the screen does not change.
template <class S>
void set_mask(S* s) {
  if (!painting_overlay(s)) return;
  s->cover.setMask({s->image_char, s->image_soapMask, s->image_mask[1], s->image_mask[2],
                    s->image_mask[3], s->image_mask[4], s->image_dirtyMask, s->image_panelRight,
                    s->image_panelLeft, s->image_dustHair[1], s->image_dustHair[2],
                    s->image_dustHair[3], s->image_dustHair[4], s->image_dustHair[5],
                    s->image_dustHair[6], s->image_dustHair[7], s->image_dustHair[8],
                    s->image_dustHair[9], s->image_dustHair[10]});
  painting_overlay(s)->setVisible(true);
}

// The shower's fade goes to the first cream still on, else to the foam, which takes the dirt
// with it when it goes.
template <class S>
int first_cream_on(const S* s) {
  for (int k = 1; k <= kCreams; ++k) {
    if (s->is_maskOn[k]) return k;
  }
  return 0;
}

template <class S>
bool count_probes(S* s, const eng::Rect& contact, const char* loop_sound, bool& guard) {
  return s->probes.count_probes(contact, [s, loop_sound, &guard] {
    spa::start_loop_once(guard, s->sound_id, loop_sound);
    if (s->tool_state != kShower) return;
    const int k = first_cream_on(s);
    if (k) {
      spa::wash_fade(s->image_mask[k], nullptr);
    } else {
      spa::wash_fade(s->image_soapMask, s->image_dirtyMask);
    }
  });
}

inline eng::Rect box(const eng::Node* node) {
  return node->getBoundingBox();
}

template <class S>
void complete_step(S* s, eng::Node* overlay, eng::Node* tool, eng::Node* contact, int next_button) {
  if (overlay) overlay->setVisible(true);
  s->cover.clear();
  spa::centred_feedback(s);
  leave(tool, contact);
  s->rearm_probes();
  s->Tool_Desable(1.0f);
  s->tool_state = kNoStep;
  s->enable_tool(next_button);
}

// Soap or painting hand: the tool and its contact follow the finger, the cover is erased along
// the finger's path and the probes under the contact are counted.
template <class S>
void rub(S* s, eng::Touch* touch, eng::Sprite* tool, eng::Sprite* contact, eng::Vec2 offset) {
  take(tool, touch->getLocation());
  follow(contact, tool, offset);
  s->erase_stroke(touch);
  if (!contact) return;
  eng::Sprite* overlay = painting_overlay(s);
  if (s->count_probes(box(contact), "Cream_playing.mp3", s->is_creamSound))
    s->complete_step(overlay, tool, contact, 3);
}

template <class S>
void shower_complete(S* s) {
  spa::centred_feedback(s);
  const int k = first_cream_on(s);
  if (k) {
    set_opacity(s->image_mask[k], 0);
  } else {
    set_opacity(s->image_soapMask, 0);
    set_opacity(s->image_dirtyMask, 0);
  }
  s->schedule(&S::water_drop_finish, 0.1f);
  leave(s->image_shower, s->image_showerProbe);
  s->rearm_probes();
  s->Tool_Desable(1.0f);
  s->tool_state = kNoStep;
  if (!k) {
    s->enable_tool(4);
    return;
  }
  // After a cream the next cream's button opens; after the last one, none.
  if (k < kCreams) s->enable_tool(6 + k);
  for (int d = 1; d <= kHairs; ++d) {
    skeleton::run(s->image_waterDrop[d],
                  eng::act::sequence({eng::act::delay(4.0f), eng::act::fadeOut(5.0f)}));
  }
  s->is_maskOn[k] = false;
}

template <class S>
void towel_complete(S* s) {
  spa::centred_feedback(s);
  for (int d = 1; d <= kHairs; ++d) skeleton::run(s->image_waterDrop[d], eng::act::fadeOut(1.0f));
  s->unschedule(&S::water_drop_finish);
  leave(s->image_towel, nullptr);
  s->rearm_probes();
  s->Tool_Desable(1.0f);
  s->tool_state = kNoStep;
  s->enable_tool(5);
}

// Every hair still there that meets the razor's contact flies off; the tenth completes the step.
template <class S>
void shave_hairs(S* s) {
  if (!s->image_razorProbe) return;
  const eng::Rect contact = box(s->image_razorProbe);
  for (int k = 1; k <= kHairs; ++k) {
    eng::Sprite* hair = s->image_dustHair[k];
    if (!s->is_dustHair[k] || !hair || !box(hair).intersectsRect(contact)) continue;
    s->is_dustHair[k] = false;
    hair->runAction(eng::act::parallel(
        {eng::act::moveTo(1.0f, {hair->getPositionX(), hair->getPositionY() - 300}),
         eng::act::rotateBy(1.0f, 360), eng::act::fadeOut(1.0f)}));
    ++s->dustHair_count;
    if (s->dustHair_count == kHairs) {
      spa::centred_feedback(s);
      leave(s->image_razor, s->image_razorProbe);
      s->Tool_Desable(1.0f);
      s->tool_state = kNoStep;
      s->enable_tool(6);
    }
  }
}

// --- touches --------------------------------------------------------------------------------

// Only a painting tool acts on touch down: the first touch of its step takes it and captures
// the cover. The soap step is open from the build, so the very first touch starts it.
template <class S>
bool touch_down(S* s, eng::Touch* touch) {
  eng::Sprite* tool = painting_tool(s);
  if (tool && tool->getOpacity() == kAvailable) {
    tool->setOpacity(kTaken);
    take(tool, touch->getLocation());
    s->setMask();
  }
  return true;
}

template <class S>
void touch_moved(S* s, eng::Touch* touch) {
  const eng::Vec2 p = touch->getLocation();
  switch (s->tool_state) {
    case kSoap:
      rub(s, touch, s->image_soap, s->image_soapProbe, {0, 0});
      break;
    case kShower:
      take(s->image_shower, p);
      follow(s->image_showerProbe, s->image_shower, kShowerContact);
      if (s->image_showerProbe &&
          s->count_probes(box(s->image_showerProbe), "shower_playing.mp3", s->is_showerSound))
        s->shower_complete();
      break;
    case kTowel:
      take(s->image_towel, p);
      if (s->image_towel &&
          s->count_probes(box(s->image_towel), "towel_playing.mp3", s->is_towelSound))
        s->towel_complete();
      break;
    case kRazor:
      take(s->image_razor, p);
      follow(s->image_razorProbe, s->image_razor, kRazorContact);
      s->shave_hairs();
      break;
    case kFirstCream:
    case kFirstCream + 1:
    case kFirstCream + 2:
    case kFirstCream + 3: {
      const int k = s->tool_state - kFirstCream + 1;
      rub(s, touch, s->image_hand[k], s->image_handProbe[k], kHandContact);
      break;
    }
    default:
      break;
  }
}

template <class S>
void touch_ended(S* s, eng::Touch* touch) {
  spa::end_touch_sounds(s->sound_id, {&s->is_creamSound, &s->is_showerSound, &s->is_towelSound});
  skeleton::log_touch(touch);
}

template <class S>
void water_drop_finish(S* s) {
  for (int d = 1; d <= kHairs; ++d)
    skeleton::run(s->image_waterDrop[d], eng::act::scaleTo(0.5f, 1.0f));
}

}  // namespace limb_spa
