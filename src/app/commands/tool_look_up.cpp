// A pane's triple-clicked word looked up in a tool: the pane layer picks the
// tools in turn, asks for the word and hands it to the tool search windows.

#include <string>

#include "app/commands/amplify_runs.h"
#include "app/core/proto_prog.h"
#include "app/menus/web_sites.h"
#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "framework/modules/proto_module.h"
#include "text/user/text_chars.h"

void TProtoProg::SearchKeyNumber(TDocument* document, TObj*, bool& found, std::string& text, int16_t& value,
                                 int16_t& kind, TTextChars* buffer, bool, bool) {
  found = false;
  text.clear();
  value = 0;
  kind = 0;
  if (document == nullptr || buffer == nullptr || gLookUpHooks.selectedWord == nullptr) return;
  std::u16string word;
  std::string module;
  if (!gLookUpHooks.selectedWord(document, word, module) || word.empty()) return;
  SetBufferText(*buffer, word);
  found = true;
}

void TProtoProg::LookUpInTool(TDocument* document, TObj* module, TTextChars* buffer, int32_t value,
                              const std::string& text, int32_t second, const std::string&) {
  std::string tool = text;
  if (tool.empty()) {
    if (auto* named = dynamic_cast<TProtoModule*>(module)) tool = named->GetModuleName();
  }
  if (tool.empty() || buffer == nullptr) return;
  bool ok = true;
  ::LookUpInTool(document, tool, ok, value != 0, second, buffer);
  WriteDebugLog("Looked up \"" + MacRomanToUTF8(buffer->GetText()) + "\" in " + MacRomanToUTF8(tool) +
                (ok ? "" : ": nothing found"));
}
