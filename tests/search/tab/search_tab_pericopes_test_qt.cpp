// A pericope-title search typed in a search tab, waiting for its worker the
// way the program does: in the event loop, with the progress dialog after a
// delay.

#include <QCoreApplication>
#include <QTimer>

#include "search/subsearch/sub_search_wait_qt.h"
#include "search/tab/search_tab_pericopes_fixture.h"

namespace {

using namespace pericopetest;

class SearchTabPericopesQtTest : public SearchTabPericopesFixture {
 protected:
  void SetUp() override {
    SearchTabPericopesFixture::SetUp();
    gSearchTabHooks.newSubSearchWait = []() -> std::unique_ptr<TSubSearchWaitUI> { return NewGuiSubSearchWait(); };
  }
};

TEST_F(SearchTabPericopesQtTest, ATitleSearchFromTheTabWaitsInTheEventLoop) {
  fTab = std::make_unique<TSearchDoc>(fText, false, false, true);
  fTab->fSearchType = kSearchPericopes;
  // Events keep flowing while the worker runs.
  bool eventSeen = false;
  QTimer::singleShot(0, [&eventSeen] { eventSeen = true; });
  ASSERT_TRUE(Run("eden"));
  const int32_t gen2 = Verse(1, 4);
  EXPECT_EQ(Result(), (std::vector<int32_t>{gen2, gen2 + 1}));
  EXPECT_TRUE(eventSeen);
  EXPECT_FALSE(Run("exodus"));
  EXPECT_EQ(fTab->fError->fIndex, kNothingFoundIndex);
  EXPECT_EQ(Result(), (std::vector<int32_t>{gen2, gen2 + 1}));
}

}  // namespace
