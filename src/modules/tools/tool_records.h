#pragma once
// The fixed records of a tool file and the small rules over a tool's tables:
// the format records that follow the module front, the article that holds a
// display entry, the combined fields made from fields of one language group,
// the bibliography level of a tool and the parts of a tool link target.

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/record.h"

class TLongIntArray;

// Seven int32 values (positions per article, six format values), two int16
// flags and the extra-list mode: 36 bytes.
class THelpFormatRec : public TRecord {
 public:
  static constexpr int32_t kStoredSize = 36;
  TRecord* Clone() const override;
  // A value that the buffer cannot hold keeps what it had.
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int32_t values[7] = {};
  int16_t flagA = 0;
  int16_t flagB = 0;
  int32_t extraListMode = 0;
};

// The user tool's record: the seven int32 values only (28 bytes).
class TUserModuleFormatRec : public TRecord {
 public:
  static constexpr int32_t kStoredSize = 28;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;

  int32_t values[7] = {};
};

// The article whose first entry is the last at or before the entry: 1 before
// the first article, the last article after the last start; 0 without
// articles.
int32_t FindArticleOfEntry(const TLongIntArray& articleStart, int32_t entry);

// One stored field as the combining rule sees it.
struct TFieldLanguage {
  int16_t language = 0;
  bool isScripture = false;
};
// The language groups (1, 2, 3, 6, 7 in this order; group 1 holds languages
// 1, 4 and 5) that have at least two stored word fields: one combined field
// each, named by string 74 + position of list 9000.
struct TCombinedField {
  int16_t language;
  int16_t nameIndex;
};
std::vector<TCombinedField> CombinedFieldsFor(const std::vector<TFieldLanguage>& stored);
inline constexpr int16_t kFieldNamesList = 9000;

// The number after "<Level>" up to the next tab; 0 when the tag is missing or
// the number unreadable.
int32_t ParseBibliographyLevel(const std::string& text);

// "[Tool, Field, rest]" into its trimmed parts; without a comma all is tool.
// A tool name in UTF-8 is turned into MacRoman.
void SplitToolLinkTarget(const std::string& target, std::string& tool, std::string& field, std::string& rest);
