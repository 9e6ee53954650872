#pragma once
// Phrasing marks of one text: characters typed between the words of a verse
// to show how it divides into phrases, kept in a JSON "phrase" file per text
// in the user's phrasing folder. Keys are verse reference texts; values are
// arrays indexed by word position whose items are null or mark strings.

#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "foundation/obj.h"

class TProtoModule;

// The user's phrasing folder, set at start-up (empty: marks are not stored).
extern std::string gPhrasingFolder;

// What TypeMark did.
inline constexpr int32_t kMarkAdded = 1;
inline constexpr int32_t kMarkRemoved = -1;
inline constexpr int32_t kMarkTabStarted = 2;

class TTextPhrasing : public TObj {
 public:
  // moduleName is the module's own (MacRoman) name; moduleFilePath the file
  // whose folder may hold "Resources/default.phrase".
  TTextPhrasing(const std::string& phrasingName, const std::string& moduleName,
                const std::string& moduleFilePath);
  TTextPhrasing(const std::string& phrasingName, const TProtoModule& module);
  ~TTextPhrasing() override;

  // Writes when there is a verse or a file already; false when the write
  // failed (the old file is then untouched) or the text has no file.
  bool Save();
  // The verse's array (owned by this object), moving an entry stored under
  // the older key form ("Gen 1:1" for "Gen. 1:1") to the given key.
  bool FindVerse(const std::string& key, nlohmann::ordered_json*& array);
  // Adds character code c after word p (0-based) or, for a backspace (8),
  // removes the last mark there; kind says which happened.
  void TypeMark(char16_t c, const std::string& key, int32_t& kind, int32_t p);
  // Clears the marks after words first..last (0-based); a verse left without
  // marks loses its entry.
  void ClearMarks(const std::string& key, int32_t first, int32_t last);

  const std::string& GetPath() const { return fPath; }
  const nlohmann::ordered_json& GetData() const { return *fData; }

 private:
  std::unique_ptr<nlohmann::ordered_json> fData;
  // Empty when the module or phrasing name cannot be part of a path.
  std::string fPath;
};

// "<folder>/<module name in UTF-8>/<phrasing name>.phrase", or empty when
// either name is unsafe in a path or the folder is not set.
std::string PhrasingFilePath(const std::string& folder, const std::string& moduleName,
                             const std::string& phrasingName);
