// A tool's loop sound belongs to one touch: it starts at the touch's first newly covered probe,
// at most once per kind under its guard flag, and stops when the touch ends (or is cancelled)
// or when its screen leaves the running scene.
#pragma once

#include <initializer_list>

namespace spa {

// Starts `file` looping unless `guard` is already set; sets the guard and keeps the id.
void start_loop_once(bool& guard, unsigned& sound_id, const char* file);
// Stops `sound_id` (a stale or finished id does nothing) and clears every guard.
void end_touch_sounds(unsigned sound_id, std::initializer_list<bool*> guards);

}  // namespace spa
