// Writing a long fragment (a chapter's worth of verses, each in its own runs
// with a footnote and a link) as RTF and as a DOCX package.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "documents/export/docx_writer.h"
#include "documents/export/rtf_writer.h"
#include "documents/export/single_verse.h"
#include "foundation/data_folders.h"

namespace {

void FillLongVerse(TSingleVerse& v, int32_t verses) {
  const RGBColor black{0, 0, 0};
  const RGBColor red{0xFFFF, 0, 0};
  for (int32_t i = 1; i <= verses; ++i) {
    const int32_t start = v.fNumChars;
    v.AppendString(std::to_string(i) + " ");
    v.ApplyStyle(0, v.fNumChars - start, "Arial", 9, 1, false, true, red, 1, 0, false, false, false);
    v.AppendString("In the beginning God created the heaven and the earth. {note}\r");
    v.ApplyStyle(0, v.fNumChars - v.fPieceStart, "Corvessa", 12, 0, false, false, black, 0, 0,
                 false, false, false);
    v.fFootnoteStarts.push_back(v.fNumChars - 8);
    v.fFootnoteEnds.push_back(v.fNumChars - 2);
    v.AddHyperlink(start, start + 1, false, "qvn://Gen " + std::to_string(i), start);
  }
}

void BM_WriteRTF(benchmark::State& state) {
  TSingleVerse v;
  FillLongVerse(v, static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    bool empty = false;
    std::unique_ptr<TSingleVerse> out;
    BuildRTF(v, nullptr, false, empty, out, nullptr, "Arial", false);
    benchmark::DoNotOptimize(out->fNumChars);
  }
  state.SetBytesProcessed(state.iterations() * v.fNumChars);
}
BENCHMARK(BM_WriteRTF)->Arg(100)->Arg(2000);

void BM_WriteDocX(benchmark::State& state) {
  TSingleVerse v;
  FillLongVerse(v, 1);
  // Package folders go to a folder of the benchmark's own, not the user's.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "qvn-bench-docx";
  std::filesystem::create_directories(folder);
  SetPathOverride(folder.string() + "/");
  const std::string target = (folder / "paper.docx").string();
  for (auto _ : state) {
    TDocX docx(target);
    for (int64_t line = 0; line < state.range(0); ++line) docx.AddLine(0, false, true, 0, v);
    std::string error;
    benchmark::DoNotOptimize(docx.Finish(error));
  }
  SetPathOverride("");
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_WriteDocX)->Arg(2000);

}  // namespace
