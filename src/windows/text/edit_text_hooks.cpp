// What the editable texts and their dialogs ask of the modules and windows
// around them: the references of a note, the modules a link may name, and
// whether a document sits in the main window.

#include "windows/text/edit_text_hooks.h"

#include <algorithm>
#include <cctype>

#include "foundation/string_arrays.h"
#include "foundation/text_convert.h"
#include "framework/documents/window.h"
#include "framework/modules/module_icons.h"
#include "modules/entry/module_entry.h"
#include "modules/notes/user_notes.h"
#include "modules/text/proto_version.h"
#include "modules/text/version.h"
#include "modules/tools/helps_version.h"
#include "modules/tools/tool_fields.h"
#include "modules/utilities/module_codes.h"
#include "panes/web/note_links.h"
#include "settings/texts/notes_display_rec.h"
#include "windows/dialogs/link_dialog_client.h"
#include "windows/picture/picture_menu.h"
#include "windows/text/edit_text_doc.h"

namespace {

constexpr int16_t kTextKind = 1;
constexpr int16_t kToolKind = 2;
constexpr int16_t kUserToolKind = 4;

bool IsNumeralChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

// Digits from at (at most three); the position after them, or at when none.
size_t Digits(const std::string& text, size_t at) {
  size_t end = at;
  while (end < text.size() && end - at < 3 && IsNumeralChar(text[end])) ++end;
  return end < text.size() && IsNumeralChar(text[end]) ? at : end;
}

// "chapter[:verse][-verse]" or "verse[-verse]" from at; the position after it.
size_t NumberPart(const std::string& text, size_t at) {
  size_t end = Digits(text, at);
  if (end == at) return at;
  if (end + 1 < text.size() && text[end] == ':') {
    if (const size_t verse = Digits(text, end + 1); verse > end + 1) end = verse;
  }
  if (end + 1 < text.size() && text[end] == '-') {
    if (const size_t last = Digits(text, end + 1); last > end + 1) {
      end = last;
      if (end + 1 < text.size() && text[end] == ':') {
        if (const size_t verse = Digits(text, end + 1); verse > end + 1) end = verse;
      }
    }
  }
  return end;
}

// A book name ("1 John", "Rom.", "Song") followed by a chapter from at; the
// end of the name and of its first number part.
bool BookAndChapter(const std::string& text, size_t at, size_t& end) {
  size_t p = at;
  if (p < text.size() && text[p] >= '1' && text[p] <= '3') {
    ++p;
    if (p < text.size() && text[p] == ' ') ++p;
  }
  const size_t name = p;
  while (p < text.size() && IsLetter(text[p])) ++p;
  if (p - name < 2) return false;
  if (p < text.size() && text[p] == '.') ++p;
  if (p < text.size() && text[p] == ' ') ++p;
  end = NumberPart(text, p);
  return end > p;
}

TProtoVersion* OpenNamedText(const std::string& name) {
  if (name.empty() || name == "-") return nullptr;
  return gNoteLinkHooks.openText != nullptr ? gNoteLinkHooks.openText(name) : GetTextModule(name, 0);
}

bool HasBookNames(const TProtoVersion* module) {
  return module != nullptr && module->fNumBooks > 0 && module->fBookNames != nullptr;
}

// The module whose book names the references are read with: in the note
// editor the text the notes file's settings name first, else the edited
// text; without book names there, the notes file's second text or, when it
// names none, the user's first text.
TProtoVersion* ReferenceModule(TProtoEditDoc* document) {
  const TPaneDisplayRec* display = nullptr;
  if (document != nullptr && document->GetDocKind() == 50 && document->fNotesFile != nullptr)
    display = document->fNotesFile->fDisplayRec.get();
  TProtoVersion* module = display != nullptr ? OpenNamedText(display->defaulthypername) : nullptr;
  if (module == nullptr && document != nullptr) module = dynamic_cast<TVersion*>(document->fModule);
  if (HasBookNames(module)) return module;
  TProtoVersion* second = display != nullptr ? OpenNamedText(display->seconddefaulthypername) : nullptr;
  return second != nullptr ? second : GetDefaultTextModule();
}

void ScanReferences(TProtoEditDoc* document, const std::string& text, std::vector<std::pair<int32_t, int32_t>>& found) {
  TProtoVersion* module = ReferenceModule(document);
  if (!HasBookNames(module)) return;
  size_t at = 0;
  while (at < text.size()) {
    const bool wordStart = at == 0 || !std::isalnum(static_cast<unsigned char>(text[at - 1]));
    size_t end = 0;
    if (!wordStart || !BookAndChapter(text, at, end)) {
      ++at;
      continue;
    }
    bool error = false;
    if (!TextIsReference(module, text.substr(at, end - at), error) || error) {
      // The rest after the leading digits is tried on its own.
      ++at;
      continue;
    }
    found.emplace_back(static_cast<int32_t>(at), static_cast<int32_t>(end - at));
    // The further parts of a list ("John 3:16, 18; 4:2") link one by one.
    size_t p = end;
    for (;;) {
      size_t q = p;
      while (q < text.size() && text[q] == ' ') ++q;
      if (q >= text.size() || (text[q] != ',' && text[q] != ';')) break;
      ++q;
      while (q < text.size() && text[q] == ' ') ++q;
      const size_t partEnd = NumberPart(text, q);
      if (partEnd == q || (partEnd < text.size() && IsLetter(text[partEnd]))) break;
      found.emplace_back(static_cast<int32_t>(q), static_cast<int32_t>(partEnd - q));
      p = partEnd;
    }
    at = p;
  }
}

bool NameListed(int16_t kind, const std::string& name) {
  const TSortedStringArray* list = GetModuleNameList(kind);
  return list != nullptr && list->Contains(name);
}

bool LookUpLinkModule(const std::u16string& name, TLinkModuleInfo& info) {
  const std::string macName = UStrToMacRoman(name);
  info = TLinkModuleInfo{};
  info.displayName = MacRomanToUTF8(macName);
  info.title = name;
  for (int16_t kind : {kToolKind, kTextKind, kUserToolKind}) {
    if (!NameListed(kind, macName)) continue;
    auto* module = dynamic_cast<TProtoVersion*>(OpenModule(kind, macName, 0));
    if (module == nullptr) continue;
    info.language = module->fLang;
    info.unicode = module->IsUnicode();
    info.tool = kind != kTextKind;
    if (auto* tool = dynamic_cast<THelpsVersion*>(module); tool != nullptr && tool->fFields) {
      for (int32_t n = 1; n <= tool->fFields->Count(); ++n) {
        const THelpWdListInfo* field = tool->fFields->GetInfo(n);
        if (field == nullptr) continue;
        info.fieldNames.push_back(MacRomanToUStr(field->wdGroupName));
        info.fieldLanguages.push_back(field->wdGroupLanguage);
      }
    }
    return true;
  }
  return false;
}

std::vector<std::u16string> LinkModuleNames() {
  std::vector<std::u16string> names;
  auto add = [&](const std::string& macName) {
    const std::u16string name = MacRomanToUStr(macName);
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  if (TVersion* first = GetDefaultTextModule()) add(first->GetModuleName());
  for (int16_t kind : {kTextKind, kToolKind, kUserToolKind}) {
    const TSortedStringArray* list = GetModuleNameList(kind);
    for (int32_t n = 1; list != nullptr && n <= list->Count(); ++n) add(list->Get(n));
  }
  return names;
}

bool IsMainWindowDoc(TDocument* document) {
  TWindow* window = document != nullptr ? document->GetWindow() : nullptr;
  return window != nullptr && window->fIsMainWindow;
}

}  // namespace

void FindNoteReferences(TProtoEditDoc* document, const std::string& text,
                        std::vector<std::pair<int32_t, int32_t>>& found) {
  ScanReferences(document, text, found);
}

void InstallEditTextHooks() {
  gReferenceScanHook = ScanReferences;
  gLinkModuleLookupHook = LookUpLinkModule;
  gLinkModuleNamesHook = LinkModuleNames;
  gIsMainWindowDocHook = IsMainWindowDoc;
  InstallEditTextElementHooks();
}
