// The services that open modules: companion texts and their word lists, and
// the tool search window's joining of field results.
#include <algorithm>
#include <iterator>

#include "foundation/string_arrays.h"
#include "framework/modules/module_icons.h"
#include "modules/entry/module_entry.h"
#include "modules/text/version.h"
#include "modules/text/word_list.h"
#include "modules/tools/tool_refs.h"
#include "search/search_services.h"

namespace {

// Open flags of the companion look-ups: the user may locate a missing file,
// and the open is quiet.
constexpr int32_t kCompanionOpenFlags = 3;

std::vector<int64_t> HelpsItemsOf(const THelpsRefList& list) {
  std::vector<int64_t> items;
  items.reserve(static_cast<size_t>(std::max(list.fCount, 0)));
  for (int32_t n = 1; n <= list.fCount; ++n) items.push_back(list.Item(n));
  return items;
}

void CopyInto(THelpsRefList& target, const THelpsRefList& source) {
  target.Assign(source);
  target.fEntireModule = source.fEntireModule;
}

THelpsRefList& Accumulated(TToolAccumulation& state, const THelpsRefList& list) {
  if (!state.fResult)
    state.fResult = std::make_unique<THelpsRefList>(state.fTool != nullptr ? state.fTool : list.fModule);
  return *state.fResult;
}

// OR at tool level: every position of either list, once, in order.
void UniteInto(THelpsRefList& target, const THelpsRefList& other) {
  if (target.fEntireModule) return;
  if (other.fEntireModule) {
    CopyInto(target, other);
    return;
  }
  const std::vector<int64_t> a = HelpsItemsOf(target);
  const std::vector<int64_t> b = HelpsItemsOf(other);
  std::vector<int64_t> both;
  both.reserve(a.size() + b.size());
  std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(both));
  both.erase(std::unique(both.begin(), both.end()), both.end());
  target.SetItems(both);
}

}  // namespace

TToolAccumulation::TToolAccumulation() = default;
TToolAccumulation::~TToolAccumulation() = default;

bool DefaultCompanionTextName(bool greek, std::string& name) {
  static const char* const kGreekOldTestaments[] = {"LXX", "LXXE", "LXXA"};
  static const char* const kHebrewOldTestaments[] = {"BHS-W4", "BHS", "WTT", "WLC"};
  name.clear();
  const TSortedStringArray* installed = GetModuleNameList(1);
  if (installed == nullptr) return false;
  const auto pick = [&](const auto& codes) {
    for (const char* code : codes) {
      if (installed->Contains(code)) {
        name = code;
        return true;
      }
    }
    return false;
  };
  return greek ? pick(kGreekOldTestaments) : pick(kHebrewOldTestaments);
}

void OpenCompanionText(int16_t language, bool lemma, TVersion*& module, bool& failed, TProtoWordList*& wordList) {
  module = nullptr;
  wordList = nullptr;
  std::string name;
  if (DefaultCompanionTextName(language == 3, name)) module = GetTextModule(name, kCompanionOpenFlags);
  failed = module == nullptr;
  if (failed) return;
  wordList = lemma ? module->fLexicalForms.get() : module->fTextWords.get();
}

void OpenTextWordList(const std::string& name, bool lexical, TVersion*& module, bool& failed,
                      TProtoWordList*& wordList) {
  module = name.empty() ? nullptr : GetTextModule(name, kCompanionOpenFlags);
  wordList = nullptr;
  failed = module == nullptr;
  if (failed) return;
  if (!lexical)
    wordList = module->fTextWords.get();
  else
    wordList = module->fKeyNumbers ? module->fTagWords.get() : module->fLexicalForms.get();
}

void AccumulateToolResultOr(const THelpsRefList& list, TToolAccumulation& state) {
  if (state.fFirstResult) {
    CopyInto(Accumulated(state, list), list);
    state.fFirstResult = false;
    return;
  }
  UniteInto(Accumulated(state, list), list);
}

void AccumulateToolResult(const THelpsRefList& list, TToolAccumulation& state) {
  THelpsRefList& result = Accumulated(state, list);
  if (state.fOperators.empty()) {
    CopyInto(result, list);
    return;
  }
  switch (state.fOperators.back()) {
    case 1:
      // Nothing found for a field joined by AND: nothing is left.
      if (list.GetCount() == 0 && !list.fEntireModule) {
        result.Clear(false);
        result.fEntireModule = false;
        return;
      }
      CombineRefLists(result, list, false, 0, 0, false, false, false);
      break;
    case 2:
      UniteInto(result, list);
      break;
    case 3:
      CombineRefLists(result, list, true, 0, 0, false, false, false);
      break;
    default:
      break;
  }
}
