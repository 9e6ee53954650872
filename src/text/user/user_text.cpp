#include "text/user/user_text.h"

#include <algorithm>
#include <cmath>

#include "foundation/char_array.h"
#include "foundation/pair_arrays.h"
#include "foundation/typed_arrays.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "platform/drawing/path.h"
#include "platform/drawing/render.h"
#include "platform/services/alert_utils.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/user/user_document.h"
#include "text/user/user_text_utils.h"

namespace {

// The text's own tracking record for a click, and back.
TText::TTrackRecord TrackRecordOf(const TTextClickRec& click) {
  TText::TTrackRecord track;
  track.fixedEnd = click.fixedEnd;
  track.movingEnd = click.current;
  track.thirdPos = click.otherEnd;
  track.wordStart = click.wordStart;
  track.wordEnd = click.wordEnd;
  track.continueClick = click.continueClick;
  track.extend = click.extend;
  track.autoScroll = click.autoScroll;
  track.cursorAbove = click.above;
  track.byWords = click.wordMode;
  track.byParagraphs = click.byParagraphs;
  return track;
}

void KeepTrackRecord(const TText::TTrackRecord& track, TTextClickRec& click) {
  click.fixedEnd = track.fixedEnd;
  click.current = track.movingEnd;
  click.otherEnd = track.thirdPos;
  click.above = track.cursorAbove;
}

// White, the background of text fields.
constexpr RGBColor kUserTextBackColor{0xFFFF, 0xFFFF, 0xFFFF};
constexpr RGBColor kPlaceholderColor{0x8080, 0x8080, 0x8080};

bool IsSentenceEnd(uint8_t c) { return c == '!' || c == '.' || c == '?'; }

uint8_t TextByteAt(const TText& text, int32_t p) {
  if (p < 0 || p >= text.fLength) return 0;
  const std::string one = text.GetTextRange(p, 1);
  return one.empty() ? 0 : static_cast<uint8_t>(one[0]);
}

float ScrollOffset(const TText& text) { return text.fViewRect.top - text.fDestRect.top; }

const TLinePos* LineRec(TText& text, int32_t line) {
  text.UpdateLayout();
  return text.fLines->Get(std::clamp(line, 1, std::max(text.fLineCount, 1)));
}

}  // namespace

int32_t CharAtPointOf(TText& text, const PointF& p) {
  bool pastEnd = false;
  return text.PointToChar(p, false, pastEnd);
}

int32_t CharAtXOf(TText& text, int32_t line, float x) {
  int32_t pos = 0;
  text.CharAtXOnLine(x, line, false, pos);
  return pos;
}

void SelectParagraphOfText(TText* text) {
  if (text == nullptr) return;
  int32_t p = text->fSelStart;
  while (p > 0 && TextByteAt(*text, p) != 13) --p;
  const int32_t start = TextByteAt(*text, p) == 13 ? p + 1 : p;
  int32_t end = text->fSelStart;
  while (end < text->fLength && TextByteAt(*text, end) != 13) ++end;
  text->SetSelection(std::min(start, end), end);
}

void SelectSentenceOfText(TText* text) {
  if (text == nullptr) return;
  int32_t a = text->fSelStart;
  bool found = IsSentenceEnd(TextByteAt(*text, a));
  while (!found && a > 0) {
    --a;
    if (a > 0 && IsSentenceEnd(TextByteAt(*text, a))) found = true;
  }
  int32_t start = found ? a + 1 : 0;
  while (TextByteAt(*text, start) == ' ' || TextByteAt(*text, start) == 9) ++start;
  int32_t end = text->fSelStart;
  for (;;) {
    const uint8_t c = TextByteAt(*text, end);
    if (c == 0) break;
    if (IsSentenceEnd(c)) {
      ++end;
      break;
    }
    ++end;
  }
  end = std::min(end, text->fLength);
  text->SetSelection(std::min(start, end), end);
}

TUserText::TUserText() : fBackColor(kUserTextBackColor) {}

TUserText::~TUserText() {
  if (fText != nullptr && fText->fSelStart == fText->fSelEnd && fText->fRender != nullptr &&
      fText->fActive)
    fText->fRender->HideCaret();
}

void TUserText::Init(TUserDocument* document, TQuorvaView* view, const BWRect& r,
                     const std::string& fontName, int16_t fontSize, const RGBColor& color,
                     bool rightToLeft) {
  fDocument = document;
  fView = view;
  TRender* render = view != nullptr ? view->GetRender() : nullptr;
  float size = static_cast<float>(fontSize);
  if (document != nullptr) document->AdjustFontSize(std::string(), size);
  fText = std::make_unique<TText>();
  fText->Init(this, render, r, fontName, size, color, rightToLeft);
  fText->fDocument = document;
}

TRender* TUserText::GetRender() {
  if (fView != nullptr) return fView->GetRender();
  return fDocument != nullptr ? fDocument->GetRender() : nullptr;
}

void TUserText::GetBounds(BWRect& r) {
  r = fText != nullptr ? fText->fViewRect : BWRect{};
  if (fLeftMargin > 0) r.left -= fLeftMargin;
  if (fRightMargin > 0) r.right += fRightMargin;
}

void TUserText::GetOuterBounds(BWRect& r) {
  GetBounds(r);
  TextRectToDocument(fText.get(), r);
}

bool TUserText::IsRightToLeft() { return fText != nullptr && fText->fRightToLeft; }
bool TUserText::IsActive() { return fText != nullptr && fText->fActive; }
bool TUserText::HasText() { return GetLength() > 0; }
int32_t TUserText::GetLength() { return fText != nullptr ? fText->fLength : 0; }

uint8_t TUserText::GetCharAt(int32_t position) {
  if (fText == nullptr || position < 0 || position >= fText->fLength) return ' ';
  return TextByteAt(*fText, position);
}

void TUserText::SetCharAt(int32_t position, uint8_t byte) {
  if (fText == nullptr || position < 0 || position >= fText->fLength) return;
  fText->fChars->PutByte(byte, position);
  fText->InvalidateRange(position, position + 1);
}

void TUserText::SelectAll(bool caretAtEnd) {
  if (fDocument != nullptr) fDocument->StopUndoMerging();
  const int32_t length = GetLength();
  SetSelection(caretAtEnd ? length : 0, length);
}

void TUserText::SelectParagraph() { SelectParagraphOfText(fText.get()); }
void TUserText::SelectSentence() { SelectSentenceOfText(fText.get()); }

void TUserText::GetSelection(int32_t& start, int32_t& end) {
  start = fText != nullptr ? fText->fSelStart : 0;
  end = fText != nullptr ? fText->fSelEnd : 0;
}

void TUserText::SetSelection(int32_t start, int32_t end) {
  if (fText != nullptr) fText->SetSelection(start, end);
}

void TUserText::SetFoundSelection(int32_t start, int32_t end) {
  if (fText != nullptr) fText->SetFoundSelection(start, end);
}

bool TUserText::HasSelection() { return fText != nullptr && fText->fSelEnd > fText->fSelStart; }

void TUserText::SelectWordAt(const PointF& p, bool wildcards) {
  if (fText == nullptr) return;
  TRender* render = fText->fRender;
  if (render != nullptr) render->BeginDrawing();
  fWordTracking = true;
  const int32_t pos = CharAtPointOf(*fText, p);
  fText->SetSelection(pos, pos);
  int32_t start = pos, end = pos;
  fText->WordBounds(pos, start, end, false);
  if (wildcards) {
    // "*" and "?" join the word only for wildcard searches.
    auto wild = [&](int32_t q) {
      const uint8_t c = TextByteAt(*fText, q);
      return c == '*' || c == '?';
    };
    while (start > 0 && wild(start - 1)) --start;
    while (end < fText->fLength && wild(end)) ++end;
  }
  fText->SetSelection(start, end);
  if (render != nullptr) render->EndDrawing();
}

int32_t TUserText::GetTopLine() {
  if (fText == nullptr) return 1;
  fText->UpdateLayout();
  const float offset = ScrollOffset(*fText);
  for (int32_t n = 1; n <= fText->fLineCount; ++n)
    if (static_cast<float>(fText->fLines->Get(n)->total) > offset) return n;
  return std::max(fText->fLineCount, 1);
}

void TUserText::GetSelectedHyperlinks(TObjectArray*) {}

void TUserText::Activate() {
  if (fText == nullptr) return;
  if (fDrawsFocusFrame) DrawFocusFrame(nullptr, false, false);
  fText->Activate();
  if (fText->fSelStart != fText->fSelEnd) fText->InvalidateRange(fText->fSelStart, fText->fSelEnd);
  if (!HasText() && !fPlaceholder.empty() && fDocument != nullptr) {
    BWRect r;
    GetOuterBounds(r);
    fDocument->InvalRect(Rect{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left),
                              static_cast<int16_t>(r.bottom), static_cast<int16_t>(r.right)});
  }
  if (fText->fSelStart == fText->fSelEnd) fText->PlaceCaret();
}

void TUserText::Deactivate(bool clearSelection, bool paintOver) {
  if (fText == nullptr) return;
  fText->Deactivate();
  if (fText->fSelStart != fText->fSelEnd) fText->InvalidateRange(fText->fSelStart, fText->fSelEnd);
  if (clearSelection) fText->SetSelection(0, 0);
  if (fDrawsFocusFrame) DrawFocusFrame(paintOver ? nullptr : fView, paintOver, false);
  if (!HasText() && !fPlaceholder.empty() && fDocument != nullptr) {
    BWRect r;
    GetOuterBounds(r);
    fDocument->InvalRect(Rect{static_cast<int16_t>(r.top), static_cast<int16_t>(r.left),
                              static_cast<int16_t>(r.bottom), static_cast<int16_t>(r.right)});
  }
}

void TUserText::SetChars(const uint8_t* chars, int32_t length) {
  if (fText != nullptr) fText->SetText(chars, std::max(length, 0), true);
}

int32_t TUserText::LengthAfterReplace(int32_t count) {
  return fText != nullptr ? fText->LengthAfterReplace(count) : count;
}

bool TUserText::AllowLength(int32_t newLength, int16_t alertIndex) {
  if (fDocument != nullptr) return fDocument->AllowTextLength(newLength, alertIndex);
  if (newLength <= kUserTextMaxLength) return true;
  ShowListAlertMac(kTextLengthAlertList, alertIndex, std::to_string(kUserTextMaxLength));
  return false;
}

void TUserText::DoArrowKey(uint8_t key, bool extend, bool byWord) {
  if (fText == nullptr) return;
  if (fDocument != nullptr) fDocument->StopUndoMerging();
  TText& t = *fText;
  if (!extend && t.fSelStart != t.fSelEnd) {
    // A range collapses toward the key's side first.
    const int32_t to = key == kLeftArrowKey || key == kUpArrowKey ? t.fSelStart : t.fSelEnd;
    t.SetSelection(to, to);
    if (key == kLeftArrowKey || key == kRightArrowKey) {
      ScrollToSelection();
      return;
    }
  }
  t.ArrowKey(key, extend, byWord);
  ScrollToSelection();
}

bool TUserText::DoTyping(uint8_t ch, const std::string& text) {
  if (fText == nullptr) return false;
  TText& t = *fText;
  if (text.empty() && ch == 8) {
    t.DeleteKey(false);
  } else {
    const std::string bytes = text.empty() ? std::string(1, static_cast<char>(ch)) : text;
    // The document's own limit: a subclass may allow longer texts.
    if (!AllowLength(t.LengthAfterReplace(static_cast<int32_t>(bytes.size())), 6)) return false;
    t.InsertString(bytes);
  }
  ScrollToSelection();
  return true;
}

void TUserText::CopySelection(int32_t format) {
  if (fText != nullptr && fText->fOwner != nullptr && fDocument != nullptr)
    fDocument->CopyTextSelection(fText.get(), format);
}

void TUserText::Clear() {
  if (fText == nullptr) return;
  int32_t change = 0;
  fText->DeleteSelection(change);
}

void TUserText::Paste(const std::string& pasteboard, bool, int32_t& inserted) {
  inserted = 0;
  if (fText == nullptr) return;
  if (!AllowLength(fText->LengthAfterReplace(static_cast<int32_t>(pasteboard.size())), 6)) return;
  const int32_t before = fText->fLength - (fText->fSelEnd - fText->fSelStart);
  fText->Paste(pasteboard);
  inserted = fText->fLength - before;
}

bool TUserText::InsertStyledText(const std::string& chars, const std::string& fontName,
                                 float size, uint8_t face, bool rightToLeft,
                                 const RGBColor* color) {
  if (fText == nullptr) return false;
  TText& t = *fText;
  const int32_t count = static_cast<int32_t>(chars.size());
  if (!AllowLength(t.LengthAfterReplace(count), 13)) return false;
  const int32_t start = t.fSelStart;
  t.InsertString(chars);
  if (!fontName.empty() && count > 0) {
    // One leading and one trailing blank keep the surrounding style.
    int32_t from = start, to = start + count;
    if (chars.front() == ' ') ++from;
    if (to > from && chars.back() == ' ') --to;
    if (to > from) {
      TStyleElem style;
      style.CopyFrom(*t.Style(t.fRuns[static_cast<size_t>(t.RunOfChar(from) - 1)].fStyle));
      style.stFontName = fontName;
      if (size > 0) style.stSize = static_cast<int16_t>(size);
      style.stFace = face;
      style.stRev = rightToLeft;
      if (color != nullptr) style.stColor = *color;
      t.SetStyleForRange(from, to, style);
    }
  }
  t.SetSelection(start + count, start + count);
  return true;
}

void TUserText::InsertUnicodeText(const std::u16string& text) {
  if (fText == nullptr) return;
  std::string utf8;
  utf8.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    if (c < 0x80) {
      utf8 += static_cast<char>(c);
    } else if (c < 0x800) {
      utf8 += static_cast<char>(0xC0 | (c >> 6));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      utf8 += static_cast<char>(0xE0 | (c >> 12));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      utf8 += static_cast<char>(0xF0 | (c >> 18));
      utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  if (!AllowLength(fText->LengthAfterReplace(static_cast<int32_t>(utf8.size())), 6)) return;
  fText->InsertString(utf8);
}

void TUserText::GetRawText(std::string& text) { text = fText != nullptr ? fText->GetText() : std::string(); }

void TUserText::GetUnicodeText(std::u16string& text) {
  text = fText != nullptr ? fText->GetUTextRange(0, fText->fLength) : std::u16string();
}

void TUserText::GetSelectedText(std::u16string& text) {
  text = fText != nullptr ? fText->GetUTextRange(fText->fSelStart, fText->fSelEnd - fText->fSelStart)
                          : std::u16string();
}

void TUserText::GetCharsAt(int32_t start, int32_t count, std::string& text) {
  text = fText != nullptr && count >= 1 ? fText->GetTextRange(start, count) : std::string();
}

void TUserText::ClickAt(const PointF& p, bool extend, bool wildcards) {
  TTextClickRec click;
  DoMouseDown(p, 1, extend, wildcards, false, click);
  DoMouseUp(click);
}

void TUserText::DoMouseDown(const PointF& p, int16_t clickCount, bool extend, bool wildcards,
                            bool tripleWord, TTextClickRec& click) {
  if (fText == nullptr) return;
  if (fDocument != nullptr) fDocument->StopUndoMerging();
  TRender* render = fText->fRender;
  if (render != nullptr) render->BeginDrawing();
  const int32_t pos = CharAtPointOf(*fText, p);
  if (render != nullptr) render->EndDrawing();
  click = TTextClickRec{};
  click.current = pos;
  click.extend = extend;
  click.wildcards = wildcards;
  click.wordMode = fWordTracking;
  click.autoScroll = true;
  // Words or paragraphs picked by the press stay whole while the drag goes on.
  auto trackWhole = [&](bool byWords) {
    click.wordMode = byWords;
    click.byParagraphs = !byWords;
    click.fixedEnd = click.wordStart = fText->fSelStart;
    click.current = click.wordEnd = fText->fSelEnd;
  };
  switch (clickCount) {
    case 1: {
      if (fDocument != nullptr && fDocument->HandleLinkClick(this, pos)) break;
      TText::TTrackRecord track = TrackRecordOf(click);
      fText->BeginTrack(track);
      KeepTrackRecord(track, click);
      break;
    }
    case 2:
      SelectWordAt(p, false);
      trackWhole(true);
      break;
    case 3:
      if (tripleWord)
        SelectWordAt(p, false);
      else
        SelectParagraph();
      trackWhole(tripleWord);
      break;
    default:
      break;
  }
}

void TUserText::DoMouseTrack(const PointF& p, TTextClickRec& click, bool& outside) {
  if (fText == nullptr) return;
  TText& t = *fText;
  outside = p.v < t.fViewRect.top || p.v > t.fViewRect.bottom;
  const float top = t.fDestRect.top;
  TText::TTrackRecord track = TrackRecordOf(click);
  t.TrackStep(p, true, track);
  KeepTrackRecord(track, click);
  if (t.fDestRect.top != top) SyncScrollBar(0);
}

void TUserText::DoMouseUp(TTextClickRec& click) {
  if (fText != nullptr) {
    TText::TTrackRecord track = TrackRecordOf(click);
    fText->EndTrack(track);
  }
  click.wordMode = false;
  click.byParagraphs = false;
  fWordTracking = false;
}

void TUserText::Draw(const BWRect& clip, bool noSelection, bool inactive) {
  if (fText == nullptr || fText->fRender == nullptr) return;
  TRender* render = fText->fRender;
  render->SaveState();
  render->SetBackColor(fBackColor);
  render->EraseRectF(clip);
  render->RestoreState();
  fText->UpdateLayout();
  const BWRect& frame = fText->fViewRect;
  const BWRect meet{std::max(clip.left, frame.left), std::min(clip.right, frame.right),
                    std::max(clip.top, frame.top), std::min(clip.bottom, frame.bottom)};
  const bool meets = meet.left < meet.right && meet.top < meet.bottom;
  if (HasText()) {
    const bool wasActive = fText->fActive;
    if (inactive) fText->fActive = false;
    if (noSelection || !meets) {
      const int32_t s = fText->fSelStart, e = fText->fSelEnd;
      fText->fSelEnd = fText->fSelStart;  // draw without the highlight
      fText->Draw(clip);
      fText->fSelEnd = e;
      fText->fSelStart = s;
    } else {
      fText->Draw(clip);
    }
    fText->fActive = wasActive;
  } else if (!fPlaceholder.empty() && meets) {
    render->SaveState();
    render->ClipRectF(meet);
    render->SetForeColor(kPlaceholderColor);
    const TStyleElem* first = fText->Style(1);
    float size = first != nullptr && first->stSize > 12 ? 13.0f : 11.0f;
    if (fLargePlaceholder) size = 18;
    render->SetFont("System", 0, size);
    const BWRect box{frame.left + 1, frame.right - 1, frame.top + 1, frame.bottom + 1};
    render->DrawTextAtF(fPlaceholder, PointF{box.left, box.top + std::round(size * 0.8f)});
    render->RestoreState();
  }
}

void TUserText::SetBounds(const BWRect& r, bool forceLayout) {
  if (fText == nullptr) return;
  BWRect inner = r;
  if (fLeftMargin > 0) inner.left += fLeftMargin;
  if (fRightMargin > 0) inner.right -= fRightMargin;
  if (forceLayout) fText->InvalidateAll();
  fText->SetBounds(inner);
}

void TUserText::SetLeftMargin(int16_t width) {
  if (fText == nullptr || width == fLeftMargin) return;
  BWRect r;
  GetBounds(r);
  fLeftMargin = width;
  ApplyBounds(r);
}

void TUserText::SetRightMargin(int16_t width) {
  if (fText == nullptr || width == fRightMargin) return;
  BWRect r;
  GetBounds(r);
  fRightMargin = width;
  ApplyBounds(r);
}

void TUserText::MoveTo(const PointF& p) {
  if (fText == nullptr) return;
  TText& t = *fText;
  const float w = t.fViewRect.right - t.fViewRect.left, h = t.fViewRect.bottom - t.fViewRect.top;
  const float dw = t.fDestRect.right - t.fDestRect.left, dh = t.fDestRect.bottom - t.fDestRect.top;
  t.fViewRect = BWRect{p.h, p.h + w, p.v, p.v + h};
  t.fDestRect = BWRect{p.h, p.h + dw, p.v, p.v + dh};
  if (t.fCaretVisible) t.PlaceCaret();
}

bool TUserText::ScrollToElement(int32_t element, bool, bool, bool, bool) {
  if (element < 1) return false;
  return ScrollToLine(element);
}

bool TUserText::ScrollToLine(int32_t line) {
  if (fText != nullptr) fText->ScrollToLine(line);
  return true;
}

void TUserText::ScrollBy(float pixels, bool) {
  if (fText == nullptr) return;
  fText->ScrollBy(pixels);
  if (fText->fActive && fText->fSelStart == fText->fSelEnd) fText->PlaceCaret();
}

void TUserText::ScrollToSelection() {
  if (fText == nullptr) return;
  TText& t = *fText;
  const bool owns = IsScrollText(fDocument, this);
  const bool frozen = owns && fDocument->GetView() != nullptr &&
                      GetItemMaximum(fDocument->GetView(), kScrollTextBarItem) == 0 &&
                      FindItemControl(fDocument->GetView(), kScrollTextBarItem) != nullptr;
  if (!frozen) {
    t.UpdateLayout();
    const int32_t l1 = t.LineOfChar(t.fSelStart), l2 = t.LineOfChar(t.fSelEnd);
    const TLinePos* r1 = LineRec(t, l1);
    const TLinePos* r2 = LineRec(t, l2);
    if (r1 != nullptr && r2 != nullptr) {
      if (ScrollOffset(t) >= static_cast<float>(r1->total)) {
        ScrollToLine(l1);
        if (fDocument != nullptr) fDocument->TextScrolled();
      } else if (t.fViewRect.bottom - t.fDestRect.top < static_cast<float>(r2->total)) {
        const float height = t.fViewRect.bottom - t.fViewRect.top;
        int32_t l = l2;
        while (l > 1 && static_cast<float>(t.fLines->Get(l - 1)->total) >=
                            static_cast<float>(r2->total) - height)
          --l;
        if (l < t.fLineCount) ++l;
        ScrollToLine(l);
        if (fDocument != nullptr) fDocument->TextScrolled();
      }
    }
  }
  SyncScrollBar(0);
}

void TUserText::GetCaretPoint(PointF& p) {
  p = PointF{};
  if (fText == nullptr || fText->fSelStart != fText->fSelEnd) return;
  TText& t = *fText;
  t.UpdateLayout();
  const TLinePos* rec = LineRec(t, t.LineOfChar(t.fSelEnd));
  p.h = t.XOfChar(t.fSelEnd) + t.fDestRect.left;
  p.v = (rec != nullptr ? static_cast<float>(rec->total - rec->height) : 0) + t.fDestRect.top;
}

bool TUserText::PointInSelection(const PointF& p) {
  if (fText == nullptr || !HasSelection()) return false;
  TText& t = *fText;
  if (p.h < t.fViewRect.left || p.h > t.fViewRect.right || p.v < t.fViewRect.top ||
      p.v > t.fViewRect.bottom)
    return false;
  const int32_t pos = CharAtPointOf(t, p);
  return pos >= t.fSelStart && pos < t.fSelEnd;
}

void TUserText::AddSelectionToPath(TPath* path) {
  if (fText == nullptr || path == nullptr || !HasSelection()) return;
  TBWRectArray rects;
  AppendSelectionRects(*fText, rects);
  for (int32_t n = 1; n <= rects.GetCount(); ++n) path->AddRect(rects.Get(n));
}

void AppendSelectionRects(TText& t, TBWRectArray& rects) {
  if (t.fSelEnd <= t.fSelStart) return;
  t.UpdateLayout();
  const int32_t first = t.LineOfChar(t.fSelStart), last = t.LineOfChar(t.fSelEnd);
  for (int32_t n = first; n <= last; ++n) {
    const TLinePos* rec = t.fLines->Get(n);
    if (rec == nullptr) continue;
    const float left = n == first ? t.XOfChar(t.fSelStart) : 0;
    const float right = n == last ? t.XOfChar(t.fSelEnd) : t.fDestRect.right - t.fDestRect.left;
    if (right <= left) continue;
    rects.Add(BWRect{t.fDestRect.left + left, t.fDestRect.left + right,
                     t.fDestRect.top + static_cast<float>(rec->total - rec->height),
                     t.fDestRect.top + static_cast<float>(rec->total)});
  }
}

int32_t TUserText::GetPageScroll(int16_t kind) {
  BWRect r;
  GetOuterBounds(r);
  if (fWholeLinesOnly && fText != nullptr) {
    const int32_t top = GetTopLine();
    const TLinePos* rec = LineRec(*fText, top + LinesPerPage(top, false));
    if (rec == nullptr) return 0;
    return static_cast<int32_t>(std::lround(fText->fDestRect.top + static_cast<float>(rec->total - rec->height) - r.top));
  }
  const float height = r.bottom - r.top;
  if (kind == 2) return RoundHalfAway(-0.75 * height);
  return static_cast<int32_t>(std::lround(height));
}

int32_t TUserText::GetScrollLineCount() {
  if (IsScrollText(fDocument, this) && fDocument->GetView() != nullptr)
    return GetItemMaximum(fDocument->GetView(), kScrollTextBarItem) + 1;
  return CountLines(fText.get());
}

int32_t TUserText::LinesPerPage(int32_t line, bool negate) {
  if (fText == nullptr) return 0;
  const TLinePos* rec = LineRec(*fText, line);
  if (rec == nullptr || rec->height <= 0) return 0;
  const int32_t height = static_cast<int32_t>(fText->fViewRect.bottom - fText->fViewRect.top);
  const int32_t n = height / rec->height - 1;
  return negate ? -n : n;
}

int32_t TUserText::GetLineCount() { return CountLines(fText.get()); }

int32_t TUserText::CountLines(TText* text) {
  if (text == nullptr) return 0;
  text->UpdateLayout();
  int32_t count = text->fLineCount;
  if (text->fLength > 0 && TextByteAt(*text, text->fLength - 1) == 13) --count;
  return std::max(count, 0);
}

void TUserText::GetTextHeight(int32_t& height) {
  if (fText == nullptr) return;
  fText->UpdateLayout();
  const TLinePos* last = fText->fLines->Get(fText->fLineCount);
  height = last != nullptr ? last->total : 0;
}

void TUserText::SetupScrollBar() {
  const int32_t lines = GetLineCount();
  // The bar's range stays below 32,000 units.
  fScrollStep = lines / 32000 + 1;
  int32_t maximum = std::max(lines / fScrollStep - 1, 0);
  if (maximum == 0 && lines > 0) maximum = 1;
  fScrollMaximum = static_cast<int16_t>(maximum);
  if (IsScrollText(fDocument, this) && fDocument->GetView() != nullptr)
    SetItemMaximum(fDocument->GetView(), kScrollTextBarItem, maximum);
}

void TUserText::SyncScrollBar(int32_t line) {
  if (!IsScrollText(fDocument, this) || fDocument->GetView() == nullptr) return;
  TControl* bar = FindItemControl(fDocument->GetView(), kScrollTextBarItem);
  if (bar == nullptr) return;
  int32_t value = GetScrollLine(line) / std::max(fScrollStep, 1) - 1;
  value = std::clamp<int32_t>(value, 0, fScrollMaximum);
  if (fScrollMaximum > 0)
    value = RoundHalfAway(static_cast<double>(bar->GetMaximum()) / fScrollMaximum * value);
  bar->SetValue(value);
}

void TUserText::ShowCaretAt(int32_t position) {
  if (fText == nullptr) return;
  const int32_t s = fText->fSelStart, e = fText->fSelEnd;
  fText->fSelStart = fText->fSelEnd = std::clamp(position, 0, fText->fLength);
  fText->PlaceCaret();
  fText->fSelStart = s;
  fText->fSelEnd = e;
}

void TUserText::DrawFocusFrame(TQuorvaView* erasingView, bool paintOver, bool thick) {
  BWRect r;
  GetOuterBounds(r);
  r.left -= 1;
  r.top -= 1;
  r.right += 1;
  r.bottom += 1;
  const float width = thick ? 3.0f : static_cast<float>(fFrameWidth);
  if (width <= 0) return;
  DrawFocusRing(fText != nullptr ? fText->fRender : nullptr, width, r, paintOver, erasingView);
}

void TUserText::SetParagraphLevels(const TLongPairArray& levels, int32_t count) {
  fParagraphLevels.assign(static_cast<size_t>(std::max(count, 0)), 0);
  const int32_t stored = std::min(count, levels.GetPairCount());
  for (int32_t line = 1; line <= stored; ++line)
    fParagraphLevels[static_cast<size_t>(line - 1)] = static_cast<int16_t>(levels.GetSecond(line));
}

int16_t TUserText::ParagraphLevel(int32_t paragraph) const {
  if (paragraph < 1 || paragraph > static_cast<int32_t>(fParagraphLevels.size())) return 0;
  return fParagraphLevels[static_cast<size_t>(paragraph - 1)];
}
