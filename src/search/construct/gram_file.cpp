#include "search/construct/gram_file.h"

#include <algorithm>
#include <string>

#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_file_io.h"
#include "documents/entry/entry_records.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/services/alert_routing.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/record_fields.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_undo.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {
constexpr int32_t kReservedLongs = 8;
}

TRecord* TGramDocRec::Clone() const {
  auto* copy = new TGramDocRec();
  copy->fAreaHeight = fAreaHeight;
  copy->fKind = fKind;
  copy->fColumnCount = fColumnCount;
  copy->fHorzScroll = fHorzScroll;
  copy->fStyleRunCount = fStyleRunCount;
  copy->fSyntaxKind = fSyntaxKind;
  copy->fVersion = fVersion;
  copy->fBothDirections = fBothDirections;
  copy->fRecycling = fRecycling;
  return copy;
}

void TGramDocRec::WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const {
  BufPutInt32(buffer, fVersion, swap, pos);
  BufPutInt16(buffer, fAreaHeight, swap, pos);
  BufPutInt16(buffer, fKind, swap, pos);
  BufPutInt16(buffer, fColumnCount, swap, pos);
  BufPutInt16(buffer, fHorzScroll, swap, pos);
  BufPutInt16(buffer, 0, swap, pos);
  BufPutInt16(buffer, fStyleRunCount, swap, pos);
  BufPutInt16(buffer, fSyntaxKind, swap, pos);
  BufPutBoolean(buffer, fBothDirections, pos);
  BufPutBoolean(buffer, fRecycling, pos);
  for (int32_t i = 0; i < kReservedLongs; ++i) BufPutInt32(buffer, 0, swap, pos);
}

void TGramDocRec::ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) {
  BufGetInt32(buffer, swap, fVersion, pos);
  BufGetInt16(buffer, swap, fAreaHeight, pos);
  BufGetInt16(buffer, swap, fKind, pos);
  BufGetInt16(buffer, swap, fColumnCount, pos);
  BufGetInt16(buffer, swap, fHorzScroll, pos);
  pos += 2;
  BufGetInt16(buffer, swap, fStyleRunCount, pos);
  BufGetInt16(buffer, swap, fSyntaxKind, pos);
  BufGetBoolean(buffer, fBothDirections, pos);
  BufGetBoolean(buffer, fRecycling, pos);
  pos += 4 * kReservedLongs;
}

bool GramDocRecIsSound(const TGramDocRec& rec) {
  const bool knownSyntax = rec.fSyntaxKind == 0 || rec.fSyntaxKind == 3 || rec.fSyntaxKind == 4;
  return knownSyntax && rec.fAreaHeight > 0 && rec.fKind >= 1 && rec.fKind <= 3 && rec.fColumnCount >= 0 &&
         rec.fStyleRunCount >= 0;
}

// ---- the construct in a workspace ----

namespace {

// The alert of a damaged saved window.
constexpr int16_t kDamagedAlertList = 7008;
constexpr int16_t kDamagedAlertIndex = 3;

TText* DescriptionText(TGramDoc& doc) { return doc.fEntryText ? doc.fEntryText->fText.get() : nullptr; }

std::string NameWithoutExtension(TFile* file) {
  std::string name = UStrToAnsi(file->fName);
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

void FreeConstructItems(TGramDoc& doc) {
  if (doc.fConnectors) doc.fConnectors->FreeItems();
  if (doc.fElements) doc.fElements->FreeColumns();
}

}  // namespace

int32_t GetConstructVersion(TGramDoc& doc) {
  int32_t version = doc.fConnectors ? doc.fConnectors->GetRequiredVersion() : 0;
  if (version < kGramSaveVersion && doc.fElements) version = std::max<int32_t>(version, doc.fElements->GetRequiredVersion());
  return std::min(version, kGramSaveVersion);
}

void WriteConstructItems(TGramDoc& doc, TByteBuffer& buffer, int32_t& pos, bool swap) {
  WriteGramItemData(&doc, buffer, pos, swap);
}

void WriteGramConstruct(TGramDoc& doc, TFile* file, bool& error) {
  if (error || file == nullptr) return;
  const bool swap = GetTFileSwap(file);
  TGramDocRec rec;
  rec.fVersion = GetConstructVersion(doc);
  rec.fAreaHeight = doc.fAreaHeight;
  rec.fKind = doc.fGramKind;
  rec.fHorzScroll = static_cast<int16_t>(doc.fHorzScroll);
  rec.fColumnCount = doc.fElements ? doc.fElements->fCount : 0;
  TText* text = DescriptionText(doc);
  // An empty description has nothing styled: no runs are stored for it.
  rec.fStyleRunCount = text != nullptr && text->fLength > 0
                           ? static_cast<int16_t>(std::min<size_t>(text->fRuns.size(), INT16_MAX))
                           : 0;
  rec.fSyntaxKind = doc.fSyntaxKind;
  rec.fBothDirections = doc.fBothDirections;
  rec.fRecycling = doc.IsRecycling();
  TByteBuffer head(kGramDocRecSize);
  int32_t pos = 0;
  rec.WriteToBuffer(&head, pos, swap);
  WriteEntryBlock(file, head, error);
  if (rec.fStyleRunCount > 0 && !error) WriteEntryStyles(&doc, file, error);
  if (error) return;
  TByteBuffer items;
  pos = 0;
  WriteConstructItems(doc, items, pos, swap);
  items.SetSize(pos);
  WriteEntryBlock(file, items, error);
}

void SaveGramDocToWorkspace(TGramDoc& doc, TFile* file, bool& error) {
  if (error || file == nullptr) return;
  WriteTFileInt32(file, 0, -1, true, GetTFileSwap(file), error);
  if (error) return;
  WriteEntryRecords(&doc, 1, file, error);
  WriteGramConstruct(doc, file, error);
}

void ReadGramDocFromWorkspace(TGramDoc& doc, TFile* file, bool& accepted, bool& error) {
  accepted = false;
  if (error || file == nullptr) return;
  const bool swap = GetTFileSwap(file);
  ReadEntryRecords(&doc, file, error);
  if (error) return;
  TGramDocRec rec;
  {
    TByteBuffer head;
    ReadEntryBlock(file, kGramDocRecSize, head, error);
    if (error) return;
    int32_t pos = 0;
    rec.ReadFromBuffer(&head, pos, swap);
  }
  if (!doc.CheckSaveVersionOK(rec.fVersion, NameWithoutExtension(file))) return;
  // Counts, kinds and heights the window would divide by or index with are
  // checked before anything is taken over.
  if (!GramDocRecIsSound(rec) || !TFileHoldsBytes(file, -1, int64_t(rec.fColumnCount) * 2 + 2)) {
    WriteDebugLog("TGramDoc: damaged construct record in workspace");
    ShowAlertMac(kDamagedAlertList, kDamagedAlertIndex, "");
    error = true;
    return;
  }
  accepted = true;
  ReadEntryStyles(&doc, rec.fStyleRunCount, file, error);
  if (!error) {
    doc.fAreaHeight = rec.fAreaHeight;
    doc.fGramKind = rec.fKind;
    doc.fSyntaxKind = rec.fSyntaxKind;
    doc.ShowSyntaxDatabase();
    // The window was made before its kind was known: whether it offers
    // syntax items follows the kind read.
    doc.fSyntaxAvailable = doc.fGramKind > kGramSimple && gGramDocHooks.syntaxFilesInstalled != nullptr &&
                           gGramDocHooks.syntaxFilesInstalled();
    doc.fHorzScroll = std::max<int16_t>(rec.fHorzScroll, 0);
    doc.fHorzScroll -= doc.fHorzScroll % kHalfColumn;
    if (rec.fBothDirections) doc.fBothDirections = true;
    doc.SetRecycling(rec.fRecycling);
    doc.CreatePalette();
    int32_t unused = 0;
    doc.fElements->Read(rec.fColumnCount, file, nullptr, unused, error);
    if (!error) doc.fConnectors->Read(0, nullptr, nullptr, file, nullptr, unused, error);
    if (error) {
      // What was read of a damaged construct goes; the window stays empty.
      FreeConstructItems(doc);
      WriteDebugLog("TGramDoc: damaged construct items in workspace");
      ShowAlertMac(kDamagedAlertList, kDamagedAlertIndex, "");
    }
  }
  doc.MarkEntryModified();
  doc.ShowWindow();
}

void InstallConstructFile() {
  gGramDocHooks.saveToWorkspace = [](TGramDoc* doc, TFile* file, bool& error) {
    if (doc != nullptr) SaveGramDocToWorkspace(*doc, file, error);
  };
  gGramDocHooks.readFromWorkspace = [](TGramDoc* doc, TFile* file, bool& error) {
    bool accepted = false;
    if (doc != nullptr) ReadGramDocFromWorkspace(*doc, file, accepted, error);
  };
}
