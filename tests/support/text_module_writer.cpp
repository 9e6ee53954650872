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

// Display list: word tables, word ends, text ends and bytes.
void WriteDisplayEntries(TModuleWriter& w, const std::vector<TTextDisplayEntry>& entries) {
  w.Int32(static_cast<int32_t>(entries.size()));
  int32_t words = 0;
  for (const TTextDisplayEntry& e : entries) {
    words += static_cast<int32_t>(e.wordEnds.size());
    w.Int32(words);
  }
  w.Int32(words);
  for (const TTextDisplayEntry& e : entries)
    for (int16_t end : e.wordEnds) w.Int16(end);
  std::vector<int32_t> textEnds;
  std::string bytes;
  for (const TTextDisplayEntry& e : entries) {
    bytes += e.text;
    textEnds.push_back(static_cast<int32_t>(bytes.size()));
  }
  WriteCountedInt32s(w, textEnds);
  WriteCountedText(w, bytes);
}

void WriteKeyLists(TModuleWriter& w, const TTextModuleSpec& spec) {
  WriteWordList(w, spec.keys);
  WriteWordList(w, spec.greekKeyWords);
  WriteWordList(w, spec.hebrewKeyWords);
  WriteWordList(w, spec.combinedKeyWords);
}

// Flag bytes of the new layout's flag record.
constexpr size_t kFlagsAt = 364;
// The address pointers follow the 32 flag bytes.
constexpr size_t kPointersAt = kFlagsAt + 32;
enum : size_t { kFlagUnicode = 2, kFlagTagged = 3, kFlagKeys = 4, kFlagLexical = 5, kFlagTabs = 12 };

}  // namespace

TModuleWriter WriteTextModule(const TTextModuleSpec& spec) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.minVersion = 200;
  front.language = spec.language;
  front.corpus = spec.corpus;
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
  // Address pointer 0: where the book count starts, as readers that skip the
  // text (book lists, the search index) find the books.
  w.Patch32(kPointersAt, static_cast<int32_t>(w.Size()));
  w.Int32(static_cast<int32_t>(spec.bookNames.size()));
  for (const std::string& name : spec.bookNames) WriteCountedField(w, name, 128);
  for (const std::string& name : spec.bookAbbrevs) WriteCountedField(w, name, 128);
  if (spec.bookMatches.empty()) {
    std::vector<TBookMatchSpec> canon;
    for (size_t book = 1; book <= spec.bookNames.size(); ++book) canon.push_back({static_cast<int32_t>(book)});
    WriteVsMatchNew(w, canon);
  } else {
    WriteVsMatchNew(w, spec.bookMatches);
  }
  WriteVerseTable(w, MakeVerseTableSpec(spec.chapterVerses));
  if (spec.sentenceTable)
    WriteVerseTable(w, MakeVerseTableSpec(spec.chapterVerses), TVerseTableLayout{true, true});
  else
    w.Int32(0);  // no sentences
  WriteWordList(w, spec.specialWords);
  w.Int32(0);  // punctuation

  std::vector<int32_t> parts = {1};
  if (!spec.tags.empty()) parts.push_back(2);
  if (!spec.lexicalForms.empty()) parts.push_back(3);
  // The word-part directory (address pointer 3): per part where its kind
  // stands, where its word index starts and where the part ends.
  const size_t directory = w.Size();
  w.Patch32(kPointersAt + 4 * 3, static_cast<int32_t>(directory));
  w.Int32(static_cast<int32_t>(parts.size()));
  for (size_t n = 0; n < parts.size() * 3; ++n) w.Int32(0);
  for (size_t part = 0; part < parts.size(); ++part) {
    const int32_t type = parts[part];
    const size_t entry = directory + 4 + 12 * part;
    w.Patch32(entry, static_cast<int32_t>(w.Size()));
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
    w.Patch32(entry + 4, static_cast<int32_t>(w.Size()));
    const bool lexicalIndex = type == 3 && !spec.lexicalWordVerses.empty();
    const bool tagIndex = type == 2 && !spec.tagWordVerses.empty();
    if ((type == 1 && !spec.wordVerses.empty()) || lexicalIndex || tagIndex) {
      // The word index: per word the 1-based start of its verses (0 for
      // none), then the verses relative to the module's first.
      const std::vector<std::vector<int32_t>>& wordVerses =
          lexicalIndex ? spec.lexicalWordVerses : tagIndex ? spec.tagWordVerses : spec.wordVerses;
      const size_t wordCount =
          lexicalIndex ? spec.lexicalForms.size() : tagIndex ? spec.tags.size() : spec.textWords.size();
      std::vector<int32_t> starts;
      std::vector<int32_t> refs;
      for (size_t word = 0; word < wordCount; ++word) {
        const bool has = word < wordVerses.size() && !wordVerses[word].empty();
        starts.push_back(has ? static_cast<int32_t>(refs.size()) + 1 : 0);
        if (has)
          for (int32_t verse : wordVerses[word]) refs.push_back(verse - 32767);
      }
      WriteCountedInt32s(w, starts);
      w.Int32(static_cast<int32_t>(refs.size()));
      for (int32_t ref : refs) w.Int16(ref);
    } else {
      w.Int32(0);  // the word index: no stored references
      w.Int32(0);
    }
    w.Patch32(entry + 8, static_cast<int32_t>(w.Size()));
  }

  // Display list, then the extended blocks with the style runs.
  WriteDisplayEntries(w, spec.entries);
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
      w.Bytes(std::string(1, static_cast<char>(r.face)) + std::string(1, r.smallCaps ? '\1' : '\0'));
    }
  }
  WriteCountedText(w, "");  // the text's own tab tables

  if (keyNumbers) {
    w.Patch32(kPointersAt + 4 * 7, static_cast<int32_t>(w.Size()));
    WriteKeyLists(w, spec);
  }
  return w;
}

TModuleWriter WriteOldLayoutTextModule(const TTextModuleSpec& spec, int32_t flags) {
  const bool keyNumbers = !spec.keys.empty();
  const bool tags = spec.tagged || keyNumbers;
  const bool lexical = spec.tagged || !spec.lexicalForms.empty();
  flags |= 1 << 6;  // the mark every old-layout text carries
  if (spec.tagged) flags |= 1;
  if (keyNumbers) flags |= 1 << 10;
  int32_t display = spec.narrowCodes ? 1 : 1 | 1 << 7;  // a display list, the code width
  if (spec.unicode) display |= 1 << 2 | 1 << 5;
  if (!spec.tagged && !spec.lexicalForms.empty()) display |= 1 << 4;

  TModuleWriter w;
  TModuleFrontSpec front;
  front.minVersion = 100;
  front.language = spec.language;
  front.corpus = spec.corpus;
  front.docName = spec.moduleName;
  front.flags = flags;
  front.display = display;
  front.extraValues = (flags & 1 << 5) != 0 ? 2 : (flags & 1 << 4) != 0 ? 1 : 0;
  WriteModuleFront(w, front);

  const bool plainNames = (flags & 1 << 2) != 0;
  const bool longAbbrevs = (flags & 1 << 13) != 0;
  w.Int32(2);
  for (const char* name : {"Genesis", "Exodus"}) WriteCountedField(w, name, 32);
  if (!plainNames) {
    for (const char* name : {"Gen", "Exod"}) WriteCountedField(w, name, longAbbrevs ? 32 : 8);
    if (!longAbbrevs)
      for (const char* name : {"Ge", "Ex"}) WriteCountedField(w, name, 8);
  }
  if ((flags & 1 << 8) != 0)
    for (const char* name : {"Bereshit", "Shemot"}) WriteCountedField(w, name, 32);
  w.Int16s({1, 2});  // canonical book numbers
  if ((flags & 1 << 3) != 0) {
    // Stored match tables: Genesis maps its five verses one to one,
    // Exodus has none.
    for (int32_t v : {1, 1, 5, 5, 0, 0, 0, 0}) w.Int32(v);
    w.Int16s({1, 2, 3, 4, 5});
    w.Int16s({1, 2, 3, 4, 5});
  } else {
    // Oldest form: the canon map and no entry groups.
    for (int n = 1; n <= 100; ++n) w.Int16(n <= 2 ? n : 0);
    w.Int16s({0, 0});
    w.Int32(0);
  }
  WriteVerseTable(w, MakeVerseTableSpec({{3, 2}, {4}}));
  w.Int32(0);  // no sentences

  WriteWordList(w, {});  // special words
  WriteWordList(w, spec.textWords);
  if (tags) WriteWordList(w, spec.tags);
  if (lexical) WriteWordList(w, spec.lexicalForms);
  auto codes = [&](const std::vector<int32_t>& values) {
    if (!spec.narrowCodes) return WriteCountedInt32s(w, values);
    w.Int32(static_cast<int32_t>(values.size()));
    w.Int16s(values);
  };
  WriteCountedInt32s(w, spec.verseStarts);
  WriteCountedInt32s(w, {});  // sentence starts
  codes(spec.codes);
  WriteCountedInt32s(w, {});  // sentence verses
  if (tags) codes(spec.tagCodes);
  if (lexical) codes(spec.lexicalCodes);
  const int indexes = 1 + (tags ? 1 : 0) + (lexical ? 1 : 0);
  for (int n = 0; n < indexes * 2; ++n) w.Int32(0);  // word indexes without references

  WriteDisplayEntries(w, spec.entries);
  if (keyNumbers) WriteKeyLists(w, spec);
  return w;
}

TTextModuleSpec MakeOneWordTextSpec(const std::string& word) {
  TTextModuleSpec spec;
  spec.textWords = {word};
  spec.verseStarts.clear();
  spec.codes.clear();
  for (int32_t v = 0; v < 9; ++v) {
    spec.verseStarts.push_back(v);
    spec.codes.push_back(1);
    spec.entries.push_back({word, {static_cast<int16_t>(word.size())}, {}});
  }
  return spec;
}

TTextModuleSpec MakeLongTextSpec(int32_t verseCount, int32_t chapterLength, const std::string& verseText) {
  TTextModuleSpec spec;
  spec.bookNames = {"Genesis"};
  spec.bookAbbrevs = {"Gen"};
  spec.chapterVerses = {{}};
  for (int32_t left = verseCount; left > 0; left -= chapterLength)
    spec.chapterVerses[0].push_back(left < chapterLength ? left : chapterLength);
  spec.textWords = {"word"};
  spec.verseStarts.clear();
  spec.codes.clear();
  spec.entries.reserve(static_cast<size_t>(verseCount));
  for (int32_t v = 0; v < verseCount; ++v) {
    spec.verseStarts.push_back(v);
    spec.codes.push_back(1);
    spec.entries.push_back({verseText, {static_cast<int16_t>(verseText.size())}, {}});
  }
  return spec;
}
