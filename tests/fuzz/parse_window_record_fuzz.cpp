// Feeds arbitrary bytes to the reader of a parsing window's record (the
// bytes after its kind), as kind 18 and kind 118 and in both byte orders. A
// refused record moves nothing; a record taken ends inside the bytes, its
// report goes into a display list or is refused as contradictory, and
// written again it reads back to the same contents. Build with
// -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./parse_window_record_fuzz -max_len=4096 corpus/parse_window_record_fuzz/

#include <cstdint>
#include <cstring>

#include "platform/data/byte_buffer.h"
#include "search/analytics/long_text_display_list.h"
#include "search/analytics/parse_doc_rec.h"

namespace {

void ReadOne(const TByteBuffer& bytes, int32_t kind, bool swap) {
  int32_t pos = 0;
  TParseDocRec rec;
  TParseWindowBody body;
  const EParseRecordFault fault = ReadParseWindowRecord(bytes, pos, swap, kind, rec, body);
  if (fault != EParseRecordFault::kNone) {
    if (pos != 0) __builtin_trap();
    return;
  }
  if (pos <= 0 || pos > bytes.GetSize()) __builtin_trap();
  TLongTextDisplayList list(false, true);
  PutReportIntoDisplayList(body, rec.fParagraphFlags, list);

  TByteBuffer again;
  int32_t end = 0;
  WriteParseWindowRecord(again, end, swap, rec, body);
  int32_t back = 4;
  TParseDocRec rec2;
  TParseWindowBody body2;
  if (ReadParseWindowRecord(again, back, swap, kParseRecordKind, rec2, body2) != EParseRecordFault::kNone ||
      back != end)
    __builtin_trap();
  if (body2.verses != body.verses || body2.hits != body.hits || body2.chars != body.chars ||
      body2.textStarts != body.textStarts || body2.styleStarts != body.styleStarts)
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  TByteBuffer bytes(static_cast<int32_t>(size));
  if (size > 0) std::memcpy(bytes.GetData(), data, size);
  for (int32_t kind : {kParseOldRecordKind, kParseRecordKind})
    for (bool swap : {false, true}) ReadOne(bytes, kind, swap);
  return 0;
}
