#pragma once
// Combined texts: a display name and the modules that open together.
#include <cstdint>
#include <string>

#include "foundation/record.h"
#include "settings/lists/own_folder_settings_file.h"

// A record of the older binary combined-text file.
class TOldCombinedTextRec : public TRecord {
 public:
  TOldCombinedTextRec() = default;
  TRecord* Clone() const override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  static int32_t StoredSize() { return 1168; }

  std::string combinedName;  // MacRoman
  std::string firstModule;
  std::string secondModule;
};

inline constexpr char16_t kCombinedTextInfoDictKey[] = u"com.brackwyn.settings.combinedText.infoDict";
inline constexpr char16_t kCombinedTextNameKey[] = u"com.brackwyn.settings.combinedText.name";
inline constexpr char16_t kCombinedTextVersionsKey[] = u"com.brackwyn.settings.combinedText.versions";
inline constexpr int16_t kCombinedTextFileIndex = 38;

// The combined texts. A new file takes over the older binary file of the same
// name (deleted once the new file is saved) or gets the built-in list.
class TCombinedTextSettingsFile : public TOwnFolderSettingsFile {
 public:
  // folder nil: the preferences folder.
  explicit TCombinedTextSettingsFile(const TFile* folder = nullptr);

 private:
  void ConvertOldFile(const std::string& oldPath);
  void WriteDefaults();
};

// The number of built-in combined texts and the i-th one (1-based).
int32_t BuiltInCombinedTextCount();
TDictionaryPtr MakeBuiltInCombinedText(int32_t index);
