#include "support/text_module_writer.h"

namespace {

void WriteCountedInt32s(TModuleWriter& w, const std::vector<int32_t>& values) {
  w.Int32(static_cast<int32_t>(values.size()));
  for (int32_t v : values) w.Int32(v);
}

void WriteCountedText(TModuleWriter& w, const std::string& text) {
  w.Int32(static_cast<int32_t>(text.size()));
  w.Bytes(text);
}

// Flag bytes of the new layout's flag record.
constexpr size_t kFlagsAt = 364;
enum : size_t { kFlagUnicode = 2, kFlagTagged = 3, kFlagKeys = 4, kFlagLexical = 5, kFlagTabs = 12 };

}  // namespace

TModuleWriter WriteTextModule(const TTextModuleSpec& spec) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.minVersion = 200;
  front.language = spec.language;
  front.docName = spec.moduleName;
  WriteModuleFront(w, front);
  const bool keyNumbers = !spec.keys.empty();
  w.Patch8(kFlagsAt + kFlagUnicode, spec.unicode ? 1 : 0);
  w.Patch8(kFlagsAt + kFlagTagged, spec.tagged ? 1 : 0);
  w.Patch8(kFlagsAt + kFlagKeys, keyNumbers ? 1 : 0);
  w.Patch8(kFlagsAt + kFlagLexical, spec.lexicalForms.empty() ? 0 : 1);
  w.Patch8(kFlagsAt + kFlagTabs, 1);  // the extended display list holds the style runs

  WriteCountedText(w, spec.moduleName);
  WriteCountedText(w, "Long name");
  WriteCountedText(w, "Info");
  w.Int32(0);  // book-number base
  w.Int32(2);
  for (const char* name : {"Genesis", "Exodus"}) WriteCountedField(w, name, 128);
  for (const char* name : {"Gen", "Exod"}) WriteCountedField(w, name, 128);
  WriteVsMatchNew(w, {{1}, {2}});
  WriteVerseTable(w, MakeVerseTableSpec({{3, 2}, {4}}));
  w.Int32(0);  // no sentences
  WriteWordList(w, {});
  w.Int32(0);  // punctuation

  std::vector<int32_t> parts = {1};
  if (!spec.tags.empty()) parts.push_back(2);
  if (!spec.lexicalForms.empty()) parts.push_back(3);
  w.Int32(static_cast<int32_t>(parts.size()));
  for (size_t n = 0; n < parts.size() * 3; ++n) w.Int32(0);
  for (int32_t type : parts) {
    w.Int32(type);
    if (type == 1) {
      WriteWordList(w, spec.textWords);
      WriteCountedInt32s(w, spec.verseStarts);
      WriteCountedInt32s(w, {});  // sentence starts
      WriteCountedInt32s(w, spec.codes);
      WriteCountedInt32s(w, {});  // sentence verses
    } else if (type == 2) {
      WriteWordList(w, spec.tags);
      WriteCountedInt32s(w, spec.tagCodes);
    } else {
      WriteWordList(w, spec.lexicalForms);
      WriteCountedInt32s(w, spec.lexicalCodes);
    }
    w.Int32(0);  // the word index: no stored references
    w.Int32(0);
  }

  // Display list: word tables, word ends, text ends and bytes, then the
  // extended blocks with the style runs.
  w.Int32(static_cast<int32_t>(spec.entries.size()));
  int32_t words = 0;
  for (const TTextDisplayEntry& e : spec.entries) {
    words += static_cast<int32_t>(e.wordEnds.size());
    w.Int32(words);
  }
  w.Int32(words);
  for (const TTextDisplayEntry& e : spec.entries)
    for (int16_t end : e.wordEnds) w.Int16(end);
  std::vector<int32_t> textEnds;
  std::string bytes;
  for (const TTextDisplayEntry& e : spec.entries) {
    bytes += e.text;
    textEnds.push_back(static_cast<int32_t>(bytes.size()));
  }
  WriteCountedInt32s(w, textEnds);
  WriteCountedText(w, bytes);
  w.Int32(0);  // entry values
  w.Int32(0);  // tab tables of the display list
  std::vector<int32_t> styleStarts;
  int32_t runs = 0;
  for (const TTextDisplayEntry& e : spec.entries) {
    styleStarts.push_back(runs);
    runs += static_cast<int32_t>(e.styles.size());
  }
  styleStarts.push_back(runs);
  WriteCountedInt32s(w, styleStarts);
  w.Int32(runs);
  for (const TTextDisplayEntry& e : spec.entries) {
    for (const TTextStyleRun& r : e.styles) {
      for (int16_t v : {r.startChar, r.fontCode, int16_t{12}, r.superScript, int16_t{0}}) w.Int16(v);
      w.Bytes(std::string(1, static_cast<char>(r.face)) + std::string(1, '\0'));
    }
  }
  WriteCountedText(w, "");  // the text's own tab tables

  if (keyNumbers) {
    WriteWordList(w, spec.keys);
    WriteWordList(w, spec.greekKeyWords);
    WriteWordList(w, spec.hebrewKeyWords);
    WriteWordList(w, {});
  }
  return w;
}
