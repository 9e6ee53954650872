#pragma once
// The entry part of a saved window: the window rectangle, entry height, the
// entry text and its language, the window name, and (for windows that keep
// them) the entry's style runs. Also the copy of an entry into a new window.

#include <cstdint>
#include <string>

#include "foundation/typed_arrays.h"
#include "foundation/rect_record.h"
#include "foundation/record.h"
#include "foundation/rgb_color.h"

class TEntryDoc;
class TFile;
class TUserText;

inline constexpr int32_t kEntryDocRecSize = 270;
inline constexpr int32_t kEntryDocExtraRecSize = 556;
inline constexpr int32_t kSaveStyleInfoRecSize = 50;
inline constexpr int32_t kEntryNameUnits = 256;
// The text length field is 16 bits wide.
inline constexpr int32_t kMaxSavedEntryBytes = 32767;

class TEntryDocRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int16_t fEntryHeight = 0;
  int16_t fTextLength = 0;
  int16_t fLanguage = 0;
  Rect fWindowRect;
  std::string fOldName;  // MacRoman; written empty
};

class TEntryDocExtraRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  std::u16string fName;
  bool fUTF8 = true;
};

class TSaveStyleInfoRec : public TRecord {
 public:
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  std::string fFontName;
  RGBColor fColor;
  int16_t fRunEnd = 0;
  int16_t fSize = 0;
  int16_t fSuperScript = 0;
  uint8_t fFace = 0;
  bool fRev = false;
  bool fForceUnicode = false;
};

// An array of style records; the paper documents' style array derives from it.
class TProtoPaperStyleArray : public TObjectArray {
 public:
  virtual int16_t GetStyleID(int32_t index) { return 0; }
};

// The longest prefix of at most limit bytes that does not cut a UTF-8
// character (for UTF-8 text; legacy text is cut anywhere).
int32_t WholeCharPrefix(const std::string& bytes, int32_t limit, bool utf8);

void WriteEntryRecords(TEntryDoc* document, int16_t language, TFile* file, bool& error);
void ReadEntryRecords(TEntryDoc* document, TFile* file, bool& error);
void WriteEntryStyles(TEntryDoc* document, TFile* file, bool& error);
void ReadEntryStyles(TEntryDoc* document, int32_t runCount, TFile* file, bool& error);
void CopyEntryTo(TEntryDoc* source, int16_t language, TEntryDoc* destination);
// Arguments of module-naming commands saved as MacRoman become UTF-8.
void ConvertOldEntryCommands(TUserText* text);
// The conversion itself on bytes; answers whether anything changed.
bool ConvertOldEntryCommandBytes(std::string& bytes);
