#pragma once
// Version information read straight from the header of a module file, without
// opening it as a module: text, tool and parallel modules (old and new header
// layouts) and word-map modules. Also the comparison of dotted version texts and
// the names of the syntax data sets of tagged Hebrew texts.

#include <cstdint>
#include <string>

#include "foundation/record.h"

class TFile;

// Module kinds of ReadModuleHeaderInfo.
constexpr int32_t kModuleKindText = 1;
constexpr int32_t kModuleKindTool = 2;
constexpr int32_t kModuleKindParallel = 3;

// Header layouts: a minimum version of this or more is the new layout.
constexpr int16_t kNewModuleHeaderMinVersion = 200;

// Reads version text, list flag, document class and minimum version text of a
// text (1), tool (2) or parallel (3) module. A file that was not open is opened
// read-only and closed again.
void ReadModuleHeaderInfo(TFile* file, int32_t moduleKind, std::string& versionText, bool& error, bool& listFlag,
                          int16_t& docClass, std::string& minVersionText);
void ReadModuleVersion(TFile* file, int32_t moduleKind, std::string& versionText, bool& error);
// The dotted version of a word-map module; files of an unknown format fail.
void ReadWordMapVersion(TFile* file, std::string& versionText, bool& error);

// True when a is newer than b, comparing dotted numbers part by part.
bool VersionIsNewer(const std::string& a, const std::string& b, bool& error);

// The name ends with the syntax-data or the diagram-data file suffix.
bool IsSyntaxOrDiagramFileName(const std::string& name);

// Codes at the start of the names of the three tagged Hebrew texts (six, eight
// and six characters), set by the module catalogue; an empty code never matches.
extern std::string gTaggedHebrewTextCodes[3];

// True when a database name was given.
bool GetSyntaxDatabaseName(int16_t number, const std::string& textName, std::string& databaseName);
int16_t GetSyntaxDatabaseNumber(const std::string& databaseName);
// "X (ETCBC)" gives "X_3"; a name without " (" is its own key.
void MakeSyntaxModuleKey(const std::string& displayName, std::string& key);

// Header of a word-map module file, after the name field and the format version.
class TWordMapHeaderRec : public TRecord {
 public:
  static constexpr int32_t GetMaxVersion() { return 4; }
  // Versions 0 to 3 are the 612-byte form, later ones 1188 bytes.
  static constexpr int32_t StoredSizeForVersion(int32_t version) { return version <= 3 ? 612 : 1188; }

  TRecord* Clone() const override;
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  // 123 gives "1.2.3".
  std::string VersionText() const;

  int16_t wordMapKind = 0;
  int32_t wordMapVersion = 0;
  int32_t numEntries = 0;
  int32_t dataSize = 0;
  std::string name1;
  std::string name2;
  std::string name3;
  uint8_t wordMapFlag = 0;

 private:
  void ReadStart(TByteBuffer* buffer, int32_t& pos, bool swap);
};
