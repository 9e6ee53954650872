// Feeds arbitrary bytes through the user-Bible import passes (references and
// versification, vocabulary, word sequence, concordance, text and styles) and
// the module writer. Build with -fsanitize=fuzzer,address,undefined and link
// the study library and its layers; run by hand:
//   ./user_bible_import_fuzz -max_len=8192 corpus/

#include <cstdint>
#include <string>

#include "study/import/user_bible_file.h"
#include "study/import/user_bible_import.h"

namespace {

const TImportBase& FuzzBase() {
  static const TImportBase base = [] {
    TImportBase b;
    b.abbreviations = {"GEN", "EXOD", "PHIL", "PHILEM"};
    b.names = {"Genesis", "Exodus", "Philippians", "Philemon"};
    b.chapterVerses = {{31, 25, 24}, {22, 25}, {30, 30}, {25}};
    return b;
  }();
  return base;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks UTF-8 or 8-bit reading and the verse notation.
  TImportContext ctx;
  ctx.base = &FuzzBase();
  ctx.unicode = (data[0] & 1) != 0;
  ctx.europeanNotation = (data[0] & 2) != 0;
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (BuildUserBible(ctx, std::move(text))) {
    TUserBibleHeader header;
    const std::string bytes = MakeUserBibleModule(header, ctx.details);
    if (bytes.empty()) __builtin_trap();
  }
  return 0;
}
