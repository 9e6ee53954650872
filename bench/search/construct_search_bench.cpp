// A simple construct searched over a generated Bible-sized text (about
// 31,000 verses): two word columns joined by a within link, run from a
// search entry that names the construct window, through the word-level pass
// to the finished verse list and hit list. The related words may lie apart,
// so each word of a verse is a possible start: the time shows that stays linear.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "search/construct/gram_connectors.h"
#include "search/construct_search/construct_search.h"
#include "search/parse_unit.h"
#include "search/search_run.h"
#include "support/bible_text_writer.h"
#include "support/gram_test_doc.h"
#include "support/module_writer.h"

#include "search_bench_support.h"

namespace {

TVersion* ConstructBenchText() {
  static std::unique_ptr<TVersion> text;
  static TBenchOperatorNames names;
  if (!text) {
    gInternalStrResource = &names;
    LoadOperatorNames();
    const std::string folder = std::filesystem::temp_directory_path().string() + "/";
    const std::string path = WriteBibleSizedText(folder, "CONS31000", 31000, false);
    bool err = false;
    text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    std::filesystem::remove(path);
  }
  return text.get();
}

// A searching document whose entry can name the construct window.
class TConstructBenchDoc : public TBenchSearchDoc {
 public:
  bool CanRunConstructs() const override { return true; }
  TParseUnit* RunConstructWindow(const std::string& name, bool& found, bool& failed) override {
    found = name == "Construct 1";
    TConstructTarget target;
    target.fDoc = this;
    target.fText = fText;
    TConstructError err;
    std::unique_ptr<TParseUnit> tree = found ? BuildConstructTree(fGram, target, err) : nullptr;
    failed = found && tree == nullptr;
    return tree.release();
  }
  TGramDoc* fGram = nullptr;
  TVersion* fText = nullptr;
};

void BM_ConstructWithinLink(benchmark::State& state) {
  TVersion* text = ConstructBenchText();
  InstallConstructItemMakers();
  gramtest::TTestGramDoc gram(kGramSimple, nullptr, nullptr, true);
  gramtest::AddPlain(&gram, 1, kWordGramFirst, nullptr, true)->SetText("the");
  gramtest::AddPlain(&gram, 2, kWordGramFirst, nullptr, true)->SetText("god");
  auto* within = new TWithinGram(&gram, Point{0, 0}, 1, 2, nullptr, true, true);
  within->SetText(std::to_string(state.range(0)));
  gram.fConnectors->AppendItem(within);
  TConstructBenchDoc doc;
  doc.fGram = &gram;
  doc.fText = text;
  const std::string entry = "[SEARCH Construct 1]";
  TimeTextSearches(state, doc, text, entry);
}
// "the" stands in most verses, "god" in one in ten: distances of 3 words and of a whole verse.
BENCHMARK(BM_ConstructWithinLink)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
