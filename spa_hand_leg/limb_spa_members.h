// The fields the hand spa and the leg spa both hold, by the same names: the props, the tools
// and the step state that the step machine of limb_spa.h reads and writes. Plain data with no
// behaviour of its own beyond the tool steps' calls; LimbSpaScreen inherits it next to the
// skeleton. Every pointer, flag and counter starts at zero by its own initialiser, whatever
// memory the screen is built in.
#pragma once

#include "engine/math.h"
#include "engine/particles.h"
#include "engine/sprite.h"
#include "screens/skeleton_screen.h"
#include "spa_common/tool_steps.h"

namespace spa {

// tool_state: 1 soap, 2 shower, 3 towel, 4 razor, 4 + k painting hand k; kNoStep between two
// steps.
struct LimbSpaMembers : skeleton::Layout, ToolSteps {
  eng::Sprite* image_bg{};
  eng::Sprite* image_panelRight{};
  eng::Sprite* image_panelLeft{};
  eng::Sprite* image_waterBowl{};
  eng::Sprite* image_char{};
  eng::Sprite* image_dirtyMask{};
  eng::Sprite* image_soapMask{};
  eng::Sprite* image_mask[5]{};
  eng::Sprite* image_dustHair[11]{};
  bool is_dustHair[11]{};
  int dustHair_count{};
  eng::Sprite* image_waterDrop[11]{};

  eng::Sprite* image_soap{};
  eng::Sprite* image_shower{};
  eng::Sprite* image_towel{};
  eng::Sprite* image_razor{};
  eng::Sprite* image_hand[5]{};
  // Hidden contact sprites: their boxes stand for the touching surface of their tools.
  eng::Sprite* image_soapProbe{};
  eng::Sprite* image_showerProbe{};
  eng::Sprite* image_razorProbe{};
  eng::Sprite* image_handProbe[5]{};

  // Cream k has been taken and not washed off yet.
  bool is_maskOn[5]{};
  bool is_creamSound{}, is_showerSound{}, is_towelSound{};

  float particle_x{}, particle_y{};
  eng::Emitter* image_particle{};
};

}  // namespace spa
