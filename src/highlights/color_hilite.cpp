#include "highlights/color_hilite.h"

#include <cstdint>
#include <filesystem>
#include <system_error>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "platform/files/file_make.h"
#include "settings/files/binary_settings_file.h"
#include "settings/files/settings_folders.h"

namespace fs = std::filesystem;

namespace {

THiliteSyncHook gSyncHook = nullptr;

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

void WriteLongs(TFile* file, const TLongIntArray& array, bool& error) {
  if (!error && array.Count() > 0)
    WriteLongIntArrayToFile(file, &array, -1, false, array.Count() * 4, error);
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

}  // namespace

void SetHiliteSyncHook(THiliteSyncHook hook) { gSyncHook = hook; }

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
  if (!error && (version < 2 || version > GetMaxFormatVersion())) {
    // Formats this class does not read: keep the file out of harm's way.
    WriteDebugLog("Highlight file: format " + std::to_string(version) + " is not read");
    error = true;
  }
  THiliteInfoRec header;
  if (!error) ReadRecordAtPosition(&header, version, file, error, swap, false);
  if (!error) {
    fMaxAbsoluteStyleNum = header.maxAbsoluteStyleNum;
    fHasPenHiliting = header.numPenInfo > 0 && version >= 4;
    if (header.lastHiliteStyle1 != 0) fLastHiliteStyle1 = header.lastHiliteStyle1;
    if (header.lastHiliteStyle2 != 0) fLastHiliteStyle2 = header.lastHiliteStyle2;
    if (header.lastHiliteStyle3 != 0) fLastHiliteStyle3 = header.lastHiliteStyle3;
  }
  const int32_t styleSize = version == 2 ? THiliteStyle::OldStoredSize() : THiliteStyle::StoredSize();
  if (!error && (header.numStyles < 0 || header.numCorpusInfo < 0 || header.numToolInfo < 0 ||
                 header.numPenInfo < 0))
    error = true;
  if (CountFits(file, header.numStyles, styleSize, error)) {
    TByteBuffer buffer(0);
    ReadTFileToBuffer(file, buffer, -1, header.numStyles * styleSize, false, error);
    if (!error) {
      fTheStyles->ClearDataAndFree();
      for (int32_t n = 0; n < header.numStyles; ++n) {
        auto style = std::make_unique<THiliteStyle>();
        int32_t pos = n * styleSize;
        if (version == 2)
          style->ReadFromOldBuffer(&buffer, pos, swap);
        else
          style->ReadFromBuffer(&buffer, pos, swap);
        if (!style->ValidateStyle(fMaxAbsoluteStyleNum)) continue;
        style->UpgradeRevision();
        fTheStyles->Add(style.release());
      }
      fNumStyles = fTheStyles->Count();
    }
  }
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
    if (!error) fToolInfo.push_back(std::move(rec));
  }
  if (!error && fHasPenHiliting) {
    fPenInfo = std::make_unique<std::vector<std::unique_ptr<THilitePenInfoRec>>>();
    for (int32_t p = 0; !error && p < header.numPenInfo; ++p) {
      auto rec = std::make_unique<THilitePenInfoRec>();
      ReadRecordAtPosition(&rec->fPenHeader, version, file, error, swap, false);
      if (!error && rec->fPenHeader.numRefs > INT32_MAX / 2) error = true;
      ReadLongs(file, rec->fPenRefs, error ? 0 : rec->fPenHeader.numRefs * 2, error);
      ReadLongs(file, rec->fPenPtrs, rec->fPenHeader.numRefs, error);
      ReadDoubles(file, rec->fPenTimeStamps, rec->fPenHeader.numRefs, error);
      if (!error && rec->fPenHeader.numPens > INT32_MAX / TPenHiliteArray::kValuesPerItem) error = true;
      ReadLongs(file, rec->fPenHiliteInfo, error ? 0 : rec->fPenHeader.numPens * TPenHiliteArray::kValuesPerItem, error);
      if (!error) fPenInfo->push_back(std::move(rec));
    }
  }
  if (error) fDamaged = true;
  CloseThreadFile();
  fHiliteToolsToUpdate.clear();
  for (const auto& tool : fToolInfo) fHiliteToolsToUpdate.push_back(tool->fHiliteInfo.toolName);
  fNumHiliteToolsToUpdate = static_cast<int32_t>(fHiliteToolsToUpdate.size());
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
    WriteLongs(file, rec->fVersePtrs, error);
    WriteDoubles(file, rec->fVerseTimeStamps, error);
    if (!error && data.numHilites > 0) rec->fVerseHiliteInfo.WriteHilitesToFile(file, error);
  }
  for (const auto& rec : fToolInfo) {
    TColorHiliteToolDataRec& data = rec->fHiliteInfo;
    data.numParagraphs = rec->fParagraphs.Count();
    data.numHilites = rec->fToolHiliteInfo.GetHiliteCount();
    if (data.numHilites < 0 || data.numHilites > kMaxRecordsPerGroup) error = true;
    WriteRecordHere(file, data, TColorHiliteToolDataRec::StoredSize(), error);
    WriteLongs(file, rec->fParagraphs, error);
    WriteLongs(file, rec->fToolPtrs, error);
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
      WriteLongs(file, rec->fPenRefs, error);
      WriteLongs(file, rec->fPenPtrs, error);
      WriteDoubles(file, rec->fPenTimeStamps, error);
      WriteLongs(file, rec->fPenHiliteInfo, error);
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
    return;
  }
  fDamaged = false;
  if (gSyncHook != nullptr) gSyncHook();
}
