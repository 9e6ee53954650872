// The menus that act on the target document. What the document classes of
// this layer answer is called here; the rest goes to the layer that owns it.

#include "app/commands/document_commands.h"

#include "app/commands/citation_copy.h"
#include "app/commands/companion_windows.h"
#include "app/commands/document_menu_items.h"
#include "app/commands/menu_handlers.h"
#include "app/commands/new_windows.h"
#include "app/core/proto_prog.h"
#include "app/menus/search_entry_insertion.h"
#include "app/messages/format_commands.h"
#include "app/sessions/find_commands.h"
#include "app/sessions/user_files.h"
#include "documents/export/single_verse.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/documents/document.h"
#include "framework/services/alert_routing.h"
#include "framework/target/command_dispatch.h"
#include "platform/services/clipboard.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "documents/entry/entry_doc.h"
#include "foundation/text_convert.h"
#include "modules/tools/note_services.h"

TSearchContextHooks gSearchContextHooks;
TVerseCollectionHooks gVerseCollectionHooks;

namespace {

const TMenuCommandHooks& DocumentMenuHooks() { return gMenuCommandHooks; }

constexpr int16_t kDocumentSearchTabKind = 1;

void PassOn(const TMenuCommand& c) {
  if (DoLaterDocumentItem(c)) return;
  if (DocumentMenuHooks().documentMenuCommand != nullptr) DocumentMenuHooks().documentMenuCommand(c);
}

void DoTextSizeMenu(const TMenuCommand& c) {
  c.SetHandled();
  if (c.document == nullptr) return;
  switch (c.item) {
    case 1: c.document->DoZoom(false, false); break;
    case 2: c.document->DoZoom(true, false); break;
    case 4: c.document->DoZoom(false, true); break;
    case 5: c.document->DoZoom(true, true); break;
    default: break;
  }
}

void DoCopyMenu(const TMenuCommand& c) {
  TDocument* doc = c.document;
  if (doc == nullptr) return;
  switch (c.item) {
    case 1:
    case 5: {
      // Notes (item 1) or the original scripts (item 5) stay out of this copy only.
      TScopedCopyFlag flag(c.item == 1 ? gCopyingWithoutNotes : gCopyingAsTransliteration);
      if (ClearAndGetCurrentClipboardOK()) doc->DoCopy(0);
      break;
    }
    case 2:
    case 3: CopyWithCitation(doc, nullptr, c.item == 3, nullptr); break;
    case 4: CopySelectionToPaper(doc, nullptr, false, false); break;
    default: PassOn(c); break;
  }
}

// Plain, the face bits, small capitals and the baseline of the active text.
void DoStyleMenu(const TMenuCommand& c) {
  TDocument* doc = c.document;
  if (doc == nullptr) return;
  if (c.item == 1) {
    ApplyFaceCommand(0, true, doc);
  } else if (c.item >= 2 && c.item <= 6) {
    ApplyFaceCommand(static_cast<uint8_t>(1 << (c.item - 2)), false, doc);
  } else if (c.item == 8) {
    ToggleSmallCaps(doc);
  } else if (c.item >= 10 && c.item <= 12) {
    ApplyBaselineCommand(c.item, doc);
  }
}

// The character (two for item 16, a hyphen for item 6) of a reference-menu
// item goes into the toolbar's text field when it has the focus, else into
// the document's entry at the caret.
void DoReferenceMenu(const TMenuCommand& c) {
  const std::u16string text = ReferenceMenuText(c.item, ItemTitle(c));
  if (text.empty() || gEntryInsertionHooks.insertIntoEntry == nullptr) return;
  const bool toolbarField =
      DocumentMenuHooks().toolbarSearchFocused != nullptr && DocumentMenuHooks().toolbarSearchFocused(c.window);
  if (!toolbarField && c.document == nullptr) return;
  TMenuEntryInsertion insertion;
  insertion.text = text;
  gEntryInsertionHooks.insertIntoEntry(toolbarField ? nullptr : c.document, c.window, insertion);
}

const TVerseCollectionHooks& V() { return gVerseCollectionHooks; }

constexpr int16_t kParallelKind = 7;

void DoVerseCollectionMenu(const TMenuCommand& c) {
  TDocument* doc = c.document;
  if (doc == nullptr) return;
  std::vector<TDocument*> open;
  if (V().referenceWindows != nullptr) V().referenceWindows(open);
  TDocument* target = ChosenReferenceWindow(open, c.item);
  if (target == nullptr) {
    target = NewReferenceDocument(V().paneTextModule != nullptr ? V().paneTextModule(doc) : std::string());
  }
  if (target == nullptr || V().activeTextIsPane == nullptr || !V().activeTextIsPane(doc)) return;
  std::vector<int32_t> verses;
  if (c.menu == 151) {
    if (V().paneVerses != nullptr) V().paneVerses(doc, verses);
    if (static_cast<int32_t>(verses.size()) > kMaxCollectedVerses) {
      ShowAlertMac(7500, 58, std::to_string(kMaxCollectedVerses));
      verses.resize(kMaxCollectedVerses);
    }
  } else if (V().bookmarkVerses != nullptr) {
    V().bookmarkVerses(doc, verses);
  }
  if (doc->GetDocKind() == kParallelKind) {
    std::vector<int32_t> converted;
    for (int32_t verse : verses) {
      if (V().toPaneVersification != nullptr && V().toPaneVersification(doc, verse)) converted.push_back(verse);
    }
    verses.swap(converted);
  }
  if (!verses.empty() && V().addVerses != nullptr) V().addVerses(target, doc, verses);
}

// Item 1 steps to the next search type, unless Alt asks for the command
// whose shortcut this is; the other items set a search tab's type.
void DoSearchTypeMenu(const TMenuCommand& c) {
  auto* entry = dynamic_cast<TEntryDoc*>(c.document);
  if (entry == nullptr || !entry->IsEntryDoc()) return;
  if (c.item == 1) {
    const bool altInShortcut = V().nextTypeShortcutUsesAlt != nullptr && V().nextTypeShortcutUsesAlt();
    if (!IsAltKeyDown() || altInShortcut) {
      entry->NextSearchType();
    } else {
      entry->DoMenuCommand(352);
    }
    return;
  }
  if (entry->GetDocKind() != kDocumentSearchTabKind || V().searchTypeForItem == nullptr) return;
  entry->ChangeSearchType(V().searchTypeForItem(entry, c.item - 2), false);
}

constexpr int16_t kUserNotesKind = 9;
constexpr int16_t kUserToolKind = 17;
constexpr int16_t kInstantDetailsKind = 81;

// Items 1, 3, 4 and 12 of the annotation menu; the rest belong to later layers.
bool DoAnnotationMenu(const TMenuCommand& c) {
  if (c.item == 1) {
    if (auto* entry = dynamic_cast<TEntryDoc*>(c.document)) {
      entry->AddBookmark();
      // The tips on bookmarks come once a run (the second only when the
      // first was not shown).
      ShowWarningOnce(3, entry, false);
      ShowWarningOnce(2, entry, false);
    }
    return true;
  }
  if (c.item == 11 && c.document != nullptr) {
    // A notes window opens its own file; the instant details have no notes.
    const int16_t kind = c.document->GetDocKind();
    if (kind == kUserNotesKind) {
      std::u16string name = c.document->GetName();
      if (const size_t dot = name.rfind(u'.'); dot != std::u16string::npos && dot > 0) name.resize(dot);
      c.app->OpenUserNotesFile(c.document, name, 0);
      return true;
    }
    if (kind == kInstantDetailsKind) return true;
    // Any other window but a user tool's: its notes pane's file, or the
    // notes file that fits it (a choice when several do).
    if (kind != kUserToolKind && gUserFileHooks.chooseUserNotes != nullptr) {
      gUserFileHooks.chooseUserNotes(c.document);
      return true;
    }
    return false;
  }
  if (c.item == 12) {
    TDocument* doc = c.document;
    const int16_t kind = doc != nullptr ? doc->GetDocKind() : 0;
    if (kind != kUserNotesKind && kind != kUserToolKind) return true;
    // The sample notes that come with the program are not rewritten.
    if (kind == kUserNotesKind && IsSampleNotesNameU(doc->GetName())) {
      ShowAlertDetailMac(7500, 192, 193, UStrToMacRoman(doc->GetName()));
    } else if (V().modifyEntireUserFile != nullptr) {
      V().modifyEntireUserFile(doc);
    }
    return true;
  }
  if (c.item != 3 && c.item != 4) return false;
  if (c.document == nullptr || V().hiliteSelection == nullptr) return true;
  if (c.item == 4) {
    V().hiliteSelection(c.document, 0);
    return true;
  }
  const int32_t count = V().hiliteStyleCount != nullptr ? V().hiliteStyleCount() : 0;
  const int32_t style =
      HiliteStyleToUse(V().currentHiliteStyle != nullptr ? V().currentHiliteStyle() : 1, count);
  if (style == 0) {
    ErrorBeep();
  } else {
    V().hiliteSelection(c.document, style);
  }
  return true;
}

void DoSearchContextMenu(const TMenuCommand& c) {
  TDocument* doc = c.document;
  if (doc == nullptr || doc->GetDocKind() != kDocumentSearchTabKind || gSearchContextHooks.get == nullptr) return;
  int32_t number = 1;
  int32_t remembered = 0;
  gSearchContextHooks.get(doc, number, remembered);
  NextSearchContext(c.item, GetIntSetting(kSettingSearchContextNumber), number, remembered);
  if (gSearchContextHooks.set != nullptr) gSearchContextHooks.set(doc, number, remembered);
}

}  // namespace

int32_t ToggledRefDisplay(int32_t refDisplay) { return refDisplay == 5 ? 2 : 5; }

TDocument* ChosenReferenceWindow(const std::vector<TDocument*>& open, int16_t item) {
  return item >= 1 && item <= static_cast<int32_t>(open.size()) ? open[static_cast<size_t>(item - 1)] : nullptr;
}

int32_t HiliteStyleToUse(int32_t current, int32_t count) {
  if (count <= 0) return 0;
  return current >= 1 && current <= count ? current : 1;
}

std::u16string ReferenceMenuText(int16_t item, const std::u16string& title) {
  if (item == 6) return u"-";
  return title.substr(0, item == 16 ? 2 : 1);
}

void NextSearchContext(int16_t item, int64_t settingDefault, int32_t& number, int32_t& remembered) {
  if (item >= 1 && item <= 8) {
    number = item;
  } else if (item == 10) {
    number = number > 1 ? number - 1 : 1;
  } else if (item == 11) {
    number = number < 8 ? number + 1 : 8;
  } else if (item == 13) {
    if (number >= 2) {
      remembered = number;
      number = 1;
    } else {
      number = remembered >= 1 && remembered <= 8 ? remembered : static_cast<int32_t>(settingDefault);
    }
  }
  if (number < 1) number = 1;
  if (number > 8) number = 8;
}

void DoDocumentMenu(const TMenuCommand& c) {
  switch (c.menu) {
    case 182:
    case 183: DoTextSizeMenu(c); return;
    case 138:
    case 206: DoCopyMenu(c); return;
    case 140:
      if (c.item == 19) {
        const bool hidden = !GetBoolSetting(kSettingHideFontBar);
        SetBoolSetting(kSettingHideFontBar, hidden);
        if (V().applyFontBarState != nullptr) V().applyFontBarState(hidden);
        return;
      }
      if (c.item == 21) {
        SetBoolSetting(kSettingMatchSystemDarkMode, false);
        if (gDarkModeSwitchProc != nullptr) gDarkModeSwitchProc();
        return;
      }
      break;
    case 209:
      if (c.document == nullptr) {
        ShowAlertMac(7003, 56, "");
        return;
      }
      switch (c.item) {
        case 1: OpenParsingWindow(c.document); return;
        case 2: NewDiagram(c.document, true); return;
        case 4: NewSyntaxChart(c.document, true); return;
        default: break;
      }
      break;
    case 2885: {
      const bool offers = c.document != nullptr && DocumentMenuHooks().hasLinkZones != nullptr &&
                          DocumentMenuHooks().hasLinkZones(c.document);
      if (!offers) {
        ShowAlertMac(7003, 47, "");
      } else if (DocumentMenuHooks().openLinkZoneOfKind != nullptr) {
        DocumentMenuHooks().openLinkZoneOfKind(c.document, c.item == 1 ? 0 : c.item - 2);
      }
      return;
    }
    case 3001: DoSearchContextMenu(c); return;
    case 143: DoStyleMenu(c); return;
    case 203: DoReferenceMenu(c); return;
    case 205: DoSearchTypeMenu(c); return;
    case 151:
    case 152: DoVerseCollectionMenu(c); return;
    case 150:
      if (DoAnnotationMenu(c)) return;
      break;
    case 184:
      if (c.item == 1) {
        ToggleHilitePalette(false);
        return;
      }
      if (c.item >= 8) {
        if (V().selectHiliteStyle != nullptr) V().selectHiliteStyle(c.item - 7);
        return;
      }
      break;
    case 185:
      SetStrSetting(kSettingCurrentHiliteFile, ItemTitleMac(c) + ".hlt");
      if (V().switchHiliteFile != nullptr) V().switchHiliteFile(ItemTitleMac(c) + ".hlt");
      return;
    case 131:
      if (c.item == 13 || c.item == 14) {
        FindAgain(c.item == 14);
        return;
      }
      if (c.item == 15) {
        UseSelectionForFind();
        return;
      }
      if (c.item == 10) {
        ShowRangeDialog(c.document);
        return;
      }
      break;
    default: break;
  }
  PassOn(c);
}
