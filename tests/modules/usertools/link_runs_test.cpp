#include "modules/usertools/link_runs.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(LinkRuns, TheSearchStaysInTheTextThatIsNoLinkYet) {
  const RGBColor savedLink = gLinkColor;
  gLinkColor = RGBColor{0, 0, 0xFFFF};
  std::vector<std::unique_ptr<TStyleElem>> styles;
  styles.push_back(std::make_unique<TStyleElem>());  // 1 plain
  styles.push_back(std::make_unique<TStyleElem>());  // 2 a link
  styles[1]->stFace = kFaceUnderline;
  styles[1]->stColor = gLinkColor;
  styles.push_back(std::make_unique<TStyleElem>());  // 3 underlined, not in the link colour
  styles[2]->stFace = kFaceUnderline;
  const TTextRuns runs = {{5, 1}, {10, 2}, {20, 3}, {30, 2}, {35, 2}};
  struct Case {
    int32_t run, pos;
    int32_t wantRun, wantStart, wantPos;
  };
  const Case cases[] = {
      {5, 35, 2, 10, 20},  // back over two links, then the plain runs up to the link before them
      {3, 18, 2, 10, 18},  // already in plain text
      {1, 4, 0, 0, 4},     // plain up to the start of the text
      {2, 9, 0, 0, 5},     // starting on a link
      {9, 35, 2, 10, 20},  // a run past the last is the last
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    int32_t run = c.run, start = -1, pos = c.pos;
    SkipLinkRuns(runs, styles, run, start, pos);
    EXPECT_EQ(run, c.wantRun);
    EXPECT_EQ(start, c.wantStart);
    EXPECT_EQ(pos, c.wantPos);
  }
  gLinkColor = savedLink;
}

}  // namespace
