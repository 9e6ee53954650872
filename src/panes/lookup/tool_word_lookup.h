#pragma once
// Looking a word up in a chosen tool: which of the tool's fields are tried,
// in which order, with which form of the word, and where the tool is opened.

#include <cstdint>
#include <functional>
#include <string>

class THelpsVersion;

// What the lookup needs of a tool. Fields are numbered from 1.
class TToolWordFields {
 public:
  virtual ~TToolWordFields() = default;
  virtual int32_t FieldCount() const = 0;
  virtual std::string FieldName(int32_t field) const = 0;
  virtual int16_t FieldLanguage(int32_t field) const = 0;
  // The tool's default field for a lookup kind (0 when it has none).
  virtual int32_t DefaultField(int32_t kind) const = 0;
  // Words of right-to-left scripts are stored with their parentheses turned.
  virtual bool RightToLeft() const = 0;
  // The word in the field's word list (mode 0) or by the field word search's
  // first (1) or second (2) matching mode.
  virtual bool FindWord(int32_t field, const std::string& word, int32_t mode) = 0;
};

// Opens the tool at the word in the field (the application's amplify); the
// extra argument may be empty. False when it could not.
using TOpenToolAt = std::function<bool(int32_t field, const std::string& word, const std::string& extra)>;

struct TToolWordRequest {
  std::string word;
  int32_t kind = 0;           // the lookup kind index
  int32_t field = 0;          // the field tried first
  bool fieldMode = false;     // only the given field, by the word search's modes
  bool stopRetry = false;     // no second mode, no further fields
  std::string extra;
};

// The word with its parentheses turned for the tool's direction.
std::string AdjustParentheses(const std::string& word, bool rightToLeft);

// Tries the given field, the tool's default field for the kind, then (unless
// told to stop) every other named field of the kind's language; the tool is
// opened at the first field that holds the word. True when it was.
bool LookUpWordInTool(TToolWordFields& tool, const TToolWordRequest& request, const TOpenToolAt& open);

// No unit: the tool is not a Bible-reference tool or its article maps to none.
inline constexpr int32_t kNoToolArticleUnit = 0x7fff;
// The value the tool's article table (its second table when it has one,
// within that table's count) holds for the article of a display entry;
// false outside the tables.
bool GetToolArticleValue(const THelpsVersion* tool, int32_t entry, int32_t& value);
// The verse unit of the article that holds the display entry of a
// Bible-reference tool (kind 3), through the tool's first (Scripture) field.
int32_t GetToolArticleUnit(int32_t entry, THelpsVersion* tool);

// The fields of an open tool module. The default fields and the direction
// are the tool layer's to say: until it does, a tool has no default field
// and stores words left to right.
class TModuleToolWordFields : public TToolWordFields {
 public:
  explicit TModuleToolWordFields(THelpsVersion* tool) : fTool(tool) {}
  int32_t FieldCount() const override;
  std::string FieldName(int32_t field) const override;
  int16_t FieldLanguage(int32_t field) const override;
  int32_t DefaultField(int32_t kind) const override;
  bool RightToLeft() const override;
  bool FindWord(int32_t field, const std::string& word, int32_t mode) override;

 private:
  THelpsVersion* fTool;
};

using TToolDefaultFieldProc = int32_t (*)(const THelpsVersion* tool, int32_t kind);
using TToolDirectionProc = bool (*)(const THelpsVersion* tool);
void SetToolDefaultFieldProc(TToolDefaultFieldProc proc);
void SetToolDirectionProc(TToolDirectionProc proc);
