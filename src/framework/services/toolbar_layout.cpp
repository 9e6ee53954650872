#include "framework/services/toolbar_layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace {

constexpr TToolbarButtonInfo kButtons[kToolbarDescriptorCount] = {
    {20001, 4500, 0, 1, "library"},          {20003, 4502, 0, 3, "highlight"},
    {20004, 4504, 0, 4, "charpalette"},      {20005, 4505, 0, 5, "instantdetails"},
    {20007, 4506, 0, 6, "construct"},        {20008, 4507, 0, 7, "readyload"},
    {20009, 4509, 0, 9, "sync"},             {20010, 0, 2871, 10, "atlas"},
    {20011, 4511, 0, 11, "timeline"},        {20012, 4512, 0, 12, "preferences"},
    {20013, 4513, 0, 13, "windowhelp"},      {20014, 4514, 0, 14, "slideshow"},
    {20015, 4515, 0, 15, "print"},           {20016, 0, 2880, 16, "amplify"},
    {20018, 0, 2882, 18, "new"},             {20019, 0, 2872, 24, "usernotes"},
    {20020, 0, 2873, 25, "usertools"},       {20021, 0, 2874, 26, "workspaces"},
    {20022, 4516, 0, 27, "context"},         {20023, 0, 2883, 28, "language"},
    {20024, 4517, 0, 29, "parsing"},         {20025, 4518, 0, 30, "diagram"},
    {20026, 4519, 0, 31, "speech"},          {20027, 4520, 0, 32, "wordchart"},
    {20028, 4521, 0, 33, "searchselection"}, {20029, 0, 2875, 19, "englishtools"},
    {20030, 0, 2876, 20, "greektools"},      {20031, 0, 2877, 21, "hebrewtools"},
    {20032, 0, 2878, 22, "referencetools"},  {20033, 0, 2879, 23, "generaltools"},
    {20034, 4503, 0, 34, "searchall"},       {20039, 0, 2885, 36, "analytics"},
    {20040, 0, 2887, 37, "papers"},          {20041, 4522, kStackMenu, 38, "stack"},
    {20042, 4523, 0, 39, "infopane"},        {20043, 4524, 0, 40, "textbrowser"},
    {20044, 4525, 0, 41, "webbrowser"},      {20045, 0, 2888, 42, "tutorials"},
    {20046, 0, 2925, 43, "wordstudy"},       {20050, 4508, 0, 8, "updates"},
    {20100, 4501, 0, 2, "dailyreading"},     {20047, 4526, 0, 44, "darkmode"},
};

constexpr std::array<int16_t, 43> kPictureTable = {
    0,     20001, 20003, 20004, 20005, 20007, 20008, 20009, 20010, 20011, 20012,
    20013, 20014, 20015, 20016, 20018, 20019, 20020, 20021, 20022, 20023, 20024,
    20025, 20026, 20027, 20028, 20029, 20030, 20031, 20032, 20033, 20034, 20039,
    20040, 20041, 20042, 20043, 20044, 20045, 20046, 20047, 20050, 20100};

constexpr size_t kSeparatorRunLimit = 4;

}  // namespace

const TToolbarButtonInfo* ToolbarButtonInfo(int32_t descriptor) {
  if (descriptor < 1 || descriptor > kToolbarDescriptorCount) return nullptr;
  return &kButtons[descriptor - 1];
}

TToolbarButton ToolbarSeparator() { return TToolbarButton{}; }

TToolbarButton ToolbarDescriptorButton(int32_t descriptor) {
  const TToolbarButtonInfo* info = ToolbarButtonInfo(descriptor);
  if (info == nullptr) return ToolbarSeparator();
  TToolbarButton b;
  b.fImage = ToolbarImagePosition(info->fPicture) - 1;
  b.fCommand = info->fCommand;
  b.fState = kToolbarStateEnabled;
  b.fStyle = (info->fCommand == kLibraryCommand || info->fCommand == kInstantDetailsCommand)
                 ? kToolbarStyleAutoSize | kToolbarStyleCheck
                 : kToolbarStyleAutoSize;
  b.fData = descriptor;
  if (info->fMenu != 0 && info->fCommand != kSearchAllCommand) {
    b.fStyle = kToolbarStyleAutoSize | kToolbarStyleWholeDropDown;
    b.fCommand = info->fMenu;
  }
  return b;
}

int16_t ToolbarImagePosition(int16_t picture) {
  for (size_t i = 0; i < kPictureTable.size(); ++i) {
    if (kPictureTable[i] == picture) return static_cast<int16_t>(i);
  }
  return 1;
}

std::vector<int16_t> ToolbarPictureNumbers() {
  return std::vector<int16_t>(kPictureTable.begin() + 1, kPictureTable.end());
}

int32_t ToolbarDescriptorForItemName(const std::string& itemName) {
  const std::string_view prefix = kToolbarItemPrefix;
  if (itemName.size() <= prefix.size() || itemName.compare(0, prefix.size(), prefix) != 0) return 0;
  const std::string_view name = std::string_view(itemName).substr(prefix.size());
  for (int32_t n = 1; n <= kToolbarDescriptorCount; ++n) {
    if (name == kButtons[n - 1].fName) return n;
  }
  return 0;
}

int32_t ToolbarCommandForItemName(const std::string& itemName) {
  const TToolbarButtonInfo* info = ToolbarButtonInfo(ToolbarDescriptorForItemName(itemName));
  if (info == nullptr) return 0;
  return info->fMenu != 0 && info->fCommand != kSearchAllCommand ? info->fMenu : info->fCommand;
}

std::vector<int32_t> DefaultToolbarLayout() {
  return {15, -1, 1, -1, 41, -1, 32, -1, 39, -1, 4, -1, 2, -1, 34,
          -1, 16, -1, 17, -1, 14, -1, 18, -1, 38, -1, 11, -1, 31};
}

int32_t ConvertLegacyToolbarEntry(int32_t value) {
  if (value < 0) return value;
  if (value >= 40) return value <= 40 ? 35 : 42;
  if (value > 1) --value;
  if (value > 4) --value;
  if (value > 15) --value;
  if (value > 31) value -= 2;
  return value;
}

std::vector<int32_t> ParseToolbarLayoutText(const std::string& text, bool legacy) {
  std::vector<int32_t> layout;
  size_t start = 0;
  bool first = true;
  while (start <= text.size() && static_cast<int32_t>(layout.size()) < kMaxToolbarButtons) {
    size_t comma = text.find(',', start);
    const bool last = comma == std::string::npos;
    if (last) comma = text.size();
    std::string_view field(text.data() + start, comma - start);
    if (first) {
      first = false;  // the stored count is not trusted: the entries themselves count
    } else if (!(last && field.empty())) {
      while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
      int32_t value = -1;
      const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
      if (ec != std::errc() || end != field.data() + field.size()) value = -1;
      layout.push_back(legacy ? ConvertLegacyToolbarEntry(value) : value);
    }
    if (last) break;
    start = comma + 1;
  }
  return layout;
}

std::string FormatToolbarLayoutText(const std::vector<int32_t>& entries) {
  std::string text = std::to_string(entries.size()) + ",";
  for (int32_t e : entries) text += std::to_string(e) + ",";
  return text;
}

// ---- TToolbarLayout ----

void TToolbarLayout::Apply(const std::vector<int32_t>& layout) {
  fButtons.clear();
  fLastOrdinaryCommand = -1;
  if (layout.empty() || layout.front() != -1) fButtons.push_back(ToolbarSeparator());
  for (int32_t entry : layout) {
    if (Count() >= kMaxToolbarButtons) break;
    fButtons.push_back(ToolbarDescriptorButton(entry));
  }
  UpdateLastOrdinaryCommand();
}

std::vector<int32_t> TToolbarLayout::Entries() const {
  std::vector<int32_t> entries;
  entries.reserve(fButtons.size());
  for (const TToolbarButton& b : fButtons) entries.push_back(b.IsSeparator() ? -1 : b.fData);
  return entries;
}

int32_t TToolbarLayout::FindButtonByCommand(int32_t command) const {
  for (int32_t i = 0; i < Count(); ++i) {
    if (!fButtons[i].IsSeparator() && fButtons[i].fCommand == command) return i;
  }
  return -1;
}

bool TToolbarLayout::IsLastButtonSearchAll() const {
  return !fButtons.empty() && !fButtons.back().IsSeparator() &&
         fButtons.back().fCommand == kSearchAllCommand;
}

void TToolbarLayout::UpdateLastOrdinaryCommand() {
  fLastOrdinaryCommand = -1;
  for (const TToolbarButton& b : fButtons) {
    if (!b.IsSeparator() && b.fData != kSearchAllDescriptor) fLastOrdinaryCommand = b.fCommand;
  }
}

bool TToolbarLayout::InsertButton(int32_t index, int32_t descriptor) {
  if (!CanInsert() || index < 0 || index > Count()) return false;
  if (descriptor != -1 && ToolbarButtonInfo(descriptor) == nullptr) return false;
  fButtons.insert(fButtons.begin() + index, ToolbarDescriptorButton(descriptor));
  UpdateLastOrdinaryCommand();
  return true;
}

bool TToolbarLayout::DeleteButton(int32_t index) {
  if (index < 0 || index >= Count()) return false;
  fButtons.erase(fButtons.begin() + index);
  UpdateLastOrdinaryCommand();
  return true;
}

bool TToolbarLayout::MoveButton(int32_t from, int32_t to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count()) return false;
  const TToolbarButton moved = fButtons[from];
  fButtons.erase(fButtons.begin() + from);
  fButtons.insert(fButtons.begin() + to, moved);
  UpdateLastOrdinaryCommand();
  return true;
}

void TToolbarLayout::CleanSeparators(bool cutRuns) {
  while (!fButtons.empty() && fButtons.back().IsSeparator()) fButtons.pop_back();
  if (fButtons.size() > 1 && IsLastButtonSearchAll()) {
    while (fButtons.size() > 1 && fButtons[fButtons.size() - 2].IsSeparator()) {
      fButtons.erase(fButtons.end() - 2);
    }
  }
  if (cutRuns) {
    std::vector<TToolbarButton> kept;
    kept.reserve(fButtons.size());
    size_t run = 0;
    for (const TToolbarButton& b : fButtons) {
      run = b.IsSeparator() ? run + 1 : 0;
      if (run <= kSeparatorRunLimit) kept.push_back(b);
    }
    fButtons = std::move(kept);
  }
  UpdateLastOrdinaryCommand();
}

std::u16string ComposeSearchAllLabel(int32_t searchLanguage, const std::u16string& label,
                                     const std::u16string& scopeTitle,
                                     const std::u16string& defaultScopeTitle) {
  std::u16string prefix;
  switch (searchLanguage) {
    case 2: prefix = u"\u03B1 "; break;
    case 3: prefix = u"\u2135 "; break;
    case 4: prefix = u"Syr "; break;
    case 5: prefix = u"1:1 "; break;
    case 6: prefix = u"\u274F "; break;
    case 7: prefix = u"U "; break;
    default: break;
  }
  std::u16string result = prefix + label;
  if (!scopeTitle.empty() && scopeTitle != defaultScopeTitle) result += u" - " + scopeTitle;
  return result;
}
