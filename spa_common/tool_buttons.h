// The tool buttons of the spa screens: one image button per tool, each in a one-item menu, of
// which only the next tool's is live and pulsing while the others are dimmed and ignore taps.
// Also the two moves of tool sprites: flying in to where the player takes the tool, and out to
// the right once its step is done.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/menu.h"

namespace spa {

inline constexpr int kMaxTools = 10;

struct ToolButtons {
  // Button k in tool_item[k] (tag k), its menu in tool_menu[k]; indexed from 1.
  eng::ImageItem* tool_item[kMaxTools + 1]{};
  eng::Menu* tool_menu[kMaxTools + 1]{};
  int count{};

  // Buttons 1..n from `format` (filled with k), scaled (POSX + POSY) / 2, each menu added to
  // `layer` at z 100 and put at places[k - 1] in design units.
  void build(eng::Node* layer, const char* format, const eng::Vec2* places, int n,
             const eng::ItemCallback& callback);
  // Every button dimmed to 150 and its menu off; running pulses go on, no scale is reset.
  void Tool_Desable();
  // Button k pulses (absolute scales 1.1 and 1.0), goes to full opacity and takes taps. Nothing
  // running on it is stopped first.
  void enable_tool(int k);
  // Like enable_tool, without the pulse.
  void enable_no_pulse(int k);
  // The pulse of each listed button stops and its scale goes back to 1.0.
  void stop_pulse(std::initializer_list<int> buttons);
};

// The sprite flies to `place` (design units) in 1.0 s with an elastic ease-out; its other
// actions keep running.
void slide_tool_in(eng::Node* sprite, eng::Vec2 place);
// The sprite waits 0.5 s, then leaves in 1.5 s (ease back in-out) to (1024, y): x is beyond the
// right edge of the design space whatever the layout factors; y is already in layer units.
void slide_tool_out(eng::Node* sprite, float y);

// The tool, and its contact sprite if it has one, leave on the tool's line.
inline void leave(eng::Node* tool, eng::Node* contact = nullptr) {
  if (!tool) return;
  const float y = tool->getPositionY();
  slide_tool_out(tool, y);
  slide_tool_out(contact, y);
}

}  // namespace spa
