#include "panes/export/tagged_word_export.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "modules/interlinear/verse_word_info.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "panes/core/proto_pane.h"
#include "panes/export/pane_export.h"
#include "platform/files/file_fields.h"
#include "platform/text/text_services.h"

namespace {

constexpr uint32_t kProgressDelayTicks = 90;
constexpr int32_t kWordProgressEvery = 50;

std::string TrimmedWord(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

class TTaggedVerseWriter {
 public:
  TTaggedVerseWriter(TVersion& text, const TVerseWordInfo& info, std::string& out, bool& badCodes)
      : fText(text), fInfo(info), fOut(out), fBadCodes(badCodes), fHebrew(text.fLang == 3) {}

  void Write() {
    std::string ref;
    fText.GetVerseRefText(static_cast<int16_t>(fInfo.verse), ref);
    fOut += ">" + ref + "\r";
    const auto count = static_cast<int32_t>(std::min(fInfo.codes.size(), fInfo.wordEnds.size()));
    int32_t wordNumber = 0, partNumber = 0;
    for (int32_t i = 1; i <= count; ++i) {
      const int32_t code = fInfo.codes[static_cast<size_t>(i - 1)];
      if (fText.IsEndWordCode(code)) continue;
      const int32_t previousEnd = i > 1 ? EndOf(i - 1) : 0;
      if (i == 1 || NewWordAfter(previousEnd)) {
        ++wordNumber;
        partNumber = 1;
      } else {
        ++partNumber;
      }
      std::string line;
      if (fHebrew) line = ref + "," + std::to_string(wordNumber) + "." + std::to_string(partNumber) + " ";
      if (fText.IsSpecialWordCode(code)) {
        const std::string mark = TrimmedWord(WordText(i));
        if (mark.empty()) {
          // Nothing to show: the codes that end inside it go with it.
          const int32_t end = EndOf(i);
          while (i < count && EndOf(i + 1) <= end) ++i;
          continue;
        }
        fOut += line + mark + "\r";
        continue;
      }
      std::string word = WordText(WordPositionOf(i));
      if (!word.empty() && (word.front() == '[' || word.front() == ']')) word.erase(0, 1);
      const std::string lemma = ListEntry(fText.fLexicalForms.get(), fInfo.lexicalCodes, i);
      std::string tag = ListEntry(fText.fTagWords.get(), fInfo.tagCodes, i);
      std::erase(tag, '0');
      line += TrimmedWord(word) + " " + lemma + (!lemma.empty() && lemma.back() == '0' ? "%" : "@") + tag;
      fOut += line + "\r";
    }
  }

 private:
  int32_t EndOf(int32_t i) const { return fInfo.wordEnds[static_cast<size_t>(i - 1)]; }
  uint8_t ByteAt(int32_t p) const {
    return p >= 0 && p < static_cast<int32_t>(fInfo.bytes.size()) ? static_cast<uint8_t>(fInfo.bytes[static_cast<size_t>(p)])
                                                                   : 0;
  }
  // A Hebrew word's parts adjoin; a blank, bracket or underscore at the end
  // of the part before starts a new word.
  bool NewWordAfter(int32_t previousEnd) const {
    const uint8_t ch = ByteAt(previousEnd - 2);
    return ch == ' ' || ch == '[' || ch == '_';
  }
  // Tagged Latin-script texts keep a word's second tag behind an end code;
  // that entry shows the word before it.
  int32_t WordPositionOf(int32_t i) const {
    if (fHebrew || fText.fTagWords == nullptr || i < 3) return i;
    return fText.IsEndWordCode(fInfo.codes[static_cast<size_t>(i - 2)]) ? i - 2 : i;
  }
  // Hebrew ends take the blank after the word, other texts do not.
  std::string WordText(int32_t i) const {
    const int32_t end = EndOf(i);
    const int32_t previousEnd = i > 1 ? EndOf(i - 1) : 0;
    int32_t start = previousEnd;
    int32_t length = end - previousEnd;
    if (!fHebrew) {
      length -= 1;
    } else if (i > 1) {
      start -= 1;
    } else {
      length -= 1;
    }
    const auto size = static_cast<int32_t>(fInfo.bytes.size());
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    return fInfo.bytes.substr(static_cast<size_t>(start), static_cast<size_t>(length));
  }
  std::string ListEntry(TWordList* list, const std::vector<int32_t>& codes, int32_t i) const {
    if (list == nullptr || i > static_cast<int32_t>(codes.size())) return {};
    const int32_t code = codes[static_cast<size_t>(i - 1)];
    if (code == 0 || fText.IsEndWordCode(code) || fText.IsSpecialWordCode(code)) return {};
    const int32_t n = fText.WordNumberFromCode(list->GetCount(), code);
    // A damaged verse never reads outside the list.
    if (n < 1 || n > list->GetCount()) {
      fBadCodes = true;
      return {};
    }
    return std::string(list->WordView(n));
  }

  TVersion& fText;
  const TVerseWordInfo& fInfo;
  std::string& fOut;
  bool& fBadCodes;
  bool fHebrew;
};

}  // namespace

void ExportTaggedWordsOf(TFile* file, TVersion& text, const TProtoRefList& list, bool& error) {
  if (error || !text.fTagged) return;
  for (TWordList* words : {text.fLexicalForms.get(), text.fTagWords.get()}) {
    if (words != nullptr) words->EnsureLoaded(error);
  }
  const uint32_t startTick = TickCount60();
  std::unique_ptr<TExportProgress> progress;
  bool badCodes = false;
  const int32_t count = list.GetCount();
  std::string out;
  for (int32_t unit = 1; unit <= count && !error; ++unit) {
    if (progress == nullptr && TickCount60() - startTick > kProgressDelayTicks && gPaneExportProgressMaker != nullptr)
      progress = gPaneExportProgressMaker(kTaggedExportProgressMessage);
    if (progress != nullptr && unit % kWordProgressEvery == 0 && !progress->ShowOK(unit, count)) {
      error = true;
      break;
    }
    TVerseWordInfo info;
    if (!FillWordInfoRec(static_cast<int32_t>(list.RefAt(unit)), &text, info)) {
      error = true;
      break;
    }
    out.clear();
    TTaggedVerseWriter(text, info, out, badCodes).Write();
    WriteTFileStr(file, out, -1, true, error);
  }
  if (badCodes) error = true;
}

void ExportTaggedWords(TFile* file, TProtoPane* pane, bool& error) {
  if (error || pane == nullptr) return;
  auto* text = dynamic_cast<TVersion*>(pane->fModule);
  TProtoRefList* list = nullptr;
  pane->GetRefList(list);
  if (text == nullptr || list == nullptr) return;
  ExportTaggedWordsOf(file, *text, *list, error);
}
