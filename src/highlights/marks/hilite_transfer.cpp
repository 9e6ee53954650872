#include "highlights/marks/hilite_transfer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "documents/dialogs/dialog_doc.h"
#include "foundation/string_access.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "foundation/typed_arrays.h"
#include "framework/application/application.h"
#include "framework/services/module_titles.h"
#include "framework/target/control_texts.h"
#include "highlights/color_hilite.h"
#include "highlights/hilite_apply.h"
#include "highlights/hilite_data.h"
#include "modules/entry/module_entry.h"
#include "modules/tools/helps_version.h"
#include "platform/data/dictionary.h"
#include "platform/menus/menus.h"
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

bool OpenToolModule(const std::string& name, const THelpsVersion*& tool) {
  tool = GetToolModule(name, 0);
  return tool != nullptr;
}

THiliteToolOpener gToolOpener = &OpenToolModule;

// Every text name of every corpus, then every tool name, that a module
// carries on; stops when visit answers false.
template <class Visit>
void ForEachTransfer(const TColorHilite& file, Visit visit) {
  EnsureModuleInfoList();
  if (!gModuleInfoList) return;
  for (const auto& corpus : file.fCorpusInfo) {
    for (int32_t n = 1; n <= corpus->fTheTexts.Count(); ++n) {
      const std::string name = corpus->fTheTexts.Get(n);
      std::string module;
      std::vector<std::string> ranges;
      if (FindModuleForOldName(name, module, &ranges) && !visit(name, module, ranges, true)) return;
    }
  }
  for (const auto& tool : file.fToolInfo) {
    const std::string name = tool->fHiliteInfo.toolName;
    std::string module;
    std::vector<std::string> ranges;
    if (FindModuleForOldName(name, module, &ranges) && !visit(name, module, ranges, false)) return;
  }
}

int32_t FindToolIndex(const TColorHilite& file, const std::string& name, int32_t skip) {
  for (int32_t n = 1; n <= file.GetNumTools(); ++n)
    if (n != skip && EqualStrLoose(file.GetToolInfo(n)->fHiliteInfo.toolName, name)) return n;
  return 0;
}

}  // namespace

void SetHiliteToolOpener(THiliteToolOpener opener) { gToolOpener = opener ? opener : &OpenToolModule; }

bool FindModuleForOldName(const std::string& formerName, std::string& moduleName, std::vector<std::string>* ranges) {
  if (ranges) ranges->clear();
  moduleName.clear();
  EnsureModuleInfoList();
  if (!gModuleInfoList) return false;
  const std::u16string nameKey = ModuleInfoKey(kModuleInfoNameKey);
  const std::u16string formerKey = ModuleInfoKey(kModuleInfoFormerNamesKey);
  for (int32_t i = 1; i <= gModuleInfoList->Count(); ++i) {
    const auto* info = dynamic_cast<const TDictionary*>(gModuleInfoList->Get(i));
    TStrArray* former = nullptr;
    std::string name;
    if (!info || !GetDictionaryStrArrayOK(info, formerKey, former)) continue;
    std::unique_ptr<TStrArray> owned(former);
    if (!owned || !GetDictionaryStringOK(info, nameKey, name)) continue;
    for (int32_t k = 1; k <= owned->Count(); ++k) {
      if (owned->Get(k) != formerName) continue;
      moduleName = name;
      for (int32_t r = k + 1; ranges && r <= owned->Count() && IsRangeText(owned->Get(r)); ++r)
        ranges->push_back(owned->Get(r));
      return true;
    }
  }
  return false;
}

void AppendHiliteTransferItems(const TColorHilite& file, TMenu* menu) {
  if (!menu) return;
  std::u16string form;
  GetListString(9000, 59, form);
  bool first = true;
  ForEachTransfer(file, [&](const std::string& name, const std::string& module, const std::vector<std::string>&,
                            bool) {
    if (first) AppendSeparator(menu);
    first = false;
    AppendMenuItem(menu, MergeTemplateText(form, MacRomanToUStr(name), MacRomanToUStr(module)));
    return true;
  });
}

bool TransferHiliteByIndex(int32_t n, TColorHilite& file) {
  int32_t count = 0;
  std::string former, module;
  std::vector<std::string> ranges;
  bool isText = false;
  ForEachTransfer(file, [&](const std::string& name, const std::string& found, const std::vector<std::string>& r,
                            bool text) {
    if (++count < n) return true;
    former = name;
    module = found;
    ranges = r;
    isText = text;
    return false;
  });
  if (count < n || n < 1) return false;
  return RenameModule(file, former, module, ranges, isText);
}

bool RenameModule(TColorHilite& file, const std::string& formerName, const std::string& newName,
                  const std::vector<std::string>& ranges, bool isText) {
  bool renamed = false;
  if (isText) {
    renamed = RenameHiliteText(file, formerName, newName);
  } else if (const int32_t source = FindToolIndex(file, formerName, 0)) {
    const int32_t target = FindToolIndex(file, newName, source);
    const THelpsVersion* tool = nullptr;
    const bool available = gToolOpener(newName, tool);
    RemapToolParagraphs(ranges, *file.GetToolInfo(source), [available, tool](int32_t paragraph) {
      if (!available) return 0;
      int32_t article = 0, relParagraph = 0;
      GetArticleAndParagraph(tool, paragraph, article, relParagraph);
      return article;
    });
    file.GetToolInfo(source)->fHiliteInfo.toolName = newName;
    if (target) MergeToolInfoInto(file, target, source);
    renamed = true;
  }
  if (!renamed) return false;
  BackUpHighlightFile(file.GetPath());
  bool error = false;
  file.WriteFile(error);
  if (TApplication* app = TheApplication()) app->RedrawHighlights(0);
  return true;
}

void MergeToolInfoInto(TColorHilite& file, int32_t targetIndex, int32_t sourceIndex) {
  THiliteToolInfoRec* target = file.GetToolInfo(targetIndex);
  THiliteToolInfoRec* source = file.GetToolInfo(sourceIndex);
  if (!target || !source || target == source) return;
  const THelpsVersion* tool = nullptr;
  if (!gToolOpener(target->fHiliteInfo.toolName, tool)) return;
  const TToolHiliteArray& records = source->fToolHiliteInfo;
  for (int32_t n = 1; n <= source->GetNumParagraphs(); ++n) {
    const int32_t paragraph = source->fParagraphs.Get(n);
    int32_t first = 0, last = 0;
    source->GetHiliteRange(n, first, last);
    for (int32_t r = first; r <= last; ++r) {
      const int32_t start = records.GetStartChar(r), stop = records.GetStopChar(r), style = records.GetAbsStyleNum(r);
      int32_t entry = 0;
      if (target->FindParagraph(paragraph, entry)) {
        ApplyToolHilite(*target, tool, style, entry, paragraph, start, stop, paragraph, paragraph, paragraph, true,
                        false);
      } else {
        InsertToolParagraph(*target, tool, style, entry, paragraph, start, stop, paragraph, paragraph, paragraph,
                            false);
      }
    }
  }
  target->SyncCounts();
  file.fToolInfo.erase(file.fToolInfo.begin() + (sourceIndex - 1));
}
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

void UpdateToolParagraphs(TColorHilite& file, const THelpsVersion* tool, int32_t toolIndex, bool& error) {
  error = false;
  if (!tool) return;
  TToolArticles articles;
  articles.articleOf = [tool](int32_t paragraph) {
    int32_t article = 0, place = 0;
    GetArticleAndParagraph(tool, paragraph, article, place);
    return article;
  };
  articles.firstParagraph = [tool](int32_t article) {
    return article > 0 && tool->fArticleStart && article <= tool->fArticleStart->Count() ? tool->fArticleStart->Get(article)
                                                                                         : 1;
  };
  UpdateToolParagraphs(file, toolIndex, articles, error);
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
