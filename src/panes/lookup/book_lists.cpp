#include "panes/lookup/book_lists.h"

#include <algorithm>
#include <memory>

#include "foundation/text_convert.h"
#include "modules/entry/module_entry.h"
#include "modules/text/module_blocks.h"
#include "modules/text/proto_version.h"
#include "modules/text/text_records.h"
#include "modules/text/verse_match.h"
#include "modules/tools/loaded_modules.h"
#include "modules/tools/module_files.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {

constexpr int64_t kMinVersionOffset = 292;
constexpr int64_t kHeaderFlagsOffset = 294;
constexpr int32_t kNewLayoutMinVersion = 200;
constexpr int64_t kOldNameSize = 32;
constexpr int64_t kOldShortAbbrevsSize = 16;  // two 8-byte abbreviations
constexpr int64_t kNewNamesSize = 256;       // name and abbreviation, 128 each
constexpr int64_t kNewNamesWithAltSize = 384;
constexpr int32_t kAltNamesFlagByte = 6;

constexpr int32_t kPlainNamesFlag = 0x4;
constexpr int32_t kOneExtraFlag = 0x10;
constexpr int32_t kTwoExtraFlag = 0x20;
constexpr int32_t kAltNamesFlag = 0x100;
constexpr int32_t kLongAbbrevsFlag = 0x2000;

int16_t ReadInt16At(TFile* file, int64_t pos, bool& err) {
  TByteBuffer buffer;
  ReadModuleBlockAt(file, buffer, pos, 2, err);
  return err ? 0 : buffer.GetInt16(0, file->fSwap);
}

bool BookCountOK(int32_t count) { return count >= 0 && count <= kMaxBookListCount; }

// Where the n book numbers start in an old-layout file.
int64_t OldLayoutBooksStart(TFile* file, int32_t flags, int32_t& count, bool& err) {
  int64_t pos = kHeaderFlagsOffset + 2;
  if (flags & kTwoExtraFlag)
    pos += 12;
  else if (flags & kOneExtraFlag)
    pos += 8;
  else
    pos += 4;
  const int32_t infoLength = ReadModuleInt32At(file, pos, err);
  if (err || infoLength < 0) {
    err = true;
    return 0;
  }
  pos += 4 + int64_t{infoLength};
  count = ReadModuleInt32At(file, pos, err);
  if (err || !BookCountOK(count)) {
    err = true;
    return 0;
  }
  pos += 4;
  const int64_t n = count;
  if (flags & kPlainNamesFlag)
    pos += n * kOldNameSize;
  else if (flags & kLongAbbrevsFlag)
    pos += n * kOldNameSize + n * kOldNameSize;
  else
    pos += n * kOldNameSize + n * kOldShortAbbrevsSize;
  if (flags & kAltNamesFlag) pos += n * kOldNameSize;
  return pos;
}

int64_t NewLayoutBooksStart(TFile* file, int32_t& count, bool& err) {
  TByteBuffer block;
  ReadModuleBlockAt(file, block, kNewLayoutFlagsOffset,
                    TTextFlagsRec::StoredSize() + TTextAddressPtrsRec::StoredSize(), err);
  if (err) return 0;
  TTextFlagsRec flags;
  TTextAddressPtrsRec pointers;
  int32_t pos = 0;
  flags.ReadFromBuffer(&block, pos, file->fSwap);
  pointers.ReadFromBuffer(&block, pos, file->fSwap);
  const int64_t address = pointers.fPointers[0];
  if (address <= 0) {
    err = true;
    return 0;
  }
  count = ReadModuleInt32At(file, address, err);
  if (err || !BookCountOK(count)) {
    err = true;
    return 0;
  }
  const int64_t nameSize = flags.fFlags[kAltNamesFlagByte] != 0 ? kNewNamesWithAltSize : kNewNamesSize;
  return address + 4 + int64_t{count} * nameSize;
}

}  // namespace

// ---- TBookListCache ----------------------------------------------------------------

TBookListCache::TBookListCache() = default;

TBookListCache::~TBookListCache() { fLists.FreeAll(); }

bool TBookListCache::GetBookList(const std::string& name, TIntArray& list, bool& loaded) const {
  std::lock_guard<std::mutex> guard(fLock);
  list.Clear();
  loaded = false;
  int32_t index = 0;
  if (!fNames.FindIndex(name, index)) return false;
  if (auto* books = static_cast<TIntArray*>(fLists.Get(index))) {
    list.Assign(*books);
    loaded = true;
  }
  return true;
}

void TBookListCache::Add(const std::string& name, TIntArray* list) {
  std::lock_guard<std::mutex> guard(fLock);
  ForgetLocked(name);
  fNames.Add(name);
  fLists.Add(list);
}

void TBookListCache::Forget(const std::string& name) {
  std::lock_guard<std::mutex> guard(fLock);
  ForgetLocked(name);
}

void TBookListCache::ForgetLocked(const std::string& name) {
  int32_t index = 0;
  if (!fNames.FindIndex(name, index)) return;
  fNames.Delete(index);
  fLists.DeleteAndFreeRange(index, 1);
}

void TBookListCache::Clear() {
  std::lock_guard<std::mutex> guard(fLock);
  fNames.Clear();
  fLists.FreeAll();
}

int32_t TBookListCache::Count() const {
  std::lock_guard<std::mutex> guard(fLock);
  return fNames.Count();
}

TBookListCache& BookListCache() {
  static TBookListCache cache;
  return cache;
}

// ---- reading -------------------------------------------------------------------------

TIntArray* ReadBookList(TFile* file) {
  if (file == nullptr) return nullptr;
  bool err = false;
  std::string longName;
  // Sets the byte order of a file that marks itself little-endian.
  ReadTFileHeaderName(file, longName, err);
  const int32_t minVersion = ReadInt16At(file, kMinVersionOffset, err);
  const int32_t flags = static_cast<uint16_t>(ReadInt16At(file, kHeaderFlagsOffset, err));
  if (err) return nullptr;
  int32_t count = 0;
  const int64_t start = minVersion < kNewLayoutMinVersion ? OldLayoutBooksStart(file, flags, count, err)
                                                          : NewLayoutBooksStart(file, count, err);
  TByteBuffer block;
  ReadModuleBlockAt(file, block, start, int64_t{count} * 2, err);
  if (err) return nullptr;
  auto* list = new TIntArray(static_cast<uint32_t>(std::max(count, 1)));
  // The same numbers an opened text holds (TVsMatch::BuildCanonMap): a book
  // without a number counts as 1, one past the range as the last book.
  // Otherwise a text not yet opened shares no book with an opened one.
  for (int32_t k = 0; k < count; ++k) {
    int32_t canon = block.GetInt16(k * 2, file->fSwap);
    if (canon <= 0) canon = 1;
    if (canon > kMaxCanonicalBook) canon = count;
    list->Add(canon);
  }
  return list;
}

TIntArray* CopyBookListOf(const TProtoVersion* text) {
  if (text == nullptr || !text->fVsMatch) return nullptr;
  auto* list = new TIntArray();
  const TIntArray& canon = text->fVsMatch->fBookCanon;
  for (int32_t n = 1; n <= canon.Count(); ++n) list->Add(canon.Get(n));
  return list;
}

bool LoadBookList(const std::string& name) {
  TIntArray* list = nullptr;
  TProtoModule* open = nullptr;
  bool notFound = true;
  FindLoadedModule(kLoadedTexts, name, open, notFound);
  if (auto* text = dynamic_cast<TProtoVersion*>(notFound ? nullptr : open)) {
    list = CopyBookListOf(text);
  } else {
    int32_t index = 0;
    std::u16string path;
    GetModuleFolderPath(kLoadedTexts, name, index, notFound, path);
    if (!notFound) {
      bool error = false;
      TFile* file = nullptr;
      LocateModuleFileOK(kLoadedTexts, MacRomanToUStr(name), path, error, file, true, index);
      if (!error) list = ReadBookList(file);
      DisposeTFile(file);
    }
  }
  BookListCache().Add(name, list);
  return list != nullptr;
}

bool GetModuleBookList(const std::string& name, TIntArray& list) {
  bool loaded = false;
  if (BookListCache().GetBookList(name, list, loaded)) return loaded;
  LoadBookList(name);
  return BookListCache().GetBookList(name, list, loaded) && loaded;
}

void ForgetModuleBookList(const std::string& name) { BookListCache().Forget(name); }

void ForgetAllBookLists() { BookListCache().Clear(); }

void CollectCorpora(const TIntArray& books, int32_t corpusDivisor, TIntArray& corpora) {
  if (corpusDivisor <= 0) return;
  for (int32_t n = 1; n <= books.Count(); ++n) {
    const int32_t corpus = books.Get(n) / corpusDivisor;
    if (corpus > 0 && !corpora.Contains(static_cast<int16_t>(corpus))) corpora.Add(static_cast<int16_t>(corpus));
  }
}

void CollectCorporaOf(const TProtoVersion* text, TIntArray& corpora) {
  if (text == nullptr || text->fBookNumberBase <= 0) return;
  TIntArray books;
  if (GetModuleBookList(text->GetModuleName(), books)) CollectCorpora(books, text->fBookNumberBase, corpora);
}

bool BookListsShareABook(const TIntArray& first, const TIntArray& second) {
  return first.SharesValueWith(&second);
}

bool TextsShareABook(const std::string& first, const std::string& second) {
  TIntArray a, b;
  if (!GetModuleBookList(first, a) || !GetModuleBookList(second, b)) return false;
  return BookListsShareABook(a, b);
}
