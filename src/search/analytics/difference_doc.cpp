#include "search/analytics/difference_doc.h"

#include <algorithm>
#include <memory>

#include "documents/workspace/workspace.h"
#include "foundation/debug_log.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "highlights/marks/diff_marks.h"
#include "highlights/marks/diff_text_verse.h"
#include "highlights/marks/tagged_diff.h"
#include "modules/text/ref_list.h"
#include "modules/text/verse_match.h"
#include "modules/text/verse_table.h"
#include "modules/text/version.h"
#include "panes/core/proto_pane.h"
#include "panes/core/proto_pane_doc.h"
#include "platform/text/string_lists.h"
#include "platform/text/text_services.h"
#include "search/analytics/long_text_display_list.h"
#include "search/tab/search_doc.h"

namespace {

constexpr int16_t kDiffSmallestStep = 1;
constexpr int16_t kDiffLargestStep = 7;

bool IsHorizontalDiffPane(int32_t kind) {
  return kind == kHorizToolPane || kind == kHorizNotesPane || kind == kHorizParallelPane;
}

bool SameDiffPartnerFacts(const TDifferencePane& a, const TDifferencePane& b) {
  return b.module != a.module && b.corpus == a.corpus && b.language == a.language && b.utf8 == a.utf8;
}

// The text a pane shows, when its verses can be read.
TVersion* DiffPaneText(TProtoPane* pane) {
  auto* text = pane != nullptr ? dynamic_cast<TVersion*>(pane->fModule) : nullptr;
  return text != nullptr && text->fDisplayList != nullptr && text->fVsTable != nullptr ? text : nullptr;
}

// A list verse in the text's own numbering; false when the text lacks it.
bool DiffVerseInText(const TProtoVersion* listText, const TVersion& text, int32_t& verse) {
  if (listText != nullptr && listText != &text) {
    const TVsMatch* target = text.fVsMatch ? text.fVsMatch.get() : text.fVsMatch2.get();
    // Texts without match tables share their numbering.
    if (listText->fVsMatch != nullptr && target != nullptr) {
      bool ok = false;
      ConvertVerse(listText->fVsMatch.get(), verse, text.fVsTable.get(), target, ok);
      if (!ok) return false;
    }
  }
  // A verse from a damaged list or table never reads outside the text.
  const int32_t index = verse - kVerseBase;
  return text.fVsTable != nullptr && index >= 1 && index <= text.fVsTable->GetVerseCount();
}

std::string DiffReferenceOf(const TVersion& text, int32_t verse) {
  int32_t book = 0;
  std::string chapterVerse;
  text.fVsTable->FormatChapterVerse(static_cast<int16_t>(verse), false, false, book, chapterVerse);
  std::string name;
  text.GetBookName(book, name);
  return name + " " + chapterVerse;
}

std::string DiffNoteText(int16_t wordType) {
  std::u16string text;
  GetListString(kDifferenceNoteList, wordType, text);
  return "(" + UStrToAnsi(text) + ")";
}

}  // namespace

bool ChooseDifferencePanes(const std::vector<TDifferencePane>& panes, int32_t& first, int32_t& second) {
  first = second = 0;
  auto usable = [](const TDifferencePane& p) { return !p.horizontal && p.readsVerses && !p.module.empty(); };
  for (size_t a = 0; a < panes.size(); ++a) {
    if (!usable(panes[a])) continue;
    for (size_t b = 0; b < panes.size(); ++b) {
      if (b == a || !usable(panes[b]) || !SameDiffPartnerFacts(panes[a], panes[b])) continue;
      first = static_cast<int32_t>(a + 1);
      second = static_cast<int32_t>(b + 1);
      return true;
    }
  }
  return false;
}

std::string DifferenceStretch(const std::string& verse, int32_t start, int32_t end) {
  const auto length = static_cast<int32_t>(verse.size());
  start = std::max(start, 1);
  end = std::min(end, length + 1);
  if (start >= end) return std::string();
  std::string stretch = verse.substr(static_cast<size_t>(start - 1), static_cast<size_t>(end - start));
  std::replace(stretch.begin(), stretch.end(), '\t', ' ');
  std::replace(stretch.begin(), stretch.end(), '\r', ' ');
  std::replace(stretch.begin(), stretch.end(), '\n', ' ');
  return stretch;
}

TDifferenceDoc::TDifferenceDoc(TQuorvaModel* owner, TDocument* searchWindow)
    : TLongTextDoc(owner, kDifferenceLinkSubKind, nullptr, 0) {
  fSizeStep = 4;
  fSearchDoc = searchWindow;
  fSearchVersion = searchWindow != nullptr ? dynamic_cast<TProtoVersion*>(searchWindow->GetVersion()) : nullptr;
  fTaggedText = false;
  fTitleIndex = kDifferenceTitleIndex;
  if (fSearchVersion != nullptr) fTextLanguage = fSearchVersion->fLang;
}

TDifferenceDoc::~TDifferenceDoc() = default;

TDifferenceDoc* TDifferenceDoc::Open(TDocument* searchWindow, bool build, TWorkspace* into) {
  TWorkspace* workspace = TargetWorkspace(into);
  if (workspace == nullptr) return nullptr;
  auto* doc = new TDifferenceDoc(workspace->GetRootModel(), searchWindow);
  if (!doc->OpenInWindow(!build, workspace)) {
    delete doc;
    return nullptr;
  }
  // Built once: the window keeps no hold on a search that may close before it.
  doc->fSearchDoc = nullptr;
  doc->fSearchVersion = nullptr;
  doc->fNameUpdates = false;
  return doc;
}

bool TDifferenceDoc::IsUnicodeParagraph(int32_t paragraph) {
  return (paragraph == 1 && fNoteIsUnicode) || fTextsAreUnicode;
}

TDifferenceDoc* TDifferenceDoc::DuplicateWindow() {
  TDifferenceDoc* copy = Open(nullptr, false);
  if (copy == nullptr) return nullptr;
  copy->SetName(GetName());
  copy->fTitleIndex = fTitleIndex;
  copy->fSizeStep = fSizeStep;
  copy->fTextLanguage = fTextLanguage;
  copy->fNoteIsUnicode = fNoteIsUnicode;
  copy->fTextsAreUnicode = fTextsAreUnicode;
  copy->fListedVerses = fListedVerses;
  copy->ShowWindow();
  copy->BeginReport();
  if (fDisplayList != nullptr && copy->fDisplayList != nullptr) CopyDisplayList(*fDisplayList, *copy->fDisplayList);
  copy->EndReport();
  WriteDebugLog("Text differences window copied: " + std::to_string(copy->ParagraphCount()) + " paragraphs");
  return copy;
}

void TDifferenceDoc::DoZoom(bool smaller, bool alternate) {
  (void)alternate;
  if ((smaller && fSizeStep <= kDiffSmallestStep) || (!smaller && fSizeStep >= kDiffLargestStep)) {
    ErrorBeep();
    return;
  }
  fSizeStep = static_cast<int16_t>(fSizeStep + (smaller ? -1 : 1));
  RescaleReportSizes(fSizeStep, this, smaller);
}

void TDifferenceDoc::BuildReport(bool fromChange) {
  (void)fromChange;
  auto* panes = dynamic_cast<TProtoPaneDoc*>(fSearchDoc);
  std::vector<TDifferencePane> facts;
  if (panes != nullptr) {
    for (int32_t n = 1; n <= panes->GetPaneCount(); ++n) {
      TProtoPane* pane = panes->GetPane(n);
      TDifferencePane f;
      f.horizontal = pane == nullptr || IsHorizontalDiffPane(pane->GetPaneKind());
      if (TVersion* text = DiffPaneText(pane)) {
        f.readsVerses = true;
        f.module = text->GetModuleName();
        f.corpus = text->fCorpus;
        f.language = text->fLang;
        f.utf8 = text->IsUnicode();
      }
      facts.push_back(f);
    }
  }
  int32_t first = 0, second = 0;
  TVersion* textA = nullptr;
  TVersion* textB = nullptr;
  if (ChooseDifferencePanes(facts, first, second)) {
    textA = DiffPaneText(panes->GetPane(first));
    textB = DiffPaneText(panes->GetPane(second));
  }
  std::vector<int32_t> verses;
  const TProtoVersion* listText = nullptr;
  if (auto* tab = dynamic_cast<TSearchDoc*>(fSearchDoc); tab != nullptr && tab->fResultList != nullptr) {
    listText = tab->fResultList->GetVersion();
    for (int32_t n = 1; n <= tab->fResultList->GetCount(); ++n)
      verses.push_back(static_cast<int32_t>(tab->fResultList->RefAt(n)));
  }
  if (textA == nullptr || textB == nullptr) {
    // Nothing to compare: the window stays with an empty report.
    BeginReport();
    EndReport();
    WriteDebugLog("Text differences report built: no texts to compare");
    return;
  }
  WriteReport(*textA, *textB, listText, verses);
}

void TDifferenceDoc::WriteReport(TVersion& textA, TVersion& textB, const TProtoVersion* listText,
                                 const std::vector<int32_t>& verses) {
  BeginReport();
  fListedVerses = 0;
  fStopped = false;
  fNoteIsUnicode = false;
  fTextsAreUnicode = textA.IsUnicode();
  AnalysisFillRec fill;
  InitAnalysisFillRec(this, fSizeStep, std::string(), fill, &textB, &textA, fTextsAreUnicode, false);
  TDiffOptions options = TDiffOptions::FromSettings();
  const auto wordType = static_cast<int16_t>(GetIntSetting(kSettingDiffWordType));
  if (wordType > 1 && textA.fTagged && textB.fTagged) {
    fill.Append(DiffNoteText(wordType));
    fNoteIsUnicode = true;
  }
  auto name = [&](const TVersion& text) {
    return IsUnicodeParagraph(1) ? MacRomanToUTF8(text.GetModuleName()) : text.GetModuleName();
  };
  fill.Append("\t" + name(textA) + "\t" + name(textB) + "\r", fill.fBold.get());
  FlushAnalysisFillRec(this, fill, false, fStopped);
  const std::string lineStart =
      fTextsAreUnicode ? std::string("\xC2\xA0\t") : std::string(1, kMacRomanNonBreakingSpace) + "\t";

  const auto total = static_cast<int32_t>(verses.size());
  int32_t done = 0;
  // One verse of the list; false when a flush was refused.
  auto writeVerse = [&](int32_t listVerse) {
    int32_t verseA = listVerse, verseB = listVerse;
    if (!DiffVerseInText(listText, textA, verseA) || !DiffVerseInText(listText, textB, verseB)) return true;
    TDiffVerse a, b;
    TTaggedVerse wordsA, wordsB;
    if (!ReadDiffVerse(textA, verseA, options.mode, a, wordsA) || !ReadDiffVerse(textB, verseB, options.mode, b, wordsB))
      return true;
    TDiffHiliteArray marksA, marksB;
    ComputeVerseDifferences(a, b, options, marksA);
    ComputeVerseDifferences(b, a, options, marksB);
    if (marksA.Count() == 0 && marksB.Count() == 0) return true;
    bool stop = false;
    fill.Append("\r", fill.fBold.get());
    FlushAnalysisFillRec(this, fill, false, stop);
    if (stop) return false;
    fill.Append(DiffReferenceOf(textA, verseA) + "\t", fill.fBold.get());
    const int32_t lines = std::max(marksA.Count(), marksB.Count());
    for (int32_t j = 1; j <= lines && !stop; ++j) {
      if (j > 1) fill.Append(lineStart);
      if (const TDiffHiliteRec* mark = marksA.GetDiff(j)) {
        const std::string stretch = DifferenceStretch(a.bytes, mark->startChar, mark->stopChar);
        if (stretch.empty())
          fill.Append("--");
        else
          fill.Append(stretch, fill.fScript.get());
        fill.Append("\t");
      } else {
        fill.Append("--\t");
      }
      if (const TDiffHiliteRec* mark = marksB.GetDiff(j)) {
        const std::string stretch = DifferenceStretch(b.bytes, mark->startChar, mark->stopChar);
        if (stretch.empty())
          fill.Append("--");
        else
          fill.Append(stretch, fill.fOtherScript.get());
        fill.Append("\r");
      } else {
        fill.Append("--\r");
      }
      FlushAnalysisFillRec(this, fill, false, stop);
    }
    ++fListedVerses;
    return !stop;
  };
  for (int32_t listVerse : verses) {
    if (fStopped) break;
    if (!writeVerse(listVerse)) fStopped = true;
    // Cancel stops after the verse; the report keeps what was written.
    else if (!BuildProgressOK(++done, total)) fStopped = true;
  }
  FreeAnalysisFillRec(fill);
  EndReport();
  WriteDebugLog("Text differences report built: " + std::to_string(fListedVerses) + " verses of " +
                std::to_string(total) + " differ between " + textA.GetModuleName() + " and " +
                textB.GetModuleName() + (fStopped ? ", stopped" : ""));
}
