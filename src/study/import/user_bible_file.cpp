#include "study/import/user_bible_file.h"

#include <filesystem>
#include <functional>
#include <fstream>
#include <system_error>

#include "study/import/user_bible_import.h"

void TModuleBytes::Int16(int32_t v) {
  const auto u = static_cast<uint16_t>(v);
  Byte(static_cast<uint8_t>(u >> 8));
  Byte(static_cast<uint8_t>(u));
}

void TModuleBytes::Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int shift = 24; shift >= 0; shift -= 8) Byte(static_cast<uint8_t>(u >> shift));
}

void TModuleBytes::Bytes(const std::string& s) {
  fBytes += s;
  if (fSink != nullptr && fBytes.size() >= kPieceSize) Spill();
}

void TModuleBytes::Counted(const std::string& text, int32_t size) {
  const size_t n = std::min<size_t>(text.size(), static_cast<size_t>(size - 1));
  Byte(static_cast<uint8_t>(n));
  fBytes.append(text, 0, n);
  fBytes.append(static_cast<size_t>(size - 1) - n, '\0');
}

void TModuleBytes::Spill() {
  if (fSink == nullptr || fBytes.empty()) return;
  fSink->write(fBytes.data(), static_cast<std::streamsize>(fBytes.size()));
  fBytes.clear();
}

void TModuleBytes::VersionInfo(const TVersionInfoRec& info) {
  Counted(info.fDocName, 32);
  for (int16_t v : {info.fCorpus, info.fLang, info.fMinVersion, info.fFlags, info.fDocClass, info.fDisplay})
    Int16(v);
}

namespace {

template <typename T>
void Int16s(TModuleBytes& out, const std::vector<T>& values) {
  for (T v : values) out.Int16(static_cast<int32_t>(v));
}

void Int32s(TModuleBytes& out, const std::vector<int32_t>& values) {
  for (int32_t v : values) out.Int32(v);
}

// int32 count, then the values when there are any.
void CountedInt32s(TModuleBytes& out, const std::vector<int32_t>& values) {
  out.Int32(static_cast<int32_t>(values.size()));
  Int32s(out, values);
}

bool WriteWhole(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return false;
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  file.flush();
  return static_cast<bool>(file);
}

}  // namespace

void MakeUserBibleVersionInfo(const std::string& name, bool unicode, int16_t language, int16_t corpus,
                              bool userNames, bool verseLabels, TVersionInfoRec& info) {
  info.fDocName = name;
  info.fCorpus = corpus;
  info.fLang = language > 0 ? language : 1;
  info.fMinVersion = unicode ? 96 : 80;
  info.fFlags = static_cast<int16_t>(8 | 64 | 512 | 8192 | 16384 | (userNames ? 256 : 0) | (verseLabels ? 128 : 0));
  info.fDocClass = 0;
  info.fDisplay = unicode && info.fLang == 1 ? 37 : 1;
}

std::string MakeUserBibleStartHeader(const std::string& fileName, const TVersionInfoRec& info) {
  TModuleBytes out;
  out.Counted(fileName, 256);
  out.VersionInfo(info);
  for (int i = 0; i < 23; ++i) out.Int32(0);
  return out.fBytes;
}

bool WriteUserBibleStartHeader(const std::string& path, const TVersionInfoRec& info) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && std::filesystem::file_size(path, ec) > 0) return true;
  return WriteWhole(path, MakeUserBibleStartHeader(std::filesystem::path(path).stem().string(), info));
}

namespace {

void AppendUserBibleModule(const TUserBibleHeader& header, const TVerseDetailsRec& d, TModuleBytes& out) {
  // Header
  out.Counted(header.title, 256);
  out.VersionInfo(header.info);
  out.Int32(static_cast<int32_t>(header.about.size()));
  out.Bytes(header.about);
  // Books
  const auto books = static_cast<int32_t>(d.bookNumbers.size());
  out.Int32(books);
  for (int32_t b = 0; b < books; ++b) out.Counted(b < static_cast<int32_t>(header.abbreviations.size()) ? header.abbreviations[b] : "", 32);
  for (int32_t b = 0; b < books; ++b) out.Counted(b < static_cast<int32_t>(header.names.size()) ? header.names[b] : "", 32);
  if (!header.userNames.empty())
    for (int32_t b = 0; b < books; ++b) out.Counted(b < static_cast<int32_t>(header.userNames.size()) ? header.userNames[b] : "", 32);
  Int16s(out, d.bookNumbers);
  auto maps = [&](int32_t b) -> const TVerseDetailsRec::TBookMaps* {
    return b < static_cast<int32_t>(d.bookMatches.size()) ? &d.bookMatches[static_cast<size_t>(b)] : nullptr;
  };
  for (int32_t b = 0; b < books; ++b) {
    const auto* m = maps(b);
    const bool present = m && !m->match.empty();
    out.Int32(present ? 1 : 0);
    out.Int32(present && !m->inverse.empty() ? 1 : 0);
    out.Int32(present ? static_cast<int32_t>(m->match.size()) : 0);
    out.Int32(present ? static_cast<int32_t>(m->inverse.size()) : 0);
  }
  for (int32_t b = 0; b < books; ++b) {
    const auto* m = maps(b);
    if (!m || m->match.empty()) continue;
    Int16s(out, m->match);
    Int16s(out, m->inverse);
  }
  // Versification
  out.Int32(books);
  Int16s(out, d.bookChapterEnds);
  Int16s(out, d.bookVerseEnds);
  out.Int32(static_cast<int32_t>(d.chapterVerseEnds.size()));
  Int16s(out, d.chapterVerseEnds);
  Int16s(out, d.chapterExceptions);
  out.Int32(static_cast<int32_t>(d.exceptions.size() / 2));
  Int16s(out, d.exceptions);
  for (const std::string& label : d.chapterLabels) out.Counted(label, 16);
  if (d.hasParagraphs) {
    out.Int32(static_cast<int32_t>(d.paraBookEnds.size()));
    Int16s(out, d.paraBookChapterEnds);
    Int16s(out, d.paraBookEnds);
    out.Int32(static_cast<int32_t>(d.paraEnds.size()));
    Int16s(out, d.paraEnds);
  } else {
    out.Int32(0);
  }
  out.Int32(0);
  // Words: 1-based offsets into the packed word text.
  out.Int32(static_cast<int32_t>(d.words.size()));
  int32_t offset = 1;
  for (const std::string& w : d.words) {
    out.Int32(offset);
    offset += static_cast<int32_t>(w.size());
  }
  if (offset > 1) {
    out.Int32(offset - 1);
    for (const std::string& w : d.words) out.Bytes(w);
  }
  CountedInt32s(out, d.verseFirstWords);
  const bool sentences = !d.sentenceFirstWords.empty();
  CountedInt32s(out, d.sentenceFirstWords);
  out.Int32(static_cast<int32_t>(d.wordSequence.size()));
  Int16s(out, d.wordSequence);
  if (sentences) CountedInt32s(out, d.sentenceSpans);
  // Concordance and text
  const auto words = static_cast<int32_t>(d.words.size());
  out.Int32(words);
  Int32s(out, d.versePostingStarts);
  out.Int32(static_cast<int32_t>(d.versePostings.size()));
  Int16s(out, d.versePostings);
  if (sentences) {
    out.Int32(words);
    Int32s(out, d.sentencePostingStarts);
    out.Int32(static_cast<int32_t>(d.sentencePostings.size()));
    Int16s(out, d.sentencePostings);
  }
  CountedInt32s(out, d.verseTokenEnds);
  out.Int32(static_cast<int32_t>(d.tokenEnds.size()));
  Int16s(out, d.tokenEnds);
  CountedInt32s(out, d.verseTextEnds);
  out.Int32(static_cast<int32_t>(d.text.size()));
  out.Bytes(d.text);
  // Styles
  const auto verses = static_cast<int32_t>(d.verseFirstWords.size());
  out.Int32(verses);
  for (int32_t v = 0; v < verses; ++v) out.Int16(0);
  out.Int32(0);
  CountedInt32s(out, d.verseFirstStyles);
  out.Int32(static_cast<int32_t>(d.styleRuns.size()));
  for (const TStyleRun& r : d.styleRuns) {
    for (int16_t v : {r.startChar, r.fontCode, r.size, r.superScript, r.colorCode}) out.Int16(v);
    out.Byte(r.face);
    out.Byte(r.useSmallCaps ? 1 : 0);
  }
  out.Int32(verses);
  out.Bytes(std::string(static_cast<size_t>(verses), '\0'));
}

// Writes the temporary file with write, then swaps it in for the module.
bool WriteBesideAndSwap(const std::string& path, const std::function<bool(const std::filesystem::path&)>& write) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  fs::path temp = target;
  temp += ".tmp";
  std::error_code ec;
  if (!write(temp)) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, target, ec);  // atomic within one folder
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

std::string MakeUserBibleModule(const TUserBibleHeader& header, const TVerseDetailsRec& d) {
  TModuleBytes out;
  AppendUserBibleModule(header, d, out);
  return std::move(out.fBytes);
}

bool WriteUserBibleModule(const std::string& path, const std::string& bytes) {
  return WriteBesideAndSwap(path, [&bytes](const std::filesystem::path& temp) { return WriteWhole(temp, bytes); });
}

bool WriteUserBibleModule(const std::string& path, const TUserBibleHeader& header, const TVerseDetailsRec& details) {
  return WriteBesideAndSwap(path, [&](const std::filesystem::path& temp) {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    TModuleBytes out;
    out.fSink = &file;
    AppendUserBibleModule(header, details, out);
    out.Spill();
    file.flush();
    return static_cast<bool>(file);
  });
}
