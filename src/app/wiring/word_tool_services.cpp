// The word tools read text modules through small interfaces of their own; the
// adaptors here show the modules layer's open texts and word lists through
// them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/wiring/lower_layer_services.h"
#include "documents/entry/entry_text.h"
#include "documents/word_tools/pick_words.h"
#include "documents/word_tools/word_sources.h"
#include "framework/modules/module_icons.h"
#include "modules/text/companion_modules.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/references/key_numbers.h"
#include "modules/text/version.h"
#include "modules/text/words/word_forms.h"
#include "modules/text/word_list.h"
#include "modules/tools/loaded_modules.h"

namespace {

// A word list of an open text; the text owns the list.
class TTextPickWordList : public TPickWordList {
 public:
  TTextPickWordList(TProtoWordList* list, bool utf8) : fList(list), fUtf8(utf8) {}
  int32_t GetCount() override { return fList->GetCount(); }
  void GetWord(int32_t index, bool raw, std::string& text) override {
    text.clear();
    if (index < 1 || index > fList->GetCount()) return;
    fList->GetWord(index, true, raw, text);
  }
  bool FindWord(const std::string& word, int32_t& index) override { return fList->FindWord(word, index); }
  void NormalizeWord(std::string& text) override { fList->NormalizeWord(text, false, false); }
  bool IsUtf8() override { return fUtf8; }

 private:
  TProtoWordList* fList;
  bool fUtf8;
};

// An open text as the pick list sees it.
class TTextPickModule : public TPickModule {
 public:
  explicit TTextPickModule(TVersion* text) : fText(text) {}
  TVersion* Text() const { return fText; }

  std::string GetName() override { return fText->GetModuleName(); }
  int16_t GetLanguage() override { return fText->fLang; }
  bool IsTagged() override { return fText->fTagged; }
  bool IsUnicode() override { return fText->IsUnicode(); }
  bool IsTool() override { return fText->IsToolModule(); }
  bool HasPartType(int16_t partType) override { return ListOfPart(partType) != nullptr; }
  int16_t GetCorpus() override { return fText->fCorpus; }
  TPickWordList* GetWordList(int16_t kind) override {
    switch (kind) {
      case kPickInflectedList: return Adapted(0, 0);
      case kPickKeyList: return Adapted(1, 1);
      case kPickLexicalList: return Adapted(2, 2);
      case kPickSixthList: return Adapted(3, 3);
      default: return nullptr;
    }
  }

 private:
  // The text's own kinds: 0 the text words, 1 tags or keys, 2 lexical forms,
  // 3 the sixth part.
  TWordList* ListOfPart(int16_t partType) const {
    switch (partType) {
      case 1: return fText->WordListOfKind(0);
      case 2:
      case 4: return fText->WordListOfKind(1);
      case 3:
      case 5: return fText->WordListOfKind(2);
      case 6: return fText->WordListOfKind(3);
      default: return nullptr;
    }
  }
  TPickWordList* Adapted(int slot, int32_t textKind) {
    TWordList* list = fText->WordListOfKind(textKind);
    if (list == nullptr) return nullptr;
    if (fLists[slot] == nullptr || fListSources[slot] != list) {
      fLists[slot] = std::make_unique<TTextPickWordList>(list, fText->IsUnicode());
      fListSources[slot] = list;
    }
    return fLists[slot].get();
  }

  TVersion* fText;
  std::unique_ptr<TTextPickWordList> fLists[4];
  TWordList* fListSources[4] = {};
};

// One adaptor per open text, by name; a text opened again under the same name
// gets a new adaptor. Replaced ones stay until the services are removed, as
// an open pick list may still hold them.
std::map<std::string, std::unique_ptr<TTextPickModule>>& Adaptors() {
  static std::map<std::string, std::unique_ptr<TTextPickModule>> adaptors;
  return adaptors;
}
std::vector<std::unique_ptr<TTextPickModule>>& Replaced() {
  static std::vector<std::unique_ptr<TTextPickModule>> replaced;
  return replaced;
}

TPickModule* PickTextModule(const std::string& name) { return WordToolTextModule(name); }

// The shared roots are Greek (2) and Hebrew (3) only; their first form list
// is what the pick list shows. The roots stay open to the end of the program.
std::unique_ptr<TTextPickWordList> gRootLists[2];
TWordList* gRootListSources[2] = {};

TPickWordList* RootsList(int16_t language) {
  if (language != 2 && language != 3) return nullptr;
  TRoot* roots = SharedRoots(language);
  if (roots == nullptr || roots->fLists[0] == nullptr) return nullptr;
  const int slot = language - 2;
  if (gRootLists[slot] == nullptr || gRootListSources[slot] != roots->fLists[0].get()) {
    gRootLists[slot] = std::make_unique<TTextPickWordList>(roots->fLists[0].get(), false);
    gRootListSources[slot] = roots->fLists[0].get();
  }
  return gRootLists[slot].get();
}

// The key headwords that have verses, shown for a key-numbered text. The key
// tables keep the list; the adaptor follows it when the tables are replaced.
std::unique_ptr<TTextPickWordList> gHeadwordList;
TWordList* gHeadwordSource = nullptr;

TPickWordList* HeadwordList(TPickModule* module) {
  auto* text = dynamic_cast<TTextPickModule*>(module);
  TUnicodeWordList* list = GetKeyHeadwordList(text != nullptr ? text->Text() : nullptr);
  if (list == nullptr) return nullptr;
  if (gHeadwordList == nullptr || gHeadwordSource != list) {
    gHeadwordList = std::make_unique<TTextPickWordList>(list, true);
    gHeadwordSource = list;
  }
  return gHeadwordList.get();
}

// An entry field of a text document writes in the pick list's font of its
// open text.
bool PickListFont(TDocument*, const std::string& moduleName, int16_t language, TEntryFont& font) {
  TPickModule* module = WordToolTextModule(moduleName);
  if (module == nullptr) return false;
  bool rightToLeft = false;
  int16_t size = 0;
  std::string name;
  GetPickListFont(module, language, false, rightToLeft, size, name);
  if (name.empty()) return false;
  font.name = name;
  font.size = size > 0 ? size : font.size;
  font.rightToLeft = rightToLeft;
  return true;
}

// Word forms get their root only from roots already open: a look-up on a
// worker must not start reading a module.
TRoot* OpenRootModule(int16_t language) {
  return SharedRootsAreOpen(language) ? SharedRoots(language) : nullptr;
}

}  // namespace

TPickModule* WordToolTextModule(const std::string& name) {
  TLoadedModulesList* texts = GetLoadedModulesList(kTextModuleKind);
  TProtoModule* module = nullptr;
  if (texts == nullptr || name.empty() || !texts->FindModule(name, module)) return nullptr;
  auto* text = dynamic_cast<TVersion*>(module);
  if (text == nullptr) return nullptr;
  std::unique_ptr<TTextPickModule>& adaptor = Adaptors()[text->GetModuleName()];
  if (adaptor == nullptr || adaptor->Text() != text) {
    if (adaptor != nullptr) Replaced().push_back(std::move(adaptor));
    adaptor = std::make_unique<TTextPickModule>(text);
  }
  return adaptor.get();
}

void InstallWordToolServices() {
  gWordToolHooks.openTextModule = &PickTextModule;
  gWordToolHooks.rootsList = &RootsList;
  SetRootModuleGetter(&OpenRootModule);
  gPickListFontHook = &PickListFont;
  gWordToolHooks.headwordList = &HeadwordList;
}

void RemoveWordToolServices() {
  gWordToolHooks.openTextModule = nullptr;
  gWordToolHooks.rootsList = nullptr;
  SetRootModuleGetter(nullptr);
  gPickListFontHook = nullptr;
  gWordToolHooks.headwordList = nullptr;
  gHeadwordList.reset();
  gHeadwordSource = nullptr;
  for (auto& list : gRootLists) list.reset();
  for (auto& source : gRootListSources) source = nullptr;
  Adaptors().clear();
  Replaced().clear();
}
