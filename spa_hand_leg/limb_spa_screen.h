// The hand spa and the leg spa as one class template: each twin derives from
// spa::LimbSpaScreen<itself> and adds only its row of values (limb_spa_twin.h). The members
// hold the step machine (defined in limb_spa.h, instantiated once per twin) and the fields of
// limb_spa_members.h.
#pragma once

#include "engine/menu.h"
#include "spa_common/spa_screen.h"
#include "spa_hand_leg/limb_spa_members.h"
#include "spa_hand_leg/limb_spa_twin.h"

namespace spa {

template <class S>
class LimbSpaScreen : public SpaScreen<S>, public LimbSpaMembers {
 public:
  bool init() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  void onTouchesMoved(eng::Touch* touch, eng::Event* event) override;
  void onTouchesEnded(eng::Touch* touch, eng::Event* event) override;

  // The props, the tool buttons and what the buttons do.
  void Char_And_Use_Item(float);
  void Tool_Panel(float);
  void Tool_clicked(eng::ImageItem* sender);

  // Rub-to-reveal painting and the coverage probes.
  void setMask();
  bool count_probes(const eng::Rect& contact, const char* loop_sound, bool& guard);
  void complete_step(eng::Node* overlay, eng::Node* tool, eng::Node* contact, int next_button);
  void shower_complete();
  void towel_complete();
  void shave_hairs();
  void water_drop_finish(float);
  void partice(float);

 private:
  // Soap or painting hand: follow the finger, erase, count.
  void rub(eng::Touch* touch, eng::Sprite* tool, eng::Sprite* contact, eng::Vec2 offset);
};

}  // namespace spa
