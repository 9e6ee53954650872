#include "windows/search/text_index_reader.h"

#include <memory>
#include <vector>

#include "foundation/string_arrays.h"
#include "foundation/threads.h"
#include "foundation/typed_arrays.h"
#include "modules/entry/module_entry.h"
#include "modules/text/module_blocks.h"
#include "modules/text/proto_version.h"
#include "modules/text/text_records.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/module_files.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "settings/records/display_rec.h"

namespace {

constexpr int16_t kIndexTextKind = 1;
constexpr int32_t kNewBookNameRecord = 128;
constexpr int32_t kOldBookNameRecord = 32;
constexpr int32_t kMaxNameBlock = 32767;
constexpr uint8_t kFlagTagged = 3;
constexpr uint8_t kFlagKeys = 4;
constexpr uint8_t kFlagNativeNames = 6;
constexpr uint8_t kFlagNamedChapters = 8;

// Moves forward over count bytes that the file must hold; a negative count
// or one past the end is an error.
void Skip(TFile* file, int64_t count, bool& err) {
  if (err) return;
  if (count < 0) {
    err = true;
    return;
  }
  const int64_t at = GetTFilePos(file, err);
  TByteBuffer probe;
  // The last byte must exist; reading it checks the count against the size.
  if (!err && count > 0) ReadModuleBlockAt(file, probe, at + count - 1, 1, err);
  if (!err && !file->SetPositionOK(at + count)) err = true;
}

void SkipNameBlock(TFile* file, bool& err) {
  const int32_t length = ReadModuleInt32(file, err);
  if (!err && (length < 0 || length > kMaxNameBlock)) err = true;
  Skip(file, length, err);
}

void SeekPointer(TFile* file, int32_t pointer, bool& err) {
  if (err || pointer == 0) return;  // no pointer: the block follows
  if (pointer < 0 || !file->SetPositionOK(pointer)) err = true;
}

// A 32-bit count that may not be negative.
int32_t ReadCount(TFile* file, bool& err) {
  const int32_t count = ReadModuleInt32(file, err);
  if (!err && count < 0) err = true;
  return err ? 0 : count;
}

// A count, then that many values of width bytes.
void SkipCounted(TFile* file, int32_t width, bool& err) {
  const int32_t count = ReadCount(file, err);
  Skip(file, int64_t{count} * width, err);
}

// A stored word list: its count, the offsets and the counted characters.
void SkipWordList(TFile* file, bool& err) {
  const int32_t count = ReadCount(file, err);
  if (err || count == 0) return;
  Skip(file, int64_t{count} * 4, err);
  SkipCounted(file, 1, err);
}

// Word lists read without asking the application for memory: they belong
// to the calling thread, which may be a worker.
class TFileWordList : public TWordList {
 public:
  TFileWordList(TFile* file, int16_t language, bool keyDigits, bool suffixed, bool& err)
      : TWordList(nullptr, language, nullptr, false, keyDigits, suffixed, false, err) {
    ReadBlock(file, false, err);
  }
};

class TFileKeyWordList : public TKeyWordList {
 public:
  TFileKeyWordList(TFile* file, bool& err) : TKeyWordList(nullptr, 1, nullptr, err) { ReadBlock(file, false, err); }
};

// Replaces target with a list read from the file; nothing on failure.
void ReadWordListInto(TFile* file, TWordList*& target, bool& err, bool key, bool unicode, int16_t language,
                      bool keyDigits = false, bool suffixed = false) {
  if (err) return;
  TWordList* list = nullptr;
  if (key) list = new TFileKeyWordList(file, err);
  else if (unicode) list = new TUnicodeWordList(file, nullptr, false, err);
  else list = new TFileWordList(file, language, keyDigits, suffixed, err);
  if (err) {
    delete list;
    return;
  }
  delete target;
  target = list;
}

// A counted array of 32-bit values, read as one block.
void ReadLongs(TFile* file, TLongIntArray*& target, bool& err) {
  const int32_t count = ReadCount(file, err);
  TByteBuffer block;
  ReadModuleBlock(file, block, int64_t{count} * 4, err);
  if (err) return;
  if (target == nullptr) target = new TLongIntArray();
  target->Clear();
  if (count > 0) block.GetLongIntArray(0, 1, count, file->fSwap, *target);
}

// A counted array of 16-bit values, read as one block.
void ReadShorts(TFile* file, TTextIndexRec& rec, bool& err) {
  const int32_t count = ReadCount(file, err);
  if (err) return;
  auto* shorts = new TIntArray();
  ReadModuleInt16Array(file, *shorts, count, err);
  if (err) {
    delete shorts;
    return;
  }
  delete rec.fShorts;
  rec.fShorts = shorts;
  rec.fCount = count;
}

// The two arrays of a word index: the 32-bit word starts, then the 16-bit
// references.
void ReadWordIndexArrays(TFile* file, bool longs, bool shorts, TTextIndexRec& rec, bool& err) {
  if (longs) ReadLongs(file, rec.fLongs, err);
  else SkipCounted(file, 4, err);
  if (shorts) ReadShorts(file, rec, err);
  else SkipCounted(file, 2, err);
}

// Kinds of the new layout's word parts.
enum : int32_t { kPartTextWords = 1, kPartTags = 2, kPartLexical = 3, kPartKeys = 4, kPartLast = 6 };

// The part research wants from the word-part directory at directory: with
// the main-list bits the text's tag or key-number list, else the text
// words; its word list into fWords, its index arrays after it. Every entry's
// kind is checked; a wanted part that is missing fails.
bool ReadNewWordPart(TFile* file, int32_t directory, int32_t flags, const uint8_t* textFlags, int16_t language,
                     TTextIndexRec& rec) {
  bool err = false;
  if (directory <= 0 || !file->SetPositionOK(directory)) return false;
  const int32_t count = ReadCount(file, err);
  TByteBuffer block;
  ReadModuleBlock(file, block, int64_t{count} * 12, err);
  if (err) return false;
  const bool mainList = (flags & kIndexWords) != 0;
  // Which kinds will do, best first.
  std::vector<int32_t> wanted;
  if (mainList) {
    if (textFlags[kFlagKeys] != 0) wanted.push_back(kPartKeys);
    wanted.push_back(kPartTags);
    wanted.push_back(kPartLexical);
  } else {
    wanted.push_back(kPartTextWords);
  }
  size_t best = wanted.size();
  int32_t bestEntry = 0;
  for (int32_t n = 0; n < count; ++n) {
    const int32_t at = block.GetInt32(12 * n, file->fSwap);
    if (at <= 0) return false;
    const int32_t kind = ReadModuleInt32At(file, at, err);
    if (err || kind < kPartTextWords || kind > kPartLast) return false;
    for (size_t k = 0; k < best; ++k)
      if (wanted[k] == kind) {
        best = k;
        bestEntry = n;
      }
  }
  if (best == wanted.size()) return false;
  const int32_t kind = wanted[best];
  const int32_t listAt = block.GetInt32(12 * bestEntry, file->fSwap);
  const int32_t arraysAt = block.GetInt32(12 * bestEntry + 4, file->fSwap);
  if (!file->SetPositionOK(int64_t{listAt} + 4)) return false;
  const bool unicode = textFlags[2] != 0 && kind != kPartTags && kind != kPartKeys;
  const bool keyList = kind == kPartKeys || (kind == kPartTags && textFlags[kFlagKeys] != 0);
  ReadWordListInto(file, rec.fWords, err, keyList, unicode, kind == kPartTags ? int16_t{1} : language,
                   kind == kPartTags, kind == kPartLexical);
  if (err || arraysAt <= 0 || !file->SetPositionOK(arraysAt)) return false;
  const bool first = (flags & kIndexFirstWordIndex) != 0;
  ReadWordIndexArrays(file, mainList || first, (flags & kIndexWordArrays) != 0 || first, rec, err);
  return !err;
}

bool ReadNewLayout(TFile* file, const TVersionInfoRec& header, int32_t flags, TTextIndexRec& rec) {
  bool err = false;
  rec.fCorpus = header.fCorpus;
  if (!file->SetPositionOK(kNewLayoutFlagsOffset)) return false;
  TByteBuffer block;
  ReadModuleBlock(file, block, TTextFlagsRec::StoredSize() + TTextAddressPtrsRec::StoredSize(), err);
  if (err) return false;
  TTextFlagsRec flagRec;
  TTextAddressPtrsRec pointers;
  int32_t pos = 0;
  flagRec.ReadFromBuffer(&block, pos, file->fSwap);
  pointers.ReadFromBuffer(&block, pos, file->fSwap);
  const uint8_t* f = flagRec.fFlags;
  rec.fKind = f[kFlagTagged] != 0 ? 2 : 0;
  if ((flags & kIndexWords) != 0 && f[kFlagTagged] == 0 && f[kFlagKeys] == 0) return false;

  // Module name, long name, info text and book number base.
  for (int k = 0; k < 3; ++k) SkipNameBlock(file, err);
  ReadModuleInt32(file, err);
  SeekPointer(file, pointers.fPointers[0], err);
  const int32_t books = ReadModuleInt32(file, err);
  if (err || books < 0 || books > kMaxIndexBooks) return false;
  rec.fBookNames = new TStrArray();
  ReadCountedRecords(file, books, kNewBookNameRecord, *rec.fBookNames, err);
  Skip(file, int64_t{books} * kNewBookNameRecord, err);
  if (f[kFlagNativeNames] != 0) {
    if ((flags & kIndexNativeNames) != 0) {
      rec.fNativeBookNames = new TStrArray();
      ReadCountedRecords(file, books, kNewBookNameRecord, *rec.fNativeBookNames, err);
    } else {
      Skip(file, int64_t{books} * kNewBookNameRecord, err);
    }
  }
  if (f[7] != 0) Skip(file, int64_t{books} * kNewBookNameRecord, err);  // second set of other names
  if (err) return false;

  TVsMatchModuleFacts facts;
  facts.corpus = rec.fCorpus;
  facts.numBooks = books;
  std::unique_ptr<TVsMatch> match(TVsMatch::Create(file, &facts, books, err));
  if (err) return false;
  if ((flags & (kIndexVerseMatch | kIndexVersification)) != 0) {
    auto* table = new TVsTable(file, 0, f[kFlagNamedChapters] != 0, rec.fCorpus == 1, true, err);
    if (err) {
      delete table;
      return false;
    }
    rec.fVersification = table;
    if ((flags & kIndexVerseMatch) != 0) {
      match->fVsTable = table;
      rec.fVerseMatch = match.release();
    }
  } else {
    SeekPointer(file, pointers.fPointers[2], err);
    const int32_t m = ReadModuleInt32(file, err);
    if (!err && (m < 0 || m > kMaxIndexBooks)) err = true;
    Skip(file, int64_t{m} * 2, err);
    if (err) return false;
    rec.fVerseCounts = new TIntArray();
    ReadModuleInt16Array(file, *rec.fVerseCounts, m, err);
  }
  if (err) return false;
  if ((flags & (kIndexWords | kIndexFirstWordIndex)) != 0 && (f[kFlagTagged] != 0 || f[kFlagKeys] != 0)) {
    if (!ReadNewWordPart(file, pointers.fPointers[3], flags, f, header.fLang, rec)) return false;
  }
  if ((flags & kIndexFurtherLists) != 0 && f[kFlagKeys] != 0) {
    if (pointers.fPointers[7] <= 0 || !file->SetPositionOK(pointers.fPointers[7])) return false;
    const int16_t languages[4] = {1, 2, 3, 1};
    for (int k = 0; k < 4; ++k) ReadWordListInto(file, rec.fWordLists[k], err, false, false, languages[k]);
  }
  return !err;
}

// The word lists and word indexes of the older layout, which follow its
// versification. Parts not asked for are skipped, every count checked
// against the bytes left first.
bool ReadOldWordParts(TFile* file, const TVersionInfoRec& header, int32_t flags, TTextIndexRec& rec) {
  bool err = false;
  const int32_t f = static_cast<uint16_t>(header.fFlags);
  const int32_t d = static_cast<uint16_t>(header.fDisplay);
  const bool wordData = (d & 4) == 0 || (d & 0x20) != 0;
  const bool tags = (f & (1 | 0x400)) != 0;
  const bool lexical = (f & 1) != 0 || (d & 0x10) != 0;
  const int64_t codeWidth = (d & 0x80) != 0 ? 4 : 2;
  const bool words = (flags & kIndexWords) != 0;
  const bool shorts = (flags & kIndexWordArrays) != 0;
  const bool first = (flags & kIndexFirstWordIndex) != 0;
  const bool further = (flags & kIndexFurtherLists) != 0;

  // Sentence table.
  const int32_t sentences = ReadCount(file, err);
  if (sentences > 0) {
    Skip(file, int64_t{sentences} * 4, err);
    SkipCounted(file, 2, err);
  }
  if (err) return false;

  // Special words and text words; the tag list (the main list research
  // reads); the lexical forms.
  if (wordData) {
    SkipWordList(file, err);
    SkipWordList(file, err);
  }
  if (tags) {
    if (words) ReadWordListInto(file, rec.fWords, err, (f & 0x400) != 0, false, 1, true);
    else SkipWordList(file, err);
  }
  if (lexical) SkipWordList(file, err);
  if (err) return false;

  // The text list's directory, then the text words' index.
  int32_t indexCount = 0;
  if (wordData) {
    SkipCounted(file, 4, err);  // verse starts
    SkipCounted(file, 4, err);  // sentence starts
    SkipCounted(file, static_cast<int32_t>(codeWidth), err);
    indexCount = ReadCount(file, err);  // sentence verses
    Skip(file, int64_t{indexCount} * 4, err);
    if (tags) SkipCounted(file, static_cast<int32_t>(codeWidth), err);
    if (lexical) SkipCounted(file, static_cast<int32_t>(codeWidth), err);
    ReadWordIndexArrays(file, first, first, rec, err);
    if (indexCount > 0) {
      SkipCounted(file, 4, err);
      SkipCounted(file, 2, err);
    }
  }
  if (err) return false;
  // The tag index.
  if ((rec.fKind == 2 || words || further) && tags) {
    ReadWordIndexArrays(file, words, shorts, rec, err);
    if (indexCount > 0) {
      SkipCounted(file, 4, err);
      SkipCounted(file, 2, err);
    }
  }
  // The lexical index; past it only the further lists are read.
  if ((rec.fKind == 2 || first || further) && lexical) {
    ReadWordIndexArrays(file, first, first, rec, err);
    if (further && indexCount > 0) {
      SkipCounted(file, 4, err);
      SkipCounted(file, 2, err);
    }
  }
  if (err) return false;

  if (further && (f & 0x400) != 0) {
    // The display list, its tab tables, then the four key-number lists.
    SkipCounted(file, 4, err);
    SkipCounted(file, 2, err);
    const int32_t textEnds = ReadCount(file, err);
    Skip(file, int64_t{textEnds} * 4, err);
    SkipCounted(file, 1, err);
    if ((f & 0x200) != 0) {
      Skip(file, int64_t{textEnds} * 2 + 4, err);
      const int32_t tabs = ReadCount(file, err);
      if (tabs > 0) Skip(file, int64_t{tabs} * ((f & 0x1000) != 0 ? 68 : 24), err);
      SkipCounted(file, 4, err);
      SkipCounted(file, 12, err);
      SkipCounted(file, 1, err);
    }
    const int16_t languages[4] = {1, 2, 3, 1};
    for (int k = 0; k < 4; ++k) ReadWordListInto(file, rec.fWordLists[k], err, false, false, languages[k]);
  }
  return !err;
}

// The books and versification of the older layout; its word parts are had
// from a loaded text only.
bool ReadOldLayout(TFile* file, const TVersionInfoRec& header, int32_t flags, TTextIndexRec& rec) {
  bool err = false;
  const int32_t f = header.fFlags;
  rec.fCorpus = header.fCorpus;
  rec.fKind = (f & 1) != 0 ? 2 : 0;
  if (!file->SetPositionOK(kModuleHeaderOffset + TVersionInfoRec::StoredSize())) return false;
  if ((f & 0x20) != 0) Skip(file, 8, err);
  else if ((f & 0x10) != 0) Skip(file, 4, err);
  const int32_t infoLength = ReadModuleInt32(file, err);
  if (!err && (infoLength < 0 || infoLength > kMaxInfoTextLength)) err = true;
  Skip(file, infoLength, err);
  if (err) return false;
  if ((flags & kIndexWords) != 0 && (f & (1 | 0x400)) == 0) return false;

  const int32_t books = ReadModuleInt32(file, err);
  if (err || books < 0 || books > kMaxIndexBooks) return false;
  rec.fBookNames = new TStrArray();
  ReadCountedRecords(file, books, kOldBookNameRecord, *rec.fBookNames, err);
  if ((f & 4) == 0) Skip(file, int64_t{books} * ((f & 0x2000) != 0 ? 32 : 16), err);
  if ((f & 0x100) != 0) {
    if ((flags & kIndexNativeNames) != 0) {
      rec.fNativeBookNames = new TStrArray();
      ReadCountedRecords(file, books, kOldBookNameRecord, *rec.fNativeBookNames, err);
    } else {
      Skip(file, int64_t{books} * kOldBookNameRecord, err);
    }
  }
  // Without stored match tables the text is older than research reads.
  if (err || (f & 8) == 0) return false;
  TVsMatchModuleFacts facts;
  facts.corpus = rec.fCorpus;
  facts.numBooks = books;
  std::unique_ptr<TVsMatch> match(TVsMatch::CreateOld(file, &facts, nullptr, books, true, err));
  if (err) return false;
  if ((flags & kIndexVerseMatch) != 0) rec.fVerseMatch = match.release();
  if ((flags & kIndexVersification) != 0) {
    rec.fVersification = new TVsTable(file, 0, (f & 0x80) != 0, rec.fCorpus == 1, false, err);
    if (rec.fVerseMatch != nullptr) rec.fVerseMatch->fVsTable = rec.fVersification;
  } else {
    const int32_t m = ReadModuleInt32(file, err);
    if (!err && (m < 0 || m > kMaxIndexBooks)) err = true;
    Skip(file, int64_t{m} * 2, err);
    if (err) return false;
    rec.fVerseCounts = new TIntArray();
    ReadModuleInt16Array(file, *rec.fVerseCounts, m, err);
    // Chapter ends and exception groups, then the exceptions (and the
    // 16-byte chapter titles of the wide form).
    const int32_t chapters = ReadCount(file, err);
    Skip(file, int64_t{chapters} * 4, err);
    const int32_t exceptions = ReadCount(file, err);
    Skip(file, int64_t{exceptions} * 4 + ((f & 0x80) != 0 ? int64_t{chapters} * 16 : 0), err);
  }
  if (err) return false;
  if ((flags & (kIndexWords | kIndexFirstWordIndex | kIndexFurtherLists)) == 0) return true;
  return ReadOldWordParts(file, header, flags, rec);
}

}  // namespace

void ClearTextIndexRec(TTextIndexRec& rec) { rec = TTextIndexRec(); }

void FreeTextIndexRec(TTextIndexRec& rec) {
  delete rec.fBookNames;
  delete rec.fNativeBookNames;
  delete rec.fVerseCounts;
  delete rec.fShorts;
  delete rec.fLongs;
  delete rec.fVerseMatch;
  delete rec.fVersification;
  delete rec.fWords;
  for (TWordList*& list : rec.fWordLists) delete list;
  rec.fBookNames = rec.fNativeBookNames = nullptr;
  rec.fVerseCounts = rec.fShorts = nullptr;
  rec.fLongs = nullptr;
  rec.fVerseMatch = nullptr;
  rec.fVersification = nullptr;
  rec.fWords = nullptr;
  for (TWordList*& list : rec.fWordLists) list = nullptr;
}

bool FillTextIndexFromText(const TProtoVersion& text, int32_t flags, TTextIndexRec& rec) {
  const int32_t f = text.GetFlags();
  rec.fKind = (f & 1) != 0 ? 2 : 0;
  rec.fCorpus = text.fCorpus;
  rec.fLanguage = text.fLang;
  rec.fBookNames = text.fBookNames.get();
  rec.fNativeBookNames = text.fAltBookNames.get();
  rec.fVersification = text.fVsTable.get();
  rec.fVerseCounts = text.fVsTable ? &text.fVsTable->fBookVerseEnds : nullptr;
  rec.fVerseMatch = text.fVsMatch.get();
  rec.fHeaderBit2 = (f & 4) != 0;
  if (const auto* version = dynamic_cast<const TVersion*>(&text)) {
    if ((flags & (kIndexWords | kIndexWordArrays)) != 0) rec.fWords = version->fTextWords.get();
    rec.fWordLists[0] = version->fTagWords.get();
    rec.fWordLists[1] = version->fLexicalForms.get();
    rec.fWordLists[2] = version->fPart6Words.get();
    rec.fWordLists[3] = version->fSpecialWords.get();
  }
  return !((flags & kIndexWords) != 0 && (f & (1 | 0x400)) != 0);
}

bool ReadTextIndexFromFile(TFile* file, int32_t flags, TTextIndexRec& rec) {
  if (file == nullptr) return false;
  if ((flags & kIndexWordArrays) != 0) flags |= kIndexWords;
  bool err = false;
  if (!file->SetPositionOK(kModuleHeaderOffset)) return false;
  std::unique_ptr<TVersionInfoRec> header(ReadVersionInfoHeader(file, err));
  if (err) return false;
  rec.fHeaderBit2 = (header->fFlags & 4) != 0;
  if (header->fMinVersion < 200) return ReadOldLayout(file, *header, flags, rec);
  return ReadNewLayout(file, *header, flags, rec);
}

bool ReadTextIndex(const std::string& name, int32_t flags, TTextIndexRec& rec, TProtoVersion*& text,
                   TFile*& file, bool& fromFile) {
  text = nullptr;
  file = nullptr;
  fromFile = true;
  // Only the main thread may look at the loaded modules.
  if (IsMainThread()) {
    TProtoModule* module = nullptr;
    bool notFound = true;
    if (FindLoadedModule(kIndexTextKind, name, module, notFound) && !notFound && module != nullptr) {
      if (auto* loaded = dynamic_cast<TProtoVersion*>(module)) {
        text = loaded;
        fromFile = false;
        return FillTextIndexFromText(*loaded, flags, rec);
      }
    }
  }
  int32_t index = 0;
  bool notFound = true;
  std::u16string path;
  GetModuleFolderPath(kIndexTextKind, name, index, notFound, path);
  if (notFound) return false;
  bool err = false;
  std::u16string uname(name.begin(), name.end());
  if (!LocateModuleFileOK(kIndexTextKind, uname, path, err, file, true, index) || err || file == nullptr) return false;
  std::string leading;
  if (!file->SetPositionOK(0)) return false;
  ReadTFileHeaderName(file, leading, err);
  if (err) return false;
  return ReadTextIndexFromFile(file, flags, rec);
}
