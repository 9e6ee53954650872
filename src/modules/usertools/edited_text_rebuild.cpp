#include "modules/usertools/edited_text_rebuild.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "documents/dialog_kinds/progress_dialogs.h"
#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/typed_arrays.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_fields.h"
#include "modules/tools/tool_refs.h"
#include "modules/usertools/edited_text.h"
#include "modules/usertools/module_edit_links.h"
#include "modules/usertools/scripture_markup.h"
#include "modules/usertools/user_tool_rebuild.h"
#include "modules/usertools/user_tool_refs.h"
#include "modules/usertools/user_version.h"
#include "modules/utilities/import_build.h"
#include "modules/utilities/import_references.h"
#include "modules/utilities/import_words.h"
#include "platform/data/style_records.h"
#include "platform/drawing/palette_colours.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/files/file_ops.h"
#include "text/layout/text_object.h"
#include "text/user/error_record.h"

namespace {

constexpr size_t kMaxTitleBytes = 127;
constexpr size_t kMaxReferenceBytes = 255;
constexpr int32_t kProgressStep = 5000;
constexpr int16_t kEditedScriptureField = 4;
constexpr int16_t kTitleField = 1;
constexpr int16_t kTitleWordsField = 2;
constexpr int32_t kEditedHyperPicture = 2000;
constexpr int16_t kMissingReferenceList = 7001;
constexpr int16_t kMissingReferenceIndex = 2;
constexpr int16_t kRebuildProgressList = 401;
constexpr int16_t kSaveProgressMessage = 4;
constexpr int16_t kReopenListIndex = 1;

TProgressDlg* DefaultProgress(const std::string& toolName) {
  return TProgressDlg::CreateWithList(kRebuildProgressList, kSaveProgressMessage, toolName, false, false, false);
}
TEditSaveProgressMaker gEditSaveProgressMaker = DefaultProgress;

// A cancel in the dialog sets the error flag.
void Bar(TProgressDlg* progress, int32_t percent, bool& err) {
  if (!err && progress != nullptr && !progress->ShowProgressOK(percent, 100, true)) err = true;
}

// from + span x done / total, halves up.
int32_t Scaled(int32_t from, int32_t span, int32_t done, int32_t total) {
  if (total <= 0) return from;
  return from + static_cast<int32_t>(std::lround(static_cast<double>(span) * done / total));
}

// The language a field text is converted from: the title language for the
// title field, else the script of the words' own language.
int16_t TitleTextLanguage(int16_t field, int16_t kind, int16_t titleLang) {
  if (field == kTitleField) return titleLang;
  return kind == 2 ? 0 : kind == 3 ? 1 : -1;
}

// A reference link's text as the parser takes it.
std::string ReferenceText(std::string target) {
  while (!target.empty() && target.front() == '\r') target.erase(0, 1);
  while (!target.empty() && target.back() == '\r') target.pop_back();
  if (target.size() > kMaxReferenceBytes) target.resize(kMaxReferenceBytes);
  return target;
}

// Parses a reference link of the text; a failure is shown against the text
// when reporting.
bool ParseLinkReference(TEditedText& text, const TEditRun& run, const std::string& target, bool report,
                        ScriptureInfoRec& refInfo) {
  std::string work = ReferenceText(target);
  TError error(text.Text().fOwner, 0, false);
  bool err = false;
  if (ParseScriptureReference(text.Tool(), work, &error, err, report, false, refInfo, run.start) && !err)
    return true;
  if (report) {
    text.Text().SetSelection(run.start, run.end);
    if (error.fIndex != 0)
      error.ShowAlert(false);
    else
      text.ReportWithText(kMissingReferenceList, kMissingReferenceIndex, run.start, run.end, work);
  } else {
    WriteDebugLog("A reference link of \"" + (text.Tool() != nullptr ? text.Tool()->GetModuleName() : "") +
                  "\" does not parse: " + work);
  }
  return false;
}

// ---- words, references and titles of the edited text ------------------------------------

class TEditScanSink {
 public:
  virtual ~TEditScanSink() = default;
  virtual void Word(int16_t field, const std::string& word, int32_t article, int32_t number) = 0;
  virtual void Reference(int16_t field, const ScriptureInfoRec& reference, int32_t article, int32_t number) = 0;
  virtual void ArticleDone(int32_t article, const std::string& title) = 0;
};

// Walks the articles of the edited text: the first line of each is its
// title, whose words go to the title field (text in the title language) or
// the title-words field; every other word goes to the field of its run's
// language, and scripture links in a Latin font to the scripture field.
class TEditScan {
 public:
  TEditScan(TEditedText& text, bool report, bool& err) : fText(text), fReport(report), fErr(err) {
    fTitleLang = text.Tool() != nullptr ? text.Tool()->fLang : kUserToolDefaultTitleLang;
  }

  // Answers the number of articles the text holds.
  int32_t Run(TEditScanSink& sink) {
    fSink = &sink;
    int32_t nextTitle = 1;
    int32_t p = 0;
    const int32_t length = fText.Length();
    while (p < length && !fErr) {
      const int32_t lineEnd = fText.LineEnd(p);
      int16_t level = 1;
      if (fText.ArticleStartsAt(p, nextTitle, level)) {
        if (fArticle > 0) FinishArticle();
        if (fErr) break;
        ++fArticle;
        fNumber = 0;
        fTitle.clear();
        fTitleStart = p;
        fInTitle = true;
        fRefInfo.Clear();
      } else if (fArticle == 0) {
        // Only empty lines may stand before the first title.
        int32_t q = p;
        while (q < lineEnd && fText.At(q) == ' ') ++q;
        if (q < lineEnd) {
          fText.ReportFault(kLinkNoTitle, q, q + fText.CharLength(q));
          fErr = true;
          break;
        }
      }
      if (fArticle > 0) ScanLine(p, lineEnd);
      fInTitle = false;
      p = lineEnd + 1;
    }
    if (!fErr && fArticle > 0) FinishArticle();
    return fArticle;
  }

 private:
  struct TStretch {
    int32_t start = 0;
    int32_t end = 0;
    int16_t field = 0;  // 0: none open
    int16_t runField = 0;
    int16_t kind = 1;
  };

  void FinishArticle() {
    if (fTitle.empty() && fReport) {
      fText.ReportFault(kLinkNoTitle, fTitleStart, fTitleStart + fText.CharLength(fTitleStart));
      fErr = true;
      return;
    }
    fSink->ArticleDone(fArticle, fTitle);
  }

  bool NextNumber(int32_t start, int32_t end) {
    int32_t position = 0;
    if (UserToolWordPosition(1, ++fNumber, position)) return true;
    // Positions number at most 14999 words an article.
    fText.ReportFault(kEditArticleTooLong, start, end);
    fErr = true;
    return false;
  }

  void ScanLine(int32_t from, int32_t to) {
    TStretch stretch;
    if (!fText.HasRuns()) {
      stretch = TStretch{from, to, 3, 3, 1};
      if (fInTitle) stretch.field = TitleLanguageField(fTitleLang) == 3 ? kTitleField : kTitleWordsField;
      Flush(stretch);
      return;
    }
    TEditRun run;
    for (int32_t r = fText.RunOfChar(from); r <= fText.RunCount() && !fErr; ++r) {
      fText.GetRun(r, run);
      const int32_t a = std::max(run.start, from), b = std::min(run.end, to);
      if (a >= to) break;
      if (a >= b) continue;
      if (run.link) {
        if (run.picture > 0) {
          Flush(stretch);
          continue;
        }
        std::string target;
        ELinkTarget kind = ELinkTarget::kReference;
        const int16_t code = fText.LinkTarget(run, target, kind);
        if (code != 0) {
          fText.ReportFault(code, run.start, run.end);
          fErr = true;
          return;
        }
        if (kind == ELinkTarget::kReference && run.field == 3) {
          Flush(stretch);
          Reference(run, target);
          continue;
        }
      }
      int16_t field = run.field;
      if (fInTitle) field = field == TitleLanguageField(fTitleLang) ? kTitleField : kTitleWordsField;
      if (field != stretch.field || run.kind != stretch.kind) {
        Flush(stretch);
        stretch = TStretch{a, b, field, run.field, run.kind};
      } else {
        stretch.end = b;
      }
    }
    Flush(stretch);
  }

  void Reference(const TEditRun& run, const std::string& target) {
    int16_t field = kEditedScriptureField;
    if (fInTitle) {
      // A reference ends the title, unless the titles are references.
      if (fTitleLang == 3)
        field = kTitleField;
      else
        fInTitle = false;
    }
    if (!ParseLinkReference(fText, run, target, fReport, fRefInfo)) {
      fErr = true;
      return;
    }
    if (!NextNumber(run.start, run.end)) return;
    fSink->Reference(field, fRefInfo, fArticle, fNumber);
    if (field == kTitleField) {
      JoinFieldText(fTitle, ReferenceText(target), true);
      if (fTitle.size() > kMaxTitleBytes) fInTitle = false;
    }
  }

  void Flush(TStretch& stretch) {
    if (stretch.field == 0) return;
    const TCharArray& chars = *fText.Text().fChars;
    const bool join = stretch.kind == 2 && !fText.Unicode();
    int32_t pos = stretch.start;
    while (pos < stretch.end && !fErr) {
      const int32_t before = pos;
      bool isWord = false;
      std::string word;
      ReadNextWord(pos, chars, stretch.end, isWord, word, fText.Unicode(), false, join, stretch.kind);
      if (word.empty() || pos <= before) break;
      int16_t field = stretch.field;
      const bool titleField = field == kTitleField || field == kTitleWordsField;
      if (titleField && !fInTitle) field = stretch.runField;
      if (titleField && fInTitle) {
        AppendFieldText(fTitle, word, TitleTextLanguage(field, stretch.kind, fTitleLang), fText.Unicode(), isWord);
        if (fTitle.size() > kMaxTitleBytes) fInTitle = false;
      }
      if (!isWord || !NextNumber(before, pos)) continue;
      fSink->Word(field, word, fArticle, fNumber);
    }
    stretch.field = 0;
  }

  TEditedText& fText;
  bool fReport;
  bool& fErr;
  int16_t fTitleLang = kUserToolDefaultTitleLang;
  TEditScanSink* fSink = nullptr;
  int32_t fArticle = 0;
  int32_t fNumber = 0;
  int32_t fTitleStart = 0;
  bool fInTitle = false;
  std::string fTitle;
  ScriptureInfoRec fRefInfo;
};

// The word as the field's list keeps it; empty when the list drops it.
std::string Normalized(const TProtoWordList& list, const std::string& word) {
  std::string normal = word;
  list.NormalizeWord(normal, false, false);
  return normal;
}

// Words repeat: what a field's list made of a word is remembered per field,
// so that the costly normalising and search run once per distinct word.
using TFieldWordCache = std::array<std::unordered_map<std::string, int32_t>, kUserToolBuildFields + 1>;

// Pass A: every word, reference and title is entered.
class TCollectSink : public TEditScanSink {
 public:
  TCollectSink(TUserVersion* tool, TWdListArray& fields, FieldInfoRec& info, bool& err)
      : fTool(tool), fFields(fields), fInfo(info), fErr(err) {}
  void Word(int16_t field, const std::string& word, int32_t, int32_t) override {
    if (field < 1 || field > kUserToolBuildFields || !fSeen[static_cast<size_t>(field)].insert(word).second) return;
    TProtoWordList* list = GetNewFieldList(fTool, fFields, field, fErr);
    if (list == nullptr) return;
    const std::string normal = Normalized(*list, word);
    int32_t index = 0;
    if (!normal.empty() && !list->FindWord(normal, index))
      list->InsertWord(normal, index < 1 ? list->GetCount() + 1 : index);
  }
  void Reference(int16_t field, const ScriptureInfoRec& reference, int32_t, int32_t) override {
    auto* list = dynamic_cast<TScriptureList*>(GetNewFieldList(fTool, fFields, field, fErr));
    if (list != nullptr) AddScriptureRefs(fTool, reference, *list, true, 0, nullptr);
  }
  void ArticleDone(int32_t, const std::string& title) override {
    int32_t index = 0;
    if (fInfo.titleList && !title.empty() && !fInfo.titleList->FindWord(title, index))
      fInfo.titleList->InsertWord(title, index < 1 ? fInfo.titleList->GetCount() + 1 : index);
  }

 private:
  TUserVersion* fTool;
  TWdListArray& fFields;
  FieldInfoRec& fInfo;
  bool& fErr;
  std::array<std::unordered_set<std::string>, kUserToolBuildFields + 1> fSeen;
};

// Pass B: each word and reference counted, or stored, at its position.
class TConcordSink : public TEditScanSink {
 public:
  TConcordSink(TUserVersion* tool, TWdListArray& fields, FieldInfoRec& info, TConcordUnits& units, bool counting,
               int32_t firstEdited, TFieldWordCache& cache, bool& err)
      : fTool(tool), fFields(fields), fInfo(info), fUnits(units), fCounting(counting), fFirst(firstEdited),
        fCache(cache), fErr(err) {}
  void Word(int16_t field, const std::string& word, int32_t article, int32_t number) override {
    THelpWdListInfo* info = fFields.GetInfo(field);
    THelpsConcordUnit* unit = Unit(field);
    int32_t position = 0;
    if (info == nullptr || info->wdGroupList == nullptr || unit == nullptr || !Position(article, number, position))
      return;
    auto [it, isNew] = fCache[static_cast<size_t>(field)].try_emplace(word, 0);
    if (isNew) {
      int32_t index = 0;
      const std::string normal = Normalized(*info->wdGroupList, word);
      if (!normal.empty() && info->wdGroupList->FindWord(normal, index)) {
        if (info->wdGroupList->HasIndexMap()) info->wdGroupList->MapIndex(index);
        it->second = index;
      }
    }
    if (it->second > 0) unit->AddOccurrence(it->second, position, fCounting);
  }
  void Reference(int16_t field, const ScriptureInfoRec& reference, int32_t article, int32_t number) override {
    THelpWdListInfo* info = fFields.GetInfo(field);
    auto* list = info != nullptr ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
    THelpsConcordUnit* unit = Unit(field);
    int32_t position = 0;
    if (list != nullptr && unit != nullptr && Position(article, number, position))
      AddScriptureRefs(fTool, reference, *list, fCounting, position, unit);
  }
  void ArticleDone(int32_t article, const std::string& title) override {
    int32_t index = 0;
    if (fCounting || !fInfo.titleList) return;
    if (title.empty() || !fInfo.titleList->FindWord(title, index)) index = 0;
    SetArticleTitleIndex(fInfo, fFirst - 1 + article, index);
  }

 private:
  THelpsConcordUnit* Unit(int16_t field) const {
    return field >= 1 && field <= kUserToolBuildFields ? fUnits[static_cast<size_t>(field - 1)] : nullptr;
  }
  bool Position(int32_t article, int32_t number, int32_t& position) {
    if (UserToolWordPosition(fFirst - 1 + article, number, position)) return true;
    fErr = true;
    return false;
  }

  TUserVersion* fTool;
  TWdListArray& fFields;
  FieldInfoRec& fInfo;
  TConcordUnits& fUnits;
  bool fCounting;
  int32_t fFirst;
  TFieldWordCache& fCache;
  bool& fErr;
};

// ---- the display list of the edited text ---------------------------------------------------

class TEditConversion {
 public:
  TEditConversion(TEditedText& text, bool report, bool converting, TProgressDlg* progress, TWdListArray& fields,
                  UserToolBuildRec& build, bool& err)
      : fText(text), fReport(report), fConverting(converting), fProgress(progress), fFields(fields), fBuild(build),
        fErr(err), fCache(text.Length(), text.Titles(), text.Text().fChars->Data()) {
    fStyled = text.HasRuns();
  }

  void Run() {
    const int32_t length = fText.Length();
    int32_t lastBar = 0;
    int32_t p = 0;
    while (p < length && !fErr) {
      if (fStyled && (fRunNumber == 0 || p >= fRun.end)) NextRun(p);
      if (!fOpen) OpenParagraph(p);
      if (fStyleDue) EmitStyle(p);
      if (fErr) break;
      if (fText.At(p) == '\r') {
        p = EndParagraphAt(p);
      } else {
        AddChar(p);
        p += fText.CharLength(p);
      }
      if (p - lastBar > kProgressStep) {
        lastBar = p;
        Bar(fProgress, fStyled ? Scaled(83, 9, p, length) : Scaled(75, 25, p, length), fErr);
      }
    }
    if (fErr) return;
    if (fOpen) {
      // A text without a final return: a one-character marker run at its end
      // gets a plain style after it.
      if (fStyled && fRun.end - fRun.start == 1 && fRun.style != nullptr && fRun.style->stSize == 1)
        fBuild.styles.Add(fBuild.ParagraphOffset(), 0, 12, 0, 1, 0, 0);
      fBuild.EndParagraph(LineAttribute(++fBuild.linesSeen));
      fOpen = false;
    }
    Bar(fProgress, fStyled ? 92 : 100, fErr);
  }

 private:
  void NextRun(int32_t p) {
    const int16_t family = fRun.family;
    fRunNumber = fText.RunOfChar(p);
    fText.GetRun(fRunNumber, fRun);
    fCache.fLanguage = fRun.kind;
    // Into or out of the Greek, Hebrew or transliteration font a word ends.
    if (family != fRun.family) fCache.fInWord = fCache.fInNonWord = false;
    fStyleDue = true;
    fLinkDue = fRun.link;
  }

  void OpenParagraph(int32_t p) {
    const bool lineStart = p == 0 || fText.At(p - 1) == '\r';
    int16_t level = 1;
    if (lineStart && fText.ArticleStartsAt(p, fNextTitle, level)) {
      fBuild.StartArticle(level);
      fRefInfo.Clear();
    } else if (fBuild.articles == 0) {
      fBuild.StartArticle(1);
    }
    fBuild.StartParagraph();
    fOpen = true;
    fCache.fCharPos = 0;
    fCache.fInWord = fCache.fInNonWord = false;
    fCache.fAtLineStart = true;
    fStyleDue = fStyled;
  }

  void EmitStyle(int32_t p) {
    fStyleDue = false;
    const TStyleElem* style = fRun.style;
    if (style == nullptr) return;
    const int32_t offset = fBuild.ParagraphOffset();
    int32_t colour = 1;
    auto face = static_cast<int32_t>(style->stFace);
    if (fRun.link) {
      // A link is shown as a link by its hyperlink, not by its style.
      face &= ~static_cast<int32_t>(kFaceUnderline);
    } else {
      FindNearestPaletteColor(style->stColor, colour);
    }
    fBuild.styles.Add(offset, fRun.fontCode, style->stSize, style->stSuperScript, colour, face,
                      style->stUseSmallCaps ? 1 : 0);
    if (fLinkDue && p == fRun.start) {
      fLinkDue = false;
      const int32_t stop = std::min(fRun.end, fText.LineEnd(p));
      ConvertLink(offset, offset + (stop - p));
    }
  }

  void ConvertLink(int32_t start, int32_t stop) {
    if (fRun.picture > 0) {
      std::string one, two;
      if (!fText.Links().GetPictureParts(fRun.picture, one, two)) {
        WriteDebugLog("Picture " + std::to_string(fRun.picture) + " of an edited user tool is missing from its links");
        fErr = true;
        return;
      }
      fBuild.hypers.Add(start, stop, kEditedHyperPicture, fBuild.AddPicture(one, two), 0);
      return;
    }
    std::string target;
    ELinkTarget kind = ELinkTarget::kReference;
    int16_t code = fText.LinkTarget(fRun, target, kind);
    if (code == 0 && kind != ELinkTarget::kReference) {
      std::string raw;
      fText.RawLinkTarget(fRun, raw);
      bool linked = false;
      code = AddTargetHyperlink(fBuild, raw, start, stop, kind, linked);
    }
    if (code != 0) {
      fText.ReportFault(code, fRun.start, fRun.end);
      fErr = true;
      return;
    }
    if (kind == ELinkTarget::kReference && fRun.field == 3) ReferenceLink(target, start, stop);
  }

  void ReferenceLink(const std::string& target, int32_t start, int32_t stop) {
    if (!ParseLinkReference(fText, fRun, target, fReport, fRefInfo)) {
      fErr = true;
      return;
    }
    TUserVersion* tool = fText.Tool();
    const int16_t first = fRefInfo.ranges.GetFirstVerse(1), last = fRefInfo.ranges.GetLastVerse(1);
    int32_t type = 0, index = 0;
    for (int16_t field : {kEditedScriptureField, kTitleField}) {
      if (field == kTitleField && tool->fLang != 3) break;
      THelpWdListInfo* info = fFields.GetInfo(field);
      auto* list = info != nullptr ? dynamic_cast<TScriptureList*>(info->wdGroupList) : nullptr;
      if (list != nullptr && FindScriptureVerse(*tool, *list, first, index)) {
        type = field;
        break;
      }
    }
    if (type == 0) {
      if (fConverting) return;  // the tool's own text keeps its words without the link
      fText.ReportWithText(kMissingReferenceList, kMissingReferenceIndex, fRun.start, fRun.end,
                           ReferenceText(target));
      fErr = true;
      return;
    }
    fBuild.hypers.Add(start, stop, type, last - first, index);
  }

  void AddChar(int32_t p) {
    const int32_t n = fText.CharLength(p);
    if (fBuild.ParagraphOffset() + n > 32767) {
      // Offsets inside a paragraph are 16-bit: a longer one goes on as the next.
      fBuild.EndParagraph(0);
      fOpen = false;
      OpenParagraph(p);
      EmitStyle(p);
    }
    const std::string ch = fText.Text().fChars->GetStr(p, n);
    const auto byte = static_cast<uint8_t>(ch[0]);
    if (byte == ' ') {
      fCache.fInWord = fCache.fInNonWord = false;
    } else {
      bool word = fText.Unicode() ? IsUTF8WordChar(ch) : IsWordLetter(byte, fCache.fLanguage);
      if (!word && fCache.fInWord && p + n < fText.Length()) {
        // A joiner inside a word belongs to it when a letter follows.
        const bool joiner = fText.Unicode() ? IsWordJoinText(ch) : IsWordJoinChar(byte, fCache.fLanguage == 2);
        const int32_t q = p + n;
        const std::string next = fText.Text().fChars->GetStr(q, fText.CharLength(q));
        word = joiner && (fText.Unicode() ? IsUTF8WordChar(next)
                                          : IsWordLetter(static_cast<uint8_t>(next[0]), fCache.fLanguage));
      }
      if (word ? !fCache.fInWord : !fCache.fInNonWord) fBuild.AddWordStart(fBuild.ParagraphOffset());
      fCache.fInWord = word;
      fCache.fInNonWord = !word;
    }
    int32_t offset = 0;
    fBuild.AddText(ch, offset);
    fCache.fCharPos = static_cast<int16_t>(offset + n);
    fCache.fAtLineStart = false;
  }

  // The returns at p end the paragraph; those that follow stay in it unless
  // a new article starts after one. Answers the position after them.
  int32_t EndParagraphAt(int32_t p) {
    const int16_t attribute = LineAttribute(++fBuild.linesSeen);
    int32_t q = p + 1;
    while (q < fText.Length() && fText.At(q) == '\r') {
      int32_t peek = fNextTitle;
      int16_t level = 0;
      if (fText.ArticleStartsAt(q, peek, level)) break;
      ++fBuild.linesSeen;
      ++q;
    }
    int32_t offset = 0;
    if (q - p > 1 && !fBuild.AddText(std::string(static_cast<size_t>(q - p - 1), '\r'), offset)) {
      fErr = true;
      return q;
    }
    fBuild.EndParagraph(attribute);
    fOpen = false;
    return q;
  }

  int16_t LineAttribute(int32_t line) const {
    const TLongIntArray* formats = fText.Text().fParaFormats.get();
    return formats != nullptr && line >= 1 && line <= formats->Count() ? static_cast<int16_t>(formats->Get(line)) : 0;
  }

  TEditedText& fText;
  bool fReport;
  bool fConverting;
  TProgressDlg* fProgress;
  TWdListArray& fFields;
  UserToolBuildRec& fBuild;
  bool& fErr;
  TTextCacheRec fCache;
  bool fStyled = false;
  bool fOpen = false;
  bool fStyleDue = false;
  bool fLinkDue = false;
  int32_t fRunNumber = 0;
  TEditRun fRun;
  int32_t fNextTitle = 1;
  ScriptureInfoRec fRefInfo;
};

}  // namespace

void SetEditSaveProgressMaker(TEditSaveProgressMaker maker) {
  gEditSaveProgressMaker = maker != nullptr ? maker : DefaultProgress;
}

void ReindexUserTool(TUserVersion* tool, TWdListArray& fields, TText& text, bool& err,
                     const TModuleEditLinkStore& links, TProgressDlg* progress, int32_t editedCount,
                     int32_t firstEdited, FieldInfoRec& info, bool report) {
  if (err || tool == nullptr) {
    err = true;
    return;
  }
  CollectFieldWords(tool, fields, info, err, firstEdited - 1, 1);
  Bar(progress, 8, err);
  if (err) return;
  TEditedText edited(tool, text, links, info.titles);
  TCollectSink sink(tool, fields, info, err);
  TEditScan(edited, report, err).Run(sink);
  Bar(progress, 17, err);
  CollectFieldWords(tool, fields, info, err, tool->fArticleCount, firstEdited + editedCount);
  Bar(progress, 25, err);
}

void ReindexConcordance(TUserVersion* tool, TWdListArray& fields, TText& text, bool& err,
                        const TModuleEditLinkStore& links, TProgressDlg* progress, int32_t editedCount,
                        int32_t firstEdited, FieldInfoRec& info, TConcordUnits& units, bool report) {
  if (err || tool == nullptr) {
    err = true;
    return;
  }
  MakeImportConcordUnits(fields.Count(), kUserToolPositionsPerArticle, fields, units);
  TEditedText edited(tool, text, links, info.titles);
  const int32_t lastOld = tool->fArticleCount;
  const int32_t firstAfter = firstEdited + editedCount;
  int32_t articles = 0;
  const int32_t bars[2][3] = {{33, 42, 50}, {58, 67, 75}};
  TFieldWordCache cache;
  for (int pass = 0; pass < 2 && !err; ++pass) {
    const bool counting = pass == 0;
    AddFieldWordsToConcord(tool, counting, fields, err, 0, firstEdited - 1, 1, info, units);
    Bar(progress, bars[pass][0], err);
    if (err) break;
    TConcordSink sink(tool, fields, info, units, counting, firstEdited, cache, err);
    articles = TEditScan(edited, report, err).Run(sink);
    Bar(progress, bars[pass][1], err);
    AddFieldWordsToConcord(tool, counting, fields, err, articles - editedCount, lastOld, firstAfter, info, units);
    if (counting)
      for (THelpsConcordUnit* unit : units)
        if (unit != nullptr) unit->ComputeStarts();
    if (counting) Bar(progress, bars[pass][2], err);
  }
  if (err) return;
  // Fields the edit left without words go, with their indexes and units.
  for (int32_t n = 1; n <= std::min(fields.Count(), kUserToolBuildFields); ++n) {
    THelpWdListInfo* field = fields.GetInfo(n);
    if (field == nullptr || field->wdGroupList == nullptr || field->wdGroupList->GetCount() > 0) continue;
    delete field->wdGroupList;
    field->wdGroupList = nullptr;
    delete field->wdGroupIndex;
    field->wdGroupIndex = nullptr;
    delete units[static_cast<size_t>(n - 1)];
    units[static_cast<size_t>(n - 1)] = nullptr;
  }
  Bar(progress, 75, err);
}

void ConvertEditText(TUserVersion* tool, TText& text, bool report, bool& err, const TModuleEditLinkStore& links,
                     bool converting, TProgressDlg* progress, FieldInfoRec& info, TWdListArray& fields,
                     UserToolBuildRec& build) {
  if (err) return;
  if (tool == nullptr || !text.fChars) {
    err = true;
    return;
  }
  TEditedText edited(tool, text, links, info.titles);
  TEditConversion(edited, report, converting, progress, fields, build, err).Run();
}

void RebuildUserToolFromText(TUserVersion* tool, TText& text, bool report, bool& err,
                             const TModuleEditLinkStore& links, bool converting, TProgressDlg* progress,
                             int32_t editedCount, int32_t firstEdited, FieldInfoRec& info, TWdListArray& fields,
                             UserToolBuildRec& build) {
  if (err || tool == nullptr) {
    err = true;
    return;
  }
  if (firstEdited > 1) {
    CopyDisplayEntries(tool, build, fields, err, firstEdited - 1, 1);
    Bar(progress, 83, err);
  }
  ConvertEditText(tool, text, report, err, links, converting, progress, info, fields, build);
  CopyDisplayEntries(tool, build, fields, err, tool->fArticleCount, firstEdited + editedCount);
  Bar(progress, 100, err);
}

void SaveEditedUserTool(TUserVersion* tool, int32_t firstEdited, int32_t editedCount, bool& err, TFile*& newFile,
                        const TModuleEditLinkStore& links, const TEditTitleArray* titles, int32_t titleCount,
                        bool report, TText& text) {
  newFile = nullptr;
  if (err) return;
  if (tool == nullptr || firstEdited < 1 || editedCount < 0 || firstEdited > tool->fArticleCount + 1) {
    err = true;
    return;
  }
  editedCount = std::min(editedCount, tool->fArticleCount - firstEdited + 1);
  std::unique_ptr<TWdListArray> fields;
  TConcordUnits units{};
  FieldInfoRec info;
  UserToolBuildRec build;
  PrepareUserToolBuild(tool, fields, units, err, titles, titleCount, info, build);
  TProgressDlg* progress = gEditSaveProgressMaker(tool->GetModuleName());
  ReindexUserTool(tool, *fields, text, err, links, progress, editedCount, firstEdited, info, report);
  SortFieldWordLists(UserToolTextIsUnicode(tool), *fields, info, err);
  ReindexConcordance(tool, *fields, text, err, links, progress, editedCount, firstEdited, info, units, report);
  RebuildUserToolFromText(tool, text, report, err, links, !report, progress, editedCount, firstEdited, info, *fields,
                          build);
  if (!err) WriteUserToolFile(tool, *fields, build, err, newFile, info, units);
  FreeUserToolBuild(info, build, units, fields);
  if (progress != nullptr) progress->CloseDialog(false);
}

namespace {

// The tool of an open-able file; nil for an empty or unusable one.
std::unique_ptr<TUserVersion> OpenSavedTool(TFile*& file, int16_t listIndex) {
  bool err = false;
  OpenTFile(file, err);
  const int64_t size = err ? 0 : GetTFileSize(file, err);
  if (err || size <= 0) {
    DisposeTFile(file);
    return nullptr;
  }
  std::unique_ptr<TUserVersion> tool = TUserVersion::Create(file, err, false, listIndex);
  file = nullptr;  // the tool holds it now, or freed it
  if (err) tool.reset();
  return tool;
}

}  // namespace

std::unique_ptr<TUserVersion> ReopenSavedUserTool(TFile* toolFile, TFile*& newFile, bool& restored,
                                                  int16_t listIndex) {
  restored = false;
  if (listIndex < 1) listIndex = kReopenListIndex;
  TFile* second = nullptr;
  int16_t copyErr = 0;
  if (toolFile != nullptr) DuplicateTFileOK(toolFile, copyErr, second);
  std::unique_ptr<TUserVersion> tool = toolFile != nullptr ? OpenSavedTool(toolFile, listIndex) : nullptr;
  if (tool == nullptr && second != nullptr && newFile != nullptr) {
    CloseTFile(newFile, true);
    if (ExchangeFilesOK(second, newFile)) {
      restored = true;
      WriteDebugLog("A saved user tool did not open; its old contents were put back");
      tool = OpenSavedTool(second, listIndex);
    }
  }
  DisposeTFile(second);
  if (newFile != nullptr) {
    CloseTFile(newFile, true);
    DeleteTFileQuietOK(newFile);
    DisposeTFile(newFile);
  }
  return tool;
}
