// The info pane's job, verse after verse: a generated Bible text of 31,000
// verses, reference tools that each index every tenth verse, and a
// cross-reference tool of 5,000 entries with three links each. One
// iteration is 1,000 verse changes in a row, each a job for all sections
// on the same worker context (so modules and word verse lists are kept as
// the pane's worker keeps them). The time should grow with the tools and
// the rows, not with the text. Counters: rows per job.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/modules/module_icons.h"
#include "framework/services/module_titles.h"
#include "modules/text/verse_match.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "panes/graphic/info_job.h"
#include "panes/graphic/info_worker.h"
#include "platform/data/dictionary.h"
#include "platform/files/file.h"
#include "platform/text/string_lists.h"
#include "settings/records/display_rec.h"
#include "settings/records/folder_rec.h"

#if __has_include("support/text_module_writer.h")
#include "modules/tools/tool_file_writer.h"
#include "support/string_list_fakes.h"
#include "support/text_module_writer.h"

namespace {

constexpr int32_t kJobChapters = 500;
constexpr int32_t kJobVersesPerChapter = 31;
constexpr int32_t kJobVerses = 2 * kJobChapters * kJobVersesPerChapter;  // 31,000
constexpr int32_t kJobWords = 60;
constexpr int32_t kCrossRefEntries = 5000;

struct TBenchModule {
  int16_t kind;
  std::string path;
};
std::map<std::string, TBenchModule> gModules;
std::string gFolder;

TProtoModule* OpenBenchModule(int16_t kind, const std::string& name) {
  auto it = gModules.find(name);
  if (it == gModules.end() || it->second.kind != kind) return nullptr;
  bool err = false;
  if (kind == 1) {
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(it->second.path), err, false, 0);
    if (err || text == nullptr) return nullptr;
    text->fCorpus = 0;
    if (text->fVsMatch) text->fVsMatch->fModule.corpus = 0;
    return text.release();
  }
  std::unique_ptr<THelpsVersion> tool = THelpsVersion::Create(OpenModuleTestFile(it->second.path), err, false, 0);
  if (err || tool == nullptr) return nullptr;
  tool->fCorpus = 0;
  // The tool writer stores no verse match: number the books as the canon does.
  TModuleWriter w;
  WriteVsMatchNew(w, {{1}, {2}});
  const std::string path = it->second.path + ".match";
  if (!w.WriteFile(path)) return nullptr;
  TFile* file = OpenModuleTestFile(path);
  tool->fMatchFacts.corpus = 0;
  tool->fVsMatch.reset(TVsMatch::Create(file, &tool->fMatchFacts, 2, err));
  DisposeTFile(file);
  if (err) return nullptr;
  tool->fVsMatch->fVsTable = tool->fVsTable.get();
  return tool.release();
}

std::vector<std::vector<int32_t>> Versification() {
  return {std::vector<int32_t>(kJobChapters, kJobVersesPerChapter), std::vector<int32_t>(kJobChapters, kJobVersesPerChapter)};
}

// (book, verse of book) of a verse counted from 1.
std::pair<int32_t, int32_t> BookVerse(int32_t n) {
  const int32_t perBook = kJobChapters * kJobVersesPerChapter;
  return n <= perBook ? std::make_pair(1, n) : std::make_pair(2, n - perBook);
}

void WriteBenchText() {
  TTextModuleSpec spec;
  spec.moduleName = "BIG";
  spec.chapterVerses = Versification();
  spec.textWords.clear();
  for (int32_t w = 0; w < kJobWords; ++w) spec.textWords.push_back("w" + std::to_string(100 + w));
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.wordVerses.assign(kJobWords, {});
  for (int32_t v = 1; v <= kJobVerses; ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    for (int32_t k = 0; k < 8; ++k) {
      const int32_t word = (v * 7 + k * 13) % kJobWords;
      spec.codes.push_back(word + 1);
      std::vector<int32_t>& verses = spec.wordVerses[static_cast<size_t>(word)];
      if (verses.empty() || verses.back() != v) verses.push_back(v);
    }
  }
  const std::string path = gFolder + "BIG.qvt";
  WriteTextModule(spec).WriteFile(path);
  gModules["BIG"] = {1, path};
}

void WriteReferenceTool(const std::string& name) {
  TToolFileSpec spec;
  spec.docName = name;
  spec.language = 1;
  spec.versification = Versification();
  TToolFieldSpec field{"Verses", -1, {}, {}, {}};
  int32_t article = 0;
  for (int32_t v = 1; v <= kJobVerses; v += 10) {
    field.verses.push_back(BookVerse(v));
    ++article;
    field.positions.push_back({article * 1000 + 1});
    spec.articleTitle.push_back(0);
    spec.articleStart.push_back(article);
    spec.entryWordTotals.push_back(article);
  }
  spec.fields = {field};
  const std::string path = gFolder + name + ".tool";
  WriteToolFile(spec).WriteFile(path);
  gModules[name] = {2, path};
}

void WriteCrossRefTool() {
  TToolFileSpec spec;
  spec.docName = "TSK";
  spec.language = 1;
  spec.versification = Versification();
  TToolFieldSpec verses{"Verses", -1, {}, {}, {}};
  TToolFieldSpec targets{"Refs", -1, {}, {}, {}};
  for (int32_t v = 1; v <= kJobVerses; ++v) targets.verses.push_back(BookVerse(v));
  const int32_t step = kJobVerses / kCrossRefEntries;
  for (int32_t e = 1; e <= kCrossRefEntries; ++e) {
    const int32_t v = (e - 1) * step + 1;
    verses.verses.push_back(BookVerse(v));
    verses.positions.push_back({e * 1000 + 1});
    spec.articleTitle.push_back(0);
    spec.articleStart.push_back(e);
    spec.entryWordTotals.push_back(e);
    std::vector<std::array<int32_t, 5>> links;
    for (int32_t k = 1; k <= 3; ++k) links.push_back({k * 2, k * 2 + 1, 2, 0, std::min(kJobVerses, v + k * 3)});
    spec.hypers.push_back(links);
  }
  spec.fields = {verses, targets};
  const std::string path = gFolder + "TSK.tool";
  WriteToolFile(spec).WriteFile(path);
  gModules["TSK"] = {2, path};
}

struct TBenchLibrary {
  TSortedStringArray names[4];
  TFolderArray folders[4];
  TVInfoArray types[4];
  TObjectArray info;
  TMapStrResource strings;

  void Add(int32_t kind, const std::string& name, int16_t language, const char* type) {
    names[kind].Add(name);
    auto* rec = new TFolderRec();
    rec->name = std::u16string(name.begin(), name.end());
    folders[kind].Add(rec);
    types[kind].Add(new TVersionTypeRec(0, language, 0, 0, 0));
    if (type == nullptr) return;
    auto* dict = new TDictionary();
    SetDictionaryString(dict, u"name", name);
    TStrArray words;
    words.Add(type);
    SetDictionaryStrArray(dict, u"types", &words);
    info.Add(dict);
  }
  ~TBenchLibrary() {
    for (int32_t kind = 1; kind <= 3; ++kind) {
      folders[kind].FreeAll();
      types[kind].FreeAll();
    }
    info.FreeAll();
  }
};

// The job's inputs as the pane fixes them, for the tools installed.
void FillInputs(TInfoJobInputs& in, const TBenchLibrary& lib, int32_t tools) {
  in.textName = "BIG";
  in.corpus = 0;
  in.crossRefTool = "TSK";
  in.limits.fill(0x7FFFFFFF);
  in.wordListSort = 1;
  in.wordListType = 1;
  std::vector<std::string> references;
  for (int32_t t = 1; t <= tools; ++t) references.push_back("R" + std::to_string(t));
  in.typeLists[0] = references;
  in.typeLists[4] = {"BIG"};
  auto copy = [&lib](int32_t kind, std::vector<TInfoLibraryEntry>& out) {
    for (int32_t i = 1; i <= lib.names[kind].Count(); ++i) {
      TInfoLibraryEntry e;
      e.name = lib.names[kind].Get(i);
      e.module = true;
      e.language = lib.types[kind].GetInfo(i)->fVLang;
      out.push_back(e);
    }
  };
  copy(1, in.texts);
  copy(2, in.tools);
}

void BM_InfoJobsOverVerseChanges(benchmark::State& state) {
  const auto tools = static_cast<int32_t>(state.range(0));
  gFolder = (std::filesystem::temp_directory_path() / ("qvn_info_jobs_" + std::to_string(::getpid()))).string() + "/";
  std::filesystem::create_directories(gFolder);
  TBenchLibrary lib;
  gLocalizableStrResource = &lib.strings;
  gInternalStrResource = &lib.strings;
  WriteBenchText();
  WriteCrossRefTool();
  lib.Add(1, "BIG", 1, "Text");
  lib.Add(2, "TSK", 3, nullptr);
  for (int32_t t = 1; t <= tools; ++t) {
    const std::string name = "R" + std::to_string(t);
    WriteReferenceTool(name);
    lib.Add(2, name, 3, "Reference");
  }
  SetInfoModuleSource(&OpenBenchModule);
  TInfoJobInputs inputs;
  FillInputs(inputs, lib, tools);

  TInfoWorkerContext context;
  context.moduleCache = new TObjectArray();
  int64_t rows = 0;
  int64_t jobs = 0;
  for (auto _ : state) {
    for (int32_t change = 0; change < 1000; ++change) {
      TInfoPaneThreadData job(nullptr, 0);
      job.fIn = inputs;
      job.fIn.hasVerse = true;
      job.fIn.verse = -32767 + 1 + (change * 30) % kJobVerses;  // each reference tool has an entry there
      UpdateAllInfoData(job, context);
      for (const auto& section : job.fSections) rows += static_cast<int64_t>(section.size());
      ++jobs;
    }
  }
  context.moduleCache->FreeAll();
  delete context.moduleCache;
  delete context.keep;
  SetInfoModuleSource(nullptr);
  gLocalizableStrResource = nullptr;
  gInternalStrResource = nullptr;
  gModules.clear();
  std::filesystem::remove_all(gFolder);
  state.counters["rows_per_job"] = jobs > 0 ? static_cast<double>(rows) / static_cast<double>(jobs) : 0;
  state.counters["tools"] = tools;
}
BENCHMARK(BM_InfoJobsOverVerseChanges)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
#endif
