#include "highlights/marks/hilite_transfer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "foundation/string_access.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_data.h"
#include "platform/text/string_lists.h"

namespace {

constexpr char kEnDash = static_cast<char>(208), kEmDash = static_cast<char>(209);

bool IsDash(char c) { return c == '-' || c == kEnDash || c == kEmDash; }

bool ReadNumber(const std::string& s, int32_t& value) {
  size_t p = s.find_first_not_of(' ');
  if (p == std::string::npos || s[p] < '0' || s[p] > '9') return false;
  int64_t v = 0;
  for (; p < s.size() && s[p] >= '0' && s[p] <= '9'; ++p) v = std::min<int64_t>(v * 10 + (s[p] - '0'), INT32_MAX);
  value = static_cast<int32_t>(v);
  return true;
}

struct TRange {
  int32_t first = 0, last = 0;
};

void MoveEntry(THiliteToolInfoRec& tool, int32_t n, int32_t paragraph, int32_t articleDelta, bool clearArticle) {
  tool.fParagraphs.Put(paragraph, n);
  int32_t first = 0, last = 0;
  tool.GetHiliteRange(n, first, last);
  for (int32_t r = first; r <= last; ++r) {
    tool.fToolHiliteInfo.SetAbsParagraphNum(r, paragraph);
    if (clearArticle) {
      tool.fToolHiliteInfo.SetArticleNum(r, 0);
      tool.fToolHiliteInfo.SetNRelParagraph(r, 0);
    } else if (articleDelta && tool.fToolHiliteInfo.GetArticleNum(r) > 0) {
      tool.fToolHiliteInfo.SetArticleNum(r, tool.fToolHiliteInfo.GetArticleNum(r) + articleDelta);
    }
  }
}

}  // namespace

bool IsRangeText(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == ' ' || IsDash(c); });
}

bool ParseNumberRange(const std::string& text, int32_t& first, int32_t& last) {
  std::string s = text;
  if (!s.empty() && IsDash(s[0])) s.erase(0, 1);
  size_t sep = s.find('-');
  if (sep == std::string::npos) sep = s.find(kEnDash);
  if (sep == std::string::npos) sep = s.find(kEmDash);
  if (sep == std::string::npos) {
    if (!ReadNumber(s, first)) return false;
    last = first;
    return true;
  }
  return ReadNumber(s.substr(0, sep), first) && ReadNumber(s.substr(sep + 1), last);
}

void RemoveTextName(THiliteVerseInfoRec& corpus, int32_t removed, int32_t surviving) {
  if (removed < 1 || removed > corpus.fTheTexts.Count()) return;
  corpus.fTheTexts.Delete(removed);
  TVerseHiliteArray& records = corpus.fVerseHiliteInfo;
  for (int32_t r = 1; r <= records.GetHiliteCount(); ++r) {
    int32_t index = records.GetTextIndex(r);
    if (index == removed) index = surviving;
    if (index >= removed && index > 0) --index;
    records.SetTextIndex(r, index);
  }
  corpus.SyncCounts();
}

bool RenameHiliteText(TColorHilite& file, const std::string& formerName, const std::string& newName) {
  for (const auto& corpus : file.fCorpusInfo) {
    int32_t former = 0, surviving = 0;
    for (int32_t n = 1; n <= corpus->fTheTexts.Count(); ++n) {
      const std::string name = corpus->fTheTexts.Get(n);
      if (!former && EqualStrLoose(name, formerName)) former = n;
      else if (!surviving && EqualStrLoose(name, newName)) surviving = n;
    }
    if (!former) continue;
    if (surviving) {
      RemoveTextName(*corpus, former, surviving);
    } else {
      corpus->fTheTexts.Put(newName, former);
      corpus->SyncCounts();
    }
    return true;
  }
  return false;
}

bool BackUpHighlightFile(const std::string& filePath, const std::string& backupFolderName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path file(filePath);
  if (backupFolderName.empty() || !fs::is_regular_file(file, ec)) return false;
  const fs::path folder = file.parent_path().parent_path() / backupFolderName;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return false;
  const fs::path target = folder / file.filename();
  if (fs::exists(target, ec)) {
    const std::string stem = target.stem().string(), ext = target.extension().string();
    for (int n = 1; n <= 99; ++n) {
      const fs::path aside = folder / (stem + std::to_string(n) + ext);
      if (fs::exists(aside, ec)) continue;
      fs::rename(target, aside, ec);
      break;
    }
  }
  // Copied beside the target first, so a failed copy leaves no half file under its name.
  const fs::path temp = folder / (file.filename().string() + ".tmp");
  fs::copy_file(file, temp, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  fs::rename(temp, target, ec);
  return !ec;
}

bool BackUpHighlightFile(const std::string& filePath) {
  std::string name;
  GetListStringMac(10451, 41, name);
  return BackUpHighlightFile(filePath, name);
}

void UpdateToolParagraphs(TColorHilite& file, int32_t toolIndex, const TToolArticles& articles, bool& error) {
  error = false;
  THiliteToolInfoRec* tool = file.GetToolInfo(toolIndex);
  if (!tool || !articles.articleOf || !articles.firstParagraph) return;
  const std::string name = tool->fHiliteInfo.toolName;
  bool changed = false;
  if (tool->GetNumParagraphs() > 0 && tool->fToolHiliteInfo.GetHiliteCount() > 0) {
    TToolHiliteArray& records = tool->fToolHiliteInfo;
    for (int32_t n = 1; n <= tool->GetNumParagraphs(); ++n) {
      int32_t first = 0, last = 0;
      tool->GetHiliteRange(n, first, last);
      for (int32_t r = first; r <= last; ++r) {
        const int32_t article = records.GetArticleNum(r);
        if (article == 0) {
          const int32_t found = articles.articleOf(records.GetAbsParagraphNum(r));
          records.SetArticleNum(r, found);
          records.SetNRelParagraph(r, records.GetAbsParagraphNum(r) - articles.firstParagraph(found));
        } else if (article >= 1 && article <= 1999999) {
          const int32_t paragraph = articles.firstParagraph(article) + records.GetNRelParagraph(r);
          records.SetAbsParagraphNum(r, paragraph);
          if (paragraph != tool->fParagraphs.Get(n)) tool->fParagraphs.Put(paragraph, n);
        }
        changed = true;
      }
    }
  }
  auto& pending = file.fHiliteToolsToUpdate;
  pending.erase(std::remove(pending.begin(), pending.end(), name), pending.end());
  file.fNumHiliteToolsToUpdate = static_cast<int32_t>(pending.size());
  if (changed) file.WriteFile(error);
}

void RemapToolParagraphs(const std::vector<std::string>& ranges, THiliteToolInfoRec& tool,
                         const TParagraphArticle& articleOf) {
  std::vector<TRange> removed, inserted;
  for (const std::string& text : ranges) {
    TRange r;
    if (!IsRangeText(text) || !ParseNumberRange(text, r.first, r.last) || r.last < r.first) continue;
    (IsDash(text.empty() ? ' ' : text[0]) ? removed : inserted).push_back(r);
  }
  // Numeric order: removing from the highest range down keeps the lower ones' numbers.
  auto byFirst = [](const TRange& x, const TRange& y) { return x.first < y.first; };
  std::sort(removed.begin(), removed.end(), byFirst);
  std::sort(inserted.begin(), inserted.end(), byFirst);
  for (auto it = removed.rbegin(); it != removed.rend(); ++it) {
    const int32_t width = it->last - it->first + 1;
    for (int32_t n = tool.GetNumParagraphs(); n >= 1; --n) {
      const int32_t p = tool.fParagraphs.Get(n);
      if (p > it->last) MoveEntry(tool, n, p - width, 0, true);
      else if (p >= it->first) tool.DeleteParagraphHilites(n);
    }
  }
  for (const TRange& range : inserted) {
    const int32_t width = range.last - range.first + 1;
    const int32_t a = articleOf ? articleOf(range.first) : 0;
    const int32_t b = articleOf ? articleOf(range.last) : 0;
    // Without the new module the article numbers are left alone.
    const int32_t articleDelta = a > 0 && b > 0 ? b - a + 1 : 0;
    for (int32_t n = 1; n <= tool.GetNumParagraphs(); ++n) {
      const int32_t p = tool.fParagraphs.Get(n);
      if (p >= range.first) MoveEntry(tool, n, p + width, articleDelta, false);
    }
  }
  tool.SyncCounts();
}
