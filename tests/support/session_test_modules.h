#pragma once
// The small text and tool that session tests put in their windows.

#include <cstdint>
#include <string>
#include <vector>

#include "../modules/tools/tool_file_writer.h"
#include "support/text_module_writer.h"

// Genesis 1-2 and Exodus 1 of "KJVS", every verse the one word.
inline TTextModuleSpec SessionTestText(const std::string& word) {
  TTextModuleSpec spec;
  spec.moduleName = "KJVS";
  spec.chapterVerses = {{6, 3}, {4}};
  spec.textWords = {word};
  spec.verseStarts.clear();
  spec.codes.clear();
  for (int32_t v = 0; v < 13; ++v) {
    spec.verseStarts.push_back(v);
    spec.codes.push_back(1);
    spec.entries.push_back({word, {4}, {}});
  }
  return spec;
}

// A tool of one article titled "one", its one field holding "alpha".
inline TToolFileSpec SessionTestTool() {
  TToolFileSpec spec;
  spec.language = 1;
  spec.fields = {{"Words", 1, {"alpha"}, {}, {}}};
  spec.articleTitle = {1};
  spec.titles = {"one"};
  spec.articleStart = {1};
  spec.entryWordTotals = std::vector<int32_t>(2, 1);
  return spec;
}
