#pragma once
// The binary settings-file class of highlight files: the styles it holds and
// the places of the group records and arrays, which are read and written one
// after another where the file stands. Reading and writing the whole file
// belongs to the highlight file class built on it.

#include <cstdint>
#include <memory>
#include <string>

#include "settings/files/binary_settings_file.h"
#include "settings/records/highlight_records.h"

class TFile;

// The folder of highlight files, fixed by the application core at start-up.
extern std::u16string gHighlightFilesFolder;

// The format the highlight file class writes; versions 2 and 3 are still read.
inline constexpr int32_t kHighlightFormatVersion = 4;

// Data types of highlight files.
inline constexpr int16_t kHiliteCorpusGroupType = 552;
inline constexpr int16_t kHiliteTextNamesType = 553;
inline constexpr int16_t kHiliteVerseTimesType = 554;
inline constexpr int16_t kHiliteToolGroupType = 556;
inline constexpr int16_t kHiliteParagraphsType = 557;
inline constexpr int16_t kHiliteToolPointersType = 558;
inline constexpr int16_t kHiliteToolTimesType = 559;
inline constexpr int16_t kHilitePenGroupType = 560;
inline constexpr int16_t kHiliteOldCorpusCountType = 564;
inline constexpr int16_t kHiliteOldToolCountType = 566;

class TColorHiliteSettingsFile : public TSettingsFile {
 public:
  // fileName empty: item 19 of the file-name list. With a file, that file's
  // path is used and the file stays the caller's; otherwise the file is found
  // or made in the highlight folder (error when that fails). Holds one style:
  // default style 1 for the interface language. Does not read the file.
  TColorHiliteSettingsFile(const std::u16string& fileName, bool& error, const TFile* file);
  ~TColorHiliteSettingsFile() override;

  // Records keep the base's place: where the file stands.
  void GetDataLocation(int16_t dataType, int32_t index, int32_t& size, int64_t& offset) const override;
  TRecord* MakeDataRecord(int16_t dataType) const override;
  std::u16string ToUString(const std::u16string& prefix) const override;

  int32_t fNumStyles = 0;
  std::unique_ptr<THiliteStyleArray> fTheStyles;
  bool fReleaseFileReference = true;
};
