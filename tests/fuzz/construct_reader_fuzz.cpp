// Feeds arbitrary bytes to the construct reader: once as a construct window's
// record in a workspace file (after its record kind), in both byte orders,
// and once as the item data an undo step keeps. Whatever was read is written
// back and freed. Build with -fsanitize=fuzzer,address,undefined
// (QVN_BUILD_FUZZ); run by hand:
//   ./construct_reader_fuzz -max_len=16384 corpus/

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/data/byte_buffer.h"
#include "platform/files/file.h"
#include "search/construct/gram_columns.h"
#include "search/construct/gram_doc.h"
#include "search/construct/gram_file.h"
#include "search/construct/gram_object.h"
#include "search/construct/gram_undo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Alerts go nowhere (no sink is set).
  InstallConstructItemMakers();
  static const std::string folder = [] {
    char pattern[] = "/tmp/qvn-construct-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::string(made != nullptr ? made : "/tmp") + "/";
  }();
  const std::string path = folder + "input.bin";
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    if (size > 0) std::fwrite(data, 1, size, out);
    std::fclose(out);
  }
  for (bool swap : {false, true}) {
    for (int16_t kind : {kGramGreek, kGramHebrew}) {
      auto* file = new TFile();
      file->fFolderPath = UStrFromNativePath(folder);
      file->fName = UStrFromNativePath("input.bin");
      bool error = false;
      OpenTFileReadOnly(file, error);
      if (!error) {
        SetTFileSwap(file, swap);
        TGramDoc doc(kind, nullptr, nullptr, false, false, true);
        bool accepted = false;
        ReadGramDocFromWorkspace(doc, file, accepted, error);
        TByteBuffer written;
        int32_t pos = 0;
        WriteConstructItems(doc, written, pos, swap);
      }
      CloseTFile(file, false);
      DisposeTFile(file);
    }
  }
  // The item data alone, as an undo step reads it: the first two bytes give
  // the column count.
  TByteBuffer buffer(static_cast<int32_t>(size));
  if (size > 0) std::memcpy(buffer.GetData(), data, size);
  const int16_t columns = size >= 2 ? static_cast<int16_t>((data[0] << 8) | data[1]) : 0;
  for (int16_t syntax : {kSyntaxTellwick, kSyntaxEtcbc, kSyntaxAF}) {
    TGramDoc doc(kGramHebrew, nullptr, nullptr, false, false, true);
    doc.fSyntaxKind = syntax;
    int32_t pos = size >= 2 ? 2 : 0;
    bool error = false;
    ReadGramItemData(&doc, columns, buffer, pos, error);
    TByteBuffer written;
    int32_t out = 0;
    WriteGramItemData(&doc, written, out, false);
  }
  return 0;
}
