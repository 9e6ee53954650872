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
  int32_t docClass = 1;
  int32_t positionsPerArticle = 1000;
  int16_t flagA = 3;
  int16_t flagB = 0;
  std::vector<TToolFieldSpec> fields;
  // Above 0: the extra list (words and one stored value each) after the format record.
  int32_t extraListMode = 0;
  std::vector<std::string> extraWords;
  std::vector<int32_t> extraValues;
  // Verses per chapter of the books "Genesis" and "Exodus" (empty: the tool
  // has no versification of its own).
  std::vector<std::vector<int32_t>> versification;
  // The versification's book names and abbreviations (empty: those two).
  std::vector<std::string> bookNames;
  std::vector<int32_t> articleTitle;
  std::vector<std::string> titles;  // empty: no title list
  // With flag bit 8 (and the new title list, bit 7): one language per title.
  std::vector<int16_t> titleLanguages;
  std::vector<int32_t> secondTitleMap;  // written for language 3
  std::vector<int32_t> articleStart;
  // With flag bit 1: the level of each article.
  std::vector<int16_t> articleLevels;
  std::vector<int32_t> entryWordTotals;  // one per display entry
  // Optional entry texts: characters, word ends as stored (read back one
  // higher) and style runs (start, font, size, raise, colour, face, small caps).
  std::vector<std::string> entryTexts;
  std::vector<std::vector<int16_t>> entryWordEnds;
  std::vector<std::vector<std::array<int32_t, 7>>> entryStyles;
  // With flag bit 2: a paragraph code per entry and the tab tables (the
  // newer 68-byte form with flag bit 10, else the 24-byte one).
  std::vector<int16_t> paragraphCodes;
  std::vector<std::vector<int16_t>> tabTables;
  // With display bit 4: per entry its diagram number, the diagram records
  // (two numbers each) and the extra data items.
  std::vector<int32_t> diagramNumbers;
  std::vector<std::array<int32_t, 2>> diagrams;
  std::vector<std::string> extraItems;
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
  front.docClass = spec.docClass;
  front.display = spec.display;
  WriteModuleFront(w, front);
  // Format record.
  w.Int32(spec.positionsPerArticle);
  for (int32_t v = 1; v <= 6; ++v) w.Int32(v);
  w.Int16(spec.flagA);
  w.Int16(spec.flagB);
  w.Int32(spec.extraListMode);
  if (spec.extraListMode > 0) {
    WriteWordList(w, spec.extraWords);
    for (int32_t v : spec.extraValues) w.Int32(v);
  }
  w.Int16(spec.titles.empty() ? 0 : 1);
  w.Int16(spec.versification.empty() ? 0 : 1);  // the scripture level
  if (!spec.versification.empty()) {
    if (spec.bookNames.empty()) {
      w.Int32(2);
      for (const char* name : {"Genesis", "Exodus"}) WriteCountedField(w, name, 32);
      for (const char* name : {"Gen", "Exod"}) WriteCountedField(w, name, 8);
    } else {
      w.Int32(static_cast<int32_t>(spec.bookNames.size()));
      for (const std::string& name : spec.bookNames) WriteCountedField(w, name, 32);
      for (const std::string& name : spec.bookNames) WriteCountedField(w, name.substr(0, 4), 8);
    }
    WriteVerseTable(w, MakeVerseTableSpec(spec.versification), TVerseTableLayout{true, false, false});
  }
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
  if (!spec.titles.empty()) {
    WriteWordList(w, spec.titles);
    if (spec.flags & (1 << 8)) {
      w.Int32(static_cast<int32_t>(spec.titleLanguages.size()));
      for (int16_t language : spec.titleLanguages) w.Int16(language);
    }
  }
  if (spec.language == 3) WriteCountedInts(w, spec.secondTitleMap);
  WriteCountedInts(w, spec.articleStart);
  if (spec.flags & (1 << 1)) {
    w.Int32(static_cast<int32_t>(spec.articleLevels.size()));
    for (int16_t level : spec.articleLevels) w.Int16(level);
  }
  // Display list: entries with their running word totals, then empty blocks.
  WriteCountedInts(w, spec.entryWordTotals);
  if (spec.entryTexts.empty()) {
    for (int i = 0; i < 3; ++i) w.Int32(0);  // word ends, character ends, characters
    for (int i = 0; i < 2; ++i) w.Int32(0);  // style starts and runs
  } else {
    std::vector<int16_t> ends;
    for (const auto& entry : spec.entryWordEnds) ends.insert(ends.end(), entry.begin(), entry.end());
    w.Int32(static_cast<int32_t>(ends.size()));
    for (int16_t e : ends) w.Int16(e);
    std::vector<int32_t> charEnds;
    std::string chars;
    for (const std::string& text : spec.entryTexts) {
      chars += text;
      charEnds.push_back(static_cast<int32_t>(chars.size()));
    }
    WriteCountedInts(w, charEnds);
    w.Int32(static_cast<int32_t>(chars.size()));
    w.Bytes(chars);
    if (spec.flags & (1 << 2)) {
      w.Int32(static_cast<int32_t>(spec.paragraphCodes.size()));
      for (int16_t code : spec.paragraphCodes) w.Int16(code);
      const bool newTables = (spec.flags & (1 << 10)) != 0;
      w.Int32(static_cast<int32_t>(spec.tabTables.size()));
      for (const auto& stops : spec.tabTables) {
        w.Int32(static_cast<int32_t>(stops.size()));
        for (size_t i = 0; i < (newTables ? 32u : 10u); ++i) w.Int16(i < stops.size() ? stops[i] : 0);
      }
    }
    std::vector<int32_t> styleStarts = {0};
    std::vector<std::array<int32_t, 7>> runs;
    for (size_t e = 0; e < spec.entryTexts.size(); ++e) {
      if (e < spec.entryStyles.size()) runs.insert(runs.end(), spec.entryStyles[e].begin(), spec.entryStyles[e].end());
      styleStarts.push_back(static_cast<int32_t>(runs.size()));
    }
    WriteCountedInts(w, styleStarts);
    w.Int32(static_cast<int32_t>(runs.size()));
    for (const auto& r : runs) {
      for (int f = 0; f < 5; ++f) w.Int16(r[static_cast<size_t>(f)]);
      w.Bytes(std::string{static_cast<char>(r[5]), static_cast<char>(r[6])});
    }
  }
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
  if (spec.display & (1 << 4)) {
    WriteCountedInts(w, spec.diagramNumbers);
    w.Int32(static_cast<int32_t>(spec.diagrams.size()));
    for (const auto& d : spec.diagrams) {
      w.Int32(d[0]);
      w.Int32(d[1]);
      w.Int32(0);
      w.Int32(0);
    }
    std::vector<int32_t> starts;
    std::string data;
    for (const std::string& item : spec.extraItems) {
      starts.push_back(static_cast<int32_t>(data.size()));
      data += item;
    }
    WriteCountedInts(w, starts);
    w.Int32(static_cast<int32_t>(data.size()));
    w.Bytes(data);
  }
  return w;
}
