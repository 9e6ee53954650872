// Exporting every unit of a generated 31,000-verse text as UTF-16: each
// verse's word codes become text, the verses join into one styled verse and
// go out converted to Unicode. The cost must grow linearly with the units
// (compare 1,000, 8,000 and 31,000).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "documents/export/selection_verses.h"
#include "documents/export/single_verse.h"
#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "panes/export/pane_export.h"
#include "panes/export/text_build.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "settings/records/pane_display_rec.h"
#include "text/user/text_group.h"
#include "text/user/text_rows.h"

namespace {

struct TGeneratedText {
  TGeneratedText() {
    for (int32_t n = 1; n <= 500; ++n) words.InsertWord("word" + std::to_string(n), 99);
    special.InsertWord(". ", 99);
    source.words = &words;
    source.special = &special;
    display.versedisplay = 1;
  }
  TProtoWordList words, special;
  TWordCodeSource source;
  TPaneDisplayRec display;
};

// Verse n: twelve words and a closing stop.
class TGeneratedRow : public TMultiFillText {
 public:
  TGeneratedRow(const TRowSetup& setup, TGeneratedText& text) : TMultiFillText(setup), fText(text) {}
  void BuildVerse(int32_t unit, TSingleVerse& fragment, bool& stop, bool& error, int32_t, bool, int32_t) override {
    fCodes.Truncate(0);
    for (int32_t k = 0; k < 12; ++k) fCodes.Add(k == 0 ? -(1 + unit % 500) : 1 + (unit * 7 + k * 13) % 500);
    fCodes.Add(32501);
    fBuffer.length = 0;
    AppendWordCodeText(fCodes, fCodes.Count(), fText.source, &fText.display, fBuffer, false, nullptr, error);
    AppendTextByte(' ', fBuffer);
    fragment.AppendStyledString(fBuffer.Text(), "Olvanis", false, false, 0, 12);
  }
  TGeneratedText& fText;
  TLongIntArray fCodes;
  TTextBuildBuffer fBuffer;
};

class TGeneratedGroup : public TUserTextGrp {
 public:
  explicit TGeneratedGroup(TGeneratedText& text) : fText(text) {}
  void CreateTextElement(TMultiText*& row) override { row = new TGeneratedRow(RowSetup(), fText); }
  TGeneratedText& fText;
};

void BM_ExportPaneAsUTF16(benchmark::State& state) {
  TGeneratedText text;
  TGeneratedGroup group(text);
  group.fVerseCount = static_cast<int32_t>(state.range(0));
  const TExportProgressMaker saved = gPaneExportProgressMaker;
  gPaneExportProgressMaker = nullptr;
  const std::string path = (std::filesystem::temp_directory_path() / "qvn-pane-export-bench.txt").string();
  int64_t bytes = 0;
  for (auto _ : state) {
    std::ofstream(path, std::ios::trunc).close();
    TFile file;
    InitTFile(&file, UStrFromNativePath(path));
    bool error = false;
    OpenTFile(&file, error);
    ExportPaneText(&file, false, nullptr, error, false, &group, nullptr);
    CloseTFile(&file, true);
    bytes = static_cast<int64_t>(std::filesystem::file_size(path));
    if (error) state.SkipWithError("export failed");
  }
  std::filesystem::remove(path);
  gPaneExportProgressMaker = saved;
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ExportPaneAsUTF16)->Arg(1000)->Arg(8000)->Arg(31000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
