#include "windows/search/word_list_dialog.h"

#include <cctype>
#include <vector>

#include "documents/entry/entry_text.h"
#include "documents/views/text_view_controller.h"
#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "platform/text/search_operators.h"
#include "platform/text/text_services.h"

void (*gWordListDialogOpened)(TWordListDlg* dialog) = nullptr;

namespace {

constexpr int16_t kWordCommandIndex = 17;
constexpr int16_t kOrCommandIndex = 19;

bool IsListDigit(char c) { return c >= '0' && c <= '9'; }

// The bracketed command without its closing "]".
std::string OpenCommand(const std::string& given, int16_t index) {
  std::string command = given;
  if (command.empty() && gOperatorNames != nullptr && index <= gOperatorNames->GetCount())
    command = gOperatorNames->Get(index);
  if (!command.empty() && command.back() == ']') command.pop_back();
  return command;
}

bool RightToLeftLanguage(int16_t language) {
  return language == 3 || language == 6 || language == 7 || language == 8;
}

}  // namespace

std::string BuildWordListEntryText(const std::string& chosen, const TWordListTextModes& modes) {
  std::string text = modes.exactForms ? MarkExactForms(chosen) : chosen;
  const char separator = modes.orMode ? ';' : ',';
  if (modes.insertIntoEntry && (!modes.commandMode || modes.wordGiven || modes.lemmaTagged)) {
    if (modes.plusMode) {
      if (text.find(separator) == std::string::npos) {
        text = "+" + text;
      } else {
        std::string out = "+";
        for (char c : text) {
          out += c;
          if (c == ' ') out += '+';
        }
        text = out;
      }
    }
    size_t a = text.find(separator);
    bool wrap = a != std::string::npos;
    if (wrap) {
      if (a > 0 && a + 1 < text.size() && IsListDigit(text[a - 1]) && IsListDigit(text[a + 1])) {
        // A verse-like number pair such as 3,16 is not a list of words.
        wrap = text.find(' ') != std::string::npos;
      } else {
        std::string out;
        for (size_t i = 0; i < text.size(); ++i) {
          out += text[i];
          if (text[i] == separator && (i + 1 >= text.size() || (text[i + 1] != ' ' && !IsListDigit(text[i + 1]))))
            out += ' ';
        }
        text = out;
      }
    }
    if (wrap) text = RightToLeftLanguage(modes.language) ? ")" + text + "(" : "(" + text + ")";
    if (modes.lemmaTagged && !modes.plusMode && !modes.orMode && !modes.mode200 && !modes.commandMode &&
        !modes.wordGiven)
      text = "\"" + text + "\"";
  } else if (modes.insertIntoEntry && modes.commandMode && !modes.wordGiven && !modes.lemmaTagged) {
    const std::string command = OpenCommand(modes.wordCommand, kWordCommandIndex);
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
      size_t at = text.find(separator, start);
      parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
      if (at == std::string::npos) break;
      start = at + 1;
      if (start < text.size() && text[start] == ' ') ++start;
    }
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) joined += ", ";
      joined += command + " " + parts[i] + "]";
    }
    text = parts.size() > 1 ? "(" + joined + ") " : joined + " ";
  }
  if (modes.insertIntoEntry && modes.orMode && !modes.wordGiven)
    text = OpenCommand(modes.orCommand, kOrCommandIndex) + " " + text + "]";
  return text;
}

TWordListDlg::TWordListDlg(TTextViewController* searchWindow, const TWdPickListArgs& args, bool insertIntoEntry,
                           bool wordGiven)
    : TWdPickList(args), fSearchWindow(searchWindow), fWordGiven(wordGiven), fInsertIntoEntry(insertIntoEntry) {}

TWordListDlg* TWordListDlg::Create(TTextViewController* searchWindow, TPickModule* module, int16_t code,
                                   bool insertIntoEntry, bool commandMode, bool mode200, bool flag, bool plusMode,
                                   bool orMode, const std::string* word) {
  const bool wordGiven = word != nullptr;
  if (wordGiven) ErrorBeep();
  TWdPickListArgs args;
  args.module = module;
  args.owner = dynamic_cast<TDocument*>(searchWindow);
  auto* dialog = new TWordListDlg(searchWindow, args, insertIntoEntry, wordGiven);
  dialog->fCommandMode = commandMode;
  dialog->fMode200 = mode200;
  dialog->fPlusMode = plusMode;
  dialog->fOrMode = orMode;
  dialog->fCode = code;
  dialog->fFlag = flag;
  if (gWordListDialogOpened != nullptr)
    gWordListDialogOpened(dialog);
  else
    dialog->Open();
  return dialog;
}

std::string TWordListDlg::ComposeText() {
  std::string chosen;
  GetPickedText(chosen);
  TWordListTextModes modes;
  modes.insertIntoEntry = fInsertIntoEntry;
  modes.wordGiven = fWordGiven;
  modes.lemmaTagged = tagged;
  modes.plusMode = fPlusMode;
  modes.orMode = fOrMode;
  modes.commandMode = fCommandMode;
  modes.mode200 = fMode200;
  modes.exactForms = !IsEqualsHidden() && IsEqualsOn();
  modes.language = listLanguage;
  return BuildWordListEntryText(chosen, modes);
}

bool TWordListDlg::AcceptDialog() {
  const std::string text = ComposeText();
  if (fSearchWindow == nullptr || text.empty()) return true;
  if (fInsertIntoEntry) {
    if (!fOrMode || fWordGiven)
      fSearchWindow->SetEntryText(text, listLanguage, true);
    else
      fSearchWindow->InsertIntoEntry(text, 0);
  } else {
    for (char16_t ch : AnsiToUStr(text)) fSearchWindow->DoTyping(ch, std::u16string(1, ch), false, false);
  }
  return true;
}
