#include "modules/tools/loaded_modules.h"

#include "foundation/string_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/document.h"
#include "framework/documents/window.h"
#include "framework/modules/proto_module.h"
#include "modules/text/proto_version.h"
#include "modules/text/text_list.h"
#include "modules/text/version.h"
#include "platform/files/file_names.h"

namespace {

constexpr uint32_t kListGrowBy = 8;

TAllDocumentsProc gAllDocumentsProc = &GetAllDocuments;
TLoadedModulesList* gLoadedLists[6] = {};

TProtoModule* AsModule(TObj* obj) { return static_cast<TProtoModule*>(obj); }

void CollectOpenDocuments(TDocumentList*& list) {
  list = nullptr;
  if (gAllDocumentsProc != nullptr) gAllDocumentsProc(list);
}

bool AnyDocumentUses(TProtoModule* module) {
  TDocumentList* docs = nullptr;
  CollectOpenDocuments(docs);
  bool used = false;
  if (docs != nullptr) {
    for (int32_t i = 1; i <= docs->Count() && !used; ++i) {
      TDocument* doc = docs->Get(i);
      used = doc != nullptr && doc->UsesModule(module, false);
    }
    delete docs;
  }
  return used;
}

}  // namespace

TLoadedModulesList::TLoadedModulesList(int16_t kind)
    : fKind(kind),
      fOpenModules(std::make_unique<TObjectArray>(kListGrowBy)),
      fHeldModules(std::make_unique<TObjectArray>(kListGrowBy)),
      fKeys(std::make_unique<TStrArray>(kListGrowBy)),
      fKeyModule(std::make_unique<TLongIntArray>(kListGrowBy)),
      fReleasedNames(std::make_unique<TStrArray>(kListGrowBy)),
      fReleasedFlags(std::make_unique<TBooleanArray>(kListGrowBy)) {}

TLoadedModulesList::~TLoadedModulesList() { Clear(); }

int32_t TLoadedModulesList::GetCount() const { return fOpenModules->Count(); }

TProtoModule* TLoadedModulesList::GetModule(int32_t n) const {
  if (n < 1 || n > fOpenModules->Count()) return nullptr;
  return AsModule(fOpenModules->Get(n));
}

int32_t TLoadedModulesList::GetHeldCount() const { return fHeldModules->Count(); }

void TLoadedModulesList::GetModuleKey(const TProtoModule* module, std::string& key) const {
  key.clear();
  if (module == nullptr) return;
  if (fKind == kLoadedUserNotes) {
    key = GetTFileNameNoExtMac(module->fFromFile);
  } else {
    key = module->fModuleName;
  }
}

bool TLoadedModulesList::Accepts(const TProtoModule* module) const {
  if (module == nullptr) return false;
  switch (fKind) {
    case kLoadedTexts:
      return !module->IsToolModule() && !module->IsUserModule();
    case kLoadedTools:
      return module->IsToolModule() && !module->IsUserModule();
    case kLoadedUserTools:
      return module->IsUserModule();
    default:
      return true;
  }
}

void TLoadedModulesList::AddModule(TProtoModule* module) {
  if (module == nullptr) return;
  if (Accepts(module)) {
    fOpenModules->Add(module);
    IndexModule(module, fOpenModules->Count());
  } else {
    fHeldModules->Add(module);
  }
}

void TLoadedModulesList::IndexModule(TProtoModule* module, int32_t n) {
  std::string key;
  GetModuleKey(module, key);
  int32_t pos = 0;
  if (!fKeys->FindSorted(key, pos)) {
    fKeys->Insert(key, pos);
    fKeyModule->Insert(n, pos);
  } else {
    // A second module under a key already indexed: the earlier one stays found.
    fOpenModules->Delete(n);
    fHeldModules->Add(module);
  }
}

bool TLoadedModulesList::FindModule(const std::string& name, TProtoModule*& module) const {
  module = nullptr;
  int32_t pos = 0;
  if (!fKeys->FindSorted(name, pos)) return false;
  module = GetModule(fKeyModule->Get(pos));
  return module != nullptr;
}

void TLoadedModulesList::RemoveModule(TProtoModule* module) {
  if (module == nullptr) return;
  std::string key;
  GetModuleKey(module, key);
  int32_t pos = 0;
  if (!fKeys->FindSorted(key, pos)) return;
  int32_t n = fKeyModule->Get(pos);
  if (GetModule(n) != module) return;  // the key belongs to another module
  fOpenModules->Delete(n);
  fKeys->Delete(pos);
  fKeyModule->Delete(pos);
  for (int32_t i = 1; i <= fKeyModule->Count(); ++i) {
    int32_t m = fKeyModule->Get(i);
    if (m >= n) fKeyModule->Put(m - 1, i);
  }
  TObj::Free(module);
}

bool TLoadedModulesList::ReleaseUnusedModule(const std::string& name) {
  TProtoModule* module = nullptr;
  if (!FindModule(name, module) || module == nullptr) return true;
  if (AnyDocumentUses(module)) return false;
  RemoveModule(module);
  return true;
}

void TLoadedModulesList::RebuildIndex() {
  fKeys->Clear();
  fKeyModule->Clear();
  int32_t n = 1;
  while (n <= fOpenModules->Count()) {
    int32_t before = fOpenModules->Count();
    IndexModule(AsModule(fOpenModules->Get(n)), n);
    // A module moved to the held list: the next one has taken its number.
    if (fOpenModules->Count() == before) ++n;
  }
}

void TLoadedModulesList::ReverseOrder(int32_t first, int32_t last) {
  if (first < 1) first = 1;
  if (last > fOpenModules->Count()) last = fOpenModules->Count();
  if (first >= last) return;
  for (int32_t a = first, b = last; a < b; ++a, --b) {
    TObj* low = fOpenModules->Get(a);
    fOpenModules->Put(fOpenModules->Get(b), a);
    fOpenModules->Put(low, b);
  }
  RebuildIndex();
}

void TLoadedModulesList::Clear() {
  fOpenModules->FreeAll();
  fHeldModules->FreeAll();
  fKeys->Clear();
  fKeyModule->Clear();
  fReleasedNames->Clear();
  fReleasedFlags->Clear();
}

void TLoadedModulesList::TrimUnused(TProtoModule* keep) {
  const int32_t count = fOpenModules->Count();
  for (int32_t n = count; n >= 1; --n) {
    TProtoModule* module = GetModule(n);
    if (module == nullptr || module == keep) continue;
    if (AnyDocumentUses(module)) continue;
    RememberReleasedName(module->fModuleName, false);
    RemoveModule(module);
  }
}

void TLoadedModulesList::RememberReleasedName(const std::string& name, bool flag) {
  int32_t pos = 0;
  if (fReleasedNames->FindWithFlags(name, 0, pos, kStrIgnoreCase | kStrIgnoreDiacritics)) return;
  fReleasedNames->Add(name);
  (void)flag;  // the flag is kept as false whatever is passed
  fReleasedFlags->Add(false);
}

void SetAllDocumentsProc(TAllDocumentsProc proc) { gAllDocumentsProc = proc; }

void CollectAllDocuments(TDocumentList*& list) { CollectOpenDocuments(list); }

TLoadedModulesList* GetLoadedModulesList(int16_t kind) {
  if (kind < kLoadedTexts || kind > kLoadedUserNotes) kind = kLoadedTexts;
  return gLoadedLists[kind];
}

void SetLoadedModulesList(int16_t kind, TLoadedModulesList* list) {
  if (kind >= kLoadedTexts && kind <= kLoadedUserNotes) gLoadedLists[kind] = list;
}

bool TextServesLanguage(const TProtoVersion* module, int16_t language, bool keyFlag) {
  if (module == nullptr) return false;
  const int16_t d = module->fLang;
  const int32_t flags = module->fFlags;
  if (language == 1) {
    return keyFlag ? (flags & (1 << 10)) != 0 : d == 1;
  }
  int16_t mapped = d;
  if (d == 1) mapped = 2;
  if (d == 6 || d == 7 || d == 8) mapped = 3;
  return mapped == language && (flags & 1) != 0;
}

void FindOpenTextForLanguage(TLoadedModulesList* list, int16_t language, bool keyFlag,
                             TProtoModule*& module) {
  module = nullptr;
  TDocumentList* docs = nullptr;
  CollectOpenDocuments(docs);
  if (docs != nullptr) {
    for (int32_t i = 1; i <= docs->Count() && module == nullptr; ++i) {
      TDocument* doc = docs->Get(i);
      if (doc == nullptr || !doc->HasTextPanes()) continue;
      TWindow* window = doc->GetWindow();
      if (window == nullptr || !window->IsVisible()) continue;
      auto* text = dynamic_cast<TProtoVersion*>(doc->GetVersion());
      if (TextServesLanguage(text, language, keyFlag)) module = text;
    }
    delete docs;
  }
  if (module != nullptr || list == nullptr) return;
  for (int32_t n = 1; n <= list->GetCount(); ++n) {
    auto* text = dynamic_cast<TProtoVersion*>(list->GetModule(n));
    if (text != nullptr && text->UsesLanguage(language)) {
      module = text;
      return;
    }
  }
}

void ReleaseOtherTextCaches(TProtoModule* keep) {
  TLoadedModulesList* list = GetLoadedModulesList(kLoadedTexts);
  if (list == nullptr) return;
  for (int32_t n = 1; n <= list->GetCount(); ++n) {
    auto* text = dynamic_cast<TVersion*>(list->GetModule(n));
    if (text == nullptr || text == keep || text->fTextList == nullptr) continue;
    text->fTextList->UnloadVerseTable();
    text->fTextList->UnloadSentenceTables();
  }
}
