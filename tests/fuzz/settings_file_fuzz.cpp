// Feeds arbitrary bytes to the settings reader: as JSON text, and as a
// preferences file read by a settings cache whose every member is then read
// in each type. A file that reads is changed and saved, and the save must
// read back to the same object. Build with -fsanitize=fuzzer,address,undefined
// (QVN_BUILD_FUZZ); run by hand:
//   ./settings_file_fuzz -max_len=4096 corpus/settings_file_fuzz/

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/data_folders.h"
#include "foundation/settings_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = [] {
    // TMPDIR may name a memory file system: the savers sync every file.
    std::string pattern = (std::filesystem::temp_directory_path() / "qvn-settings-fuzz-XXXXXX").string();
    const char* made = ::mkdtemp(pattern.data());
    const std::string path = (made != nullptr ? pattern : std::filesystem::temp_directory_path().string()) + "/";
    SetPathOverride(path);
    return path;
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TJsonValue parsed;
  if (GetJSONDataFromTextOK(parsed, text, jtAny)) {
    // The preferences layout reads back to the same value.
    TJsonValue back;
    if (!GetJSONDataFromTextOK(back, FormatSettingsJSON(parsed), jtAny) || back != parsed) __builtin_trap();
  }

  const std::string path = folder + "fuzz.apref";
  std::error_code ec;
  std::filesystem::remove(path + ".corrupt", ec);
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  TJsonValue saved;
  {
    TSettingsCache cache(path);
    for (const std::string& name : cache.MemberNames()) {
      cache.GetBool(name, false);
      cache.GetInt64(name, 0);
      cache.GetDouble(name, 0);
      cache.GetStr(name, "");
      TJsonValue value;
      cache.FindValue(name, value, jtObject);
    }
    cache.SetStr("fuzzMarker", "\xC3\xA9t\xE9");
    cache.SetInt64("fuzzCount", static_cast<int64_t>(size));
    if (!cache.Save()) return 0;
    saved = cache.ToJson();
  }
  TSettingsCache again(path);
  if (again.ToJson() != saved) __builtin_trap();
  return 0;
}
