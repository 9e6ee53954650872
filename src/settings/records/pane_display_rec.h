#pragma once
// Pane display records: the display options of one pane (fonts, sizes, styles,
// flags and a day and a night colour set), and the text-pane record
// TVerseDisplayRec with its dictionary keys and stored layouts. The tool and
// notes pane records derive from TPaneDisplayRec with their own keys.

#include <cstdint>
#include <string>

#include "foundation/rgb_color.h"
#include "settings/records/display_rec.h"

// Five colours in the order text, pane (background), reference, hyperlink, hits.
struct TColorSet {
  RGBColor text;
  RGBColor pane;
  RGBColor ref;
  RGBColor hyper;
  RGBColor hits;
};
bool SameColorSet(const TColorSet& a, const TColorSet& b);
void DefaultDayColors(TColorSet& colors);
void DefaultNightColors(TColorSet& colors);

class TPaneDisplayRec : public TDisplayRec {
 public:
  TPaneDisplayRec();

  void SetDefaults();
  // Every field, basefont included.
  void Assign(const TPaneDisplayRec& other);
  TRecord* Clone() const override;

  // Not stored by the base: subclasses choose their fields and keys.
  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override {}
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;

  // The colour set in use: the night set in night mode, else the day set.
  TColorSet& ActiveColors();
  const TColorSet& ActiveColors() const;
  void GetTextColor(RGBColor& c) const { c = ActiveColors().text; }
  void SetTextColor(const RGBColor& c) { ActiveColors().text = c; }
  void GetPaneColor(RGBColor& c) const { c = ActiveColors().pane; }
  void SetPaneColor(const RGBColor& c) { ActiveColors().pane = c; }
  void GetRefColor(RGBColor& c) const { c = ActiveColors().ref; }
  void SetRefColor(const RGBColor& c) { ActiveColors().ref = c; }
  void GetHyperColor(RGBColor& c) const { c = ActiveColors().hyper; }
  void SetHyperColor(const RGBColor& c) { ActiveColors().hyper = c; }
  void GetHitsColor(RGBColor& c) const { c = ActiveColors().hits; }
  void SetHitsColor(const RGBColor& c) { ActiveColors().hits = c; }

  // Codes of the active colours for the colour menus (21 or 10 when none fits).
  int16_t GetTextColorCode() const { return ColorToColorCode(ActiveColors().text); }
  int16_t GetHitsColorCode() const { return ColorToColorCode(ActiveColors().hits); }
  int16_t GetRefColorCode() const { return ColorToColorCode(ActiveColors().ref); }
  int16_t GetHyperColorCode() const { return ColorToColorCode(ActiveColors().hyper); }
  int16_t GetPaneColorCode() const { return ColorToTintCode(ActiveColors().pane); }

  // The first text theme 1..13 whose styles and both colour sets agree with the
  // record; 15 when none does.
  int32_t FindTextTheme() const;

  std::string font;
  std::string reffont;
  std::string basefont;  // never stored
  std::string defaulthypername;
  std::string seconddefaulthypername;
  std::string amplifyoverride;
  int16_t size = 0;
  int16_t refsize = 0;
  int16_t versedisplay = 0;
  int16_t refdisplay = 0;
  int16_t hyperpictdisplay = 0;
  int16_t leading = 0;
  int16_t columnwidth = 0;
  int16_t custompagenumbercolor = 0;
  int16_t refsuperscript = 0;
  int16_t sizeoffset = 0;
  int8_t refstyle = 0;
  int8_t hitsstyle = 0;
  int8_t hyperstyle = 0;
  TColorSet dayColors;
  TColorSet nightColors;
  bool hideversehilite = false;
  bool hidewordhilite = false;
  bool disablepoetry = false;
  bool pageturning = false;
  bool nativebookname = false;
  bool decimaldivider = false;
  bool suppresssuperscripts = false;
  bool removegkhebspaces = false;
  bool useversionforalign = false;
  bool hideemptyalign = false;
  bool hideredletter = false;
  bool showbkabbrev = false;
  bool showtextinref = false;
  bool hidepagenumbers = false;
  bool standardizefontsandcolors = false;
  bool showbookdividers = true;
  bool showsectionheadings = true;
};

// The display of a text pane.
class TVerseDisplayRec : public TPaneDisplayRec {
 public:
  static constexpr int32_t StoredSize() { return 312; }
  static constexpr int32_t StoredSizeForVersion(int32_t version) {
    return version == 0 || version == 1 ? 128 : 312;
  }
  // The layout number written in front of a stored record.
  static constexpr int32_t CurrentVersion() { return 2; }

  TRecord* Clone() const override;
  // Version 0 and 1 are the older layouts; any other version the current one.
  void ReadFromBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) override;
  void ReadFromBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) override;
  void WriteToBuffer(TByteBuffer* buffer, int32_t& pos, bool swap) const override;
  void WriteToBufferVersion(TByteBuffer* buffer, int32_t version, int32_t& pos, bool swap) const override;
  void ReadVersion0(TByteBuffer* buffer, int32_t& pos, bool swap);
  void ReadVersion1(TByteBuffer* buffer, int32_t& pos, bool swap);
  void WriteVersion1(TByteBuffer* buffer, int32_t& pos, bool swap) const;

  TDictionary* ToDictionary() const override;
  void FromDictionary(const TDictionary* dict) override;
  bool DiffersFrom(const TDisplayRec* other, TDictionary*& diff) const override;

 private:
  void ApplyColorCodes(int16_t text, int16_t hits, int16_t ref, int16_t pane);
};

// Byte fields that hold a small style number: written as they are, and read
// back only when the byte is 0..127.
void PutStyleByte(TByteBuffer* buffer, int8_t value, int32_t& pos);
void GetStyleByte(TByteBuffer* buffer, int8_t& field, int32_t& pos);
