#include "support/module_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/files/file.h"

TFile* OpenModuleTestFile(const std::string& path) {
  const std::filesystem::path p(path);
  auto* file = new TFile();
  file->fFolderPath = UStrFromNativePath(p.parent_path().string());
  file->fName = UStrFromNativePath(p.filename().string());
  bool error = false;
  OpenTFileReadOnly(file, error);
  if (error) {
    DisposeTFile(file);
    return nullptr;
  }
  return file;
}

void TModuleWriter::Int16(int32_t value) {
  const auto v = static_cast<uint16_t>(value);
  if (fLittle) {
    fData.push_back(static_cast<uint8_t>(v));
    fData.push_back(static_cast<uint8_t>(v >> 8));
    return;
  }
  fData.push_back(static_cast<uint8_t>(v >> 8));
  fData.push_back(static_cast<uint8_t>(v));
}

void TModuleWriter::Int32(int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  if (fLittle) {
    for (int shift = 0; shift <= 24; shift += 8) fData.push_back(static_cast<uint8_t>(v >> shift));
    return;
  }
  for (int shift = 24; shift >= 0; shift -= 8) fData.push_back(static_cast<uint8_t>(v >> shift));
}

void TModuleWriter::Bytes(const std::string& bytes) { fData.insert(fData.end(), bytes.begin(), bytes.end()); }

void TModuleWriter::Patch32(size_t pos, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4 && pos + i < fData.size(); ++i)
    fData[pos + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

bool TModuleWriter::WriteFile(const std::string& path) const { return WriteFile(path, fData.size()); }

bool TModuleWriter::WriteFile(const std::string& path, size_t count) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(fData.data()),
            static_cast<std::streamsize>(std::min(count, fData.size())));
  return static_cast<bool>(out);
}

TVerseTableSpec MakeVerseTableSpec(const std::vector<std::vector<int32_t>>& versesPerChapter) {
  TVerseTableSpec spec;
  int32_t verse = -32767;
  for (const auto& book : versesPerChapter) {
    for (int32_t n : book) {
      verse += n;
      spec.chapterVerseEnds.push_back(verse);
      spec.chapterExceptions.push_back(0);
    }
    spec.bookChapterEnds.push_back(static_cast<int32_t>(spec.chapterVerseEnds.size()));
    spec.bookVerseEnds.push_back(verse);
  }
  return spec;
}

void AddChapterExceptions(TVerseTableSpec& spec, int32_t absChapter,
                          const std::vector<std::pair<int32_t, int32_t>>& entries) {
  spec.chapterExceptions[absChapter - 1] = static_cast<int32_t>(spec.exceptions.size()) + 1;
  spec.exceptions.emplace_back(static_cast<int32_t>(entries.size()), 0);
  spec.exceptions.insert(spec.exceptions.end(), entries.begin(), entries.end());
}

TVerseTableOffsets WriteVerseTable(TModuleWriter& w, const TVerseTableSpec& spec,
                                   const TVerseTableLayout& layout) {
  TVerseTableOffsets at;
  if (layout.writeBookCount) {
    at.bookCount = static_cast<int64_t>(w.Size());
    w.Int32(static_cast<int32_t>(spec.bookChapterEnds.size()));
  }
  w.Int16s(spec.bookChapterEnds);
  w.Int16s(spec.bookVerseEnds);
  at.chapterCount = static_cast<int64_t>(w.Size());
  w.Int32(static_cast<int32_t>(spec.chapterVerseEnds.size()));
  w.Int16s(spec.chapterVerseEnds);
  if (layout.sentenceTable) return at;
  w.Int16s(spec.chapterExceptions);
  at.exceptionCount = static_cast<int64_t>(w.Size());
  w.Int32(static_cast<int32_t>(spec.exceptions.size()));
  for (const auto& [start, diff] : spec.exceptions) {
    w.Int16(start);
    w.Int16(diff);
  }
  if (spec.chapterTitles.empty()) return at;
  if (layout.newTitleLayout) {
    int32_t end = 0;
    std::string all;
    for (const std::string& t : spec.chapterTitles) {
      end += static_cast<int32_t>(t.size());
      all += t;
      w.Int32(end);
    }
    at.titleLength = static_cast<int64_t>(w.Size());
    w.Int32(end);
    w.Bytes(all);
  } else {
    for (const std::string& t : spec.chapterTitles) {
      std::string rec(16, '\0');
      const size_t n = std::min<size_t>(t.size(), 15);
      rec[0] = static_cast<char>(n);
      rec.replace(1, n, t.substr(0, n));
      w.Bytes(rec);
    }
  }
  return at;
}

void WriteVsMatchNew(TModuleWriter& w, const std::vector<TBookMatchSpec>& books) {
  for (const TBookMatchSpec& b : books) w.Int16(b.canon);
  for (const TBookMatchSpec& b : books) {
    w.Int32(static_cast<int32_t>(b.match.size()));
    w.Int32(static_cast<int32_t>(b.invMatch.size()));
  }
  for (const TBookMatchSpec& b : books) {
    if (b.match.empty()) continue;
    w.Int16s(b.match);
    w.Int16s(b.invMatch);
  }
}

int64_t WriteWordList(TModuleWriter& w, const std::vector<std::string>& words) {
  const auto at = static_cast<int64_t>(w.Size());
  w.Int32(static_cast<int32_t>(words.size()));
  int32_t offset = 1;
  std::string chars;
  for (const std::string& word : words) {
    w.Int32(offset);
    offset += static_cast<int32_t>(word.size());
    chars += word;
  }
  if (!words.empty()) {
    w.Int32(static_cast<int32_t>(chars.size()));
    w.Bytes(chars);
  }
  return at;
}

void WriteCountedField(TModuleWriter& w, const std::string& text, size_t fieldSize) {
  std::string field(fieldSize, '\0');
  const size_t length = std::min(text.size(), fieldSize - 1);
  field[0] = static_cast<char>(length);
  field.replace(1, length, text.substr(0, length));
  w.Bytes(field);
}

int64_t WriteModuleFront(TModuleWriter& w, const TModuleFrontSpec& spec) {
  if (spec.littleEndianMark) {
    std::string field(256, '\0');
    field[0] = static_cast<char>(255);
    field[1] = static_cast<char>(spec.longName.size());
    field.replace(2, spec.longName.size(), spec.longName);
    w.Bytes(field);
  } else {
    WriteCountedField(w, spec.longName, 256);
  }
  WriteCountedField(w, spec.docName, 32);
  for (int32_t v : {spec.corpus, spec.language, spec.minVersion, spec.flags, spec.docClass, spec.display})
    w.Int16(v);
  const bool newLayout = spec.minVersion >= 200 && spec.docClass != 1 && spec.docClass != 3 &&
                         spec.docClass != 4 && spec.docClass != 11 && spec.docClass != 14 &&
                         spec.docClass != 20;
  if (newLayout) {
    WriteCountedField(w, spec.versionText, 32);
    WriteCountedField(w, spec.minVersionText, 32);
    w.Bytes(std::string(32 + 128, '\0'));
    return -1;
  }
  for (int32_t n = 0; n < spec.extraValues; ++n) w.Int32(0x7E57);
  if (!spec.writeInfo) return -1;
  const auto at = static_cast<int64_t>(w.Size());
  w.Int32(static_cast<int32_t>(spec.infoText.size()));
  w.Bytes(spec.infoText);
  return at;
}

namespace {

void WriteCountedValues(TModuleWriter& w, const std::vector<int32_t>& values) {
  w.Int32(static_cast<int32_t>(values.size()));
  for (int32_t v : values) w.Int32(v);
}

void WriteSyntaxFront(TModuleWriter& w, const TSyntaxFileSpec& spec) {
  w.Int32(0);  // big-endian
  w.Int32(0);
  WriteCountedField(w, spec.baseText, 32);
  WriteCountedField(w, "", 32);
  w.Int16(0);  // minimum program version
  w.Int16(spec.syntaxNumber);
  w.Int32(0);
  w.Int32(1);  // book entries
  for (int n = 0; n < 16; ++n) w.Int16(0);
  WriteCountedField(w, spec.description.empty() ? "Syntax of " + spec.baseText : spec.description, 256);
  w.Int16(spec.baseBook);
  w.Int16(spec.bookCount);
  w.Int32(0);  // trailer text
}

}  // namespace

TModuleWriter WriteSyntaxFile(const TSyntaxFileSpec& spec) {
  TModuleWriter w;
  WriteSyntaxFront(w, spec);
  std::vector<int32_t> starts, ends;
  std::string bytes;
  for (const std::string& text : spec.verseTexts) {
    if (!spec.verseWordChunks.empty()) break;
    starts.push_back(static_cast<int32_t>(starts.size()));
    bytes += text;
    ends.push_back(static_cast<int32_t>(bytes.size()));
  }
  for (const std::vector<std::string>& chunks : spec.verseWordChunks) {
    starts.push_back(static_cast<int32_t>(ends.size()));
    for (const std::string& chunk : chunks) {
      bytes += chunk;
      ends.push_back(static_cast<int32_t>(bytes.size()));
    }
  }
  WriteCountedValues(w, starts);
  WriteCountedValues(w, {});  // sentences
  WriteCountedValues(w, {});  // sentence verses
  WriteCountedValues(w, ends);
  w.Int32(static_cast<int32_t>(bytes.size()));
  w.Bytes(bytes);
  return w;
}

TModuleWriter WriteDiagramFile(const TSyntaxFileSpec& spec, const std::vector<std::string>& entries,
                               const std::vector<std::pair<int16_t, int16_t>>& places) {
  TModuleWriter w;
  WriteSyntaxFront(w, spec);
  w.Int32(static_cast<int32_t>(places.size()));
  w.Int32(0);
  for (const auto& [book, verse] : places) {
    w.Int16(book);
    w.Int16(verse);
  }
  std::vector<int32_t> starts;
  std::string bytes;
  for (const std::string& entry : entries) {
    starts.push_back(static_cast<int32_t>(bytes.size()));
    bytes += entry;
  }
  WriteCountedValues(w, starts);
  w.Int32(static_cast<int32_t>(bytes.size()));
  w.Bytes(bytes);
  return w;
}

TModuleWriter WriteGlossFile(int32_t language, const std::vector<std::string>& lemmas,
                             const std::vector<std::string>& glosses) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.flags = 1;  // Greek/Hebrew lemmas
  front.language = language;
  front.writeInfo = false;
  WriteModuleFront(w, front);
  WriteWordList(w, lemmas);
  WriteWordList(w, glosses);
  return w;
}

TModuleWriter WriteRootsFile(int32_t language, const std::vector<std::string>& words) {
  TModuleWriter w;
  TModuleFrontSpec front;
  front.language = language;
  front.writeInfo = false;
  WriteModuleFront(w, front);
  for (int n = 0; n < 5; ++n) WriteWordList(w, words);
  return w;
}
