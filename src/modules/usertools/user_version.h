#pragma once
// The user tool: a reference tool the user makes by importing files or by
// typing it in the library window, stored in an "amytool" file that the
// program writes itself. It reads like any tool; an empty file becomes a
// blank tool on open. Also the title list of a tool being edited as one text.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/pair_arrays.h"
#include "modules/tools/helps_version.h"

class TFile;

// Positions inside a user tool: article * this + word number in the article.
inline constexpr int32_t kUserToolPositionsPerArticle = 15000;
// Fields a rebuild starts from.
inline constexpr int16_t kUserToolFieldCount = 11;
// The title language a new, empty tool takes (English titles).
inline constexpr int16_t kUserToolDefaultTitleLang = 4;
// Document classes a user tool may carry.
inline constexpr int16_t kUserToolDocClass = 4;
inline constexpr int16_t kUserToolDocClassWithFolder = 14;
// The format number written into every user tool.
inline constexpr int16_t kUserToolMinVersion = 139;
// String list of the default field names.
inline constexpr int16_t kUserToolFieldNamesList = 4302;

class TUserVersion : public THelpsVersion {
 public:
  // Opens the tool on an open file (taken over). An empty file is first
  // written as a blank tool. Nil with err set when the file cannot be used.
  static std::unique_ptr<TUserVersion> Create(TFile* file, bool& err, bool warn, int16_t listIndex);
  ~TUserVersion() override;

  bool IsUserModule() const override { return true; }
  bool AcceptsDocClass(int16_t docClass) const override {
    return docClass == kUserToolDocClass || docClass == kUserToolDocClassWithFolder;
  }
  std::string ClassName() const override { return "TUserVersion"; }

  int16_t fBuildFieldCount = kUserToolFieldCount;
  int64_t fFileSize = 0;
  int32_t fSelectionStart = -1;
  int32_t fSelectionEnd = -1;

 protected:
  explicit TUserVersion(TFile* file);
};

// The stand-in for a user tool that could not be opened.
class TUserVersionError : public TUserVersion {
 public:
  explicit TUserVersionError(const std::string& name);
  int32_t GetNumUnits() const override { return 1; }
  std::string ClassName() const override { return "TUserVersionError"; }
};

// Whether a user tool's words and text are UTF-8 (else MacRoman and the
// program's legacy fonts); its titles are always UTF-8, so IsUnicode() does
// not tell.
inline bool UserToolTextIsUnicode(const TUserVersion* tool) { return tool != nullptr && tool->fUnicodeWords; }

// The title language of a user tool: the kind of its title field (2 Greek,
// 3 Hebrew, -1 scripture references, else 1).
int16_t UserToolTitleKind(int16_t titleLang);
// The field a language kind's words go to (1-based, of the 11 build fields).
int16_t UserToolFieldOfKind(int16_t kind);
// The kind of build field n (1..11) for a title language.
int16_t UserToolFieldKind(int16_t field, int16_t titleLang);

// The titles of a tool edited as one text: pair n is (character position of
// article n's title, its outline level). 1-based; 0 outside 1..count.
class TEditTitleArray : public TLongPairArray {
 public:
  TEditTitleArray() = default;
  int32_t GetTitleCount() const { return GetPairCount(); }
  int32_t GetTitlePos(int32_t n) const { return InRange(n) ? GetFirst(n) : 0; }
  int32_t GetTitleLevel(int32_t n) const { return InRange(n) ? GetSecond(n) : 0; }
  void GetTitle(int32_t n, int32_t& position, int32_t& level) const {
    position = GetTitlePos(n);
    level = GetTitleLevel(n);
  }
  void SetTitlePos(int32_t position, int32_t n) {
    if (InRange(n)) PutFirst(position, n);
  }
  void SetTitleLevel(int32_t level, int32_t n) {
    if (InRange(n)) PutSecond(level, n);
  }
  // Before title n; n past the count appends.
  void InsertTitle(int32_t position, int32_t level, int32_t n);
  // The first title whose level is more than one deeper than the one before
  // it (0 when every step is allowed): such a text cannot be saved.
  int32_t FindLevelJump() const;
  std::string ClassName() const override { return "TEditTitleArray"; }

 private:
  bool InRange(int32_t n) const { return n >= 1 && n <= GetPairCount(); }
};
