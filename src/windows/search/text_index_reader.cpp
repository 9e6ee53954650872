#include "windows/search/text_index_reader.h"

#include <memory>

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

constexpr int16_t kTextKind = 1;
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
  // Word lists and word indexes are only had from a loaded text.
  return (flags & (kIndexWords | kIndexFirstWordIndex | kIndexFurtherLists)) == 0;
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
  }
  if (err) return false;
  return (flags & (kIndexWords | kIndexFirstWordIndex | kIndexFurtherLists)) == 0;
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
    if (FindLoadedModule(kTextKind, name, module, notFound) && !notFound && module != nullptr) {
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
  GetModuleFolderPath(kTextKind, name, index, notFound, path);
  if (notFound) return false;
  bool err = false;
  std::u16string uname(name.begin(), name.end());
  if (!LocateModuleFileOK(kTextKind, uname, path, err, file, true, index) || err || file == nullptr) return false;
  std::string leading;
  if (!file->SetPositionOK(0)) return false;
  ReadTFileHeaderName(file, leading, err);
  if (err) return false;
  return ReadTextIndexFromFile(file, flags, rec);
}
