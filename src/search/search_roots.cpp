#include "search/search_roots.h"

#include <array>

#include "modules/text/companion_modules.h"
#include "modules/text/companions/companion_files.h"
#include "modules/text/word_list.h"
#include "search/search_services.h"

namespace {

// A roots file holds five lists: forms, their roots' texts, further forms,
// their roots, and a third form list. The look-up matches the typed root
// against the two form lists and reads the lexical form a root stands for
// from the list beside the first.
class TSharedRootsView : public TSearchRoots {
 public:
  explicit TSharedRootsView(int16_t language) : fLanguage(language) {}
  TProtoWordList* RootList() override { return List(0); }
  TProtoWordList* SecondList() override { return List(2); }
  std::string RootText(int32_t root) override {
    std::string text;
    if (TProtoWordList* list = List(1)) list->ReadWord(root, text);
    return text;
  }
  bool IsOpen() const { return SharedRoots(fLanguage) != nullptr; }

 private:
  TProtoWordList* List(size_t n) const {
    TRoot* roots = SharedRoots(fLanguage);
    TProtoWordList* list = roots != nullptr ? roots->fLists[n].get() : nullptr;
    // A list that cannot be read counts as missing.
    bool err = false;
    if (list != nullptr) list->EnsureLoaded(err);
    return err ? nullptr : list;
  }
  int16_t fLanguage;
};

TSearchRoots* SharedSearchRoots(int16_t language) {
  static std::array<TSharedRootsView, 2> views = {TSharedRootsView(2), TSharedRootsView(3)};
  if (language != 2 && language != 3) return nullptr;
  TSharedRootsView& view = views[static_cast<size_t>(language - 2)];
  // A missing or unreadable roots file: the look-up reports the roots module absent.
  return view.IsOpen() ? &view : nullptr;
}

}  // namespace

void InstallSearchRootsProvider() { gSearchServiceHooks.rootsModule = &SharedSearchRoots; }

void RemoveSearchRootsProvider() { gSearchServiceHooks.rootsModule = nullptr; }
