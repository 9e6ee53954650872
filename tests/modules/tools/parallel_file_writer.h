#pragma once
// A parallel module over Matthew and Mark whose one column lists "baptism"
// and "sermon"; the description it is written from holds its units' verse records and texts, which a
// test may change.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "support/module_writer.h"

struct TParallelSpec {
  std::vector<int32_t> unitRecordStart = {0, 2, 2};
  std::vector<std::pair<int32_t, int32_t>> records = {{1, 1}, {1, 5}, {2, 3}};
  std::vector<int32_t> unitTextStart = {0, 7, 17};
  std::string text = "BaptismTemptationSermon";
};

inline TModuleWriter WriteParallelFile(const TParallelSpec& spec = {}) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.longName = "Gospel Parallels";
  front.docName = "GPAR";
  front.docClass = 3;
  WriteModuleFront(w, front);
  for (int32_t v : {2, 3, 1, 1}) w.Int32(v);  // type, panes, flag, one field
  w.Int32(2);                                 // books
  WriteCountedField(w, "Matthew", 32);
  WriteCountedField(w, "Mark", 32);
  WriteCountedField(w, "Mt", 8);
  WriteCountedField(w, "Mk", 8);
  WriteVerseTable(w, MakeVerseTableSpec({{5}, {3}}), {true, false, false});
  WriteCountedField(w, "Topics", 32);
  w.Int32(1);
  WriteWordList(w, {"baptism", "sermon"});
  for (int i = 0; i < 2; ++i) {
    w.Int32(1);
    w.Int32(0);
  }
  w.Int32(static_cast<int32_t>(spec.unitRecordStart.size()));
  for (int32_t v : spec.unitRecordStart) w.Int32(v);
  w.Int32(static_cast<int32_t>(spec.records.size()));
  for (auto [book, verse] : spec.records) {
    w.Int16(book);
    w.Int16(verse);
  }
  for (int32_t v : spec.unitTextStart) w.Int32(v);
  w.Int32(static_cast<int32_t>(spec.text.size()));
  w.Bytes(spec.text);
  return w;
}
