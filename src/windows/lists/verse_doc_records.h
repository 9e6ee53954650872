#pragma once
// The saved state of the verse-list and reference-list windows: a short
// header of counts, flags, the position and the link identifier, followed by
// the window's text-pane display record. Older save versions keep the link
// identifier or the display record in older places; both records read and
// write every version.

#include <cstdint>
#include <memory>

#include "foundation/record.h"

class TVerseDisplayRec;

// The save version both windows write.
inline constexpr int32_t kVerseListSaveVersion = 4;

class TVerseDocRec : public TRecord {
 public:
  TVerseDocRec();
  ~TVerseDocRec() override;
  std::string ClassName() const override { return "TVerseDocRec"; }
  TRecord* Clone() const override;
  // Versions 0-3: the older form (16 reserved bytes after the link
  // identifier, the display record in its version-1 layout); any other
  // version the current one.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const override;
  // The link identifier a restored window takes: save versions up to 2 kept
  // it in the 32-bit field at offset 8 (sign-extended), later ones in the
  // 64-bit field.
  int64_t LinkIDForVersion(int32_t version) const;

  int16_t fDisplayVersion = 0;
  int16_t fPaneCount = 0;
  bool fShowAll = false;
  bool fRecycling = false;
  int32_t fPosition = 0;
  int32_t fOldPosition = 0;
  int16_t fSplit = 0;
  bool fAutoName = false;
  bool fCompare = false;
  bool fPaneFlag = false;
  int64_t fLinkID = 0;
  std::unique_ptr<TVerseDisplayRec> fDisplay;
};

class TReferenceDocRec : public TRecord {
 public:
  TReferenceDocRec();
  ~TReferenceDocRec() override;
  std::string ClassName() const override { return "TReferenceDocRec"; }
  TRecord* Clone() const override;
  // Versions 0-2: the 32-bit link identifier at offset 12 and the display
  // record in its version-1 layout at 48; version 3: the current header
  // without the display version, the version-1 layout at 60; any other
  // version the current form.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const override;

  int16_t fDisplayVersion = 0;
  int16_t fPaneCount = 0;
  int16_t fStyleRunCount = 0;
  int16_t fSplit = 0;
  bool fDescriptionFlag = false;
  bool fCompare = false;
  int32_t fPosition = 0;
  bool fPaneFlag = false;
  int64_t fLinkID = 0;
  std::unique_ptr<TVerseDisplayRec> fDisplay;
};

class TFile;

// The record at the file's position in the layout of the save version; its
// display record is read in the layout its display version names. Fails
// (error set) on a display version this program does not know or a record
// that the file cannot hold.
void ReadVerseListRecord(TFile* file, int32_t version, bool referenceLayout, TRecord& record, bool& error);
// The record in the current layout at the file's position.
void WriteVerseListRecord(TFile* file, const TRecord& record, bool& error);
