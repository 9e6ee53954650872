#pragma once
// An application double for the info pane's job: it answers the actions the
// job sends from its worker (Unicode labels, reference lists as text, atlas
// and timeline look-ups) from tables, and counts them. The job sends them
// one at a time, so the tables need no lock of their own.

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/string_arrays.h"
#include "modules/text/ref_list.h"
#include "modules/text/version.h"
#include "panes/core/pane_test_support.h"
#include "platform/data/dictionary.h"
#include "text/user/text_chars.h"

namespace infotest {

class TInfoFakeApp : public panetest::TRecordingPaneApp {
 public:
  TActionResult HandleActionResponse(EActionType kind, const TActionArgs& args) override {
    TDictionary* params = nullptr;
    if (!args.empty())
      if (auto* const* obj = std::get_if<TObj*>(&args[0])) params = dynamic_cast<TDictionary*>(*obj);
    switch (kind) {
      case knRefListToString: return RefListText(params);
      case knAtlasHasItemInString: return Knows(fAtlas, params);
      case knTimelineHasItemInString: return Knows(fTimeline, params);
      case knTimelineGetItemsWithReference: return TimelineItems(params);
      default: return 0;
    }
  }

  std::set<std::string> fAtlas;
  std::set<std::string> fTimeline;
  std::vector<std::string> fTimelineItems;
  bool fAnswerTimeline = false;
  std::atomic<int> fAsked{0};

 private:
  static TActionResult Answer(TDictionary* answer) { return reinterpret_cast<TActionResult>(static_cast<TObj*>(answer)); }

  TActionResult Knows(const std::set<std::string>& known, TDictionary* params) {
    ++fAsked;
    std::string text;
    if (params == nullptr || !GetDictionaryStringOK(params, u"utf.string Str", text) || known.count(text) == 0)
      return 0;
    auto* answer = new TDictionary();
    SetDictionaryBoolean(answer, u"generic.exists BOOLEAN", true);
    return Answer(answer);
  }

  // "Gen 1:1; 1:2" style: each verse's reference text in the list's text.
  TActionResult RefListText(TDictionary* params) {
    ++fAsked;
    bool missing = true;
    auto* list = static_cast<TObj*>(GetDictionaryPointer(params, u"generic.refList TRefList", missing));
    auto* refs = dynamic_cast<TRefList*>(list);
    auto* text = refs != nullptr ? dynamic_cast<TVersion*>(refs->fModule) : nullptr;
    if (text == nullptr) return 0;
    std::string joined;
    for (int32_t n = 1; n <= refs->GetCount(); ++n) {
      std::string one;
      text->GetVerseRefText(static_cast<int16_t>(refs->RefAt(n)), one);
      joined += (joined.empty() ? "" : "; ") + one;
    }
    auto* chars = new TTextChars(false, false);
    chars->Append(joined);
    auto* answer = new TDictionary();
    SetDictionaryObject(answer, u"generic.textChars TTextChars", chars);
    return Answer(answer);
  }

  TActionResult TimelineItems(TDictionary* params) {
    ++fAsked;
    if (!fAnswerTimeline) return 0;
    auto* items = new TStrArray();
    for (const std::string& item : fTimelineItems) items->Add(item);
    auto* answer = new TDictionary();
    SetDictionaryObject(answer, u"generic.listArray TStrArray", items);
    return Answer(answer);
  }
};

}  // namespace infotest
