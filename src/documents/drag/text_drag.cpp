#include "documents/drag/text_drag.h"

#include <algorithm>
#include <memory>

#include "documents/core/document_hooks.h"
#include "documents/core/target_document.h"
#include "documents/core/verse_services.h"
#include "documents/export/rtf_writer.h"
#include "documents/export/single_verse.h"
#include "foundation/char_array.h"
#include "foundation/debug_log.h"
#include "foundation/pair_arrays.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "framework/application/application.h"
#include "framework/documents/control.h"
#include "framework/documents/window.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"
#include "platform/drawing/geometry.h"
#include "platform/fonts/system_font.h"
#include "platform/text/rtf_reader.h"
#include "platform/text/text_services.h"
#include "platform/windows/cursors.h"
#include "platform/windows/drag_store.h"
#include "platform/windows/dragging.h"
#include "text/conversion/legacy_convert.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/user_text.h"

namespace {

bool AltHeld() {
  bool shift = false, control = false, alt = false;
  if (gDocumentLayerHooks.currentModifiers != nullptr)
    gDocumentLayerHooks.currentModifiers(shift, control, alt);
  return alt;
}

TTargetDocument* DocumentOf(TUserText* text) {
  return text != nullptr ? dynamic_cast<TTargetDocument*>(text->fDocument) : nullptr;
}

int32_t BoundsWidth(TUserText* text) {
  BWRect r;
  text->GetBounds(r);
  return RoundSingleToInt(r.right - r.left);
}

void PutBytes(TDragRef drag, uint32_t type, const std::string& bytes) {
  PutDragData(drag, kDropItem, type, bytes.data(), static_cast<int32_t>(bytes.size()));
}

// The verse's styled-text block.
std::string StyledBlock(const TSingleVerse& verse) {
  TCharArray chars(verse.Text());
  TStyleInfoArray runs;
  for (const auto& run : verse.fStyleInfo) runs.Add(run->Clone());
  std::unique_ptr<TByteBuffer> block(
      FlattenStyledText(&chars, &runs, false, runs.Count(), verse.fNumChars));
  for (int32_t i = 1; i <= runs.Count(); ++i) delete runs.Get(i);
  if (block == nullptr || block->GetData() == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(block->GetData()),
                     static_cast<size_t>(block->GetSize()));
}

std::string SystemFontName() {
  std::string name;
  GetSystemFontName(name);
  return name;
}

std::string BuildVerseRTF(TSingleVerse& verse, TSingleVerse* footnote) {
  bool empty = false;
  std::unique_ptr<TSingleVerse> out;
  BuildRTF(verse, footnote, true, empty, out, nullptr, SystemFontName(), false);
  if (empty || out == nullptr) return {};
  return out->Text();
}

// Frees the runs it holds when it goes.
struct OwnedRuns {
  TStyleInfoArray runs;
  ~OwnedRuns() { runs.FreeAll(); }
};

std::string GetDragBytes(TDragRef drag, int32_t item, uint32_t type) {
  int32_t size = 0;
  if (GetDragDataSize(drag, item, type, size) != kDragDataOK || size <= 0) return {};
  std::string bytes(static_cast<size_t>(size), '\0');
  if (GetDragData(drag, item, type, bytes.data(), size, 0) != kDragDataOK) return {};
  return bytes;
}

// RTF read into UTF-16 units (as bytes) and runs; false when it holds no text.
bool ParseDragRTF(const std::string& rtf, TCharArray& chars, TStyleInfoArray* runs) {
  TByteBuffer buffer(static_cast<int32_t>(rtf.size()));
  if (!rtf.empty()) std::copy(rtf.begin(), rtf.end(), buffer.GetData());
  TRTFParaParser parser;
  std::u16string text;
  if (!parser.LoadFromBytes(&buffer, text)) return false;
  bool nonEmpty = false;
  return parser.ConvertAll(&chars, runs, nonEmpty, nullptr, nullptr) && nonEmpty;
}

// The character of the text under a point in its view; -1 outside its frame.
int32_t CharAtPoint(TUserText* text, Point p) {
  if (text == nullptr || text->fText == nullptr) return -1;
  const PointF at{static_cast<float>(p.h), static_cast<float>(p.v)};
  if (!PtInBWRect(at, text->fText->fViewRect)) return -1;
  bool pastEnd = false;
  return text->fText->PointToChar(at, false, pastEnd);
}

bool InsideSelection(TUserText* text, int32_t position) {
  if (text == nullptr || text->fText == nullptr || position < 0) return false;
  const TText& layout = *text->fText;
  return layout.fSelStart < layout.fSelEnd && position > layout.fSelStart && position < layout.fSelEnd;
}

bool InsertVerseChars(TSingleVerse& verse, TText& layout, int32_t position) {
  return gVerseServices.copyToText != nullptr && gVerseServices.copyToText(verse, layout, position);
}

}  // namespace

// ---- drag out ------------------------------------------------------------------------

void DisposeDragContents(TTargetDocument* document) {
  if (document == nullptr) return;
  delete document->fDragContents;
  document->fDragContents = nullptr;
}

void FixVerseStuff(TUserText* text, TSingleVerse& verse) {
  try {
    verse.PrepareExport(BoundsWidth(text), !text->IsRightToLeft());
    verse.ConvertForExport();
    verse.RemoveNulls();
    if (AltHeld() && gVerseServices.dropNoteRuns != nullptr) gVerseServices.dropNoteRuns(verse);
    if (verse.RunCount() > 0) {
      if (gVerseServices.upperCaseSmallCaps != nullptr) gVerseServices.upperCaseSmallCaps(verse);
      verse.MergeEqualRunsLoose(nullptr);
      if (verse.fNumUnicode == 0 && gVerseServices.fixGreekPlainText != nullptr) {
        gVerseServices.fixGreekPlainText(verse);
        verse.MergeEqualRunsLoose(nullptr);
      }
    }
  } catch (const std::exception& e) {
    WriteDebugLog(std::string("FixVerseStuff/Lots of fixups/") + e.what());
  }
}

int16_t AddTextDragData(TNativeWindow* window, TUserText* text, TDragRef drag) {
  if (text == nullptr || !text->HasSelection()) return kNoSelectionToDrag;
  TTargetDocument* document = DocumentOf(text);
  DisposeDragContents(document);
  auto verse = std::make_unique<TSingleVerse>();
  auto citation = std::make_unique<TSingleVerse>();
  if (text->fText != nullptr) {
    if (gVerseServices.loadFromText != nullptr)
      gVerseServices.loadFromText(*verse, *text->fText, text->fText->fSelStart, text->fText->fSelEnd);
  } else if (GetIntSetting(kSettingTextDragDropFormat) == 1 &&
             gVerseServices.copyWithCitation != nullptr) {
    gVerseServices.copyWithCitation(*verse, *citation);
  } else if (gVerseServices.buildFromSelection == nullptr ||
             !gVerseServices.buildFromSelection(document, dynamic_cast<TUserTextGrp*>(text), true,
                                                *verse)) {
    return kDragVerseFailed;
  }
  if (document != nullptr) {
    document->fDragContents = new TSingleVerse();
    document->fDragContents->Assign(*verse);
  }
  FixVerseStuff(text, *verse);
  if (citation->fNumChars > 0) FixVerseStuff(text, *citation);

  if (verse->fNumUnicode > 0)
    PutDragDataUStr(drag, kDropItem, kDragUnicodeType, 0, 0,
                    verse->fUnicode.substr(0, static_cast<size_t>(verse->fNumUnicode)));
  if (verse->fNumChars > 0 && verse->RunCount() > 0) PutBytes(drag, kDragStyledType, StyledBlock(*verse));
  PutBytes(drag, kDragTextType, verse->Text());
  // The system's data object carries the store; the RTF goes to it as well.
  StartDragDropEx(window, CurrentDragData(), 4, 0);
  const std::string rtf = BuildVerseRTF(*verse, citation->fNumChars > 0 ? citation.get() : nullptr);
  if (!rtf.empty()) {
    StartDragDropEx(window, rtf.c_str(), 2, 1);
    PutBytes(drag, kDragRTFType, rtf);
  }
  if (citation->fNumChars > 0) {
    const std::string footnote = BuildVerseRTF(*citation, nullptr);
    if (!footnote.empty()) PutBytes(drag, kDragRTFFootnoteType, footnote);
  }
  return 0;
}

// ---- drop in -------------------------------------------------------------------------

bool ReadStyledDragBlock(const uint8_t* bytes, int32_t size, std::string& chars, TStyleInfoArray* runs) {
  chars.clear();
  if (bytes == nullptr || size <= 0 || runs == nullptr) return false;
  TByteBuffer buffer(size);
  std::copy(bytes, bytes + size, buffer.GetData());
  TCharArray text;
  if (!UnflattenStyledText(&buffer, false, &text, runs)) return false;
  const int32_t length = text.GetSize();
  // Runs come from outside the program too: each must start inside the text,
  // in order, or the insertion would style bytes that are not there.
  int32_t previous = 0;
  for (int32_t i = 1; i <= runs->Count(); ++i) {
    const TStyleInfoRec* run = runs->GetRec(i);
    if (run == nullptr || run->stStartChar < previous || run->stStartChar > length ||
        (i == 1 && run->stStartChar != 0)) {
      runs->FreeAll();
      return false;
    }
    previous = run->stStartChar;
  }
  if (length > 0) chars.assign(reinterpret_cast<const char*>(text.BytePtr(0)), static_cast<size_t>(length));
  return true;
}

Rect DropCaretRect(TUserText* text, int32_t position) {
  Rect r;
  if (text == nullptr || text->fText == nullptr) return r;
  TText& layout = *text->fText;
  PointF p = layout.CharToPoint(position, false);
  p.h += layout.fViewRect.left;
  p.v += layout.fViewRect.top;
  const int32_t lineHeight = std::max<int32_t>(layout.fCaretHeight, 1);
  r.left = static_cast<int16_t>(RoundSingleToInt(p.h));
  r.right = static_cast<int16_t>(r.left + 2);
  r.top = static_cast<int16_t>(RoundSingleToInt(p.v) - lineHeight + 1);
  r.bottom = static_cast<int16_t>(RoundSingleToInt(p.v));
  if (text->IsRightToLeft()) {
    const int16_t width = static_cast<int16_t>(r.right - r.left);
    r.left = static_cast<int16_t>(RoundSingleToInt(layout.fViewRect.left + layout.fViewRect.right) - r.right);
    r.right = static_cast<int16_t>(r.left + width);
  }
  return r;
}

void InsertDragUserText(TTargetDocument* document, TUserText* text, const std::string& chars, Point p,
                        int32_t length, const std::u16string* extra, TStyleInfoArray* runs,
                        bool styled, bool sameWindow, bool move) {
  if (document == nullptr) return;
  const int64_t now = TickCount60();
  // The system can deliver one drop twice.
  if (document->fLastDropTicks != 0 && now - document->fLastDropTicks < kDropRepeatTicks) return;
  struct Finish {
    TTargetDocument* document;
    int64_t now;
    ~Finish() {
      document->fLastDropTicks = now != 0 ? now : 1;
      DisposeDragContents(document);
    }
  } finish{document, now};

  TUserText* target = nullptr;
  const PointF at{static_cast<float>(p.h), static_cast<float>(p.v)};
  if (!document->GetActiveUserText(target, true, at)) return;
  if (target == nullptr && text != nullptr) {
    BWRect bounds;
    text->GetBounds(bounds);
    if (PtInBWRect(at, bounds)) target = text;
  }
  if (target == nullptr || target->fText == nullptr) return;
  TText& layout = *target->fText;
  int32_t position = CharAtPoint(target, p);
  if (position < 0) {
    bool pastEnd = false;
    position = layout.PointToChar(at, false, pastEnd);
  }
  position = std::clamp(position, 0, layout.fLength);

  if (target != text) move = false;
  int32_t sourceStart = 0, sourceEnd = 0;
  if (move) {
    sourceStart = layout.fSelStart;
    sourceEnd = layout.fSelEnd;
    // Dropped back onto itself: nothing moves.
    if (position >= sourceStart && position <= sourceEnd) return;
  }

  // The verse to insert.
  TSingleVerse* verse = nullptr;
  std::unique_ptr<TSingleVerse> built;
  if (sameWindow && document->fDragContents != nullptr) {
    verse = document->fDragContents;
    length = verse->fNumChars;
  } else {
    try {
      built = std::make_unique<TSingleVerse>();
      built->AppendChars(chars, std::min<int32_t>(length, static_cast<int32_t>(chars.size())));
      if (runs != nullptr) {
        for (int32_t i = 1; i <= runs->Count(); ++i)
          if (const TStyleInfoRec* run = runs->GetRec(i))
            built->fStyleInfo.emplace_back(static_cast<TStyleInfoRec*>(run->Clone()));
        built->fNumStyles = built->RunCount();
      }
      if (extra != nullptr) {
        built->fUnicode = *extra;
        built->fNumUnicode = static_cast<int32_t>(extra->size());
      }
      if (!styled && text != nullptr) {
        built->PrepareExport(BoundsWidth(text), !text->IsRightToLeft());
        built->ConvertForExport();
      }
      length = built->fNumChars;
      verse = built.get();
    } catch (const std::exception& e) {
      WriteDebugLog(std::string("InsertDragUserText/NEW/aSingleVerse/") + e.what());
      return;
    }
  }
  if (verse == nullptr || length <= 0) return;
  if (!move && !document->AllowTextLength(layout.fLength + length, kDropTooLongAlert)) return;

  document->ContentChanged();
  document->AddTextUndo(0);
  if (move) {
    document->RecordTextState(document->GetUndoObjectID(target));
    document->SaveEditState();
  }

  // Insert first: the source is removed only once its copy is in place.
  if (auto* control = dynamic_cast<TControl*>(target->fView)) document->FocusControl(control, 0);
  layout.SetSelection(position, position);
  document->SaveEditState();
  const int32_t before = layout.fLength;
  if (!InsertVerseChars(*verse, layout, position)) return;
  const int32_t inserted = layout.fLength - before;
  int32_t insertedStart = position;
  if (move) {
    int32_t from = sourceStart, to = sourceEnd;
    if (from >= position) {
      from += inserted;
      to += inserted;
    } else {
      insertedStart -= (to - from);
    }
    layout.SetSelection(from, to);
    int32_t change = 0;
    layout.DeleteSelection(change);
    document->RestoreEditState();
  }
  layout.InvalidateRange(insertedStart, insertedStart + inserted);
  layout.UpdateLayout();
  document->TextChanged(false);
  layout.SetSelection(insertedStart, insertedStart + inserted);
  document->RestoreEditState();
  target->SetupScrollBar();
  target->ScrollToSelection();
}

// ---- the document's drag and drop overrides ------------------------------------------

int16_t TTargetDocument::AddDragData(TDragRef drag, int16_t kind) {
  if (kind != kTextDragKind) return TUserDocument::AddDragData(drag, kind);
  TNativeWindow* window = GetView() != nullptr ? GetView()->GetWindowHandle() : nullptr;
  return AddTextDragData(window, fMainText, drag);
}

void TTargetDocument::DragAdjustCursor(Point p) {
  if (gCurrentDragKind != kTextDragKind) {
    TUserDocument::DragAdjustCursor(p);
    return;
  }
  TUserText* under = nullptr;
  const PointF at{static_cast<float>(p.h), static_cast<float>(p.v)};
  GetActiveUserText(under, true, at);
  if (under == nullptr) {
    SetCursorByID(134);
  } else if (under != fDragSourceText || AltHeld()) {
    SetCursorByID(139);
  } else {
    SetCursorByID(138);
  }
}

void TTargetDocument::GetDropHiliteRect(Rect& r, Point p) {
  if (gCurrentDragKind != kTextDragKind) {
    TUserDocument::GetDropHiliteRect(r, p);
    return;
  }
  r = Rect{};
  TUserText* under = nullptr;
  GetActiveUserText(under, true, PointF{static_cast<float>(p.h), static_cast<float>(p.v)});
  if (under == nullptr || under->fText == nullptr) return;
  const BWRect& frame = under->fText->fViewRect;
  r = Rect{static_cast<int16_t>(RoundSingleToInt(frame.top)), static_cast<int16_t>(RoundSingleToInt(frame.left)),
           static_cast<int16_t>(RoundSingleToInt(frame.bottom)), static_cast<int16_t>(RoundSingleToInt(frame.right))};
  InsetRect(r, 1, 1);
}

bool TTargetDocument::MakeDragImage(TDragRef drag, int16_t kind, Point p) {
  if (kind != kTextDragKind) return TUserDocument::MakeDragImage(drag, kind, p);
  fDragSourceText = fMainText;
  // The image of the selection comes from the focus control's render.
  return fFocusControl != nullptr;
}

void TTargetDocument::DragOver(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind != kTextDragKind) {
    TUserDocument::DragOver(drag, item, p);
    return;
  }
  TUserText* under = nullptr;
  GetActiveUserText(under, true, PointF{static_cast<float>(p.h), static_cast<float>(p.v)});
  int32_t position = CharAtPoint(under, p);
  if (under != nullptr && under == fDragSourceText && InsideSelection(under, position)) position = -1;
  TDragFeedback* feedback = CurrentDragFeedback();
  const bool redraw = feedback != nullptr && feedback->show;
  if (under == fDropTargetText && position == fDropCaretPos && !redraw) return;
  const bool changed = under != fDropTargetText || position != fDropCaretPos;
  if (fDropCaretPos != -1) {
    if (feedback != nullptr) {
      feedback->hiliteRect = DropCaretRect(fDropTargetText, fDropCaretPos);
      feedback->hide = true;
    }
    fDropCaretPos = -1;
  }
  if (changed && position != -1) {
    if (feedback != nullptr) {
      feedback->feedbackRect = DropCaretRect(under, position);
      feedback->show = true;
    }
    fDropCaretPos = position;
    fDropTargetText = under;
  }
}

void TTargetDocument::Drop(TDragRef drag, int32_t item, Point p) {
  if (gCurrentDragKind != kTextDragKind) {
    TUserDocument::Drop(drag, item, p);
    return;
  }
  const bool alt = AltHeld();
  const bool sameWindow = GetView() != nullptr && gDragSourceWindow != nullptr &&
                          gDragSourceWindow == GetView()->GetWindow();
  const bool move = sameWindow && !alt;
  OwnedRuns runs;
  if (CheckDragDataType(drag, item, kDragStyledType) == kDragDataOK) {
    const std::string block = GetDragBytes(drag, item, kDragStyledType);
    std::string chars;
    if (!ReadStyledDragBlock(reinterpret_cast<const uint8_t*>(block.data()),
                             static_cast<int32_t>(block.size()), chars, &runs.runs))
      return;
    DropTextData(chars, move, sameWindow, false, &runs.runs, nullptr,
                 static_cast<int32_t>(chars.size()), p);
    return;
  }
  if (alt || CheckDragDataType(drag, item, kDragRTFType) != kDragDataOK) {
    if (CheckDragDataType(drag, item, kDragTextType) != kDragDataOK) return;
    const std::string chars = GetDragBytes(drag, item, kDragTextType);
    if (!AllowTextLength(static_cast<int32_t>(chars.size()), kDropTooLongAlert)) return;
    DropTextData(chars, move, sameWindow, false, nullptr, nullptr, static_cast<int32_t>(chars.size()), p);
    return;
  }
  const std::string rtf = GetDragBytes(drag, item, kDragRTFType);
  if (!AllowTextLength(static_cast<int32_t>(rtf.size() / 2), kDropTooLongAlert)) return;
  TCharArray units;
  if (!ParseDragRTF(rtf, units, &runs.runs)) return;
  // Brought into the text's encoding: UTF-8 for a Unicode text, else its
  // 8-bit form with the UTF-16 kept beside it.
  std::u16string extra;
  for (int32_t i = 0; i < units.GetSize() / 2; ++i) extra.push_back(static_cast<char16_t>(units.GetWord(i)));
  int32_t length = units.GetSize();
  std::string chars;
  const bool unicodeText = fMainText != nullptr && fMainText->fUnicode;
  if (unicodeText) {
    bool empty = false;
    UTF16CharsToUTF8(units, &runs.runs, length, empty);
    if (empty) return;
  } else {
    TCharArray* converted = new TCharArray(units.GetSize());
    std::copy(units.BytePtr(0), units.BytePtr(0) + units.GetSize(), converted->BytePtr(0));
    bool ok = false;
    TLongPairArray* scriptRuns = nullptr;
    UTF16CharsToLegacy(converted, &runs.runs, true, ok, scriptRuns, length, false);
    delete scriptRuns;
    if (ok && length > 0) chars.assign(reinterpret_cast<const char*>(converted->BytePtr(0)), static_cast<size_t>(length));
    delete converted;
    if (!ok) return;
  }
  if (unicodeText && length > 0) chars.assign(reinterpret_cast<const char*>(units.BytePtr(0)), static_cast<size_t>(length));
  DropTextData(chars, move, sameWindow, true, &runs.runs, unicodeText ? nullptr : &extra, length, p);
}

void TTargetDocument::DropTextData(const std::string& chars, bool move, bool sameWindow, bool styled,
                                   TStyleInfoArray* runs, const std::u16string* extra, int32_t length,
                                   Point p) {
  if (sameWindow && fDragSourceText != nullptr) {
    // A drop onto the dragged selection itself does nothing.
    const int32_t position = CharAtPoint(fDragSourceText, p);
    if (position >= 0 && InsideSelection(fDragSourceText, position)) return;
  }
  InsertDragUserText(this, fMainText, chars, p, length, extra, runs, styled, sameWindow, move);
}
