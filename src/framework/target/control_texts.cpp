#include "framework/target/control_texts.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <charconv>
#include <memory>

#include "foundation/debug_log.h"
#include "foundation/string_access.h"
#include "foundation/text_convert.h"
#include "framework/documents/control.h"
#include "framework/documents/item_operations.h"
#include "platform/windows/native_window.h"
#include "platform/windows/view.h"
#include "platform/text/string_lists.h"

namespace {

constexpr const char* kEnglishMonths[] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};

bool ReadDecimal(const std::string& text, int32_t& value) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && *first == ' ') ++first;
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last;
}

std::u16string ListTemplate(int16_t list, int16_t index) {
  std::u16string english;
  GetListString(list, index, english);
  std::u16string translated;
  DoLocalizeString(english, kStringsControls, translated);
  return translated;
}

void SetIfChanged(TControl* control, const std::u16string& text) {
  std::u16string current;
  control->GetTextW(current);
  if (!EqualUStrLoose(text, current)) control->SetTextW(text);
}

}  // namespace

std::u16string MergeTemplateText(const std::u16string& textTemplate, const std::u16string& insert1,
                                 const std::u16string& insert2) {
  std::u16string text = textTemplate;
  const size_t caret = text.find(u"^0");
  if (caret != std::u16string::npos) text.replace(caret, 2, u"%@");
  size_t pos = text.find(u"%@");
  if (pos == std::u16string::npos) return text;
  text.replace(pos, 2, insert1);
  if (!insert2.empty()) {
    pos = text.find(u"%@", pos + insert1.size());
    if (pos != std::u16string::npos) text.replace(pos, 2, insert2);
  }
  return text;
}

void MergeControlTextMac(TControl* control, const std::string& insert1, const std::string& insert2) {
  if (control == nullptr) return;
  const std::string textTemplate = UStrToMacRoman(control->TQuorvaView::GetTextW());
  const std::u16string merged =
      MergeTemplateText(MacRomanToUStr(textTemplate), MacRomanToUStr(insert1), MacRomanToUStr(insert2));
  control->SetText(UStrToMacRoman(merged));
}

void MergeControlTextW(TControl* control, const std::u16string& insert1, const std::u16string& insert2) {
  if (control == nullptr) return;
  control->SetTextW(MergeTemplateText(control->TQuorvaView::GetTextW(), insert1, insert2));
}

void SetControlTextFromListMac(TControl* control, int16_t item, int16_t list, int16_t index,
                               const std::string& insert1, const std::string& insert2) {
  SetControlTextFromListW(control, item, list, index, MacRomanToUStr(insert1), MacRomanToUStr(insert2));
}

void SetControlTextFromListW(TControl* control, int16_t item, int16_t list, int16_t index,
                             const std::u16string& insert1, const std::u16string& insert2) {
  (void)item;
  if (control == nullptr) return;
  SetIfChanged(control, MergeTemplateText(ListTemplate(list, index), insert1, insert2));
}

void SetControlTextFromList(TControl* control, int16_t list, int16_t index) {
  SetControlTextFromListW(control, 0, list, index, std::u16string(), std::u16string());
}

std::u16string MonthYearCaption(int32_t month, int32_t year) {
  if (month < 1 || month > 12 || year < 1 || year > 9999) return std::u16string();
  UErrorCode status = U_ZERO_ERROR;
  // Noon of day 1 in UTC, formatted in UTC, so no zone moves it to another month.
  std::unique_ptr<icu::TimeZone> gmt(icu::TimeZone::getGMT()->clone());
  icu::GregorianCalendar calendar(gmt.release(), icu::Locale::getDefault(), status);
  calendar.set(year, month - 1, 1, 12, 0, 0);
  const UDate date = calendar.getTime(status);
  icu::SimpleDateFormat format(icu::UnicodeString(u"MMMM yyyy"), icu::Locale::getDefault(), status);
  if (U_FAILURE(status)) {
    WriteDebugLog(std::string("Month caption not formatted: ") + u_errorName(status));
    return std::u16string();
  }
  format.setTimeZone(*icu::TimeZone::getGMT());
  icu::UnicodeString out;
  format.format(date, out);
  return std::u16string(out.getBuffer(), static_cast<size_t>(out.length()));
}

void MergeControlTextWithMonthYear(TControl* control, const std::string& month, const std::string& year) {
  if (control == nullptr) return;
  int32_t m = 0;
  int32_t y = 0;
  const bool monthRead = ReadDecimal(month, m);
  const bool readable = monthRead && ReadDecimal(year, y);
  const std::u16string caption = readable ? MonthYearCaption(m, y) : std::u16string();
  if (!caption.empty()) {
    control->SetTextW(caption);
    return;
  }
  const std::string name = monthRead && m >= 1 && m <= 12 ? kEnglishMonths[m - 1] : "???";
  MergeControlTextMac(control, name, year);
}

void LocalizeControlText(TControl* control, int16_t kind) {
  if (control == nullptr) return;
  std::u16string text;
  control->GetTextW(text);
  std::u16string translated;
  DoLocalizeString(text, kind, translated);
  control->TQuorvaView::SetTextW(translated);
}

void SizeItemToIdealAligned(TQuorvaView* view, int32_t item, int16_t alignment) {
  constexpr int16_t kNarrowWidth = 30;
  Rect r;
  GetItemBounds(view, item, r);
  switch (alignment) {
    case 1: {
      const int16_t centre = static_cast<int16_t>((r.left + r.right) / 2);
      r.left = static_cast<int16_t>(centre - kNarrowWidth / 2);
      r.right = static_cast<int16_t>(r.left + kNarrowWidth);
      break;
    }
    case 2: r.right = static_cast<int16_t>(r.left + kNarrowWidth); break;
    case 3: r.left = static_cast<int16_t>(r.right - kNarrowWidth); break;
    default: break;
  }
  SetItemFrame(view, item, r);
  SizeItemToIdeal(view, item, alignment);
}

void ClickControlWindow(TNativeWindow* window, int32_t count) {
  if (window == nullptr || count <= 0 || !IsNativeWindow(window)) return;
  auto* control = dynamic_cast<TControl*>(window->GetUserData());
  if (control == nullptr || !control->AcceptsClicks()) return;
  QuorvaEvent event;
  InitEventRecord(event);
  control->DoClick(event);
}
