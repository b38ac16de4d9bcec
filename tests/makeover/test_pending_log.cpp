// The makeup screen's debug line of the dress-up's pending indices, printed after each touch
// end's position line; the dress-up prints none.
#include <algorithm>

#include "makeover_fixture.h"

namespace {

class PendingLogTest : public MakeoverTest {
 protected:
  void tapLocked(const PanelView& v, int k, int n) {
    tapNode(v.button[k]);
    wait(0.9);
    tapNode(v.thumb(k, n));
  }
  static int countLines(const std::string& prefix) {
    int n = 0;
    for (const std::string& l : logLines()) n += l.rfind(prefix, 0) == 0;
    return n;
  }
};

TEST_F(PendingLogTest, MakeupPrintsTheDressUpsPendingIndicesAfterEachTouchEnd) {
  const PanelView dressup = open(Which::dressup);
  tapLocked(dressup, 1, 4);  // dress 4
  tapLocked(dressup, 2, 2);  // bracelet 2
  EXPECT_EQ(countLines("dress_count="), 0) << "the dress-up prints no such line";

  open(Which::makeup);
  eng::Trace::get().clear();
  tapDesign(384, 100);
  const std::vector<std::string> lines = logLines();
  const auto at = std::find(lines.begin(), lines.end(), "x= 384.000000  y = 100.000000");
  ASSERT_NE(at, lines.end()) << testing::PrintToString(lines);
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ(at[1], "dress_count=4 hair_count=2 earing_count=0");
  EXPECT_EQ(countLines("dress_count="), 1);
}

}  // namespace
