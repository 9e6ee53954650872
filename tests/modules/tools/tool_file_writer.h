#pragma once
// Writes small tool files the way the program stores them (big-endian), so
// tests can open them, damage them and read them back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "support/module_writer.h"

struct TToolFieldSpec {
  std::string name;
  int32_t kind = 1;                  // language; negative: Scripture
  std::vector<std::string> words;    // word fields
  std::vector<std::pair<int32_t, int32_t>> verses;  // Scripture fields: (book, verse of book)
  std::vector<std::vector<int32_t>> positions;     // per word, its tool positions (may be shorter)
};

struct TToolFileSpec {
  std::string docName = "LEX";
  int32_t language = 2;
  int32_t flags = 1 << 13;  // link targets
  int32_t display = 0;
  int32_t positionsPerArticle = 1000;
  int16_t flagA = 3;
  int16_t flagB = 0;
  std::vector<TToolFieldSpec> fields;
  std::vector<int32_t> articleTitle;
  std::vector<std::string> titles;  // empty: no title list
  std::vector<int32_t> articleStart;
  std::vector<int32_t> entryWordTotals;  // one per display entry
  std::vector<std::string> linkTargets;
  // Per display entry its hyperlinks (start, stop, type, range, type index).
  std::vector<std::vector<std::array<int32_t, 5>>> hypers;
  // With flag bit 4: the picture start table and the picture bytes.
  std::vector<int32_t> pictureStarts;
  std::string pictureData;
};

inline void WriteCountedInts(TModuleWriter& w, const std::vector<int32_t>& values) {
  w.Int32(static_cast<int32_t>(values.size()));
  for (int32_t v : values) w.Int32(v);
}

inline TModuleWriter WriteToolFile(const TToolFileSpec& spec) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.longName = "Test Lexicon";
  front.docName = spec.docName;
  front.corpus = 0;
  front.language = spec.language;
  front.flags = spec.flags;
  front.docClass = 1;
  front.display = spec.display;
  WriteModuleFront(w, front);
  // Format record.
  w.Int32(spec.positionsPerArticle);
  for (int32_t v = 1; v <= 6; ++v) w.Int32(v);
  w.Int16(spec.flagA);
  w.Int16(spec.flagB);
  w.Int32(0);  // no extra list
  w.Int16(spec.titles.empty() ? 0 : 1);
  w.Int16(0);  // no versification
  w.Int32(static_cast<int32_t>(spec.fields.size()));
  for (const TToolFieldSpec& field : spec.fields) {
    WriteCountedField(w, field.name, 32);
    w.Int32(field.kind);
    if (field.kind < 0) {
      w.Int32(static_cast<int32_t>(field.verses.size()));
      for (auto [book, verse] : field.verses) {
        w.Int16(book);
        w.Int16(verse);
      }
    } else {
      WriteWordList(w, field.words);
      const int32_t k = field.kind;
      if (k == 2 || k == 3 || k == 6 || k == 7 || k == 8) {
        w.Int32(static_cast<int32_t>(field.words.size()));
        for (size_t i = 0; i < field.words.size(); ++i) w.Int16(static_cast<int32_t>(field.words.size() - i));
      }
    }
    // Index: per word the 1-based start of its positions (0 for none), then
    // all positions.
    const size_t words = field.kind < 0 ? field.verses.size() : field.words.size();
    std::vector<int32_t> starts, all;
    for (size_t i = 0; i < words; ++i) {
      const bool has = i < field.positions.size() && !field.positions[i].empty();
      starts.push_back(has ? static_cast<int32_t>(all.size()) + 1 : 0);
      if (has) all.insert(all.end(), field.positions[i].begin(), field.positions[i].end());
    }
    WriteCountedInts(w, starts);
    WriteCountedInts(w, all);
  }
  WriteCountedInts(w, spec.articleTitle);
  if (!spec.titles.empty()) WriteWordList(w, spec.titles);
  WriteCountedInts(w, spec.articleStart);
  // Display list: entries with their running word totals, then empty blocks.
  WriteCountedInts(w, spec.entryWordTotals);
  for (int i = 0; i < 3; ++i) w.Int32(0);  // word starts, character starts, characters
  for (int i = 0; i < 2; ++i) w.Int32(0);  // style starts and runs
  // Hyperlink start table from element 0 (one more than entries), records.
  std::vector<int32_t> hyperStarts = {0};
  std::vector<std::array<int32_t, 5>> records;
  for (size_t e = 0; e < spec.entryWordTotals.size(); ++e) {
    if (e < spec.hypers.size()) records.insert(records.end(), spec.hypers[e].begin(), spec.hypers[e].end());
    hyperStarts.push_back(static_cast<int32_t>(records.size()));
  }
  WriteCountedInts(w, hyperStarts);
  w.Int32(static_cast<int32_t>(records.size()));
  for (const auto& r : records) {
    w.Int16(r[0]);
    w.Int16(r[1]);
    w.Int16(r[2]);
    w.Int16(r[3]);
    w.Int32(r[4]);
  }
  if (spec.flags & (1 << 4)) {
    WriteCountedInts(w, spec.pictureStarts);
    w.Int32(static_cast<int32_t>(spec.pictureData.size()));
    w.Bytes(spec.pictureData);
  }
  if (spec.flags & (1 << 13)) {
    w.Int32(static_cast<int32_t>(spec.linkTargets.size()));
    for (const std::string& target : spec.linkTargets) WriteCountedField(w, target, 128);
  }
  return w;
}
