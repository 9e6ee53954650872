#pragma once
// Syntax and diagram modules: what a module is (TSyntaxInfoRec), how the
// syntax-tree pane draws it (TSyntaxStyleRec), both together as stored in the
// older binary file (TSyntaxDefaultRec), and the header record at the start of
// every syntax-data and diagram-data module file (TTextHeader).
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"
#include "foundation/rgb_color.h"
#include "settings/files/binary_settings_file.h"
#include "settings/lists/old_settings_files.h"
#include "settings/records/display_rec.h"

class TFile;
class TIntArray;

class TSyntaxInfoRec : public TDisplayRec {
 public:
  TSyntaxInfoRec() = default;
  void Assign(const TSyntaxInfoRec& other);
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;
  static int32_t StoredSize() { return 836; }

  int16_t minimumversion = 0;
  int16_t hebrewdatabase = 0;  // 0 none, 3 or 4 a Hebrew syntax database
  std::u16string docname;
  std::u16string morphtextname;
  std::u16string syntaxdescription;
};

class TSyntaxStyleRec : public TDisplayRec {
 public:
  TSyntaxStyleRec() { SetDefaults(); }
  void SetDefaults();
  void Assign(const TSyntaxStyleRec& other);
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  // Version 0: the 24-byte layout without the leading graph size.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;
  static int32_t StoredSize() { return 28; }

  int16_t graphsize = 9;
  int16_t backgroundcolor = 2;
  int16_t textcolor = 1;
  int16_t shownodedetail = 0;
  RGBColor custombackgroundcolor{0, 0, 0};
  RGBColor customtextcolor{0xF0F0, 0xF0F0, 0xF0F0};
  bool usestraightlines = false;
  bool usecenterednodes = true;
  bool hidecolors = false;
  bool hidesentenceitems = false;
  bool showwdgloss = false;

 private:
  void ReadTail(TByteBuffer* buffer, int32_t& pos, bool swap, uint8_t& lastByte);
};

class TSyntaxDefaultRec : public TRecord {
 public:
  TSyntaxDefaultRec();
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 916; }

  std::unique_ptr<TSyntaxInfoRec> info;
  std::unique_ptr<TSyntaxStyleRec> style;
};

class TTextHeader : public TRecord {
 public:
  TTextHeader();
  ~TTextHeader() override;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 368; }

  int16_t minimumVersion = 0;
  int16_t hebrewDatabase = 0;
  std::unique_ptr<TIntArray> extraValues;  // sixteen values, items 1..16
  int32_t headerNumber = 0;
  int32_t extraNumber1 = 0;
  int32_t extraNumber2 = 0;
  std::string morphTextName;  // MacRoman, kept unconverted
  std::string versionText;
  std::string description;
};

inline constexpr int16_t kSyntaxRecordType = 175;
inline constexpr int16_t kSyntaxDocNameType = 176;
inline constexpr int16_t kSyntaxMorphTextType = 177;
inline constexpr int16_t kSyntaxHebrewDbType = 180;

// The older binary syntax settings file: version 0, count, 916-byte records.
class TOldSyntaxSettingsFile : public TOldRecordsFile {
 public:
  TOldSyntaxSettingsFile(int16_t nameIndex, const TFile* folder, bool& failed);
  TOldSyntaxSettingsFile(const std::string& path, bool& failed);
  // Beside the record and its name: the morph text name and the database number.
  void GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const override;
};

// Reads the byte-order flag at the file's position (0: big-endian numbers
// follow) and the header after it. header is a new record the caller frees.
void ReadTextHeaderFromFile(TFile* file, TTextHeader*& header, bool& failed);

// The Hebrew syntax database numbers.
int32_t GetHebrewSyntaxDatabase(bool ignore);
int32_t GetOtherHebrewDatabase(bool ignore);
// 3 or 4 for the module codes of the two Hebrew syntax databases, else the default.
int32_t HebrewDatabaseOfModule(int32_t defaultNumber, const std::string& moduleCode);
// The syntax-names list entry of a module: the morph text name, then "_diagram"
// for a diagram module, else "_" and the database number when above 0.
std::string MakeSyntaxName(const std::string& morphTextName, bool isDiagram, int32_t hebrewDatabase);
