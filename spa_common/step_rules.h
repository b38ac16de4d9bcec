// How every spa writes its step machine: for each touch phase, a table of rules. A rule is a gate
// on the screen's step state and the handler that runs when the gate holds.
//
// The rules run in table order and each gate is read just before its rule, so a handler that
// closes its step (or opens another) decides the gates of the rules below it. Where the steps
// take turns on one `tool_state` (hand, leg, face), a step's completion leaves no gate open for
// the rest of the phase. Where steps overlap (the back spa keeps a state and a hold per step), a
// touch runs every rule whose state and hold allow it, also while another step's tool is held.
#pragma once

#include <cstddef>
#include <type_traits>

namespace spa {

template <class S, class Arg>
struct StepRule {
  bool (*when)(const S&);
  void (*then)(S&, Arg);
};

template <class S, class Arg, std::size_t N>
void run_rules(S& screen, const StepRule<S, Arg> (&rules)[N], std::type_identity_t<Arg> arg) {
  for (const StepRule<S, Arg>& rule : rules) {
    if (rule.when(screen)) rule.then(screen, arg);
  }
}

// The gate of a step that takes its turn on the screen's `tool_state`.
template <class S, int State>
bool in_step(const S& screen) {
  return screen.tool_state == State;
}

}  // namespace spa
