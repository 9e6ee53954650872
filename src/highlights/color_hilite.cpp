#include "highlights/color_hilite.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "foundation/debug_log.h"
#include "foundation/number_format.h"
#include "framework/application/application.h"
#include "framework/services/alert_routing.h"
#include "platform/menus/menu_items.h"
#include "platform/menus/menus.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "settings/files/binary_settings_file.h"
#include "settings/files/file_blocks.h"
#include "settings/files/settings_folders.h"

namespace fs = std::filesystem;

namespace {

THiliteSyncHook gSyncHook = nullptr;

// The sync kind of highlight files.
constexpr int32_t kHighlightsSyncKind = 1;
constexpr int16_t kNewerFileAlertList = 7500;
constexpr int16_t kNewerFileAlertIndex = 49;
// The highlight menu, emptied after every open and write so that it is rebuilt from the file.
constexpr int32_t kHiliteMenuNumber = 184;

std::u16string NameWithoutExtension(const std::string& path) {
  return UStrFromNativePath(fs::path(path).stem().string());
}


// True when count items of itemSize bytes can follow where the file stands.
bool CountFits(TFile* file, int32_t count, int64_t itemSize, bool& error) {
  if (error) return false;
  if (count < 0 || static_cast<int64_t>(count) * itemSize > INT32_MAX ||
      !TFileHoldsBytes(file, -1, static_cast<int64_t>(count) * itemSize)) {
    WriteDebugLog("Highlight file: count " + std::to_string(count) + " does not fit the file");
    error = true;
    return false;
  }
  return count > 0;
}

void WriteRecordHere(TFile* file, const TRecord& record, int32_t size, bool& error) {
  if (error) return;
  TByteBuffer buffer(size);
  int32_t pos = 0;
  record.WriteToBuffer(&buffer, pos, GetTFileSwap(file));
  WriteTFileFromBuffer(file, buffer, -1, size, false, error);
}

void WriteDoubles(TFile* file, const TDoubleArray& array, bool& error) {
  if (!error && array.Count() > 0)
    WriteDoubleArrayToFile(file, &array, -1, false, array.Count() * 8, error);
}

void ReadLongs(TFile* file, TLongIntArray& array, int32_t count, bool& error) {
  array.Clear();
  if (CountFits(file, count, 4, error)) ReadLongIntArrayFromFile(file, array, -1, count, 1, error);
}

void ReadDoubles(TFile* file, TDoubleArray& array, int32_t count, bool& error) {
  array.Clear();
  if (CountFits(file, count, 8, error)) ReadDoubleArrayFromFile(file, array, -1, count, 1, error);
}

// Each entry's first record: from 1 on, never going back, never past the
// records. The look-ups walk the ranges these give, so a damaged pointer
// would send them far outside the records.
void CheckEntryPointers(const TLongIntArray& ptrs, int32_t recordCount, bool& error) {
  if (error) return;
  int32_t previous = 1;
  for (int32_t i = 1; i <= ptrs.Count(); ++i) {
    const int32_t at = ptrs.Get(i);
    if (at < previous || at > recordCount + 1) {
      WriteDebugLog("Highlight file: entry pointer " + std::to_string(at) + " is out of order or range");
      error = true;
      return;
    }
    previous = at;
  }
}

// One pointer per verse of the verse list: a pane finds a verse's entry by
// its place in the list, and its records through the pointer at that place.
void CheckVerseCount(const THiliteVerseInfoRec& rec, bool& error) {
  if (error || rec.GetNumVerses() == rec.fVersePtrs.Count()) return;
  WriteDebugLog("Highlight file: " + std::to_string(rec.GetNumVerses()) + " verses with " +
                std::to_string(rec.fVersePtrs.Count()) + " entry pointers");
  error = true;
}

}  // namespace

void SetHiliteSyncHook(THiliteSyncHook hook) { gSyncHook = hook; }

void EmptyHiliteMenu() {
  if (TMenu* menu = FindMenuByNumber(kHiliteMenuNumber)) DeleteAllMenuItems(menu);
}

TColorHilite::TColorHilite(const std::u16string& fileName, const TFile* file)
    : TColorHiliteSettingsFile(fileName, fOpenFailed, file) {
  // An unusable or newer file is not read: the object keeps its default style,
  // and the file is kept aside before anything writes over it.
  fMaxAbsoluteStyleNum = fNumStyles;
  fDamaged = fOpenFailed;
  if (fDamaged) return;
  bool error = false;
  // The file layer may already have made the missing file: empty means new.
  std::error_code ec;
  if (IsNewFile() || fs::file_size(GetPath(), ec) == 0) {
    WriteFile(error);
    return;
  }
  ReadFile(error);
}

TColorHilite::~TColorHilite() = default;

void TColorHilite::RememberRecentHiliteStyle(int16_t style) {
  if (style == fLastHiliteStyle1) return;
  if (style != fLastHiliteStyle2) fLastHiliteStyle3 = fLastHiliteStyle2;
  fLastHiliteStyle2 = fLastHiliteStyle1;
  fLastHiliteStyle1 = style;
}

void TColorHilite::ReadFile(bool& error) {
  std::shared_ptr<TFile> handle = GetThreadFile(error);
  if (error || !handle) {
    fDamaged = true;
    return;
  }
  TFile* file = handle.get();
  const bool swap = GetTFileSwap(file);
  int32_t version = 0;
  ReadTFileInt32(file, version, 0, false, swap, error);
  if (!error && version > GetMaxFormatVersion()) {
    // A newer program's file: read nothing, and keep it before anything writes over it.
    WriteDebugLog("Highlight file: format " + std::to_string(version) + " is newer than this program reads");
    CloseThreadFile();
    fDamaged = true;
    ShowAlertW(kNewerFileAlertList, kNewerFileAlertIndex, NameWithoutExtension(GetPath()));
    return;
  }
  if (!error && version < 2) {
    ReadOldFile(file, version, error);
  } else {
    THiliteInfoRec header;
    if (!error) ReadRecordAtPosition(&header, version, file, error, swap, false);
    if (!error) {
      fMaxAbsoluteStyleNum = header.maxAbsoluteStyleNum;
      fHasPenHiliting = header.numPenInfo > 0 && version >= 4;
      if (header.lastHiliteStyle1 != 0) fLastHiliteStyle1 = header.lastHiliteStyle1;
      if (header.lastHiliteStyle2 != 0) fLastHiliteStyle2 = header.lastHiliteStyle2;
      if (header.lastHiliteStyle3 != 0) fLastHiliteStyle3 = header.lastHiliteStyle3;
    }
    if (!error && (header.numStyles < 0 || header.numCorpusInfo < 0 || header.numToolInfo < 0 ||
                   header.numPenInfo < 0))
      error = true;
    if (!error) ReadStyles(file, header.numStyles, version, 0, error);
    ReadGroups(file, version, header, error);
  }
  if (error) fDamaged = true;
  CloseThreadFile();
  fHiliteToolsToUpdate.clear();
  for (const auto& tool : fToolInfo) fHiliteToolsToUpdate.push_back(tool->fHiliteInfo.toolName);
  fNumHiliteToolsToUpdate = static_cast<int32_t>(fHiliteToolsToUpdate.size());
}

void TColorHilite::ReadStyles(TFile* file, int32_t count, int32_t version, double oldFileTime, bool& error) {
  const bool swap = GetTFileSwap(file);
  const int32_t styleSize = version <= 2 ? THiliteStyle::OldStoredSize() : THiliteStyle::StoredSize();
  if (!CountFits(file, count, styleSize, error)) return;
  TByteBuffer buffer(0);
  ReadTFileToBuffer(file, buffer, -1, count * styleSize, false, error);
  if (error) return;
  std::vector<std::unique_ptr<THiliteStyle>> valid;
  for (int32_t n = 0; n < count; ++n) {
    auto style = std::make_unique<THiliteStyle>();
    int32_t pos = n * styleSize;
    if (version <= 2)
      style->ReadFromOldBuffer(&buffer, pos, swap);
    else
      style->ReadFromBuffer(&buffer, pos, swap);
    if (version < 2) {
      // The oldest files number their styles by place and keep no times.
      style->absStyleNum = n + 1;
      style->lastModTime = oldFileTime;
    }
    if (!style->ValidateStyle(fMaxAbsoluteStyleNum)) continue;
    style->UpgradeRevision();
    valid.push_back(std::move(style));
  }
  // Styles that were there and are all unusable: the file is damaged, and the
  // default style stays so that highlighting still works.
  if (count > 0 && valid.empty()) {
    WriteDebugLog("Highlight file: none of its " + std::to_string(count) + " styles is valid");
    error = true;
    return;
  }
  if (valid.empty()) return;
  fTheStyles->ClearDataAndFree();
  for (auto& style : valid) fTheStyles->Add(style.release());
  fNumStyles = fTheStyles->Count();
}

void TColorHilite::ReadGroups(TFile* file, int32_t version, const THiliteInfoRec& header, bool& error) {
  const bool swap = GetTFileSwap(file);
  for (int32_t c = 0; !error && c < header.numCorpusInfo; ++c) {
    auto rec = std::make_unique<THiliteVerseInfoRec>();
    ReadRecordAtPosition(&rec->fHiliteInfo, version, file, error, swap, false);
    if (!error) rec->fAbsRefList.RecallAbsRefList(file, false, error);
    if (CountFits(file, rec->fHiliteInfo.numTexts, 32, error))
      ReadStrArrayFromFile(file, rec->fTheTexts, -1, 32, rec->fHiliteInfo.numTexts, error);
    ReadLongs(file, rec->fVersePtrs, rec->fHiliteInfo.numVerses, error);
    ReadDoubles(file, rec->fVerseTimeStamps, rec->fHiliteInfo.numVerses, error);
    if (CountFits(file, rec->fHiliteInfo.numHilites, TVerseHiliteArray::kEntrySize, error))
      rec->fVerseHiliteInfo.ReadHilitesFromFile(file, rec->fHiliteInfo.numHilites, error);
    CheckEntryPointers(rec->fVersePtrs, rec->fVerseHiliteInfo.GetHiliteCount(), error);
    CheckVerseCount(*rec, error);
    if (!error) fCorpusInfo.push_back(std::move(rec));
  }
  for (int32_t t = 0; !error && t < header.numToolInfo; ++t) {
    auto rec = std::make_unique<THiliteToolInfoRec>();
    ReadRecordAtPosition(&rec->fHiliteInfo, version, file, error, swap, false);
    ReadLongs(file, rec->fParagraphs, rec->fHiliteInfo.numParagraphs, error);
    ReadLongs(file, rec->fToolPtrs, rec->fHiliteInfo.numParagraphs, error);
    ReadDoubles(file, rec->fTimeStamps, rec->fHiliteInfo.numParagraphs, error);
    if (CountFits(file, rec->fHiliteInfo.numHilites, TToolHiliteArray::kEntrySize, error))
      rec->fToolHiliteInfo.ReadHilitesFromFile(file, rec->fHiliteInfo.numHilites, error);
    CheckEntryPointers(rec->fToolPtrs, rec->fToolHiliteInfo.GetHiliteCount(), error);
    if (!error) fToolInfo.push_back(std::move(rec));
  }
  if (!error && fHasPenHiliting) {
    fPenInfo = std::make_unique<std::vector<std::unique_ptr<THilitePenInfoRec>>>();
    for (int32_t p = 0; !error && p < header.numPenInfo; ++p) {
      auto rec = std::make_unique<THilitePenInfoRec>();
      ReadRecordAtPosition(&rec->fPenHeader, version, file, error, swap, false);
      // Checked before they are multiplied: a negative count would overflow.
      if (!error && (rec->fPenHeader.numRefs < 0 || rec->fPenHeader.numRefs > INT32_MAX / 2)) error = true;
      ReadLongs(file, rec->fPenRefs, error ? 0 : rec->fPenHeader.numRefs * 2, error);
      ReadLongs(file, rec->fPenPtrs, rec->fPenHeader.numRefs, error);
      ReadDoubles(file, rec->fPenTimeStamps, rec->fPenHeader.numRefs, error);
      if (!error && (rec->fPenHeader.numPens < 0 ||
                     rec->fPenHeader.numPens > INT32_MAX / TPenHiliteArray::kValuesPerItem))
        error = true;
      ReadLongs(file, rec->fPenHiliteInfo, error ? 0 : rec->fPenHeader.numPens * TPenHiliteArray::kValuesPerItem, error);
      CheckEntryPointers(rec->fPenPtrs, rec->fPenHiliteInfo.GetHiliteCount(), error);
      if (!error) fPenInfo->push_back(std::move(rec));
    }
  }
}

void TColorHilite::ReadOldFile(TFile* file, int32_t version, bool& error) {
  const bool swap = GetTFileSwap(file);
  // Old files keep no times: everything counts as changed when the file was last written.
  double fileTime = 0;
  std::error_code ec;
  const auto written = fs::last_write_time(GetPath(), ec);
  if (!ec) {
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::seconds>(
        (written - fs::file_time_type::clock::now() + std::chrono::system_clock::now()).time_since_epoch());
    fileTime = UnixTimeToAbsoluteTime(static_cast<double>(sinceEpoch.count()));
  }
  int32_t numStyles = 0;
  ReadTFileInt32(file, numStyles, -1, false, swap, error);
  if (!error) {
    fMaxAbsoluteStyleNum = numStyles;
    ReadStyles(file, numStyles, version, fileTime, error);
  }
  auto stamps = [fileTime](TDoubleArray& array, int32_t count) {
    array.Clear();
    for (int32_t i = 0; i < count; ++i) array.Add(fileTime);
  };
  auto readCorpus = [&](THiliteVerseInfoRec& rec) {
    if (version <= 0) {
      rec.fAbsRefList.RecallAbsRefList(file, true, error);
      TByteBuffer buffer(0);
      const int32_t size = TColorHiliteDataRec::GetVersion0Size();
      ReadTFileToBuffer(file, buffer, -1, size, false, error);
      int32_t pos = 0;
      if (!error) rec.fHiliteInfo.ReadVersion0FromBuffer(&buffer, pos, swap);
    } else {
      ReadRecordAtPosition(&rec.fHiliteInfo, version, file, error, swap, false);
      if (!error) rec.fAbsRefList.RecallAbsRefList(file, false, error);
    }
    if (CountFits(file, rec.fHiliteInfo.numTexts, 32, error))
      ReadStrArrayFromFile(file, rec.fTheTexts, -1, 32, rec.fHiliteInfo.numTexts, error);
    ReadLongs(file, rec.fVersePtrs, rec.fHiliteInfo.numVerses, error);
    if (!error) stamps(rec.fVerseTimeStamps, rec.fHiliteInfo.numVerses);
    if (CountFits(file, rec.fHiliteInfo.numHilites, TVerseHiliteArray::kOldEntrySize, error))
      rec.fVerseHiliteInfo.ReadOldHilitesFromFile(file, rec.fHiliteInfo.numHilites, error);
    CheckEntryPointers(rec.fVersePtrs, rec.fVerseHiliteInfo.GetHiliteCount(), error);
    CheckVerseCount(rec, error);
  };
  if (version <= 0) {
    auto rec = std::make_unique<THiliteVerseInfoRec>();
    readCorpus(*rec);
    if (!error) fCorpusInfo.push_back(std::move(rec));
    return;
  }
  int32_t numCorpora = 0;
  ReadTFileInt32(file, numCorpora, -1, false, swap, error);
  if (!error && numCorpora < 0) error = true;
  for (int32_t c = 0; !error && c < numCorpora; ++c) {
    auto rec = std::make_unique<THiliteVerseInfoRec>();
    readCorpus(*rec);
    if (!error) fCorpusInfo.push_back(std::move(rec));
  }
  int32_t numTools = 0;
  ReadTFileInt32(file, numTools, -1, false, swap, error);
  if (!error && numTools < 0) error = true;
  for (int32_t t = 0; !error && t < numTools; ++t) {
    auto rec = std::make_unique<THiliteToolInfoRec>();
    ReadRecordAtPosition(&rec->fHiliteInfo, version, file, error, swap, false);
    ReadLongs(file, rec->fParagraphs, rec->fHiliteInfo.numParagraphs, error);
    ReadLongs(file, rec->fToolPtrs, rec->fHiliteInfo.numParagraphs, error);
    if (!error) stamps(rec->fTimeStamps, rec->fHiliteInfo.numParagraphs);
    if (CountFits(file, rec->fHiliteInfo.numHilites, TToolHiliteArray::kOldEntrySize, error))
      rec->fToolHiliteInfo.ReadOldHilitesFromFile(file, rec->fHiliteInfo.numHilites, error);
    CheckEntryPointers(rec->fToolPtrs, rec->fToolHiliteInfo.GetHiliteCount(), error);
    if (!error) fToolInfo.push_back(std::move(rec));
  }
}

std::u16string TColorHilite::ToUString(const std::u16string& prefix) const {
  std::u16string s = TColorHiliteSettingsFile::ToUString(prefix);
  const std::u16string lead = prefix + u"\t";
  auto line = [&](const char16_t* name, const std::u16string& value) { s += lead + name + u": " + value + u"\r"; };
  line(u"fLastDialogItem", NumToUStr(fLastDialogItem));
  line(u"fLastHiliteStyle1", NumToUStr(fLastHiliteStyle1));
  line(u"fLastHiliteStyle2", NumToUStr(fLastHiliteStyle2));
  line(u"fLastHiliteStyle3", NumToUStr(fLastHiliteStyle3));
  line(u"fMaxAbsoluteStyleNum", NumToUStr(fMaxAbsoluteStyleNum));
  line(u"fNumHiliteToolsToUpdate", NumToUStr(fNumHiliteToolsToUpdate));
  std::u16string corpora;
  for (const auto& rec : fCorpusInfo) corpora += u"\r" + rec->ToUString(lead + u"\t");
  line(u"fCorpusInfo", NumToUStr(GetNumCorpora()) + corpora);
  std::u16string tools;
  for (const auto& rec : fToolInfo) tools += u"\r" + rec->ToUString(lead + u"\t");
  line(u"fToolInfo", NumToUStr(GetNumTools()) + tools);
  std::u16string names;
  for (const std::string& name : fHiliteToolsToUpdate) names += (names.empty() ? u"" : u", ") + MacRomanToUStr(name);
  line(u"fHiliteToolsToUpdate", names);
  line(u"fPenInfo", fPenInfo ? NumToUStr(GetNumPenInfos()) : std::u16string(u"nil"));
  line(u"fHasPenHiliting", fHasPenHiliting ? u"TRUE" : u"FALSE");
  return s;
}

THiliteVerseInfoRec* TColorHilite::GetCorpusInfo(int32_t n) const {
  return n >= 1 && n <= GetNumCorpora() ? fCorpusInfo[n - 1].get() : nullptr;
}

THiliteToolInfoRec* TColorHilite::GetToolInfo(int32_t n) const {
  return n >= 1 && n <= GetNumTools() ? fToolInfo[n - 1].get() : nullptr;
}

THilitePenInfoRec* TColorHilite::GetPenInfoRec(int32_t n) const {
  return n >= 1 && n <= GetNumPenInfos() ? (*fPenInfo)[n - 1].get() : nullptr;
}

void TColorHilite::FindCorpus(int16_t corpusNum, bool add, int32_t& index) {
  for (index = 1; index <= GetNumCorpora(); ++index)
    if (fCorpusInfo[index - 1]->fHiliteInfo.corpus == corpusNum) return;
  index = 0;
  if (!add || GetNumCorpora() >= kMaxHiliteCorpora) return;
  auto rec = std::make_unique<THiliteVerseInfoRec>();
  rec->fHiliteInfo.corpus = corpusNum;
  fCorpusInfo.push_back(std::move(rec));
  index = GetNumCorpora();
}

void TColorHilite::FindToolInfo(const std::string& toolName, bool create, int32_t& index) {
  for (index = 1; index <= GetNumTools(); ++index)
    if (fToolInfo[index - 1]->fHiliteInfo.toolName == toolName) return;
  index = 0;
  if (!create) return;
  auto rec = std::make_unique<THiliteToolInfoRec>();
  rec->fHiliteInfo.toolName = toolName;
  fToolInfo.push_back(std::move(rec));
  index = GetNumTools();
}

void TColorHilite::FindPenInfo(const std::string& moduleName, bool isTool, bool create, int32_t& index) {
  for (index = 1; index <= GetNumPenInfos(); ++index)
    if ((*fPenInfo)[index - 1]->fPenHeader.moduleName == moduleName) return;
  index = 0;
  if (!create) return;
  if (!fPenInfo) fPenInfo = std::make_unique<std::vector<std::unique_ptr<THilitePenInfoRec>>>();
  fPenInfo->push_back(THilitePenInfoRec::CreateFor(moduleName, isTool));
  index = GetNumPenInfos();
}

void TColorHilite::WriteContents(TFile* file, bool& error) {
  const bool swap = GetTFileSwap(file);
  WriteTFileInt32(file, GetFormatVersion(), 0, false, swap, error);
  THiliteInfoRec header;
  header.numStyles = static_cast<int16_t>(fNumStyles);
  header.numCorpusInfo = static_cast<int16_t>(GetNumCorpora());
  header.numToolInfo = static_cast<int16_t>(GetNumTools());
  header.lastHiliteStyle1 = fLastHiliteStyle1;
  header.lastHiliteStyle2 = fLastHiliteStyle2;
  header.lastHiliteStyle3 = fLastHiliteStyle3;
  header.maxAbsoluteStyleNum = fMaxAbsoluteStyleNum;
  header.numPenInfo = GetNumPenInfos();
  WriteRecordHere(file, header, THiliteInfoRec::StoredSize(), error);
  if (!error && fNumStyles > 0) {
    TByteBuffer buffer(fNumStyles * THiliteStyle::StoredSize());
    for (int32_t n = 1; n <= fNumStyles; ++n) {
      int32_t pos = (n - 1) * THiliteStyle::StoredSize();
      if (const THiliteStyle* style = fTheStyles->GetStyle(n)) style->WriteToBuffer(&buffer, pos, swap);
    }
    WriteTFileFromBuffer(file, buffer, -1, buffer.GetSize(), false, error);
  }
  for (const auto& rec : fCorpusInfo) {
    // The stored counts follow the arrays.
    TColorHiliteDataRec& data = rec->fHiliteInfo;
    data.numTexts = static_cast<int32_t>(rec->fTheTexts.Count());
    data.numVerses = rec->fVersePtrs.Count();
    data.numHilites = rec->fVerseHiliteInfo.GetHiliteCount();
    WriteRecordHere(file, data, TColorHiliteDataRec::StoredSize(), error);
    rec->fAbsRefList.WriteToFile(file, error);
    if (!error && data.numTexts > 0)
      WriteStrArrayToFile(file, &rec->fTheTexts, -1, false, data.numTexts * 32, error);
    WriteLongIntArray(file, rec->fVersePtrs.Count(), &rec->fVersePtrs, error, false);
    WriteDoubles(file, rec->fVerseTimeStamps, error);
    if (!error && data.numHilites > 0) rec->fVerseHiliteInfo.WriteHilitesToFile(file, error);
  }
  for (const auto& rec : fToolInfo) {
    TColorHiliteToolDataRec& data = rec->fHiliteInfo;
    data.numParagraphs = rec->fParagraphs.Count();
    data.numHilites = rec->fToolHiliteInfo.GetHiliteCount();
    if (data.numHilites < 0 || data.numHilites > kMaxRecordsPerGroup) error = true;
    WriteRecordHere(file, data, TColorHiliteToolDataRec::StoredSize(), error);
    WriteLongIntArray(file, rec->fParagraphs.Count(), &rec->fParagraphs, error, false);
    WriteLongIntArray(file, rec->fToolPtrs.Count(), &rec->fToolPtrs, error, false);
    WriteDoubles(file, rec->fTimeStamps, error);
    if (!error && data.numHilites > 0) rec->fToolHiliteInfo.WriteHilitesToFile(file, error);
  }
  if (fPenInfo) {
    for (const auto& rec : *fPenInfo) {
      TPenHiliteHeaderRec& data = rec->fPenHeader;
      data.numRefs = rec->fPenRefs.Count() / 2;
      data.numPens = rec->fPenHiliteInfo.GetHiliteCount();
      if (data.numPens < 0 || data.numPens > kMaxRecordsPerGroup) error = true;
      data.reserved1 = data.reserved2 = 0;
      WriteRecordHere(file, data, TPenHiliteHeaderRec::StoredSize(), error);
      WriteLongIntArray(file, rec->fPenRefs.Count(), &rec->fPenRefs, error, false);
      WriteLongIntArray(file, rec->fPenPtrs.Count(), &rec->fPenPtrs, error, false);
      WriteDoubles(file, rec->fPenTimeStamps, error);
      WriteLongIntArray(file, rec->fPenHiliteInfo.Count(), &rec->fPenHiliteInfo, error, false);
    }
  }
}

void TColorHilite::WriteFile(bool& error) {
  error = false;
  const std::string path = GetPath();
  if (path.empty()) {
    error = true;
    return;
  }
  // A file read only in part still holds what this object lost: keep it first.
  if (fDamaged && !KeepDamagedFile("Highlight file could not be read in full")) {
    error = true;
    return;
  }
  const std::string temp = path + ".saving";
  std::error_code ec;
  fs::remove(temp, ec);
  bool created = false;
  TFile* file = nullptr;
  int16_t err = 0;
  if (!CreateEmptyFileIfMissing(temp, created) || !GetFileFromFullPathOK(AnsiToUStr(temp), err, file) ||
      file == nullptr) {
    if (file != nullptr) DisposeTFile(file);
    fs::remove(temp, ec);
    error = true;
    return;
  }
  OpenTFile(file, error);
  if (!error) {
    SetTFileSwap(file, true);
    WriteContents(file, error);
    CloseTFile(file, true);
  }
  DisposeTFile(file);
  if (!error) {
    CloseThreadFile();
    fs::rename(temp, path, ec);
    if (ec) error = true;
  }
  if (error) {
    WriteDebugLog("Highlight file could not be written: " + path);
    fs::remove(temp, ec);
    EmptyHiliteMenu();
    return;
  }
  fDamaged = false;
  EmptyHiliteMenu();
  if (gSyncHook != nullptr)
    gSyncHook();
  else if (TApplication* app = TheApplication())
    app->MarkSyncNeeded(kHighlightsSyncKind);
}
