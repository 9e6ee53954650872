// Feeds arbitrary bytes through the user-Bible import passes (references and
// versification, vocabulary, word sequence, concordance, text and styles) and
// the module writer, then reads the written module back through the text
// reader, whole and with the input's bytes laid over its blocks. Build with -fsanitize=fuzzer,address,undefined and link
// the study library and its layers; run by hand:
//   ./user_bible_import_fuzz -max_len=8192 corpus/

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "modules/text/version.h"
#include "platform/files/file.h"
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

// Opens the bytes as a user Bible; answers whether the reader took them.
bool Reopens(const std::string& bytes) {
  const std::string folder = "/tmp";
  const std::string name = "qvn_fuzz_" + std::to_string(static_cast<long>(::getpid())) + ".qvn2";
  {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(folder);
  file->fName = UStrFromNativePath(name);
  bool err = false;
  OpenTFileReadOnly(file, err);
  if (err) {
    DisposeTFile(file);
    return false;
  }
  std::unique_ptr<TVersion> text = TVersion::Create(file, err, false, 1);
  std::remove((folder + "/" + name).c_str());
  return !err && text != nullptr;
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
    MakeUserBibleVersionInfo("Fuzz", ctx.unicode, 1, 0, false, false, header.info);
    for (int16_t book : ctx.details.bookNumbers) {
      header.abbreviations.push_back(FuzzBase().abbreviations[static_cast<size_t>(book - 1)]);
      header.names.push_back(FuzzBase().names[static_cast<size_t>(book - 1)]);
    }
    std::string bytes = MakeUserBibleModule(header, ctx.details);
    if (bytes.empty()) __builtin_trap();
    // What the import wrote always opens again.
    if (!Reopens(bytes)) __builtin_trap();
    // Damaged copies are refused or read, never read past their arrays.
    for (size_t at = 392; at + 1 < bytes.size() && at - 392 < size; at += 97) bytes[at] = static_cast<char>(data[at % size]);
    Reopens(bytes);
  }
  return 0;
}
