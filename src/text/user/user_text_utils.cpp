#include "text/user/user_text_utils.h"

#include <algorithm>
#include <cmath>

#include "foundation/char_array.h"
#include "foundation/setting_descriptors.h"
#include "foundation/settings_cache.h"
#include "foundation/text_sizes_colours.h"
#include "foundation/typed_arrays.h"
#include "platform/data/byte_buffer.h"
#include "platform/data/style_records.h"
#include "platform/drawing/render.h"
#include "platform/files/file.h"
#include "platform/files/file_make.h"
#include "platform/text/rtf_reader.h"
#include "platform/text/string_lists.h"
#include "platform/windows/view.h"
#include "text/layout/text_object.h"
#include "text/user/text_group.h"
#include "text/user/user_document.h"
#include "text/user/user_text.h"

void RedrawUserText(TUserText* text) {
  if (text == nullptr) return;
  if (text->fView != nullptr) {
    text->fView->Invalidate();
  } else if (text->fDocument != nullptr) {
    BWRect r;
    if (text->fText != nullptr)
      r = text->fText->fViewRect;
    else
      text->GetBounds(r);
    auto clamp16 = [](float v) { return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); };
    text->fDocument->InvalRect(Rect{clamp16(r.top), clamp16(r.left), clamp16(r.bottom), clamp16(r.right)});
  }
  text->InvalidateView();
}

void SetUserTextView(TUserText* text, TQuorvaView* view) {
  if (text == nullptr) return;
  text->fView = view;
  if (text->fText != nullptr && view != nullptr) text->fText->fRender = view->GetRender();
}

TRender* GetTextRender(TText* text) {
  if (text == nullptr) return nullptr;
  if (text->fRender != nullptr) return text->fRender;
  return text->fDocument != nullptr ? text->fDocument->GetRender() : nullptr;
}

bool IsLTRDigit(uint8_t byte, const TText* text) {
  if (text != nullptr && text->fRightToLeft) return false;
  return byte >= '0' && byte <= '9';
}

int32_t ElementAtPointInRow(TUserTextGrp* group, int32_t row, const Point& p) {
  if (group == nullptr || group->Row(row) == nullptr) return 0;
  const PointF at{static_cast<float>(p.h), static_cast<float>(p.v)};
  int32_t element = 0, offset = 0;
  group->CharToVerse(row, CharAtPointOf(*group->Row(row)->Text(1), at), element, offset);
  return element;
}

void StepTextSize(TText* text, int16_t steps) {
  if (text == nullptr) return;
  for (int32_t n = 1; n <= static_cast<int32_t>(text->fStyles.size()); ++n) {
    TStyleElem* style = text->Style(n);
    if (style == nullptr) continue;
    int32_t step = 0, size = 0;
    GetStepForFontSize(style->stSize, step);
    GetFontSizeForStep(std::clamp(step + steps, 1, 19), size);
    style->stSize = static_cast<int16_t>(size);
  }
  text->InvalidateAll();
}

void GetDefaultScriptFont(int16_t language, std::string& fontName, int16_t& size, bool& rightToLeft) {
  struct Entry {
    int16_t language;
    const char* font;
    int16_t size;
    bool rtl;
  };
  static constexpr Entry kFonts[] = {{2, "Corvessa", 16, false}, {3, "Tamberin", 24, true},
                                     {4, "Olvanis", 14, false},  {6, "Qubrith", 24, true},
                                     {7, "Fennari", 30, true},   {8, "Tobrenn", 24, true},
                                     {10, "Orthane", 16, false}};
  for (const Entry& e : kFonts) {
    if (e.language == language) {
      fontName = e.font;
      size = e.size;
      rightToLeft = e.rtl;
      return;
    }
  }
  fontName = "System";  // the interface font
  size = 14;
  rightToLeft = false;
}

void MirrorBracketAt(int32_t position, std::string& buffer) {
  if (position < 0 || position >= static_cast<int32_t>(buffer.size())) return;
  if (position > 0 && buffer[static_cast<size_t>(position - 1)] == '.') return;
  char& c = buffer[static_cast<size_t>(position)];
  switch (c) {
    case '(': c = ')'; break;
    case ')': c = '('; break;
    case '{': c = '}'; break;
    case '}': c = '{'; break;
    default: break;
  }
}

void MirrorRightToLeftBrackets(std::string& buffer, int16_t count, const TText* text) {
  const int32_t limit = std::min<int32_t>(count, static_cast<int32_t>(buffer.size()));
  if (text == nullptr) {
    for (int32_t p = 0; p < limit; ++p) MirrorBracketAt(p, buffer);
    return;
  }
  int32_t start = 0;
  for (const TRunPair& run : text->fRuns) {
    const int32_t end = std::max(run.fEnd, 0);
    const TStyleElem* style = text->Style(run.fStyle);
    if (style != nullptr && style->stRev)
      for (int32_t p = start; p < std::min(end, limit); ++p) MirrorBracketAt(p, buffer);
    start = end;
  }
}

namespace {

Rect RoundedRect(float left, float top, float right, float bottom) {
  auto clamp16 = [](float v) { return static_cast<int16_t>(std::clamp(std::lround(v), -32768L, 32767L)); };
  return Rect{clamp16(top), clamp16(left), clamp16(bottom), clamp16(right)};
}

}  // namespace

void TextRectToDocument(TText* text, BWRect& r) {
  if (text == nullptr) return;
  TRender* own = text->fRender;
  TRender* document = text->fDocument != nullptr ? text->fDocument->GetRender() : nullptr;
  if (own == nullptr || document == nullptr || own == document) return;
  own->LocalToGlobalRectF(r);
  document->GlobalToLocalRectF(r);
}

void DrawFocusRing(TRender* render, float width, const BWRect& r, bool paintOver, TQuorvaView* erasingView) {
  const float w = width;
  if (erasingView != nullptr) {
    // Each strip outset by 1; top and bottom reach over the corners.
    auto inval = [&](float l, float t, float rr, float b) {
      erasingView->InvalidateRect(RoundedRect(l - 1, t - 1, rr + 1, b + 1));
    };
    inval(r.left - w, r.top, r.left, r.bottom);
    inval(r.left - w, r.top - w, r.right + w, r.top);
    inval(r.left - w, r.bottom, r.right + w, r.bottom + w);
    inval(r.right, r.top, r.right + w, r.bottom);
    return;
  }
  if (render == nullptr) return;
  render->SaveState();
  // Hot-light blue, or the button face that paints the frame over.
  render->SetForeColor(paintOver ? RGBColor{0xF0F0, 0xF0F0, 0xF0F0} : RGBColor{0x0000, 0x6666, 0xCCCC});
  render->DoPaintRect(RoundedRect(r.left - w, r.top, r.left, r.bottom));
  render->DoPaintRect(RoundedRect(r.left, r.top - w, r.right, r.top));
  render->DoPaintRect(RoundedRect(r.left, r.bottom, r.right, r.bottom + w));
  render->DoPaintRect(RoundedRect(r.right, r.top, r.right + w, r.bottom));
  // Quarter discs of radius w round the corners.
  struct Corner {
    float x, y, from, to;
  };
  const Corner corners[] = {{r.left, r.top, 90, 180},
                            {r.right, r.top, 0, 90},
                            {r.left, r.bottom, 180, 270},
                            {r.right, r.bottom, 270, 360}};
  for (const Corner& c : corners) render->DoPaintArc(RoundedRect(c.x - w, c.y - w, c.x + w, c.y + w), c.from, c.to);
  render->RestoreState();
}

void MoveByWordOrToLineEdge(TUserText* text, bool forward, bool extend, bool toLineEdge) {
  if (text == nullptr) return;
  text->DoArrowKey(forward ? kRightArrowKey : kLeftArrowKey, extend, true);
  if (toLineEdge) {
    TText* target = nullptr;
    auto* group = dynamic_cast<TUserTextGrp*>(text);
    int32_t row = 0;
    if (group == nullptr) {
      target = text->fText.get();
      if (target != nullptr && !extend) {
        const int32_t at = forward != target->fRightToLeft ? target->fSelEnd : target->fSelStart;
        target->SetSelection(at, at);
      }
    } else {
      group->ScrollToSelection();
      if (group->HasSelection()) {
        const int32_t element = forward ? group->fSelEndVerse : group->fSelStartVerse;
        row = group->RowCount();
        for (int32_t n = 1; n <= group->RowCount(); ++n) {
          const TMultiText* r = group->Row(n);
          if (element >= r->fFirstVerse && element < r->fFirstVerse + r->fVerseCount) {
            row = n;
            break;
          }
        }
        if (!extend) {
          group->fCurrentRow = row;
          if (forward) {
            group->fFixedVerse = group->fSelStartVerse = group->fSelEndVerse;
            group->fFixedOffset = group->fSelStartOffset = group->fSelEndOffset;
          } else {
            group->fFixedVerse = group->fSelEndVerse = group->fSelStartVerse;
            group->fFixedOffset = group->fSelEndOffset = group->fSelStartOffset;
          }
          group->fHasSelection = true;
          group->MirrorSelection();
        }
      } else {
        row = group->fCurrentRow;
      }
      if (TMultiText* r = group->Row(row)) target = r->Text(std::max<int32_t>(group->fCurrentColumn, 1));
    }
    if (target != nullptr) {
      const int32_t line = target->LineOfChar(forward ? target->fSelEnd : target->fSelStart);
      int32_t position = 0;
      if (forward == target->fRightToLeft) {
        position = target->LineStart(line);
      } else {
        const TLinePos* rec = target->fLines->Get(line);
        position = line >= target->fLineCount || rec == nullptr ? target->fLength : rec->cEndPos - 1;
      }
      if (!extend)
        target->SetSelection(position, position);
      else if (target->fSelEnd < position)
        target->SetSelection(target->fSelStart, position);
      else
        target->SetSelection(position, target->fSelEnd);
      if (group != nullptr) {
        int32_t element = 0, offset = 0;
        group->CharToVerse(row, position, element, offset);
        if (!extend) {
          group->fFixedVerse = group->fSelStartVerse = group->fSelEndVerse = element;
          group->fFixedOffset = group->fSelStartOffset = group->fSelEndOffset = offset;
        } else if (position < target->fSelEnd) {
          group->fSelStartVerse = element;
          group->fSelStartOffset = offset;
        } else {
          group->fSelEndVerse = element;
          group->fSelEndOffset = offset;
        }
      }
    }
  }
  if (text->fView != nullptr) {
    text->fView->Invalidate();
  } else if (text->fDocument != nullptr) {
    BWRect r;
    text->GetBounds(r);
    text->fDocument->InvalRect(RoundedRect(r.left, r.top, r.right, r.bottom));
  }
}

bool CopyTextChars(TText* text, TCharArray*& buffer, int32_t& length) {
  buffer = nullptr;
  length = 0;
  if (text == nullptr) return false;
  buffer = new TCharArray(text->GetText());
  length = text->fLength;
  return true;
}

void CopyTextStyles(TText* source, TText* target) {
  if (source == nullptr || target == nullptr) return;
  target->fStyles.clear();
  for (const auto& style : source->fStyles) {
    auto copy = std::make_unique<TStyleElem>();
    copy->CopyFrom(*style);
    target->fStyles.push_back(std::move(copy));
  }
  target->fStyleCount = source->fStyleCount;
  target->fRuns = source->fRuns;
  target->fRunCount = source->fRunCount;
  if (source->fParaFormats != nullptr && source->fParaCount > 0) {
    target->fParaFormats.reset(source->fParaFormats->Clone());
    target->fParaStarts.reset(source->fParaStarts != nullptr ? source->fParaStarts->Clone() : new TLongIntArray());
    target->fParaCount = source->fParaCount;
    target->SetTabTables(source->fTabTableCount, source->fTabTables.get());
  }
  target->MarkNeedsLayout();
  target->UpdateTypingStyle();
}

void CopyUserTextContent(TUserText* source, TUserText* target) {
  if (source == nullptr || target == nullptr || source->fText == nullptr || target->fText == nullptr) return;
  const std::string chars = source->fText->GetText();
  target->fText->SetText(reinterpret_cast<const uint8_t*>(chars.data()), static_cast<int32_t>(chars.size()), true);
  target->fUnicode = source->fUnicode;
  target->fText->fUTF8 = source->fText->fUTF8;
  target->fText->fRightToLeft = source->fText->fRightToLeft;
  CopyTextStyles(source->fText.get(), target->fText.get());
}

TText* CloneTextForRender(TUserText* text, TRender* render, const BWRect& r, bool printSize) {
  if (text == nullptr || text->fText == nullptr) return nullptr;
  TText& source = *text->fText;
  const bool usePrintSize = printSize && GetBoolSetting(kSettingUsePrintDefaultFontSize);
  const TStyleElem* first = source.Style(source.fRuns.empty() ? 1 : source.fRuns.front().fStyle);
  TStyleElem base;
  if (first != nullptr) base.CopyFrom(*first);
  auto* clone = new TText();
  clone->Init(text, render, r, base.stFontName, base.stSize, base.stColor, source.fRightToLeft);
  clone->fUTF8 = source.fUTF8;
  clone->fNoWrap = source.fNoWrap;
  const std::string chars = source.GetText();
  clone->SetText(reinterpret_cast<const uint8_t*>(chars.data()), static_cast<int32_t>(chars.size()), false);
  const int32_t printStep = static_cast<int32_t>(GetIntSetting(kSettingPrintFontSize));
  int32_t start = 0;
  for (const TRunPair& run : source.fRuns) {
    const int32_t end = std::min(run.fEnd, source.fLength);
    const TStyleElem* style = source.Style(run.fStyle);
    if (style != nullptr && end > start) {
      float size = style->stSize;
      if (usePrintSize) {
        std::string family, face;
        family = style->stFontName;
        int32_t step = printStep;
        if (family.rfind("Tamberin", 0) == 0 || family.rfind("Qubrith", 0) == 0 || family.rfind("Tobrenn", 0) == 0)
          step += 3;
        else if (family.rfind("Fennari", 0) == 0)
          step += 4;
        int32_t stepSize = 0;
        GetFontSizeForStep(std::min(step, 19), stepSize);
        size = static_cast<float>(stepSize);
      }
      TStyleElem applied;
      clone->MakeStyle(style->stFontName, style->stFontCode, size, style->stFace, style->stRev, style->stColor,
                       style->stSuperScript, style->stStyleID, style->stUseSmallCaps, style->stForceUnicode, applied);
      clone->SetStyleForRange(start, end, applied);
    }
    start = std::max(start, end);
  }
  if (source.fParaFormats != nullptr && source.fParaCount > 0) {
    clone->fParaFormats.reset(source.fParaFormats->Clone());
    clone->fParaStarts.reset(source.fParaStarts != nullptr ? source.fParaStarts->Clone() : new TLongIntArray());
    clone->fParaCount = source.fParaCount;
  }
  clone->fTabInterval = source.fTabInterval;
  clone->fSizeScale = source.fSizeScale;
  if (usePrintSize) {
    int32_t stepSize = 0;
    GetFontSizeForStep(printStep, stepSize);
    clone->fTabInterval = source.fTabInterval * static_cast<float>(stepSize) / 12;
  }
  clone->MarkNeedsLayout();
  clone->UpdateLayout();
  return clone;
}

void AppendFootnoteText(const TCharArray& footnote, const TStyleInfoArray& footnoteRuns, TCharArray& chars,
                        TStyleInfoArray& runs) {
  // A blank paragraph (two UTF-16 returns) between the text and its footnote.
  for (const uint8_t b : {13, 0, 13, 0}) chars.AppendByte(b, false);
  const int32_t length = chars.GetSize();
  for (int32_t n = 1; n <= footnoteRuns.Count(); ++n) {
    const TStyleInfoRec* run = footnoteRuns.GetRec(n);
    if (run == nullptr) continue;
    auto* copy = new TStyleInfoRec();
    copy->CopyFrom(*run);
    copy->stStartChar += length;
    runs.Add(copy);
  }
  chars.InsertChars(footnote, 0, footnote.GetSize(), length, false);
}

void AppendRTFFootnote(const TByteBuffer& rtf, TCharArray& chars, TStyleInfoArray& runs, bool& failed) {
  TRTFParaParser parser;
  std::u16string text;
  failed = !parser.LoadFromBytes(&rtf, text);
  if (failed) return;
  TCharArray footnote;
  TStyleInfoArray footnoteRuns;
  bool nonEmpty = false;
  failed = !parser.ConvertAll(&footnote, &footnoteRuns, nonEmpty, nullptr, nullptr);
  if (!failed && footnote.GetSize() > 0) AppendFootnoteText(footnote, footnoteRuns, chars, runs);
  footnoteRuns.FreeAll();
  parser.Release();
}

TByteBuffer* LoadResourceFileBuffer() {
  std::string name;
  bool found = false;
  GetListStringUTF8(10453, 25, found, name);
  if (!found || name.empty()) return nullptr;
  int16_t err = 0;
  TFile* file = nullptr;
  if (!GetResourcesFileOK(name, std::string(), false, err, file) || file == nullptr) return nullptr;
  std::unique_ptr<TFile> holder(file);
  bool error = false;
  OpenTFileReadOnly(file, error);
  if (error) return nullptr;
  const int64_t size = GetTFileSize(file, error);
  TByteBuffer* buffer = nullptr;
  if (!error && size >= 0 && size <= INT32_MAX) {
    buffer = new TByteBuffer(static_cast<int32_t>(size));
    if (size > 0 && !file->PosReadToBuffOK(buffer->GetData(), 0, size, false)) {
      delete buffer;
      buffer = nullptr;
    }
  }
  CloseTFile(file, false);
  return buffer;
}
