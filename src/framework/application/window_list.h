#pragma once
// The application's lists of windows: position 1 is the front. A list never
// frees its windows when it is freed; a window leaves the lists itself.

#include <cstdint>
#include <string>

#include "foundation/proto_array.h"
#include "framework/documents/window.h"

class TDocument;
class TQuorvaModel;

class TWindowList : public TProtoObjectArray<TWindow> {
 public:
  TWindowList() : TProtoObjectArray<TWindow>(8) {}

  // Unless present, inserts the window at position 1.
  void AddUnique(TWindow* window);
  void Remove(TWindow* window) { TProtoObjectArray<TWindow>::Remove(window); }
  // Takes the first window out; frees it unless it is already closing.
  void FreeFirst();
  int32_t IndexOf(const TWindow* window) const;
  void MoveToFront(TWindow* window);
  TWindow* GetWindow(int32_t position) const { return Get(position); }
  int32_t GetCount() const { return Count(); }

  // Exists, is not closing and, on the main thread, is visible (unless hidden
  // ones are allowed) and not minimised; and is not waiting in the
  // application's closing list (unless that is the list asked).
  static bool IsUsableWindow(TWindow* window, const TWindowList* list, bool allowHidden);
  TWindow* GetFrontWindow() const;
  TWindow* GetFrontWorkspace(bool allowHidden) const;
  TDocument* GetFrontDocument() const;
  TWindow* GetBackmostVisibleWindow() const;
  TWindow* GetNextVisibleWindow() const;
  TWindow* GetNextUsableWindow() const;

  // Loose match (case and diacritics ignored) on the whole text, or on its
  // first characters; nil when none or more than one matches.
  TWindow* FindWindowByTitle(const std::u16string& title, const TWindow* excluded, bool wholeTitle) const;
  TDocument* FindDocumentByName(const std::u16string& name, const TDocument* excluded, bool wholeName) const;
  // The first document with exactly that name (loosely compared).
  TDocument* FindDocumentByExactName(const std::u16string& name, const TDocument* excluded) const;
  // Documents of all windows that are command targets for the source
  // (TWindow::IsCommandTarget with value as the command).
  void CountLinkableDocuments(TDocument* source, bool flag, int32_t& count, int16_t value) const;
  bool IsModelShown(const TQuorvaModel* model) const;
  bool HasWindowWithModalChild(bool select) const;
  bool HasModalChildOfKind(int16_t documentKind) const;

  std::string ClassName() const override { return "TWindowList"; }
};

// The shared rule of the title and name searches.
bool LooseTextMatches(const std::u16string& candidate, const std::u16string& sought, bool whole);
