#include "modules/notes/old_notes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include "foundation/debug_log.h"
#include "foundation/rgb_color.h"
#include "foundation/text_sizes_colours.h"
#include "modules/notes/notes_merge.h"
#include "foundation/text_convert.h"
#include "modules/text/proto_version.h"
#include "platform/data/style_records.h"
#include "platform/fonts/system_font.h"
#include "settings/appearance/theme_presets.h"
#include "text/conversion/legacy_convert.h"
#include "text/conversion/script_classes.h"

namespace {

constexpr int64_t kOldEmptySize = 41;
constexpr char kInterfaceFont[] = "QuorvandelPS-400/FMT";

bool ReadOld(const std::vector<uint8_t>& bytes, TUserNotes& notes) {
  NotesReader r(bytes.data(), static_cast<int64_t>(bytes.size()));
  r.fSwap = true;
  notes.fIsEmpty = static_cast<int64_t>(bytes.size()) < kOldEmptySize;
  notes.fVersion = bytes.empty() ? 0 : r.ReadInt32();
  if (notes.fIsEmpty) return true;
  const int32_t count = r.ReadInt32();
  const int32_t again = r.ReadInt32();
  const int32_t entry = notes.fVersion < 2 ? 8 : 4;
  if (r.fError || count < 0 || count != again || !r.Holds(int64_t{entry} * count)) return false;
  for (int32_t i = 0; i < count; ++i) {
    NoteBookVerse v;
    if (entry == 8) {
      // The older entry: book and verse as 32-bit values.
      v.book = static_cast<int16_t>(r.ReadInt32());
      v.verse = static_cast<int16_t>(r.ReadInt32());
    } else {
      v.book = r.ReadInt16();
      v.verse = r.ReadInt16();
    }
    notes.fVerseList.push_back(v);
  }
  const int32_t n = r.ReadInt32();
  if (r.fError || n != count || !r.Holds(int64_t{12} * n)) return false;
  std::vector<int32_t> textPtr(static_cast<size_t>(n)), stylePtr(static_cast<size_t>(n)), hyperPtr(static_cast<size_t>(n));
  for (auto* table : {&textPtr, &stylePtr, &hyperPtr})
    for (int32_t& v : *table) v = r.ReadInt32();
  const int32_t textCount = r.ReadInt32();
  if (r.fError || textCount < 0 || !r.Holds(textCount)) return false;
  std::vector<uint8_t> text;
  r.ReadBytes(text, textCount);
  const int32_t styleCount = r.ReadInt32();
  if (r.fError || styleCount < 0 || !r.Holds(int64_t{12} * styleCount)) return false;
  std::vector<OldNoteStyleRec> styles(static_cast<size_t>(styleCount));
  for (OldNoteStyleRec& s : styles) {
    s.startChar = r.ReadInt16();
    s.fontCode = r.ReadInt16();
    s.size = r.ReadInt16();
    s.superScript = r.ReadInt16();
    s.colorCode = r.ReadInt16();
    s.face = r.ReadByte();
    s.useSmallCaps = r.ReadByte();
  }
  std::vector<NoteHyperRec> hypers;
  if (r.Holds(5)) {
    const int32_t hyperCount = r.ReadInt32();
    if (r.fError || hyperCount < 0 || !r.Holds(int64_t{12} * hyperCount)) return false;
    hypers.resize(static_cast<size_t>(hyperCount));
    for (NoteHyperRec& h : hypers) {
      h.startChar = r.ReadInt16();
      h.stopChar = r.ReadInt16();
      h.hyperType = r.ReadInt16();
      h.numRange = r.ReadInt16();
      r.Skip(4);
    }
    if (notes.fVersion > 0 && r.Holds(32)) {
      notes.fCorpus = r.ReadInt16();
      notes.fHasFonts = r.ReadByte() != 0;
      notes.fHasDates = r.ReadByte() != 0;
      r.Skip(28);
      if (notes.fHasFonts) {
        const int32_t fonts = r.ReadInt32();
        if (r.fError || fonts < 0 || !r.Holds(int64_t{36} * fonts)) return false;
        notes.fFonts.codes.resize(static_cast<size_t>(fonts));
        for (int32_t& c : notes.fFonts.codes) c = r.ReadInt32();
        for (int32_t i = 0; i < fonts; ++i) notes.fFonts.names.push_back(r.ReadCountedString(32));
      }
      if (notes.fHasDates) {
        if (!r.Holds(int64_t{8} * n)) return false;
        for (int32_t i = 0; i < n; ++i) notes.fDates.push_back(r.ReadDouble());
      }
    }
  }
  if (r.fError) return false;
  // Each note's slices run to the next note's pointer; every slice must lie in its block.
  for (int32_t i = 0; i < n; ++i) {
    auto slice = [&](const std::vector<int32_t>& ptr, int32_t total, int32_t& from, int32_t& to) {
      from = ptr[static_cast<size_t>(i)] - 1;
      to = i + 1 < n ? ptr[static_cast<size_t>(i + 1)] - 1 : total;
      return from >= 0 && from <= to && to <= total;
    };
    int32_t a = 0, b = 0;
    OldNote note;
    if (!slice(textPtr, textCount, a, b)) return false;
    note.chars.assign(text.begin() + a, text.begin() + b);
    if (!slice(stylePtr, styleCount, a, b)) return false;
    note.styles.assign(styles.begin() + a, styles.begin() + b);
    if (!hypers.empty() || hyperPtr[static_cast<size_t>(i)] > 1) {
      if (!slice(hyperPtr, static_cast<int32_t>(hypers.size()), a, b)) return false;
      note.hyperlinks.assign(hypers.begin() + a, hypers.begin() + b);
    }
    notes.fNotes.push_back(std::move(note));
  }
  return true;
}

double FileTimeOrZero(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
  return UnixTimeToAbsoluteTime(static_cast<double>(info.st_mtim.tv_sec) + info.st_mtim.tv_nsec / 1e9);
}

bool IsDigits(const std::string& s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool LooksLikeReference(std::string s) {
  if (!s.empty() && std::isdigit(static_cast<unsigned char>(s[0])) != 0) s.erase(0, 1);
  const size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return false;
  s = s.substr(first, s.find_last_not_of(' ') - first + 1);
  const size_t blank = s.find(' ');
  if (blank == std::string::npos) return false;
  s = s.substr(blank + 1);
  if (s.find(' ') != std::string::npos) return false;
  size_t mark = s.find(':');
  if (mark == std::string::npos) mark = s.find('.');
  return mark != std::string::npos && IsDigits(s.substr(mark + 1));
}

}  // namespace

int32_t TUserNotesFonts::FindNotesFontCode(const std::string& name) const {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return codes[i];
  return 0;
}

void TUserNotesFonts::AddNotesFont(int32_t& code, const std::string& name) {
  if (const int32_t have = FindNotesFontCode(name); have != 0) {
    code = have;
    return;
  }
  size_t at = codes.size();
  if (code != 0) {
    at = static_cast<size_t>(std::upper_bound(codes.begin(), codes.end(), code) - codes.begin());
  } else {
    code = static_cast<int32_t>(codes.size()) + 1;
    for (size_t i = 0; i < codes.size(); ++i)
      if (codes[i] != static_cast<int32_t>(i) + 1) {
        code = static_cast<int32_t>(i) + 1;
        at = i;
        break;
      }
  }
  codes.insert(codes.begin() + static_cast<std::ptrdiff_t>(at), code);
  names.insert(names.begin() + static_cast<std::ptrdiff_t>(at), name);
}

std::string TUserNotesFonts::GetNotesFontName(int32_t code) const {
  for (size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return names[i];
  return {};
}

std::string ScriptFontName(int32_t script) {
  static const char* const kNames[] = {"Corvessa", "Tamberin", "Olvanis", "Scrivel",
                                       "Orthane",  "Qubrith",  "Fennari", "Tobrenn"};
  return script >= 1 && script <= 8 ? kNames[script - 1] : std::string();
}

TUserNotes::TUserNotes(const std::string& path, bool& error, bool withDisplay) : fPath(path) {
  fIsNewFormat = false;
  fIsUTF8 = false;
  SetModuleName(std::filesystem::path(path).stem().string());
  if (error) return;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes) || !ReadOld(bytes, *this)) {
    WriteDebugLog("Damaged notes file: " + path);
    error = true;
    return;
  }
  if (!fHasDates) fDates.assign(fNotes.size(), FileTimeOrZero(path));
  if (!fHasFonts) RenumberNoteFonts();
  if (withDisplay) LoadDisplaySettings(path);
}

void TUserNotes::RenumberNoteFonts() {
  // Codes of a file without a font table are the system's font numbers of the
  // day it was written; the table built here names them. Only memory changes:
  // the file keeps its bytes until a change writes it whole.
  for (OldNote& note : fNotes)
    for (OldNoteStyleRec& s : note.styles) {
      if (s.fontCode >= -8 && s.fontCode <= -1) continue;
      std::u16string family;
      GetFontNameFromNumber(static_cast<int16_t>(s.fontCode < 0 ? -s.fontCode : s.fontCode), family);
      std::string name = UStrToAnsi(family);
      if (name.empty() || name == "Lucida Grande" || name == "LucidaGrande") name = kReplacementNotesFont;
      int32_t code = std::abs(static_cast<int32_t>(s.fontCode));
      fFonts.AddNotesFont(code, name);
      if (code != s.fontCode) {
        s.fontCode = static_cast<int16_t>(code);
        fFontsRenumbered = true;
      }
    }
}

bool TUserNotes::AcceptsModule(const TProtoModule* module) const {
  if (module == nullptr || module->IsToolModule() || module->IsParallelModule()) return false;
  const auto* text = dynamic_cast<const TProtoVersion*>(module);
  return text != nullptr && text->fCorpus == fCorpus;
}

bool TUserNotes::FindGroup(int32_t corpus, const std::string&, int32_t& group, bool isTool) const {
  group = 0;
  return !isTool && corpus == fCorpus;
}

int32_t TUserNotes::GetNoteCount(const TProtoModule* module) const {
  if (module != nullptr) {
    const auto* text = dynamic_cast<const TProtoVersion*>(module);
    if (text == nullptr || text->fCorpus != fCorpus) return 0;
  }
  return static_cast<int32_t>(fVerseList.size());
}

double TUserNotes::GetNoteDate(int32_t, int32_t note, bool) const {
  if (note < 1 || note > static_cast<int32_t>(fDates.size())) return 0;
  return fDates[static_cast<size_t>(note - 1)];
}

void TUserNotes::GetGroupKey(int32_t, bool, std::string& toolName, int16_t& corpus) const {
  toolName.clear();
  corpus = fCorpus;
}

bool TUserNotes::ReadNote(int32_t, int32_t note, bool isTool, TNoteTextInfoRec& content) const {
  content = TNoteTextInfoRec();
  if (isTool || note < 1 || note > static_cast<int32_t>(fNotes.size())) return false;
  const OldNote& old = fNotes[static_cast<size_t>(note - 1)];
  const NoteBookVerse v = fVerseList[static_cast<size_t>(note - 1)];
  content.bkNum = v.book;
  content.vsNum = v.verse;
  content.modTime = GetNoteDate(0, note, false);
  content.chars = old.chars;
  content.hyperlinks = old.hyperlinks;
  for (const OldNoteStyleRec& s : old.styles) {
    TNewNotesStyleRec n;
    n.startChar = s.startChar < 0 ? s.startChar + 65536 : s.startChar;
    n.fontName = s.fontCode < 0 ? ScriptFontName(-s.fontCode) : fFonts.GetNotesFontName(s.fontCode);
    if (n.fontName.empty()) GetSystemFontName(n.fontName);
    n.fontCode = s.fontCode;
    n.size = s.size;
    n.face = s.face;
    n.superScript = s.superScript;
    RGBColor c;
    GetColorCodeRGB(s.colorCode, c);
    // Underlined blue is how old notes marked links: shown in the link colour.
    if ((s.face & 4) != 0 && s.colorCode == 5) c = gLinkColor;
    n.color = RGBColor16{c.red, c.green, c.blue};
    n.useSmallCaps = s.useSmallCaps;
    content.styles.push_back(n);
  }
  return true;
}

void RemoveLeadingReferenceLine(TNoteTextInfoRec& note) {
  auto& chars = note.chars;
  const size_t lineEnd = std::find(chars.begin(), chars.end(), uint8_t{13}) - chars.begin();
  if (lineEnd >= 12) return;
  if (!LooksLikeReference(std::string(chars.begin(), chars.begin() + static_cast<std::ptrdiff_t>(lineEnd)))) return;
  size_t end = lineEnd;
  while (end < chars.size() && chars[end] == 13) ++end;
  const int32_t cut = static_cast<int32_t>(end);
  chars.erase(chars.begin(), chars.begin() + cut);
  // Styles wholly inside the line go; the others move back (never below 0).
  for (size_t k = 0; k < note.styles.size();) {
    const int32_t next = k + 1 < note.styles.size() ? note.styles[k + 1].startChar : cut + static_cast<int32_t>(chars.size());
    if (next <= cut && note.styles.size() > 1) {
      note.styles.erase(note.styles.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    note.styles[k].startChar = std::max(0, note.styles[k].startChar - cut);
    ++k;
  }
  std::erase_if(note.hyperlinks, [&](const NoteHyperRec& h) { return h.startChar < cut; });
  for (NoteHyperRec& h : note.hyperlinks) {
    h.startChar -= cut;
    h.stopChar -= cut;
  }
}

namespace {

// The note's text in UTF-8, run by run by the script of each run's font; style
// and link positions follow the text as it grows.
void ConvertNoteToUTF8(TNoteTextInfoRec& note, const std::vector<int16_t>& scripts) {
  std::vector<uint8_t> out;
  std::vector<int32_t> map(note.chars.size() + 1, 0);  // old position -> new position
  for (size_t k = 0; k <= note.styles.size(); ++k) {
    const size_t from = k == 0 ? 0 : static_cast<size_t>(std::clamp<int32_t>(note.styles[k - 1].startChar, 0, static_cast<int32_t>(note.chars.size())));
    const size_t to = k < note.styles.size()
                          ? static_cast<size_t>(std::clamp<int32_t>(note.styles[k].startChar, static_cast<int32_t>(from), static_cast<int32_t>(note.chars.size())))
                          : note.chars.size();
    const int16_t script = k == 0 ? 1 : scripts[k - 1];
    for (size_t i = from; i < to; ++i) {
      map[i] = static_cast<int32_t>(out.size());
      std::string piece;
      LegacyTextToUnicode(std::string(1, static_cast<char>(note.chars[i])), script, piece);
      out.insert(out.end(), piece.begin(), piece.end());
    }
  }
  map[note.chars.size()] = static_cast<int32_t>(out.size());
  auto moved = [&](int32_t p) { return map[static_cast<size_t>(std::clamp<int32_t>(p, 0, static_cast<int32_t>(note.chars.size())))]; };
  for (TNewNotesStyleRec& s : note.styles) s.startChar = moved(s.startChar);
  for (NoteHyperRec& h : note.hyperlinks) {
    h.startChar = moved(h.startChar);
    h.stopChar = moved(h.stopChar);
  }
  note.chars = std::move(out);
}

// A byte of a legacy script run that shows a letter of that script (or one of
// its marks); digits, punctuation and Latin letters are not.
bool IsLegacyScriptLetter(uint8_t byte, int16_t script) {
  if (IsScriptNeutralByte(byte)) return false;
  std::string piece;
  LegacyTextToUnicode(std::string(1, static_cast<char>(byte)), script, piece);
  const std::u16string unit = AnsiToUStr(piece);
  if (unit.empty()) return false;
  int16_t found = -1;
  NonLatinScriptOfChar(unit[0], found);
  return found > 1 || IsCombiningMark(unit[0]);
}

// Greek, Syriac, Arabic and paleo-Hebrew runs of an old note hold digits and
// punctuation typed in the script's font: those stretches become runs of the
// text font of their own (converted by the run's script all the same), so
// that they are not shown in the script's face. fontScripts tells the face,
// convertScripts the conversion of each run.
void SplitLegacyScriptRuns(TNoteTextInfoRec& note, std::vector<int16_t>& convertScripts,
                           std::vector<int16_t>& fontScripts) {
  const auto length = static_cast<int32_t>(note.chars.size());
  std::string textFont;
  GetSystemFontName(textFont);
  for (size_t k = note.styles.size(); k-- > 0;) {
    const int16_t script = convertScripts[k];
    if (script != 2 && script != 6 && script != 7 && script != 8) continue;
    int32_t from = std::clamp(note.styles[k].startChar, 0, length);
    const int32_t to = k + 1 < note.styles.size() ? std::clamp(note.styles[k + 1].startChar, from, length) : length;
    // Leading returns belong to the run before.
    while (k > 0 && from < to && note.chars[static_cast<size_t>(from)] == 13) ++from;
    note.styles[k].startChar = from;
    if (from >= to) continue;
    // Stretches (start, isLetter): blanks and returns stay with the stretch they stand in.
    std::vector<std::pair<int32_t, bool>> stretches;
    for (int32_t i = from; i < to; ++i) {
      const uint8_t byte = note.chars[static_cast<size_t>(i)];
      if (byte == ' ' || byte == 13) continue;
      const bool letter = IsLegacyScriptLetter(byte, script);
      if (stretches.empty()) stretches.emplace_back(from, letter);
      else if (stretches.back().second != letter) stretches.emplace_back(i, letter);
    }
    if (std::none_of(stretches.begin(), stretches.end(), [](const auto& st) { return !st.second; })) continue;
    std::vector<TNewNotesStyleRec> runs;
    std::vector<int16_t> converts, fonts;
    for (const auto& [start, letter] : stretches) {
      TNewNotesStyleRec run = note.styles[k];
      run.startChar = start;
      if (!letter) {
        run.fontName = textFont;
        run.fontCode = 0;
      }
      runs.push_back(run);
      converts.push_back(script);
      fonts.push_back(letter ? script : int16_t{1});
    }
    const auto at = static_cast<std::ptrdiff_t>(k);
    note.styles.erase(note.styles.begin() + at);
    note.styles.insert(note.styles.begin() + at, runs.begin(), runs.end());
    convertScripts.erase(convertScripts.begin() + at);
    convertScripts.insert(convertScripts.begin() + at, converts.begin(), converts.end());
    fontScripts.erase(fontScripts.begin() + at);
    fontScripts.insert(fontScripts.begin() + at, fonts.begin(), fonts.end());
  }
}

}  // namespace

void ConvertOldNotes(const TUserNotes& old, TNewUserNotes& notes, const std::string& archiveFolder, bool& error) {
  if (error) return;
  std::vector<TNoteTextInfoRec> converted;
  for (int32_t n = 1; n <= static_cast<int32_t>(old.fNotes.size()); ++n) {
    TNoteTextInfoRec note;
    old.ReadNote(0, n, false, note);
    RemoveLeadingReferenceLine(note);
    std::vector<int16_t> scripts;
    for (const OldNoteStyleRec& s : old.fNotes[static_cast<size_t>(n - 1)].styles) {
      std::string name = s.fontCode < 0 ? std::string() : old.fFonts.GetNotesFontName(s.fontCode);
      scripts.push_back(s.fontCode < 0 ? static_cast<int16_t>(-s.fontCode) : FontNameToFontCode(name));
    }
    // Styles removed with the reference line leave the script list longer; its tail is used.
    if (scripts.size() > note.styles.size()) scripts.erase(scripts.begin(), scripts.end() - static_cast<std::ptrdiff_t>(note.styles.size()));
    if (notes.fIsUTF8) {
      std::vector<int16_t> fontScripts = scripts;
      SplitLegacyScriptRuns(note, scripts, fontScripts);
      ConvertNoteToUTF8(note, scripts);
      for (size_t k = 0; k < note.styles.size(); ++k) {
        const int16_t script = fontScripts[k];
        if ((script >= 2 && script <= 8) || script == 10) note.styles[k].fontName = kInterfaceFont;
        if (script == 3 || script == 6 || script == 7 || script == 8)
          note.styles[k].size = static_cast<int16_t>(std::lround(note.styles[k].size * 0.8));
      }
    }
    converted.push_back(std::move(note));
  }
  NotesFileImage image = notes.GetImage();
  TNewUserNoteInfo group;
  group.fCorpus = old.fCorpus;
  group.fVerseList = old.fVerseList;
  BuildNotesGroup(group, converted);
  image.fTextGroups.push_back(std::move(group));
  notes.ReplaceImage(std::move(image), error);
  if (!error && !ArchiveNotesFile(old.fPath, archiveFolder, false))
    WriteDebugLog("The converted notes file could not be archived: " + old.fPath);
}
