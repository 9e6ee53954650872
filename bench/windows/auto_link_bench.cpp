// Automatic linking of a long note: about 200 KB of text holding n scripture
// references and n / 4 bracketed tool references, all linked in one pass.
// The time per reference should stay flat as n grows from 500 to 2000.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "text/layout/text_object.h"
#include "modules/text/version.h"
#include "support/module_writer.h"
#include "support/temp_path_override.h"
#include "support/text_module_writer.h"
#include "windows/text/edit_text_doc.h"
#include "windows/text/edit_text_hooks.h"

namespace {

void FindReferences(TProtoEditDoc*, const std::string& text, std::vector<std::pair<int32_t, int32_t>>& found) {
  for (size_t at = text.find("Rom "); at != std::string::npos; at = text.find("Rom ", at + 1)) {
    found.emplace_back(static_cast<int32_t>(at), 8);
  }
}

std::string NoteText(int32_t references) {
  const int32_t brackets = references / 4;
  const size_t filler = 200000 / static_cast<size_t>(references + brackets);
  std::string text;
  for (int32_t n = 0; n < references + brackets; ++n) {
    text.append(filler > 40 ? filler - 40 : 1, 'x');
    text += (n % 5 == 4) ? " [Lexicon, word, grace] " : " Rom 8:28 ";
    text += '\r';
  }
  return text;
}

void BM_AutomaticLinking(benchmark::State& state) {
  TSortedStringArray tools;
  tools.Add("Lexicon");
  SetModuleNameList(2, &tools);
  gReferenceScanHook = FindReferences;
  const int32_t references = static_cast<int32_t>(state.range(0));
  const std::string chars = NoteText(references);
  for (auto _ : state) {
    state.PauseTiming();
    TProtoEditDoc doc(nullptr, 52, nullptr, nullptr);
    doc.MakeEditText();
    doc.EditText()->SetTextString(chars, false);
    state.ResumeTiming();
    doc.LinkReferences(false, false, true);
    benchmark::DoNotOptimize(doc.fUrlChars.size());
  }
  state.SetItemsProcessed(state.iterations() * (references + references / 4));
  gReferenceScanHook = nullptr;
  SetModuleNameList(2, nullptr);
}
BENCHMARK(BM_AutomaticLinking)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

// The program's own reference finder over the same note with real book names:
// each candidate is read once, so the time per reference stays flat too.
void BM_ReferenceFinder(benchmark::State& state) {
  TTempFolder folder;
  const std::string path = folder.Path() + "KJVT.qvt";
  if (!WriteTextModule(MakeOneWordTextSpec("v")).WriteFile(path)) {
    state.SkipWithError("no text module");
    return;
  }
  bool err = false;
  std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 0);
  if (err || text == nullptr) {
    state.SkipWithError("the text module does not open");
    return;
  }
  const int32_t references = static_cast<int32_t>(state.range(0));
  std::string chars;
  const size_t filler = 200000 / static_cast<size_t>(references);
  for (int32_t n = 0; n < references; ++n) {
    chars.append(filler > 40 ? filler - 40 : 1, 'x');
    chars += " Genesis 1:2, 3 ";
  }
  TProtoEditDoc doc(nullptr, 52, text.get(), nullptr);
  for (auto _ : state) {
    std::vector<std::pair<int32_t, int32_t>> found;
    FindNoteReferences(&doc, chars, found);
    benchmark::DoNotOptimize(found.size());
  }
  state.SetItemsProcessed(state.iterations() * references);
}
BENCHMARK(BM_ReferenceFinder)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
