// The makeup screen's debug line of the dress-up's pending indices, printed after each touch
// end's position line; the dress-up prints none.
#include <algorithm>

#include "makeover_fixture.h"

namespace {

using PendingLogTest = MakeoverTest;

TEST_F(PendingLogTest, MakeupPrintsTheDressUpsPendingIndicesAfterEachTouchEnd) {
  const PanelView dressup = open(Which::dressup);
  show(dressup, 1);
  tapThumb(dressup, 1, 4);  // dress 4
  show(dressup, 2);
  tapThumb(dressup, 2, 2);  // bracelet 2
  EXPECT_EQ(countPrefix("log", "dress_count="), 0) << "the dress-up prints no such line";

  open(Which::makeup);
  eng::Trace::get().clear();
  tapDesign(384, 100);
  const std::vector<std::string> lines = logLines();
  const auto at = std::find(lines.begin(), lines.end(), "x= 384.000000  y = 100.000000");
  ASSERT_NE(at, lines.end()) << testing::PrintToString(lines);
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(at[1], "dress_count=4 hair_count=2 earing_count=0");
  EXPECT_EQ(countPrefix("log", "dress_count="), 1);
}

}  // namespace
