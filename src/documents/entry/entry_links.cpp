#include "documents/entry/entry_links.h"

#include <algorithm>

#include "documents/core/verse_services.h"
#include "documents/entry/entry_doc.h"
#include "documents/entry/entry_records.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "platform/fonts/system_font.h"
#include "platform/services/clipboard.h"
#include "platform/services/program_links.h"
#include "text/layout/text_object.h"
#include "text/user/user_text.h"

namespace {

std::string EncodePart(const std::string& text) {
  static const char* kHex = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto b = static_cast<uint8_t>(c == ' ' ? '_' : c);
    const bool keep = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-' ||
                      b == '.' || b == '_' || b == '~' || b == ':' || b == ',';
    if (keep) {
      out.push_back(static_cast<char>(b));
    } else {
      out.push_back('%');
      out.push_back(kHex[b >> 4]);
      out.push_back(kHex[b & 15]);
    }
  }
  return out;
}

std::u16string Trimmed(const std::u16string& text) {
  size_t from = 0;
  size_t to = text.size();
  while (from < to && text[from] == u' ') ++from;
  while (to > from && text[to - 1] == u' ') --to;
  return text.substr(from, to - from);
}

std::u16string EntryUnicode(TEntryDoc* document) {
  return document->fEntryText != nullptr && document->fEntryText->fText
             ? document->fEntryText->fText->GetAllUnicodeText()
             : std::u16string();
}

void PutOnClipboard(TSingleVerse& verse, bool leftJustified) {
  if (!ClearAndGetCurrentClipboardOK()) return;
  if (gVerseServices.copyToClipboard != nullptr) gVerseServices.copyToClipboard(verse, 0, nullptr, leftJustified, 0);
}

}  // namespace

std::string AssembleEntryLink(const std::string& prefix, const TEntryLinkParts& parts) {
  std::string link = prefix + parts.action + "/" + EncodePart(parts.module);
  if (!parts.reference.empty()) link += ";" + EncodePart(parts.reference);
  if (!parts.query.empty()) link += "?" + EncodePart(parts.query);
  if (!parts.fragment.empty()) link += "#" + EncodePart(parts.fragment);
  return link;
}

bool GetEntryLinkParts(TEntryDoc* document, bool flag, TEntryLinkParts& parts) {
  parts = TEntryLinkParts{};
  if (document == nullptr) return false;
  int16_t kind = 0;
  bool usesEntry = false;
  std::string reference;
  std::string module;
  document->GetLinkInfo(flag, kind, usesEntry, reference, module);
  parts.module = MacRomanToUTF8(module);
  const int16_t docKind = document->GetDocKind();
  if (usesEntry && document->fEntryText != nullptr) {
    parts.usedEntry = true;
    parts.query = UStrToAnsi(Trimmed(EntryUnicode(document)));
    parts.action = "search";
    if (docKind == kEntrySearchTab) {
      if (reference == "V") parts.action = "read";
    } else if (docKind == kEntrySearchAll) {
      parts.action = "research";
      parts.reference = MacRomanToUTF8(reference);
    } else {
      parts.reference = MacRomanToUTF8(reference);
    }
  } else if (docKind == kEntryMap || docKind == kEntryTimeline) {
    parts.action = "locate";
    parts.query = MacRomanToUTF8(reference);
  } else {
    parts.action = "read";
    parts.fragment = MacRomanToUTF8(reference);
  }
  return !parts.query.empty() || !parts.fragment.empty();
}

std::string MakeCitationText(const std::string& module, const std::string& reference, const std::string& entry,
                             bool utf8) {
  std::string citation = "[" + module + ", " + reference + ", " + entry;
  if (static_cast<int32_t>(citation.size()) > kMaxCitationBytes)
    citation.resize(static_cast<size_t>(WholeCharPrefix(citation, kCitationCutBytes, utf8)));
  return citation + "]";
}

std::unique_ptr<TSingleVerse> MakeLinkVerse(TEntryDoc* document, bool flag) {
  TEntryLinkParts parts;
  if (!GetEntryLinkParts(document, flag, parts)) return nullptr;
  const std::string prefix = GetBoolSetting(kSettingExportAsQuorva) ? kProgramLinkScheme : kWebLinkPrefix;
  std::string font;
  GetArialFontSpec(font);
  auto verse = std::make_unique<TSingleVerse>();
  verse->fHasUTF8Chars = parts.usedEntry;
  verse->AppendString(AssembleEntryLink(prefix, parts));
  verse->ApplyStyle(0, verse->fNumChars, font, 12, 4, false, false, RGBColor{}, 0, 0, false, false, false);
  return verse;
}

void CopyLink(TEntryDoc* document) {
  std::unique_ptr<TSingleVerse> verse = MakeLinkVerse(document, false);
  if (!verse) return;
  verse->ReadExportSettings();
  PutOnClipboard(*verse, true);
}

void CopyEntryCitation(TEntryDoc* document) {
  if (document == nullptr) return;
  int16_t kind = 0;
  bool usesEntry = false;
  std::string reference;
  std::string module;
  document->GetLinkInfo(false, kind, usesEntry, reference, module);
  if (!usesEntry || document->fEntryText == nullptr || !document->fEntryText->fText) return;
  TText& text = *document->fEntryText->fText;
  const bool unicode = text.fUTF8 || GetBoolSetting(kSettingExportUnicode);
  const std::string entry = unicode ? UStrToAnsi(Trimmed(EntryUnicode(document))) : text.GetText();
  const std::string citation = MakeCitationText(module, reference, entry, unicode);
  std::string font;
  GetArialFontSpec(font);
  TSingleVerse verse;
  verse.fHasUTF8Chars = unicode;
  verse.AppendString(" " + citation + " ");
  verse.ApplyStyle(0, 1, font, 12, 0, false, false, RGBColor{}, 0, 0, false, false, false);
  verse.ApplyStyle(1, 1 + static_cast<int32_t>(citation.size()), font, 12, 4, false, false, RGBColor{}, 0, 0, false,
                   false, false);
  verse.ApplyStyle(1 + static_cast<int32_t>(citation.size()), verse.fNumChars, font, 12, 0, false, false, RGBColor{},
                   0, 0, false, false, false);
  PutOnClipboard(verse, !document->fEntryText->IsRightToLeft());
}
