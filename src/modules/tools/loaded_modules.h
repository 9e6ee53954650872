#pragma once
// The open content modules of one kind, shared by every document that shows
// them: a name index for quick look-up and the release of modules no open
// document uses any more. The lists own their modules and run on the main
// thread only; modules opened on a worker stay in that worker's cache.

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/record.h"

class TBooleanArray;
class TDocumentList;
class TLongIntArray;
class TObjectArray;
class TProtoModule;
class TProtoVersion;
class TStrArray;

// Module kinds of the lists.
inline constexpr int16_t kLoadedTexts = 1;
inline constexpr int16_t kLoadedTools = 2;
inline constexpr int16_t kLoadedParallels = 3;
inline constexpr int16_t kLoadedUserTools = 4;
inline constexpr int16_t kLoadedUserNotes = 5;

class TLoadedModulesList : public TObj {
 public:
  explicit TLoadedModulesList(int16_t kind);
  ~TLoadedModulesList() override;

  int16_t GetKind() const { return fKind; }
  int32_t GetCount() const;
  // Open module n (1-based); nil outside 1..count.
  TProtoModule* GetModule(int32_t n) const;
  // Modules the list owns but does not index.
  int32_t GetHeldCount() const;

  // Notes files are keyed by their file name without extension, every other
  // kind by the module name.
  void GetModuleKey(const TProtoModule* module, std::string& key) const;
  bool Accepts(const TProtoModule* module) const;
  // Takes the module over: indexed when accepted and its key is new, held
  // otherwise.
  void AddModule(TProtoModule* module);
  // Ignores case and diacritics.
  bool FindModule(const std::string& name, TProtoModule*& module) const;
  // Frees an indexed module and renumbers the index; a module whose key is
  // not indexed is left alone.
  void RemoveModule(TProtoModule* module);
  // Frees the indexed module of that name unless an open document uses it
  // (its file changed or went); false when a document still holds it.
  bool ReleaseUnusedModule(const std::string& name);
  // Indexes every open module again (after module names changed).
  void RebuildIndex();
  // Turns modules first..last round (clamped to the list) and indexes them
  // again for their new places.
  void ReverseOrder(int32_t first, int32_t last);
  void Clear();
  // Releases, from the last to the first, every open module but keep that no
  // open document uses, remembering its name.
  void TrimUnused(TProtoModule* keep);
  void RememberReleasedName(const std::string& name, bool flag);
  const TStrArray& GetReleasedNames() const { return *fReleasedNames; }

  std::string ClassName() const override { return "TLoadedModulesList"; }

  // Cleared by the module-open entry before each open, read by its callers.
  bool fOpenFlag = false;

 private:
  void IndexModule(TProtoModule* module, int32_t n);

  int16_t fKind;
  std::unique_ptr<TObjectArray> fOpenModules;
  std::unique_ptr<TObjectArray> fHeldModules;
  std::unique_ptr<TStrArray> fKeys;
  std::unique_ptr<TLongIntArray> fKeyModule;
  std::unique_ptr<TStrArray> fReleasedNames;
  std::unique_ptr<TBooleanArray> fReleasedFlags;
};

// The open documents, collected for the release and language searches; the
// caller frees the list. The framework's collection unless a test replaces it.
using TAllDocumentsProc = void (*)(TDocumentList*& list);
void SetAllDocumentsProc(TAllDocumentsProc proc);
// The open documents through that collection; the caller frees the list
// (nil when there is none).
void CollectAllDocuments(TDocumentList*& list);

// The list of a kind; the application core installs the five lists at start-up
// (nil until then; an unknown kind gets the text list).
TLoadedModulesList* GetLoadedModulesList(int16_t kind);
void SetLoadedModulesList(int16_t kind, TLoadedModulesList* list);

// Whether a text module serves a language: language 1 by its key flag (bit 10)
// with keyFlag, else by its language code 1; another language by the mapped
// code (1 counts as 2; 6, 7, 8 as 3) and flag bit 0. Nil never passes.
bool TextServesLanguage(const TProtoVersion* module, int16_t language, bool keyFlag);
// An open text for the language: first the module of a visible document with
// text panes, then the text list's modules by their own language test.
void FindOpenTextForLanguage(TLoadedModulesList* list, int16_t language, bool keyFlag,
                             TProtoModule*& module);
// Drops the cached word and concordance data of every open text but keep.
void ReleaseOtherTextCaches(TProtoModule* keep);
