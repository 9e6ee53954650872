#include "study/import/builtin_versification.h"

#include <sstream>

#include "platform/text/string_lists.h"

namespace {

struct TReader {
  const std::string& bytes;
  size_t pos = 0;
  bool ok = true;
  int32_t Int32() {
    if (pos + 4 > bytes.size()) return ok = false, 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[pos++]);
    return static_cast<int32_t>(v);
  }
  int16_t Int16() {
    if (pos + 2 > bytes.size()) return ok = false, 0;
    const auto v = static_cast<uint16_t>((static_cast<uint8_t>(bytes[pos]) << 8) | static_cast<uint8_t>(bytes[pos + 1]));
    pos += 2;
    return static_cast<int16_t>(v);
  }
  // A count of 16-bit pairs of values that must fit in what is left.
  bool CountFits(int32_t count, size_t bytesEach) const {
    return count >= 0 && static_cast<size_t>(count) * bytesEach <= bytes.size() - pos;
  }
};

}  // namespace

bool ParseBuiltInVersification(const std::string& bytes, TImportBase& base) {
  TReader r{bytes};
  const int32_t books = r.Int32();
  if (!r.ok || books <= 0 || !r.CountFits(books, 4)) return false;
  std::vector<int32_t> bookChapterEnds(static_cast<size_t>(books));
  for (auto& v : bookChapterEnds) v = r.Int16();
  for (int32_t b = 0; b < books; ++b) r.Int16();  // verse ends: implied by the chapters
  const int32_t chapters = r.Int32();
  if (!r.ok || chapters <= 0 || !r.CountFits(chapters, 4)) return false;
  std::vector<int32_t> chapterEnds(static_cast<size_t>(chapters));
  for (auto& v : chapterEnds) v = r.Int16();
  if (bookChapterEnds.back() != chapters) return false;
  std::vector<std::vector<int16_t>> verses(static_cast<size_t>(books));
  int32_t chapter = 0;
  int32_t previousEnd = -32767;
  for (int32_t b = 0; b < books; ++b) {
    if (bookChapterEnds[static_cast<size_t>(b)] < chapter) return false;
    for (; chapter < bookChapterEnds[static_cast<size_t>(b)]; ++chapter) {
      const int32_t end = chapterEnds[static_cast<size_t>(chapter)];
      if (end < previousEnd) return false;
      verses[static_cast<size_t>(b)].push_back(static_cast<int16_t>(end - previousEnd));
      previousEnd = end;
    }
  }
  // A book whose first chapter carries a chapter-number pair starts at that number (0 for (-1, 0)).
  std::vector<int32_t> exceptionStarts(static_cast<size_t>(chapters));
  for (auto& v : exceptionStarts) v = r.Int16();
  const int32_t pairCount = r.Int32();
  if (!r.ok || !r.CountFits(pairCount, 4)) return false;
  std::vector<int16_t> pairs(static_cast<size_t>(pairCount) * 2);
  for (auto& v : pairs) v = r.Int16();
  std::vector<int16_t> firstChapters(static_cast<size_t>(books), 1);
  for (int32_t b = 0; b < books; ++b) {
    const int32_t firstAbs = b == 0 ? 0 : bookChapterEnds[static_cast<size_t>(b - 1)];
    if (firstAbs >= chapters) continue;
    const int32_t header = exceptionStarts[static_cast<size_t>(firstAbs)];
    // Entry 1 follows the group's header pair.
    if (header < 1 || header + 1 > pairCount || pairs[static_cast<size_t>(2 * (header - 1))] < 1) continue;
    int32_t start = pairs[static_cast<size_t>(2 * header)];
    if (start < -256) start += 65536;
    if (start < 0) firstChapters[static_cast<size_t>(b)] = 0;
    else if (start >= 256) firstChapters[static_cast<size_t>(b)] = static_cast<int16_t>(start / 256);
  }
  base.chapterVerses = std::move(verses);
  base.firstChapters = std::move(firstChapters);
  base.builtIn = true;
  return r.ok;
}

void LoadBuiltInBookNames(TImportBase& base) {
  const size_t books = base.chapterVerses.size();
  base.abbreviations.assign(books, std::string());
  base.names.assign(books, std::string());
  for (size_t b = 0; b < books; ++b) {
    // The lists the user tools share: 14300 the full names, 14301 the abbreviations.
    GetListStringMac(14301, static_cast<int16_t>(b + 1), base.abbreviations[b]);
    GetListStringMac(14300, static_cast<int16_t>(b + 1), base.names[b]);
  }
}

bool ParseSpecialVerseBlock(const std::string& entry, int16_t targetBase, TSpecialVerseBlock& block) {
  int chapter = 0, first = 0, count = 0, offset = 0;
  char colon = 0;
  std::istringstream in(entry);
  if (!(in >> chapter >> colon >> first >> count >> offset) || colon != ':') return false;
  if (chapter < 0 || chapter > 255 || first < 0 || count < 1 || count > 1000 || offset < 0 ||
      targetBase + offset > 32767)
    return false;
  block = {static_cast<int16_t>(chapter), static_cast<int16_t>(first), static_cast<int16_t>(count),
           static_cast<int16_t>(targetBase + offset)};
  return true;
}

void LoadSpecialVerseBlocks(TImportBase& base) {
  // Book, its list of blocks and the standard verses the targets count from.
  constexpr struct {
    int16_t book, list, targetBase;
  } kLists[] = {{17, 14401, 167}, {27, 14404, 357}, {67, 14400, 243}, {72, 14402, 1363}, {73, 14403, 212}};
  base.specialBlocks.assign(base.chapterVerses.size(), {});
  for (const auto& source : kLists) {
    if (source.book > static_cast<int16_t>(base.chapterVerses.size())) continue;
    for (int16_t n = 1;; ++n) {
      std::string entry;
      GetListStringMac(source.list, n, entry);
      TSpecialVerseBlock block;
      if (entry.empty() || !ParseSpecialVerseBlock(entry, source.targetBase, block)) break;
      base.specialBlocks[static_cast<size_t>(source.book - 1)].push_back(block);
    }
  }
}
