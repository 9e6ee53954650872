// What a search tab tells the system about the user's activity: the tab's
// text, its entry, where it stands and a link that brings the search back.

#include "search/tab/search_doc_activity.h"

#include "documents/entry/entry_links.h"
#include "foundation/settings_cache.h"
#include "foundation/setting_descriptors.h"
#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "panes/navigation/goto_info.h"
#include "platform/data/dictionary.h"
#include "platform/services/program_links.h"
#include "search/tab/search_doc.h"

namespace {

constexpr char16_t kSearchTabActivity[] = u"com.brackwyn.quorva.searchtab";
constexpr char16_t kActivityVersionKey[] = u"com.brackwyn.quorva.useractivity.version";
constexpr char16_t kActivitySearchKey[] = u"com.brackwyn.quorva.useractivity.search";
constexpr char16_t kActivityScrollKey[] = u"com.brackwyn.quorva.useractivity.scroll";
constexpr char16_t kActivityUrlKey[] = u"com.brackwyn.quorva.useractivity.url";

}  // namespace

std::u16string SearchTabProgramLink(TSearchDoc* tab) {
  TEntryLinkParts parts;
  if (tab == nullptr || (!GetEntryLinkParts(tab, false, parts) && !GetEntryLinkParts(tab, true, parts))) return u"";
  const std::string prefix = GetBoolSetting(kSettingExportAsQuorva) ? kProgramLinkScheme : kWebLinkPrefix;
  return AnsiToUStr(AssembleEntryLink(prefix, parts));
}

void TSearchDoc::GetActivityType(std::u16string& text) { text = kSearchTabActivity; }

TDictionary* TSearchDoc::GetActivityInfo() {
  TDictionary* info = nullptr;
  NewDictionary(info);
  TProtoVersion* text = MainText();
  SetDictionaryString(info, kActivityVersionKey, text != nullptr ? text->GetModuleName() : std::string());
  SetDictionaryString(info, kActivitySearchKey, EntryBytes());
  SetDictionaryString(info, kActivityScrollKey, fGoToInfo != nullptr ? fGoToInfo->GetGoToText() : std::string());
  const std::u16string link = gSearchTabHooks.programLink != nullptr ? gSearchTabHooks.programLink(this) : u"";
  SetDictionaryUnicodeString(info, kActivityUrlKey, link);
  return info;
}
