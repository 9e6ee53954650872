#pragma once
// The Hebrew-Septuagint interlinear module of the tests: three verses of
// Genesis 1 in paragraphs whose Hebrew and Greek columns correspond.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/interlinear/interlinear_lookup.h"
#include "modules/tools/tool_file_writer.h"
#include "support/text_module_writer.h"

namespace interlinear_fixture {

using TRun = std::array<int32_t, 7>;  // start, font, size, raise, colour, face, small caps
inline TRun Hebrew(int32_t start) { return {start, 2, 12, 0, 0, 0, 0}; }
inline TRun Greek(int32_t start) { return {start, 1, 12, 0, 0, 0, 0}; }
inline TRun Raised(int32_t start) { return {start, 0, 12, 1, 0, 0, 0}; }

struct TParagraph {
  std::string text;
  std::vector<int16_t> ends;  // 1-based word ends
  std::vector<TRun> runs;
};

// Gen 1:1 (article 1): a "dbr" inside a brace pair, "dbr" beside "rhma",
// "ab" beside "?", "dbr" beside "logon" and a row of two words a side.
// Gen 1:2 (article 2): "dbr" beside "logos", a Greek word whose paragraph
// holds only its own side (code 21 before the tab) and a paragraph that holds
// only the Hebrew side (code 21 after it). Gen 1:3 (article 3): two paired
// rows (code 20), a "ym" past the Greek mark (code 22, whose number the
// shared field lists) and a "ym" beside "limnh".
inline TToolFileSpec InterlinearSpec() {
  const std::vector<TParagraph> paragraphs = {
      {"52{dbr}\tlogos\r", {6, 13}, {Raised(0), Hebrew(2), Greek(7)}},
      {"dbr\trhma\r", {3, 8}, {Hebrew(0), Greek(3)}},
      {"ab\t?\r", {2}, {Hebrew(0), Greek(2)}},
      {"dbr\tlogon\r", {3, 9}, {Hebrew(0), Greek(3)}},
      {"gml ym\tkamhlos yios\r", {3, 6, 14, 19}, {Hebrew(0), Greek(6)}},
      {"dbr\tlogos\r", {3, 9}, {Hebrew(0), Greek(3)}},
      {"21alhym\tqeou\r", {7, 12}, {Raised(0), Hebrew(2), Greek(7)}},
      {"xyz\t21\r", {3}, {Hebrew(0), Greek(3), Raised(4)}},
      {"20at ab\tpatera\r", {4, 7, 14}, {Raised(0), Hebrew(2), Greek(7)}},
      {"20gml\tkamhlon\r", {5, 13}, {Raised(0), Hebrew(2), Greek(5)}},
      {"22 ym\tqalassa\r", {2, 5, 13}, {Raised(0), Hebrew(2), Greek(5)}},
      {"ym\tlimnh\r", {2, 8}, {Hebrew(0), Greek(2)}},
  };
  TToolFileSpec spec;
  spec.docName = kInterlinearModuleName;
  spec.language = 1;
  spec.flags = 1 << 13;
  spec.positionsPerArticle = 1000;
  // Fields 2 and 3 list their words in descending alphabet order (the
  // writer's index map reverses them); positions run parallel to the words.
  spec.fields = {
      {"Verses", -1, {}, {{1, 1}, {1, 2}, {1, 3}}, {{1001}, {2001}, {3001}}},
      {"Greek", 2, {"yios", "rhma", "patera", "logos", "logon", "limnh", "kamhlos", "kamhlon", "qeou", "qalassa"},
       {}, {{1011}, {1004}, {3003}, {1002, 2002}, {1007}, {3010}, {1010}, {3005}, {2004}, {3008}}},
      {"Hebrew", 3, {"xyz", "ym", "dbr", "gml", "at", "alhym", "ab"},
       {}, {{2005}, {1009, 3007, 3009}, {1001, 1003, 1006, 2001}, {1008, 3004}, {3001}, {2003}, {1005, 3002}}},
      {"Shared", 1, {"22"}, {}, {{3006}}},
      {"Greek Other", 2, {}, {}, {}},
      {"Hebrew Other", 3, {}, {}, {}},
  };
  spec.articleTitle = {1, 2, 3};
  spec.articleStart = {1, 6, 9};
  int32_t total = 0;
  for (const TParagraph& p : paragraphs) {
    spec.entryTexts.push_back(p.text);
    std::vector<int16_t> stored;
    for (int16_t end : p.ends) stored.push_back(static_cast<int16_t>(end - 1));
    spec.entryWordEnds.push_back(stored);
    total += static_cast<int32_t>(p.ends.size());
    spec.entryWordTotals.push_back(total);
    spec.entryStyles.push_back(p.runs);
  }
  return spec;
}

// The texts the module pairs. The Hebrew one (language 3): Gen 1:1 "dbr ab
// dbr gml ym", Gen 1:2 "dbr alhym", Gen 1:3 "at ab ym", with lexical forms;
// the Greek one: Gen 1:1 "rhma", Gen 1:2 "logos qeou", Gen 1:3 "rhma".
inline TTextModuleSpec PartnerTextSpec(const std::string& name, int32_t language) {
  TTextModuleSpec spec;
  spec.moduleName = name;
  spec.language = language;
  if (language == 3) {
    spec.textWords = {"ab", "alhym", "at", "dbr", "gml", "ym"};
    spec.codes = {4, 1, 4, 5, 6, 4, 2, 3, 1, 6};
    spec.verseStarts = {0, 5, 7};
    spec.lexicalForms = {"father", "god", "(object)", "word", "camel", "sea"};
    spec.lexicalCodes = spec.codes;
    spec.entries = {{"dbr ab dbr gml ym", {4, 7, 11, 15, 18}, {}},
                    {"Dbr alhym", {4, 10}, {}},
                    {"at ab ym", {3, 6, 9}, {}}};
  } else {
    spec.textWords = {"logos", "qeou", "rhma"};
    spec.codes = {3, 1, 2, 3};
    spec.verseStarts = {0, 1, 3};
    spec.entries = {{"rhma", {5}, {}}, {"logos qeou", {6, 11}, {}}, {"rhma", {5}, {}}};
  }
  return spec;
}

}  // namespace interlinear_fixture
