#pragma once
// Texts that GetTextModule finds by name and a word map over them, written to
// a temporary folder, for the alignment pane's tests and benchmark.

#include <memory>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/text/version.h"
#include "modules/tools/loaded_modules.h"
#include "modules/wordmaps/word_map.h"
#include "panes/alignment/alignment_data.h"
#include "platform/files/file.h"
#include "support/text_module_writer.h"
#include "support/word_map_writer.h"

namespace aligntest {

// Every font 15 up and 5 down, every character 10 wide; the fonts set are
// kept in order.
class TFixedMeasure : public TAlignmentMeasure {
 public:
  void SetFont(const std::string& name, int8_t, float) override { fFonts.push_back(name); }
  void GetMetrics(float& ascent, float& descent) override {
    ascent = 15;
    descent = 5;
  }
  float TextWidth(const std::string& text) override { return 10.0f * static_cast<float>(text.size()); }
  std::vector<std::string> fFonts;
};

// Genesis 1:1, the first of the writers' nine verses.
inline constexpr int32_t kFirstVerse = -32766;
inline constexpr int32_t kVerseCount = 9;

// A text whose verses hold the given words (each word's end as written: a
// word running on into the next has no trailing blank); verses without words
// hold "x".
inline TTextModuleSpec TextSpec(const std::string& name, const std::vector<std::vector<std::string>>& verses) {
  TTextModuleSpec spec = MakeOneWordTextSpec("x");
  spec.moduleName = name;
  spec.textWords = {"x"};
  spec.codes.clear();
  spec.verseStarts.clear();
  for (int32_t v = 0; v < kVerseCount; ++v) {
    spec.verseStarts.push_back(static_cast<int32_t>(spec.codes.size()));
    if (v >= static_cast<int32_t>(verses.size()) || verses[v].empty()) {
      spec.codes.push_back(1);
      continue;
    }
    TTextDisplayEntry entry;
    for (const std::string& word : verses[v]) {
      spec.textWords.push_back(word);
      spec.codes.push_back(static_cast<int32_t>(spec.textWords.size()));
      entry.text += word;
      entry.wordEnds.push_back(static_cast<int16_t>(entry.text.size()));
    }
    spec.entries[v] = entry;
  }
  return spec;
}

// Installed texts: opened into a loaded list and named in the installed list
// (in installation order, which is the library's order).
class TInstalledTexts {
 public:
  explicit TInstalledTexts(std::string folder) : fFolder(std::move(folder)) {
    SetLoadedModulesList(kLoadedTexts, &fLoaded);
    SetModuleNameList(1, &fInstalled);
  }
  ~TInstalledTexts() {
    SetModuleNameList(1, nullptr);
    SetLoadedModulesList(kLoadedTexts, nullptr);
  }
  TVersion* Install(const TTextModuleSpec& spec) {
    const std::string path = fFolder + spec.moduleName + ".qvt";
    if (!WriteTextModule(spec).WriteFile(path)) return nullptr;
    bool err = false;
    std::unique_ptr<TVersion> text = TVersion::Create(OpenModuleTestFile(path), err, false, 1);
    if (err || text == nullptr) return nullptr;
    TVersion* kept = text.get();
    fLoaded.AddModule(text.release());
    fInstalled.Add(spec.moduleName);
    return kept;
  }
  // The map written and opened; nil when it is refused.
  std::shared_ptr<TWordMap> OpenMap(const TWordMapSpec& spec, const std::string& fileName = "align.qwm") {
    const std::string path = fFolder + fileName;
    if (!WriteWordMapFile(spec).WriteFile(path)) return nullptr;
    TFile* file = OpenModuleTestFile(path);
    if (file == nullptr) return nullptr;
    bool error = true;
    auto map = std::make_shared<TWordMap>(file, error);
    DisposeTFile(file);
    return error ? nullptr : map;
  }

  std::string fFolder;
  TLoadedModulesList fLoaded{kLoadedTexts};
  TSortedStringArray fInstalled;
};

}  // namespace aligntest
