// The contents browser of a generated tool of 50,000 articles in 4 levels:
// one index point opens into a run of 10,000 top-level articles, and a row in
// its middle is opened and closed again (the run splits and merges back).

#include <benchmark/benchmark.h>

#include <string>

#include "windows/tools/contents_browser.h"
#include "windows/tools/contents_browser_data.h"

namespace {

constexpr int32_t kTopArticles = 10000;
constexpr int32_t kBrowserArticles = kTopArticles * 5;

// Each top-level article is followed by articles of levels 1, 2, 3 and 1.
class TGeneratedBrowserData : public TBrowserData {
 public:
  TGeneratedBrowserData() { Reset(); }

 protected:
  bool ReadTitle(int32_t article, std::string& title) const override {
    title = "Article " + std::to_string(article);
    return true;
  }
  bool HasLevelTable() const override { return true; }
  int32_t ArticleLevel(int32_t article) const override {
    static constexpr int32_t kLevels[5] = {0, 1, 2, 3, 1};
    return kLevels[(article - 1) % 5];
  }
  bool IsVerseKeyed() const override { return false; }
  int32_t ArticleCount() const override { return kBrowserArticles; }
  int32_t IndexCount() const override { return 1; }
  int32_t IndexArticle(int32_t point) const override { return point == 1 ? 1 : 0; }
  bool IndexLabel(int32_t, std::string& label) const override {
    label = "A";
    return true;
  }
};

void BM_OpenAndCloseInALongRun(benchmark::State& state) {
  TGeneratedBrowserData data;
  data.ToggleRow(1, 1);
  if (data.GetNumRows() != kTopArticles + 1) state.SkipWithError("the run was not opened");
  const int32_t row = kTopArticles / 2;
  for (auto _ : state) {
    data.ToggleRow(row, 2);  // opens: head, children, rest
    data.ToggleRow(row, 2);  // closes: merged back
    benchmark::DoNotOptimize(data.GetNumRuns());
  }
}
BENCHMARK(BM_OpenAndCloseInALongRun);

void BM_OpenTheLongRun(benchmark::State& state) {
  for (auto _ : state) {
    TGeneratedBrowserData data;
    data.ToggleRow(1, 1);
    benchmark::DoNotOptimize(data.GetNumRows());
  }
  state.SetItemsProcessed(state.iterations() * kBrowserArticles);
}
BENCHMARK(BM_OpenTheLongRun);

// The filter field's surface: the text typed so far.
class TTypedSurface : public TBrowserSurface {
 public:
  int32_t ListHeight() override { return 600; }
  int32_t LabelWidth(const std::string& label, int16_t, bool) override { return 7 * static_cast<int32_t>(label.size()); }
  std::u16string FilterText() override { return fText; }
  std::u16string fText;
};

// One keystroke in the filter over the whole tool: the titles are prepared
// once, so each keystroke is one pass over them plus its hits' ancestors.
// Each iteration alternates between two texts so the list is rebuilt.
void BM_FilterKeystroke(benchmark::State& state) {
  TTypedSurface surface;
  TBrowser browser(nullptr, 170, std::make_unique<TGeneratedBrowserData>(), &surface);
  surface.fText = u"a";
  browser.ApplyBrowserFilter();  // titles prepared here
  bool second = false;
  for (auto _ : state) {
    surface.fText = second ? u"article 1" : u"article 12";
    second = !second;
    browser.ApplyBrowserFilter();
    benchmark::DoNotOptimize(browser.GetRowCount());
  }
  state.SetItemsProcessed(state.iterations() * kBrowserArticles);
}
BENCHMARK(BM_FilterKeystroke);

// Hovering over the strip asks whether a label is too wide: labels are
// measured once per layout, so later moves cost no measuring.
void BM_NeedsMoreWidthAfterTheFirstMove(benchmark::State& state) {
  TTypedSurface surface;
  TBrowser browser(nullptr, 2000, std::make_unique<TGeneratedBrowserData>(), &surface);
  browser.ToggleAndRelayout(false, 1, false, 1);
  browser.NeedsMoreWidth();
  for (auto _ : state) benchmark::DoNotOptimize(browser.NeedsMoreWidth());
  if (browser.fMeasureCount != browser.GetRowCount()) state.SkipWithError("labels were measured again");
}
BENCHMARK(BM_NeedsMoreWidthAfterTheFirstMove);

}  // namespace
