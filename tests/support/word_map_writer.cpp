#include "support/word_map_writer.h"

namespace {

constexpr int32_t kFormat = 4;
constexpr size_t kMapHeaderSize = 1188;
constexpr size_t kTextHeaderSize = 3520;
constexpr size_t kBookSlots = 100;

}  // namespace

TModuleWriter WriteWordMapFile(const TWordMapSpec& spec) {
  TModuleWriter w;
  WriteCountedField(w, spec.moduleName, 256);
  w.Int32(kFormat);
  // The map header: a version word, the text count, the block size, a spare
  // word, the three names, the kind and the reserved tail.
  w.Int32(1);
  w.Int32(static_cast<int32_t>(spec.texts.size()));
  w.Int32(0);
  w.Int32(0);
  WriteCountedField(w, spec.moduleName, 256);
  WriteCountedField(w, spec.title, 256);
  WriteCountedField(w, spec.group, 256);
  w.Int16(spec.kind);
  w.Bytes(std::string(kMapHeaderSize - 4 * 4 - 3 * 256 - 2, '\0'));

  size_t valuesAt = 256 + 4 + kMapHeaderSize;
  for (const TWordMapTextSpec& text : spec.texts) valuesAt += kTextHeaderSize + 6 * text.verses.size();
  size_t offset = valuesAt;
  for (const TWordMapTextSpec& text : spec.texts) {
    WriteCountedField(w, text.name, 32);
    w.Int32(static_cast<int32_t>(text.verses.size()));
    w.Int32(static_cast<int32_t>(offset));
    for (size_t b = 0; b < kBookSlots; ++b) w.Int16(b < text.bookLabels.size() ? text.bookLabels[b].first : 0);
    for (size_t b = 0; b < kBookSlots; ++b)
      WriteCountedField(w, b < text.bookLabels.size() ? text.bookLabels[b].second : std::string(), 32);
    w.Bytes(std::string(80, '\0'));
    int32_t total = 0;
    for (const TWordMapVerseSpec& verse : text.verses) w.Int16(verse.verse);
    for (const TWordMapVerseSpec& verse : text.verses) {
      total += static_cast<int32_t>(verse.values.size() + verse.columns.size());
      w.Int32(total);
    }
    offset += 2 * static_cast<size_t>(total);
  }
  for (const TWordMapTextSpec& text : spec.texts) {
    for (const TWordMapVerseSpec& verse : text.verses) {
      w.Int16s(verse.values);
      w.Int16s(verse.columns);
    }
  }
  return w;
}
