// Feeds arbitrary bytes to the diagram object-list reader, the diagram
// document record and the loader of diagrams embedded in tool entries, in
// both byte orders; every list read is written back and freed. Build with
// -fsanitize=fuzzer,address,undefined (QVN_BUILD_FUZZ); run by hand:
//   ./diagram_stream_fuzz -max_len=8192 corpus/

#include <cstdint>
#include <cstring>

#include "panes/diagram/diagram_objects.h"
#include "panes/diagram/diagram_records.h"
#include "panes/diagram/diagram_viewer.h"
#include "platform/data/byte_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TByteBuffer buffer(static_cast<int32_t>(size));
  if (size > 0) std::memcpy(buffer.GetData(), data, size);
  for (bool swap : {false, true}) {
    TObjectList list(nullptr, nullptr, nullptr, 0);
    int32_t cursor = 0, least = 32767, greatest = 0;
    bool error = false;
    ReadDiagramObjects(list, nullptr, nullptr, &buffer, cursor, swap, 0, least, greatest, error);
    int32_t written = 0;
    WriteDiagramObjects(list, nullptr, written, swap);
    TByteBuffer out(written);
    written = 0;
    WriteDiagramObjects(list, &out, written, swap);
    list.FreeObjects();

    TDiagramDocRec head;
    cursor = 0;
    head.ReadFromBuffer(&buffer, cursor, swap);

    TProtoDiagramViewer viewer(nullptr, 100);
    error = false;
    LoadEmbeddedDiagram(viewer, &buffer, swap, error);
  }
  return 0;
}
