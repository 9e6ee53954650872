#pragma once
// The display entries of a tool: the text modules' entry directory plus the
// blocks only tools carry (hyperlinks, pictures, link targets, diagrams and
// extra data). Only counts and positions are read when the tool opens.

#include <cstdint>
#include <memory>
#include <string>

#include "modules/text/display_list.h"

class TByteBuffer;
class TDiagramDataRec;
class THelpsVersion;
class THyperArray;
class TQuorvaPic;
class TLongIntArray;

class THelpsDisplayList : public TDisplayList {
 public:
  THelpsDisplayList(THelpsVersion* tool, bool& err, bool extended, bool linkTargets, bool secondPictures,
                    bool pictures, bool tabTables);
  ~THelpsDisplayList() override;

  int32_t GetEntryCount() const { return fEntryCount; }
  // Target n (1-based) from its 128-byte slot; empty outside or on error.
  void GetLinkTarget(int32_t n, std::string& text);
  // The hyperlinks of an entry given in relative form (entry - 32767); made
  // when nil, else cleared.
  virtual void ReadEntryHypers(THyperArray*& hypers, int64_t ref, bool& err);
  // The entry's diagram number (0 for none).
  int32_t GetDiagramIndex(int32_t entry) const;
  // The entry's diagram record (record number - 1 of the diagram block);
  // found false for an entry without one.
  void ReadDiagram(TDiagramDataRec& record, int32_t entry, bool& err, bool& found);
  // The paragraph code of an entry (absolute numbering); 0 without tab tables.
  int32_t GetParagraphCode(int32_t entry);
  // Item n (1-based) of the extra data; err outside or on a read error.
  void ReadExtraData(TByteBuffer& buffer, int32_t n, bool& err);
  // Picture n of the picture table (the second table for the second form,
  // n cut to the picture count). The application makes room first; a
  // refusal (with alert 7008/15 when alert is set) or a picture that does not
  // decode sets err and answers nil.
  std::unique_ptr<TQuorvaPic> ReadPicture(int32_t n, bool& err, bool alert);
  std::unique_ptr<TQuorvaPic> ReadSecondPicture(int32_t n, bool& err);

  int32_t fHyperStartCount = 0;
  int64_t fHyperStartPos = 0;
  int32_t fHyperCount = 0;
  int64_t fHyperPos = 0;
  int32_t fPictureCount = 0;
  int64_t fPictureStartPos = 0;
  int32_t fPictureDataTotal = 0;
  int64_t fPictureDataPos = 0;
  int32_t fSecondPictureCount = 0;
  int64_t fSecondPictureStartPos = 0;
  int32_t fSecondPictureDataTotal = 0;
  int64_t fSecondPictureDataPos = 0;
  int32_t fLinkTargetCount = 0;
  int64_t fLinkTargetPos = 0;
  std::unique_ptr<TLongIntArray> fDiagramNumbers;
  int32_t fDiagramCount = 0;
  int64_t fDiagramPos = 0;
  int32_t fExtraCount = 0;
  int64_t fExtraStartPos = 0;
  int32_t fExtraDataTotal = 0;
  int64_t fExtraDataPos = 0;

 protected:
  // A list filled in memory (generated reports).
  THelpsDisplayList() = default;
};
