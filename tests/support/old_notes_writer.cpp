#include "support/old_notes_writer.h"

#include <fstream>

#include "support/notes_bytes.h"

std::vector<uint8_t> OldNotesBytes(const TOldFileSpec& spec) {
  TNotesBytes b(true);
  const auto n = static_cast<int32_t>(spec.notes.size());
  b.I32(2).I32(n).I32(n);
  for (const TOldNoteSpec& note : spec.notes) b.I16(note.book).I16(note.verse);
  b.I32(n);
  int32_t chars = 0;
  for (const TOldNoteSpec& note : spec.notes) {
    b.I32(chars + 1);
    chars += static_cast<int32_t>(note.text.size());
  }
  for (int32_t i = 0; i < n; ++i) b.I32(i + 1);
  for (int32_t i = 0; i < n; ++i) b.I32(1);
  b.I32(chars);
  for (const TOldNoteSpec& note : spec.notes) b.Text(note.text);
  b.I32(n);
  for (const TOldNoteSpec& note : spec.notes) b.I16(0).I16(note.fontCode).I16(12).I16(0).I16(1).Byte(0).Byte(0);
  b.I32(0);
  b.I16(spec.corpus).Byte(spec.hasFonts ? 1 : 0).Byte(spec.hasDates ? 1 : 0).Zeros(28);
  if (spec.hasFonts) {
    b.I32(static_cast<int32_t>(spec.fonts.size()));
    for (const auto& f : spec.fonts) b.I32(f.first);
    for (const auto& f : spec.fonts) b.Counted(f.second, 32);
  }
  if (spec.hasDates)
    for (const TOldNoteSpec& note : spec.notes) b.F64(note.date);
  return b.Get();
}

bool WriteBytesFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}
