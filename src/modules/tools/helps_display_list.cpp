#include "modules/tools/helps_display_list.h"

#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/services/help_records.h"
#include "modules/text/module_blocks.h"
#include "modules/tools/article_paragraphs.h"
#include "modules/tools/helps_version.h"
#include "platform/images/pictures.h"
#include "platform/services/alert_utils.h"
#include "text/records/text_records.h"
#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "platform/files/file_fields.h"

namespace {
constexpr int32_t kLinkTargetSize = 128;
constexpr int32_t kDiagramRecordSize = 16;
}

THelpsDisplayList::THelpsDisplayList(THelpsVersion* tool, bool& err, bool extended, bool linkTargets,
                                     bool secondPictures, bool pictures, bool tabTables)
    // With tab tables the base reads the paragraph codes, the tables and the
    // style blocks; without them the style blocks are read here.
    : TDisplayList(tool, err, tabTables, false, false, true, tool != nullptr && !tool->fNewTabTables) {
  TFile* file = GetModuleFile();
  if (err || file == nullptr) {
    err = true;
    return;
  }
  if (!tabTables) {
    int32_t startCount = 0, runCount = 0;
    int64_t startPos = 0, runPos = 0;
    SkipTFileCountedBlock(file, 4, startCount, startPos, err);
    SkipTFileCountedBlock(file, 12, runCount, runPos, err);
    if (!err) SetStyleBlocks(startCount, startPos, runCount, runPos);
  }
  SkipTFileCountedBlock(file, 4, fHyperStartCount, fHyperStartPos, err);
  SkipTFileCountedBlock(file, 12, fHyperCount, fHyperPos, err);
  if (pictures) {
    SkipTFileCountedBlock(file, 4, fPictureCount, fPictureStartPos, err);
    SkipTFileCountedBlock(file, 1, fPictureDataTotal, fPictureDataPos, err);
  }
  if (secondPictures) {
    SkipTFileCountedBlock(file, 4, fSecondPictureCount, fSecondPictureStartPos, err);
    SkipTFileCountedBlock(file, 1, fSecondPictureDataTotal, fSecondPictureDataPos, err);
  }
  if (linkTargets) SkipTFileCountedBlock(file, kLinkTargetSize, fLinkTargetCount, fLinkTargetPos, err);
  if (extended && !err) {
    const int32_t count = ReadModuleInt32(file, err);
    if (!err && (count < 0 || !TFileHoldsBytes(file, -1, int64_t{count} * 4))) {
      err = true;
      SetLastFileError(kFileEndOfFileErr);
    }
    if (!err) {
      TByteBuffer block;
      ReadModuleBlock(file, block, int64_t{count} * 4, err);
      fDiagramNumbers = std::make_unique<TLongIntArray>();
      if (!err && count > 0) block.GetLongIntArray(0, 1, count, file->fSwap, *fDiagramNumbers);
    }
    SkipTFileCountedBlock(file, 16, fDiagramCount, fDiagramPos, err);
    SkipTFileCountedBlock(file, 4, fExtraCount, fExtraStartPos, err);
    SkipTFileCountedBlock(file, 1, fExtraDataTotal, fExtraDataPos, err);
  }
}

THelpsDisplayList::~THelpsDisplayList() = default;

void THelpsDisplayList::GetLinkTarget(int32_t n, std::string& text) {
  text.clear();
  TFile* file = GetModuleFile();
  if (file == nullptr || n < 1 || n > fLinkTargetCount) return;
  bool err = false;
  TByteBuffer slot;
  ReadModuleBlockAt(file, slot, fLinkTargetPos + int64_t{n - 1} * kLinkTargetSize, kLinkTargetSize, err);
  if (!err) slot.GetPString(0, kLinkTargetSize, text);
}

int32_t THelpsDisplayList::GetDiagramIndex(int32_t entry) const {
  if (!fDiagramNumbers || entry < 1 || entry > fDiagramNumbers->Count()) return 0;
  return fDiagramNumbers->Get(entry);
}

void THelpsDisplayList::ReadEntryHypers(THyperArray*& hypers, int64_t ref, bool& err) {
  if (hypers == nullptr) {
    hypers = new THyperArray();
  } else {
    hypers->Clear();
  }
  TFile* file = GetModuleFile();
  const int64_t entry = ref + kRelativeEntryBase;
  if (err || file == nullptr || entry < 1 || entry > fEntryCount || entry >= fHyperStartCount) return;
  // The start table is read from element 0: entry e runs from element e - 1 to e.
  const int32_t start = ReadModuleInt32At(file, fHyperStartPos + (entry - 1) * 4, err);
  const int32_t end = ReadModuleInt32At(file, fHyperStartPos + entry * 4, err);
  if (err) return;
  // Both ends checked before the subtraction, which could overflow.
  if (start < 0 || end < start || end > fHyperCount) {
    err = true;
    return;
  }
  const int32_t count = end - start;
  if (count == 0) return;
  TByteBuffer block;
  ReadModuleBlockAt(file, block, fHyperPos + int64_t{start} * THyperArray::kShortSize,
                    int64_t{count} * THyperArray::kShortSize, err);
  if (!err) hypers->DecodeShortRecords(block, count, file->fSwap);
}

void THelpsDisplayList::ReadDiagram(TDiagramDataRec& record, int32_t entry, bool& err, bool& found) {
  found = false;
  const int32_t number = GetDiagramIndex(entry);
  if (err || number <= 0) return;
  TFile* file = GetModuleFile();
  if (file == nullptr || number > fDiagramCount) {
    err = true;
    return;
  }
  TByteBuffer block;
  ReadModuleBlockAt(file, block, fDiagramPos + int64_t{number - 1} * kDiagramRecordSize, kDiagramRecordSize, err);
  if (err) return;
  int32_t pos = 0;
  record.ReadFromBuffer(&block, pos, file->fSwap);
  found = true;
}

int32_t THelpsDisplayList::GetParagraphCode(int32_t entry) {
  if (!fTabTables) return 0;
  return GetEntryValue(entry - kRelativeEntryBase);
}

void THelpsDisplayList::ReadExtraData(TByteBuffer& buffer, int32_t n, bool& err) {
  buffer.SetSize(0);
  TFile* file = GetModuleFile();
  if (err || file == nullptr || n < 1 || n > fExtraCount) {
    err = true;
    return;
  }
  const int32_t start = ReadModuleInt32At(file, fExtraStartPos + int64_t{n - 1} * 4, err);
  const int32_t next = n < fExtraCount ? ReadModuleInt32At(file, fExtraStartPos + int64_t{n} * 4, err)
                                       : fExtraDataTotal;
  if (err) return;
  // Starts come from the file: the item must lie inside the data block.
  if (start < 0 || next < start || next > fExtraDataTotal) {
    err = true;
    return;
  }
  ReadModuleBlockAt(file, buffer, fExtraDataPos + start, next - start, err);
}

namespace {

std::unique_ptr<TQuorvaPic> LoadPicture(TFile* file, int32_t length, int64_t position, bool& err, bool alert) {
  std::unique_ptr<TQuorvaPic> picture;
  if (err || file == nullptr || length <= 0) {
    err = true;
    return picture;
  }
  TApplication* app = TheApplication();
  if (app != nullptr && !app->EnsureFreeMemory(nullptr, static_cast<int32_t>(int64_t{length} * 3 / 2 / 1024 + 1))) {
    if (alert) ShowErrorAlert7008(15);
    err = true;
    return picture;
  }
  picture = std::make_unique<TQuorvaPic>();
  picture->LoadFromFileData(file, length, position);
  if (!picture->HasSizedImage()) {
    err = true;
    picture.reset();
  }
  return picture;
}

}  // namespace

std::unique_ptr<TQuorvaPic> THelpsDisplayList::ReadPicture(int32_t n, bool& err, bool alert) {
  int32_t length = 0;
  int64_t position = 0;
  GetPictureExtent(this, n, length, err, position);
  return LoadPicture(GetModuleFile(), length, position, err, alert);
}

std::unique_ptr<TQuorvaPic> THelpsDisplayList::ReadSecondPicture(int32_t n, bool& err) {
  int32_t length = 0;
  int64_t position = 0;
  GetSecondPictureExtent(this, n, length, err, position);
  return LoadPicture(GetModuleFile(), length, position, err, false);
}
