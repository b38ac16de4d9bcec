// The step machine that the hand spa and the leg spa share, as the members of LimbSpaScreen:
// their build, the props, what a tool button does, and what a touch down, a finger movement and
// a touch end do in each of the twelve steps (soap, shower, towel, razor, then four rounds of a
// cream and a shower that washes it off). The values that differ come from the screen's
// LimbTwin row. Included by the twins' own files only, each of which instantiates it once.
#pragma once

#include "engine/actions.h"
#include "engine/audio.h"
#include "screens/scene_skeleton.h"
#include "screens/settings_panel.h"
#include "spa_common/loop_sound.h"
#include "spa_common/named_sprites.h"
#include "spa_common/node_guards.h"
#include "spa_common/step_feedback.h"
#include "spa_common/step_rules.h"
#include "spa_common/tool_buttons.h"
#include "spa_hand_leg/limb_spa_screen.h"

namespace spa {

// tool_state values; kNoStep between two steps.
inline constexpr int kSoap = 1;
inline constexpr int kShower = 2;
inline constexpr int kTowel = 3;
inline constexpr int kRazor = 4;
inline constexpr int kFirstCream = 5;  // painting hand k is step 4 + k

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

// The brush is parked far away between its stamps.
inline constexpr eng::Vec2 kBrushPark{1200000, 1200000};

inline constexpr eng::Vec2 kButtonPlaces[kButtons] = {
    {47.553715f, 966.252441f},  {95.474846f, 975.237549f},  {52.545521f, 860.426575f},
    {55.5406f, 736.63031f},     {55.5406f, 614.83075f},     {710.462708f, 619.82251f},
    {715.451172f, 526.975342f}, {715.454529f, 384.210297f}, {715.454529f, 270.397614f},
};

// The contact sprite keeps its offset from its tool.
inline void follow(eng::Node* contact, const eng::Node* tool, eng::Vec2 offset) {
  if (!contact || !tool) return;
  contact->stopAllActions();
  contact->setPosition(tool->getPosition() + offset);
}

// --- build ----------------------------------------------------------------------------------

template <class S>
bool LimbSpaScreen<S>::init() {
  const LimbTwin& twin = S::twin();
  if (!skeleton::head(this, twin.screen_name)) return false;
  tool_state = kSoap;
  image_bg = add(this, twin.background, {384, 512}, 0, "image_bg");
  Char_And_Use_Item(0.1f);
  image_panelRight =
      add(this, "Leg_spa_panel.png", {702.475891f, 421.149506f}, 0, "image_panelRight");
  image_panelLeft = add(this, "Leg_spa_panel2.png", {68.519218f, 769.57605f}, 0, "image_panelLeft");
  Tool_Panel(0.1f);
  cover.build(this, 3, "fire.png", kBrushPark, 1.0f);
  Tool_Desable(1.0f);
  enable_tool(1);
  enable_tool(2);
  probes.Dummy_bubble_count = 0;
  Setting_Playarea* panel = Setting_Playarea::create();
  *twin.settings_panel = panel;
  this->addChild(panel, 5);
  skeleton::tail<skeleton::KeysOn::after_1s>(this);
  return true;
}

// The limb, its overlays, hairs and drops, the probes, and the tools resting off screen with
// their hidden contact sprites.
template <class S>
void LimbSpaScreen<S>::Char_And_Use_Item(float) {
  const LimbTwin& twin = S::twin();
  image_waterBowl = add(this, twin.bowl, twin.bowl_at, 0, "image_waterBowl");
  image_char = add(this, twin.limb, twin.limb_at, 0, "image_char");
  probes.build(this, "fire.png", twin.probe_scale, twin.probe_places(), 10,
               twin.probes_to_complete);
  image_dirtyMask = add(this, twin.dirt, twin.dirt_at, 1, "image_dirtyMask");
  for (int k = 1; k <= kHairs; ++k) {
    image_dustHair[k] =
        add(this, "legspa_dusthair.png", twin.hair_at[k - 1], 1, indexed("image_dustHair", k));
    is_dustHair[k] = true;
  }
  for (int k = 1; k <= kHairs; ++k) {
    image_waterDrop[k] =
        add(this, "Water_Drop.png", twin.drop_at[k - 1], 1, indexed("image_waterDrop", k));
    if (image_waterDrop[k]) image_waterDrop[k]->setScale(0);
  }
  image_soapMask = add(this, twin.foam, twin.overlay_at, 1, "image_soapMask", false);
  for (int k = 1; k <= kCreams; ++k) {
    image_mask[k] =
        add(this, twin.creams[k - 1], twin.overlay_at, 1, indexed("image_mask", k), false);
  }
  const char* star = "1471709227_Star Red.png";
  image_soapProbe = add(this, "legspa_Drop.png", kToolRest, 10, "image_soapProbe", false);
  image_soap = add(this, "face_spa_soap.png", kToolRest, 10, "image_soap");
  image_showerProbe = add(this, star, kShowerProbeStart, 10, "image_showerProbe", false);
  image_shower = add(this, "Shower-use.png", kToolRest, 10, "image_shower");
  if (image_shower) image_shower->setAnchorPoint({1, 1});
  image_towel = add(this, "legspa_towel-use.png", kToolRest, 10, "image_towel");
  image_razor = add(this, twin.razor, kToolRest, 10, "image_razor");
  image_razorProbe = add(this, star, kToolRest, 10, "image_razorProbe", false);
  for (int k = 1; k <= kCreams; ++k) {
    image_hand[k] = add(this, "Hand-use.png", kHandRest, 10, indexed("image_hand", k));
    image_handProbe[k] = add(this, star, kHandRest, 1, indexed("image_handProbe", k), false);
  }
}

template <class S>
void LimbSpaScreen<S>::Tool_Panel(float) {
  tools.build(this, S::twin().button_format, kButtonPlaces, kButtons,
              [this](eng::ImageItem* item) { Tool_clicked(item); });
}

// --- tool buttons ---------------------------------------------------------------------------

// Reads no state: a second tap on the live button of the step in progress replays the sound
// and flies the tool back in, keeping the probes covered so far.
template <class S>
void LimbSpaScreen<S>::Tool_clicked(eng::ImageItem* sender) {
  const int tag = sender->getTag();
  eng::Audio::get().playEffect("Tap.mp3");
  switch (tag) {
    case 1:
    case 2:
      tools.stop_pulse({1, 2});
      tool_state = kSoap;
      slide_tool_in(image_soap, kToolPlace);
      break;
    case 3:
      tools.stop_pulse({3});
      tool_state = kShower;
      slide_tool_in(image_shower, kToolPlace);
      // From where the shower is now, not where it flies to: the wash moves it on from there.
      if (image_showerProbe && image_shower)
        image_showerProbe->setPosition(image_shower->getPosition() + kShowerContact);
      break;
    case 4:
      tools.stop_pulse({4});
      tool_state = kTowel;
      slide_tool_in(image_towel, kToolPlace);
      break;
    case 5:
      tools.stop_pulse({5});
      tool_state = kRazor;
      slide_tool_in(image_razor, kToolPlace);
      break;
    case 6:
    case 7:
    case 8:
    case 9:
      tools.stop_pulse({tag});
      tool_state = tag - 1;
      slide_tool_in(image_hand[tag - 5], kHandPlace);
      is_maskOn[tag - 5] = true;
      break;
    default:
      break;
  }
}

// --- painting -------------------------------------------------------------------------------

// The cream (1..kCreams) whose step is in progress, or 0 outside the cream steps.
inline int cream_of(const LimbSpaMembers& s) {
  const bool cream = s.tool_state >= kFirstCream && s.tool_state < kFirstCream + kCreams;
  return cream ? s.tool_state - kFirstCream + 1 : 0;
}

// The painting tool of the step in progress (soap or painting hand k), or null.
inline eng::Sprite* painting_tool(const LimbSpaMembers* s) {
  if (s->tool_state == kSoap) return s->image_soap;
  if (const int k = cream_of(*s)) return s->image_hand[k];
  return nullptr;
}

// The overlay that the painting step in progress reveals, or null.
inline eng::Sprite* painting_overlay(const LimbSpaMembers* s) {
  if (s->tool_state == kSoap) return s->image_soapMask;
  if (const int k = cream_of(*s)) return s->image_mask[k];
  return nullptr;
}

// The snapshot leaves this step's overlay out (it is still hidden), then shows it under the
// cover, so the screen does not change.
template <class S>
void LimbSpaScreen<S>::setMask() {
  if (!painting_overlay(this)) return;
  cover.setMask({image_char, image_soapMask, image_mask[1], image_mask[2], image_mask[3],
                 image_mask[4], image_dirtyMask, image_panelRight, image_panelLeft,
                 image_dustHair[1], image_dustHair[2], image_dustHair[3], image_dustHair[4],
                 image_dustHair[5], image_dustHair[6], image_dustHair[7], image_dustHair[8],
                 image_dustHair[9], image_dustHair[10]});
  painting_overlay(this)->setVisible(true);
}

// The shower's fade goes to the first cream still on, else to the foam, which takes the dirt
// with it when it goes.
inline int first_cream_on(const LimbSpaMembers* s) {
  for (int k = 1; k <= kCreams; ++k) {
    if (s->is_maskOn[k]) return k;
  }
  return 0;
}

template <class S>
bool LimbSpaScreen<S>::count_probes(const eng::Rect& contact, const char* loop_sound, bool& guard) {
  return probes.count_probes(contact, [this, loop_sound, &guard] {
    start_loop_once(guard, this->sound_id, loop_sound);
    if (tool_state != kShower) return;
    const int k = first_cream_on(this);
    if (k) {
      wash_fade(image_mask[k], nullptr);
    } else {
      wash_fade(image_soapMask, image_dirtyMask);
    }
  });
}

inline eng::Rect box(const eng::Node* node) {
  return node->getBoundingBox();
}

template <class S>
void LimbSpaScreen<S>::complete_step(eng::Node* overlay, eng::Node* tool, eng::Node* contact,
                                     int next_button) {
  if (overlay) overlay->setVisible(true);
  cover.clear();
  centred_feedback(this);
  leave(tool, contact);
  rearm_probes();
  close_step();
  enable_tool(next_button);
}

// Soap or painting hand: the tool and its contact follow the finger, the cover is erased along
// the finger's path and the probes under the contact are counted.
template <class S>
void LimbSpaScreen<S>::rub(eng::Touch* touch, eng::Sprite* tool, eng::Sprite* contact,
                           eng::Vec2 offset) {
  take(tool, touch->getLocation());
  follow(contact, tool, offset);
  erase_stroke(touch);
  if (!contact) return;
  eng::Sprite* overlay = painting_overlay(this);
  if (count_probes(box(contact), "Cream_playing.mp3", is_creamSound))
    complete_step(overlay, tool, contact, 3);
}

template <class S>
void LimbSpaScreen<S>::shower_complete() {
  centred_feedback(this);
  const int k = first_cream_on(this);
  if (k) {
    set_opacity(image_mask[k], 0);
  } else {
    set_opacity(image_soapMask, 0);
    set_opacity(image_dirtyMask, 0);
  }
  this->schedule(&S::water_drop_finish, 0.1f);
  leave(image_shower, image_showerProbe);
  rearm_probes();
  close_step();
  if (!k) {
    enable_tool(4);
    return;
  }
  // After a cream the next cream's button opens; after the last one, none.
  if (k < kCreams) enable_tool(6 + k);
  for (int d = 1; d <= kHairs; ++d) {
    skeleton::run(image_waterDrop[d],
                  eng::act::sequence({eng::act::delay(4.0f), eng::act::fadeOut(5.0f)}));
  }
  is_maskOn[k] = false;
}

template <class S>
void LimbSpaScreen<S>::towel_complete() {
  centred_feedback(this);
  for (int d = 1; d <= kHairs; ++d) skeleton::run(image_waterDrop[d], eng::act::fadeOut(1.0f));
  this->unschedule(&S::water_drop_finish);
  leave(image_towel);
  rearm_probes();
  close_step();
  enable_tool(5);
}

// Every hair still there that meets the razor's contact flies off; the tenth completes the step.
template <class S>
void LimbSpaScreen<S>::shave_hairs() {
  if (!image_razorProbe) return;
  const eng::Rect contact = box(image_razorProbe);
  for (int k = 1; k <= kHairs; ++k) {
    eng::Sprite* hair = image_dustHair[k];
    if (!is_dustHair[k] || !hair || !box(hair).intersectsRect(contact)) continue;
    is_dustHair[k] = false;
    hair->runAction(eng::act::parallel(
        {eng::act::moveTo(1.0f, {hair->getPositionX(), hair->getPositionY() - 300}),
         eng::act::rotateBy(1.0f, 360), eng::act::fadeOut(1.0f)}));
    ++dustHair_count;
    if (dustHair_count == kHairs) {
      centred_feedback(this);
      leave(image_razor, image_razorProbe);
      close_step();
      enable_tool(6);
    }
  }
}

// --- touches --------------------------------------------------------------------------------

// The painting steps: the soap and the four creams. Also what lets the touch-down rule's
// handler read its tool's opacity unchecked: the gate holds only while that tool is there.
template <class S>
bool in_painting_step(const S& s) {
  return painting_tool(&s) != nullptr;
}

template <class S>
bool in_cream_step(const S& s) {
  return cream_of(s) != 0;
}

// Only a painting tool acts on touch down: the first touch of its step takes it and captures
// the cover. The soap step is open from the build, so the very first touch starts it.
template <class S>
bool LimbSpaScreen<S>::onTouchBegan(eng::Touch* touch, eng::Event*) {
  using Rule = StepRule<LimbSpaScreen, eng::Vec2>;
  static constexpr Rule kRules[] = {
      {in_painting_step<LimbSpaScreen>,
       [](LimbSpaScreen& s, eng::Vec2 p) {
         eng::Sprite* tool = painting_tool(&s);
         if (tool->getOpacity() != kAvailable) return;
         tool->setOpacity(kTaken);
         take(tool, p);
         s.setMask();
       }},
  };
  run_rules(*this, kRules, touch->getLocation());
  return true;
}

template <class S>
void LimbSpaScreen<S>::onTouchesMoved(eng::Touch* touch, eng::Event*) {
  using Rule = StepRule<LimbSpaScreen, eng::Touch*>;
  static constexpr Rule kRules[] = {
      {in_step<LimbSpaScreen, kSoap>,
       [](LimbSpaScreen& s, eng::Touch* t) {
         s.rub(t, s.image_soap, s.image_soapProbe, {0, 0});
       }},
      {in_step<LimbSpaScreen, kShower>,
       [](LimbSpaScreen& s, eng::Touch* t) {
         take(s.image_shower, t->getLocation());
         follow(s.image_showerProbe, s.image_shower, kShowerContact);
         if (s.image_showerProbe &&
             s.count_probes(box(s.image_showerProbe), "shower_playing.mp3", s.is_showerSound))
           s.shower_complete();
       }},
      {in_step<LimbSpaScreen, kTowel>,
       [](LimbSpaScreen& s, eng::Touch* t) {
         take(s.image_towel, t->getLocation());
         if (s.image_towel &&
             s.count_probes(box(s.image_towel), "towel_playing.mp3", s.is_towelSound))
           s.towel_complete();
       }},
      {in_step<LimbSpaScreen, kRazor>,
       [](LimbSpaScreen& s, eng::Touch* t) {
         take(s.image_razor, t->getLocation());
         follow(s.image_razorProbe, s.image_razor, kRazorContact);
         s.shave_hairs();
       }},
      {in_cream_step<LimbSpaScreen>,
       [](LimbSpaScreen& s, eng::Touch* t) {
         const int k = cream_of(s);
         s.rub(t, s.image_hand[k], s.image_handProbe[k], kHandContact);
       }},
  };
  run_rules(*this, kRules, touch);
}

template <class S>
void LimbSpaScreen<S>::onTouchesEnded(eng::Touch* touch, eng::Event*) {
  end_touch_sounds(this->sound_id, {&is_creamSound, &is_showerSound, &is_towelSound});
  skeleton::log_touch(touch);
}

template <class S>
void LimbSpaScreen<S>::water_drop_finish(float) {
  for (int d = 1; d <= kHairs; ++d)
    skeleton::run(image_waterDrop[d], eng::act::scaleTo(0.5f, 1.0f));
}

template <class S>
void LimbSpaScreen<S>::partice(float) {
  image_particle = spa::partice(this, "like.plist", particle_x, particle_y);
}

}  // namespace spa
