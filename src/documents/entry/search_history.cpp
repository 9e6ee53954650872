#include "documents/entry/search_history.h"

#include <algorithm>
#include <cstring>

#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_file_io.h"
#include "documents/export/single_verse.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/data/style_records.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/fonts/system_font.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "platform/text/string_lists.h"
#include "text/layout/text_object.h"

namespace {

int16_t ClampShort(int32_t v) { return static_cast<int16_t>(std::clamp<int32_t>(v, 0, INT16_MAX)); }

// The fragment's Unicode form; its bytes stay as they are.
void BuildUnicodeForm(TSingleVerse& verse) {
  const std::string bytes = verse.fChars;
  const int32_t count = verse.fNumChars;
  verse.ConvertToUnicode(false);
  verse.fChars = bytes;
  verse.fNumChars = count;
}

}  // namespace

// ---- records ----------------------------------------------------------------------

TRecord* TSearchHistoryInfoRec::Clone() const {
  auto* copy = new TSearchHistoryInfoRec();
  copy->fTextLength = fTextLength;
  copy->fStyleCount = fStyleCount;
  copy->fSetting1 = fSetting1;
  copy->fSetting2 = fSetting2;
  copy->fFontNameBytes = fFontNameBytes;
  copy->fModuleLanguage = fModuleLanguage;
  copy->fAlternative = fAlternative;
  copy->fUTF8 = fUTF8;
  return copy;
}

void TSearchHistoryInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, fTextLength, swap, pos);
  BufPutInt32(buffer, fStyleCount, swap, pos);
  BufPutInt16(buffer, fSetting1, swap, pos);
  BufPutInt16(buffer, fSetting2, swap, pos);
  BufPutInt32(buffer, fFontNameBytes, swap, pos);
  for (int i = 0; i < 3; ++i) BufPutInt32(buffer, 0, swap, pos);
  BufPutBoolean(buffer, fModuleLanguage, pos);
  BufPutBoolean(buffer, fAlternative, pos);
  BufPutBoolean(buffer, fUTF8, pos);
  BufPutByte(buffer, 0, pos);
}

void TSearchHistoryInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt32(buffer, swap, fTextLength, pos);
  BufGetInt32(buffer, swap, fStyleCount, pos);
  BufGetInt16(buffer, swap, fSetting1, pos);
  BufGetInt16(buffer, swap, fSetting2, pos);
  BufGetInt32(buffer, swap, fFontNameBytes, pos);
  pos += 12;
  BufGetBoolean(buffer, fModuleLanguage, pos);
  BufGetBoolean(buffer, fAlternative, pos);
  BufGetBoolean(buffer, fUTF8, pos);
  pos += 1;
}

TRecord* TSaveTextHistoryStyleInfoRec::Clone() const {
  auto* copy = new TSaveTextHistoryStyleInfoRec();
  copy->fRunStart = fRunStart;
  copy->fFontNumber = fFontNumber;
  copy->fSize = fSize;
  copy->fRev = fRev;
  copy->fForceUnicode = fForceUnicode;
  return copy;
}

void TSaveTextHistoryStyleInfoRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt16(buffer, fRunStart, swap, pos);
  BufPutInt16(buffer, fFontNumber, swap, pos);
  BufPutInt16(buffer, fSize, swap, pos);
  BufPutBoolean(buffer, fRev, pos);
  BufPutBoolean(buffer, fForceUnicode, pos);
}

void TSaveTextHistoryStyleInfoRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt16(buffer, swap, fRunStart, pos);
  BufGetInt16(buffer, swap, fFontNumber, pos);
  BufGetInt16(buffer, swap, fSize, pos);
  BufGetBoolean(buffer, fRev, pos);
  BufGetBoolean(buffer, fForceUnicode, pos);
}

// ---- history ----------------------------------------------------------------------

THistory::THistory(TEntryDoc* document) : fDocument(document) {}

THistory::~THistory() = default;

TSingleVerse* THistory::Entry(int32_t n) const {
  return n >= 1 && n <= static_cast<int32_t>(fTexts.size()) ? fTexts[static_cast<size_t>(n - 1)].get() : nullptr;
}

TSearchHistoryInfoRec* THistory::Info(int32_t n) const {
  return n >= 1 && n <= static_cast<int32_t>(fInfos.size()) ? fInfos[static_cast<size_t>(n - 1)].get() : nullptr;
}

void THistory::Changed() {
  if (fDocument != nullptr && gEntryDocHooks.historyChanged != nullptr) gEntryDocHooks.historyChanged(fDocument);
}

void THistory::StoreSettings(TSearchHistoryInfoRec& info) {
  if (fDocument == nullptr) return;
  fDocument->GetHistorySettings(info.fSetting1, info.fSetting2, info.fAlternative);
}

void THistory::CopyTextInto(TSingleVerse& verse, const TText& text, bool plain) {
  if (plain) {
    verse.Clear();
    verse.fHasUTF8Chars = text.fUTF8;
    verse.AppendString(text.GetText());
  } else {
    verse.LoadFromText(text, 0, text.fLength);
  }
  verse.fHasUTF8Chars = text.fUTF8;
  BuildUnicodeForm(verse);
}

void THistory::Add(const TText& text, bool plain) {
  const std::string bytes = text.GetText();
  for (int32_t n = 1; n <= fCount; ++n) {
    const TSearchHistoryInfoRec* info = Info(n);
    const TSingleVerse* verse = Entry(n);
    // Lengths first: most entries differ there. Bytes compare exactly, so
    // entries that differ in case stay apart.
    if (info == nullptr || verse == nullptr || info->fTextLength != static_cast<int32_t>(bytes.size())) continue;
    if (verse->Text() == bytes) {
      MoveToFront(n, text, plain);
      return;
    }
  }
  auto info = std::make_unique<TSearchHistoryInfoRec>();
  StoreSettings(*info);
  info->fModuleLanguage = fDocument != nullptr && fDocument->UsesModuleLanguage();
  info->fUTF8 = text.fUTF8;
  auto verse = std::make_unique<TSingleVerse>();
  CopyTextInto(*verse, text, plain);
  info->fTextLength = verse->fNumChars;
  info->fStyleCount = verse->RunCount();
  fTexts.insert(fTexts.begin(), std::move(verse));
  fInfos.insert(fInfos.begin(), std::move(info));
  while (static_cast<int32_t>(fTexts.size()) > kMaxHistoryEntries) {
    fTexts.pop_back();
    fInfos.pop_back();
  }
  fCount = static_cast<int32_t>(fTexts.size());
  Changed();
}

void THistory::MoveToFront(int32_t n, const TText& text, bool plain) {
  if (n < 1 || n > fCount) return;
  if (n > 1) {
    auto verse = std::move(fTexts[static_cast<size_t>(n - 1)]);
    auto info = std::move(fInfos[static_cast<size_t>(n - 1)]);
    fTexts.erase(fTexts.begin() + (n - 1));
    fInfos.erase(fInfos.begin() + (n - 1));
    fTexts.insert(fTexts.begin(), std::move(verse));
    fInfos.insert(fInfos.begin(), std::move(info));
  }
  TSingleVerse& verse = *fTexts.front();
  TSearchHistoryInfoRec& info = *fInfos.front();
  if (info.fStyleCount == 0 && !plain) {
    CopyTextInto(verse, text, false);
    info.fTextLength = verse.fNumChars;
    info.fStyleCount = verse.RunCount();
  }
  StoreSettings(info);
  Changed();
}

void THistory::GetEntry(int32_t n, std::string& bytes, bool& alternative, bool& moduleLanguage, int16_t& setting2,
                        int16_t& setting1, int32_t& length) const {
  const TSingleVerse* verse = Entry(n);
  const TSearchHistoryInfoRec* info = Info(n);
  if (n < 1 || n > fCount || verse == nullptr || info == nullptr) {
    bytes.clear();
    length = 0;
    alternative = moduleLanguage = false;
    return;
  }
  length = std::clamp(info->fTextLength, 0, verse->fNumChars);
  bytes = verse->Text().substr(0, static_cast<size_t>(length));
  alternative = info->fAlternative;
  moduleLanguage = info->fModuleLanguage;
  setting1 = info->fSetting1;
  setting2 = info->fSetting2;
}

void THistory::Clear() {
  fCount = 0;
  fTexts.clear();
  fInfos.clear();
}

void THistory::Save(TFile* file, bool& error) {
  if (fCount == 0) return;
  const bool swap = GetTFileSwap(file);
  for (int32_t n = 1; n <= fCount && !error; ++n) {
    TSingleVerse* verse = Entry(n);
    TSearchHistoryInfoRec* info = Info(n);
    if (verse == nullptr || info == nullptr) continue;
    info->fTextLength = std::min(info->fTextLength, verse->fNumChars);
    info->fStyleCount = std::min(info->fStyleCount, verse->RunCount());
    // Font numbers of families other than the program's own are handed out
    // afresh in every program run, so the names go along after the runs.
    std::string names;
    for (int32_t r = 1; r <= info->fStyleCount; ++r) {
      std::string name = verse->Run(r)->stFontName.substr(0, 255);
      names.push_back(static_cast<char>(name.size()));
      names += name;
    }
    info->fFontNameBytes = static_cast<int32_t>(names.size());
    WriteEntryRecord(file, *info, kHistoryInfoRecSize, error);
    TByteBuffer text(info->fTextLength);
    text.PutStrBytes(0, verse->Text().substr(0, static_cast<size_t>(info->fTextLength)));
    WriteEntryBlock(file, text, error);
    if (info->fStyleCount > 0) {
      TByteBuffer runs(info->fStyleCount * kHistoryStyleRecSize);
      int32_t pos = 0;
      for (int32_t r = 1; r <= info->fStyleCount; ++r) {
        const TStyleInfoRec& run = *verse->Run(r);
        TSaveTextHistoryStyleInfoRec rec;
        rec.fRunStart = ClampShort(r == 1 ? 0 : run.stStartChar);
        GetFontNumberFromName(run.stFontName, rec.fFontNumber);
        rec.fSize = run.stSize;
        rec.fRev = run.stRev;
        rec.fForceUnicode = run.stForceUnicode;
        rec.WriteToBuffer(&runs, pos, swap);
      }
      WriteEntryBlock(file, runs, error);
      TByteBuffer nameBlock(static_cast<int32_t>(names.size()));
      nameBlock.PutStrBytes(0, names);
      WriteEntryBlock(file, nameBlock, error);
    }
  }
}

void THistory::LoadNewLayout(TFile* file, bool& error) {
  const bool swap = GetTFileSwap(file);
  for (int32_t n = 1; n <= fCount && !error; ++n) {
    TByteBuffer buffer;
    ReadEntryBlock(file, kHistoryInfoRecSize, buffer, error);
    if (error) break;
    auto info = std::make_unique<TSearchHistoryInfoRec>();
    int32_t pos = 0;
    info->ReadFromBuffer(&buffer, pos, swap);
    if (info->fTextLength < 0 || info->fStyleCount < 0 || info->fFontNameBytes < 0) {
      error = true;
      break;
    }
    TByteBuffer text;
    ReadEntryBlock(file, info->fTextLength, text, error);
    std::vector<std::unique_ptr<TSaveTextHistoryStyleInfoRec>> runs;
    std::vector<std::string> names;
    if (info->fStyleCount > 0 && !error) {
      if (info->fStyleCount > INT32_MAX / kHistoryStyleRecSize) {
        error = true;
        break;
      }
      TByteBuffer block;
      ReadEntryBlock(file, info->fStyleCount * kHistoryStyleRecSize, block, error);
      int32_t p = 0;
      for (int32_t r = 0; r < info->fStyleCount && !error; ++r) {
        auto rec = std::make_unique<TSaveTextHistoryStyleInfoRec>();
        rec->ReadFromBuffer(&block, p, swap);
        runs.push_back(std::move(rec));
      }
      if (info->fFontNameBytes > 0) {
        TByteBuffer nameBlock;
        ReadEntryBlock(file, info->fFontNameBytes, nameBlock, error);
        int32_t q = 0;
        while (!error && q < nameBlock.GetSize()) {
          const int32_t length = nameBlock.GetByte(q);
          std::string name;
          nameBlock.GetStrBytes(q + 1, std::min(length, nameBlock.GetSize() - q - 1), name);
          names.push_back(name);
          q += 1 + length;
        }
      }
    }
    if (error) break;
    auto verse = std::make_unique<TSingleVerse>();
    std::string bytes;
    text.GetStrBytes(0, info->fTextLength, bytes);
    verse->fHasUTF8Chars = info->fUTF8;
    verse->AppendString(bytes);
    const int32_t length = verse->fNumChars;
    int32_t start = 0;
    for (size_t j = 0; j < runs.size(); ++j) {
      const int32_t end = j + 1 < runs.size() ? std::clamp<int32_t>(runs[j + 1]->fRunStart, start, length) : length;
      std::string fontName;
      if (j < names.size() && !names[j].empty()) {
        fontName = names[j];
      } else {
        std::u16string family;
        GetFontNameFromNumber(runs[j]->fFontNumber, family);
        fontName = UStrToMacRoman(family);
      }
      // A read entry is plain and black whatever it was.
      if (end > start)
        verse->ApplyStyle(start, end, fontName, runs[j]->fSize, 0, runs[j]->fRev, false, RGBColor{}, 0, 0, false,
                          false, runs[j]->fForceUnicode);
      start = end;
    }
    BuildUnicodeForm(*verse);
    info->fTextLength = verse->fNumChars;
    info->fStyleCount = verse->RunCount();
    fTexts.push_back(std::move(verse));
    fInfos.push_back(std::move(info));
  }
}

void THistory::LoadOldLayout(TFile* file, bool& error) {
  const bool swap = GetTFileSwap(file);
  if (fCount > INT32_MAX / 36) {
    error = true;
    return;
  }
  TByteBuffer ends;
  ReadEntryBlock(file, fCount * 4, ends, error);
  TByteBuffer records;
  ReadEntryBlock(file, fCount * kHistoryInfoRecSize, records, error);
  if (error) return;
  const int32_t total = ends.GetInt32((fCount - 1) * 4, swap);
  TByteBuffer block;
  ReadEntryBlock(file, total, block, error);
  if (error) return;
  std::string all;
  block.GetStrBytes(0, total, all);
  int32_t from = 0;
  for (int32_t n = 1; n <= fCount; ++n) {
    // Entries never reach outside the block nor before the previous end.
    const int32_t to = std::clamp(ends.GetInt32((n - 1) * 4, swap), from, total);
    std::string bytes = all.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
    auto info = std::make_unique<TSearchHistoryInfoRec>();
    if (!bytes.empty() && bytes.back() == '\t') {
      bytes.pop_back();
      info->fModuleLanguage = true;
    }
    auto verse = std::make_unique<TSingleVerse>();
    verse->AppendString(bytes);
    BuildUnicodeForm(*verse);
    info->fTextLength = verse->fNumChars;
    fTexts.push_back(std::move(verse));
    fInfos.push_back(std::move(info));
    from = to;
  }
}

void THistory::Load(int32_t count, TFile* file, bool& error, bool newLayout) {
  if (count < 1) return;
  fTexts.clear();
  fInfos.clear();
  fCount = count;
  if (!error) {
    if (newLayout)
      LoadNewLayout(file, error);
    else
      LoadOldLayout(file, error);
  }
  // What was read stays; the count never claims entries that are not there.
  fCount = static_cast<int32_t>(fTexts.size());
  Changed();
}

void THistory::CopyFrom(const THistory& other) {
  if (other.fCount == 0) return;
  fTexts.clear();
  fInfos.clear();
  for (int32_t n = 1; n <= other.fCount; ++n) {
    if (other.Entry(n) == nullptr || other.Info(n) == nullptr) continue;
    auto verse = std::make_unique<TSingleVerse>();
    verse->Assign(*other.Entry(n));
    fTexts.push_back(std::move(verse));
    fInfos.emplace_back(static_cast<TSearchHistoryInfoRec*>(other.Info(n)->Clone()));
  }
  fCount = static_cast<int32_t>(fTexts.size());
  Changed();
}

void THistory::BuildMenuItems(std::vector<THistoryMenuItem>& items, int32_t& maximum) const {
  items.clear();
  maximum = 0;
  if (fCount == 0) return;
  std::u16string text;
  GetListString(kHistoryStringList, kHistoryHeadingIndex, text);
  items.push_back({text, false, false});
  for (int32_t n = 1; n <= fCount; ++n) {
    const TSingleVerse* verse = Entry(n);
    text = verse != nullptr ? verse->fUnicode : std::u16string();
    if (text.empty() && verse != nullptr && verse->fNumChars > 0) text = MacRomanToUStr(verse->Text());
    if (text.empty()) GetListString(kHistoryStringList, kHistoryEmptyEntryIndex, text);
    items.push_back({u"  " + text, true, false});
  }
  items.push_back({u"", false, true});
  GetListString(kHistoryStringList, kHistoryClearIndex, text);
  items.push_back({text, true, false});
  maximum = fCount + 3;
}

void THistory::FillMenu(TMenu* menu) const {
  if (menu == nullptr) return;
  std::vector<THistoryMenuItem> items;
  int32_t maximum = 0;
  BuildMenuItems(items, maximum);
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].separator) {
      AppendSeparator(menu);
      continue;
    }
    AppendMenuItem(menu, items[i].text);
    if (!items[i].enabled) DisableMenuItemByNum(menu, static_cast<int16_t>(i + 1));
  }
}
