// Content streams: operands and operators, the graphics and text state, and
// one positioned item per shown glyph or drawn image.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "foundation/rgb_color.h"
#include "foundation/text_convert.h"
#include "modules/pdf/pdf_fonts.h"
#include "modules/pdf/pdf_manager.h"
#include "modules/pdf/pdf_objects.h"
#include "modules/pdf/pdf_page.h"
#include "modules/pdf/pdf_reader.h"
#include "platform/drawing/palette_colours.h"
#include "platform/images/pictures.h"

namespace {

enum : int32_t {
  kOpBI = 6, kOpBT = 8, kOpCS = 10, kOpDo = 12, kOpG = 18, kOpK = 21, kOpQ = 24, kOpRG = 25, kOpSC = 27,
  kOpSCN = 28, kOpTStar = 29, kOpTD = 30, kOpTJ = 31, kOpTL = 32, kOpTc = 33, kOpTd = 34, kOpTf = 35,
  kOpTj = 36, kOpTm = 37, kOpTr = 38, kOpTw = 40, kOpTz = 41, kOpcm = 47, kOpcs = 48, kOpg = 54, kOpk = 59,
  kOpq = 63, kOprg = 65, kOpsc = 68, kOpscn = 69, kOpBDC = 5, kOpBMC = 7, kOpEMC = 14,
};

constexpr char kOperatorStarts[] = "\"'BCDEFGJKMQRSTWbcfghijklmnqrsvwy";

void Multiply(const double a[6], const double b[6], double out[6]) {
  const double r[6] = {a[0] * b[0] + a[1] * b[2], a[0] * b[1] + a[1] * b[3], a[2] * b[0] + a[3] * b[2],
                       a[2] * b[1] + a[3] * b[3], a[4] * b[0] + a[5] * b[2] + b[4], a[4] * b[1] + a[5] * b[3] + b[5]};
  std::memcpy(out, r, sizeof(r));
}

void Translate(double m[6], double tx, double ty) {
  const double t[6] = {1, 0, 0, 1, tx, ty};
  Multiply(t, m, m);
}

void SetIdentity(double m[6]) {
  const double id[6] = {1, 0, 0, 1, 0, 0};
  std::memcpy(m, id, sizeof(id));
}

bool Number(const TPDFObj* o, double& v) {
  if (o == nullptr) return false;
  if (o->GetKind() == kPDFInt) v = static_cast<double>(static_cast<const TPDFInt*>(o)->fValue);
  else if (o->GetKind() == kPDFReal) v = static_cast<const TPDFReal*>(o)->fValue;
  else return false;
  return std::isfinite(v);
}

// The operand counted from the top: 1 is the last one pushed.
TPDFObj* FromTop(TPDFArray& ops, int32_t k) { return ops.GetRaw(ops.Count() - k + 1); }

bool LastNumbers(TPDFArray& ops, int32_t count, double* out) {
  if (ops.Count() < count) return false;
  for (int32_t k = 0; k < count; ++k) {
    if (!Number(FromTop(ops, count - k), out[k])) return false;
  }
  return true;
}

// A text string: UTF-16 after a byte-order mark, else one byte a character.
bool ActualTextOf(TPDFObj* o, std::string& text) {
  std::string bytes;
  if (o->GetKind() == kPDFStr) bytes = static_cast<TPDFStr*>(o)->fString;
  else if (o->GetKind() == kPDFHexStr) bytes = static_cast<TPDFHexStr*>(o)->fBytes;
  else return false;
  std::u16string u;
  if (bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == 0xFE && static_cast<uint8_t>(bytes[1]) == 0xFF) {
    for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
      u += static_cast<char16_t>((static_cast<uint8_t>(bytes[i]) << 8) | static_cast<uint8_t>(bytes[i + 1]));
    }
  } else {
    for (char c : bytes) u += static_cast<char16_t>(static_cast<uint8_t>(c));
  }
  text = UStrToAnsi(u);
  return true;
}

int16_t RoundHalfAway(double v) {
  const double r = std::round(v);
  return static_cast<int16_t>(std::clamp(r, -32767.0, 32767.0));
}

}  // namespace

void TPDFFileReader::ParseContent(const std::string& text, TProtoPDFManager* extractor) {
  TPDFArray operands;
  const auto size = static_cast<int64_t>(text.size());
  int64_t pos = 1;
  auto skip = [&]() {
    SkipPDFWhitespace(text, pos);
    if (pos <= size && text[pos - 1] == '%') {
      SkipPDFComment(text, pos);
      SkipPDFWhitespace(text, pos);
    }
  };
  skip();
  while (pos <= size) {
    const int64_t before = pos;
    int32_t code = 0;
    bool isOperator = false;
    const char b = text[pos - 1];
    if (b != 0 && std::strchr(kOperatorStarts, b) != nullptr) {
      int64_t end = pos;
      while (end <= size && !IsPDFWhitespace(static_cast<uint8_t>(text[end - 1])) &&
             !IsPDFDelimiter(static_cast<uint8_t>(text[end - 1]))) {
        ++end;
      }
      if (FindOperator(text.substr(pos - 1, end - pos), code)) {
        isOperator = true;
        pos = end;
        if (code == kOpBI) {
          auto* image = new TPDFStream();
          image->CreateInlineImage(text, pos);
          operands.Add(image);
        }
      }
    }
    if (isOperator) {
      if (extractor != nullptr) extractor->RunOperator(code, operands);
      operands.fObjs.clear();
    } else {
      operands.Add(ParsePDFObject(text, pos));
      // Operands that no operator takes are dropped rather than kept forever.
      if (operands.Count() > 4096) operands.fObjs.erase(operands.fObjs.begin());
    }
    if (pos <= before) pos = before + 1;
    skip();
  }
}

void TProtoPDFManager::InitRenderState(int entry) {
  if (entry >= 1 && entry <= kPDFRenderStates) fRenderStates[entry - 1] = PDFRenderInfo();
}

void TProtoPDFManager::SetColor(bool fill, const std::string& space, TPDFArray& ops) {
  const int32_t n = space == "DeviceGray" || space == "CalGray" ? 1 : space == "DeviceCMYK" ? 4 : 3;
  int16_t index = 1;
  if (ops.Count() == n) {
    uint16_t ch[4] = {0, 0, 0, 0};
    double k = 0;
    for (int32_t i = 1; i <= n; ++i) {
      double v = 0;
      if (!Number(ops.GetRaw(i), v)) v = 0;
      v = std::clamp(v, 0.0, 1.0);
      ch[i - 1] = static_cast<uint16_t>(std::lround(v * 65535));
      if (i == 4) k = v;
    }
    if (n == 1) {
      const double grey = ch[0] / 65535.0;
      index = grey > 0.9 ? 13 : grey > 0.1 ? 2 : 1;
    } else {
      RGBColor c{ch[0], ch[1], ch[2]};
      if (n == 4) {
        const double keep = std::clamp(1 - k, 0.0, 1.0);
        c.red = static_cast<uint16_t>((65535 - ch[0]) * keep);
        c.green = static_cast<uint16_t>((65535 - ch[1]) * keep);
        c.blue = static_cast<uint16_t>((65535 - ch[2]) * keep);
      }
      int32_t code = 1;
      FindNearestPaletteColor(c, code);
      index = static_cast<int16_t>(code);
    }
  }
  (fill ? State().fFillColor : State().fStrokeColor) = index;
}

bool TProtoPDFManager::RunOperator(int32_t code, TPDFArray& ops) {
  PDFRenderInfo& st = State();
  double v[6];
  std::string name;
  auto lastName = [&](std::string& out) {
    TPDFObj* o = FromTop(ops, 1);
    if (o == nullptr || o->GetKind() != kPDFName) return false;
    out = static_cast<TPDFName*>(o)->fName;
    return true;
  };
  switch (code) {
    case kOpBT:
      SetIdentity(st.fTextMatrix);
      SetIdentity(st.fTextLineMatrix);
      break;
    case kOpTf: {
      TPDFObj* n = FromTop(ops, 2);
      if (LastNumbers(ops, 1, v) && n != nullptr && n->GetKind() == kPDFName) {
        st.fFontName = static_cast<TPDFName*>(n)->fName;
        st.fFontSize = static_cast<float>(v[0]);
      }
      break;
    }
    case kOpTc: if (LastNumbers(ops, 1, v)) st.fCharSpacing = static_cast<float>(v[0]); break;
    case kOpTw: if (LastNumbers(ops, 1, v)) st.fWordSpacing = static_cast<float>(v[0]); break;
    case kOpTz: if (LastNumbers(ops, 1, v)) st.fHorizScaling = static_cast<float>(v[0] / 100); break;
    case kOpTL: if (LastNumbers(ops, 1, v)) fLeading = static_cast<float>(v[0]); break;
    case kOpTd:
    case kOpTD:
      if (LastNumbers(ops, 2, v)) {
        Translate(st.fTextLineMatrix, v[0], v[1]);
        std::memcpy(st.fTextMatrix, st.fTextLineMatrix, sizeof(st.fTextMatrix));
        if (code == kOpTD) fLeading = static_cast<float>(-v[1]);
      }
      break;
    case kOpTStar:
      Translate(st.fTextLineMatrix, 0, -fLeading);
      std::memcpy(st.fTextMatrix, st.fTextLineMatrix, sizeof(st.fTextMatrix));
      break;
    case kOpTm:
      if (LastNumbers(ops, 6, v)) {
        std::memcpy(st.fTextMatrix, v, sizeof(v));
        std::memcpy(st.fTextLineMatrix, v, sizeof(v));
      }
      break;
    case kOpcm:
      if (LastNumbers(ops, 6, v)) Multiply(v, st.fCTM, st.fCTM);
      break;
    case kOpq:
      // Deeper nesting than the stack holds keeps the top entry and counts.
      if (fStateDepth >= kPDFRenderStates) {
        ++fStateOverflow;
      } else {
        fRenderStates[fStateDepth] = st;
        ++fStateDepth;
      }
      break;
    case kOpQ:
      if (fStateOverflow > 0) --fStateOverflow;
      else if (fStateDepth <= 1) InitRenderState(1);
      else --fStateDepth;
      break;
    case kOpTj: ShowString(FromTop(ops, 1)); break;
    case kOpTJ: {
      TPDFObj* o = FromTop(ops, 1);
      if (o == nullptr || o->GetKind() != kPDFArray) break;
      auto* a = static_cast<TPDFArray*>(o);
      for (int32_t i = 1; i <= a->Count(); ++i) {
        double n = 0;
        if (Number(a->GetRaw(i), n)) Translate(State().fTextMatrix, -n / 1000 * State().fFontSize * State().fHorizScaling, 0);
        else ShowString(a->GetRaw(i));
      }
      break;
    }
    case kOpCS: if (lastName(name)) st.fStrokeSpace = name; break;
    case kOpcs: if (lastName(name)) st.fFillSpace = name; break;
    case kOpG: SetColor(false, "DeviceGray", ops); break;
    case kOpg: SetColor(true, "DeviceGray", ops); break;
    case kOpK: SetColor(false, "DeviceCMYK", ops); break;
    case kOpk: SetColor(true, "DeviceCMYK", ops); break;
    case kOpRG: case kOpSCN: SetColor(false, "DeviceRGB", ops); break;
    case kOprg: case kOpscn: SetColor(true, "DeviceRGB", ops); break;
    case kOpSC: SetColor(false, st.fStrokeSpace, ops); break;
    case kOpsc: SetColor(true, st.fFillSpace, ops); break;
    case kOpDo: {
      int32_t number = 0;
      if (!lastName(name) || fReader == nullptr || !fReader->GetXObjectNumber(name, number)) break;
      auto known = std::find(fImageObjNums.begin(), fImageObjNums.end(), number);
      if (known != fImageObjNums.end()) {
        AddImageItem(static_cast<int32_t>(known - fImageObjNums.begin()) + 1);
        break;
      }
      TQuorvaPic* pic = nullptr;
      if (!fReader->GetImageFromObject(number, pic)) break;
      fPictures.emplace_back(pic);
      fImageObjNums.push_back(number);
      AddImageItem(static_cast<int32_t>(fPictures.size()));
      break;
    }
    case kOpBI: {
      TPDFObj* o = FromTop(ops, 1);
      TQuorvaPic* pic = nullptr;
      if (o == nullptr || o->GetKind() != kPDFStream || !static_cast<TPDFStream*>(o)->GetImage(pic)) break;
      fPictures.emplace_back(pic);
      fImageObjNums.push_back(-32767);
      AddImageItem(static_cast<int32_t>(fPictures.size()));
      break;
    }
    case kOpBMC: ++fMarkedDepth; break;
    case kOpBDC: {
      ++fMarkedDepth;
      // Producers that draw a cluster of marks as other glyphs (LibreOffice
      // with pointed Hebrew) give its true text as ActualText.
      TPDFObj* props = FromTop(ops, 1);
      TPDFObj* actual = nullptr;
      if (fActualTextDepth == 0 && props != nullptr && props->GetKind() == kPDFDict &&
          static_cast<TPDFDict*>(props)->Get("ActualText", actual) && ActualTextOf(actual, fActualText)) {
        fActualTextDepth = fMarkedDepth;
        fActualTextShown = false;
      }
      break;
    }
    case kOpEMC:
      if (fMarkedDepth > 0) {
        if (fMarkedDepth == fActualTextDepth) fActualTextDepth = 0;
        --fMarkedDepth;
      }
      break;
    case kOpTr: break;
    default: return false;
  }
  return true;
}

void TProtoPDFManager::AddImageItem(int32_t pictureNum) {
  TPDFPage* page = CurrentPage();
  if (page == nullptr) return;
  const double* m = State().fCTM;
  auto* item = new TPDFTextItem(" ", false, false, static_cast<float>(m[3]), static_cast<float>(m[0]),
                                static_cast<float>(m[5]), static_cast<float>(m[4]), 1, 1);
  item->imageNum = pictureNum;
  page->AddImageItem(item);
}

void TProtoPDFManager::ShowString(TPDFObj* operand) {
  if (operand == nullptr) return;
  if (operand->GetKind() == kPDFStr) ShowGlyphs(static_cast<TPDFStr*>(operand)->fString, false);
  else if (operand->GetKind() == kPDFHexStr) ShowGlyphs(static_cast<TPDFHexStr*>(operand)->fBytes, true);
}

namespace {

struct TGlyphRun {
  double trm[6];
  double height;
  double scale;
  int16_t size;
};

void StartRun(PDFRenderInfo& st, const TPDFFontAttributes& font, TGlyphRun& run) {
  Multiply(st.fTextMatrix, st.fCTM, run.trm);
  run.height = font.fAscent * st.fFontSize * run.trm[3] / 1000;
  run.scale = st.fFontSize * st.fHorizScaling;
  run.size = RoundHalfAway(st.fFontSize * run.trm[0]);
}

}  // namespace

void TProtoPDFManager::ShowGlyphs(const std::string& bytes, bool hex) {
  PDFRenderInfo& st = State();
  TPDFFontAttributes* font = GetFontAttributes(this, st.fFontName);
  // A composite font's hexadecimal codes mean nothing without a ToUnicode
  // map; a simple font's are single bytes of its encoding, as in a literal.
  if (font == nullptr || (hex && font->fToUnicode == nullptr && font->IsComposite())) return;
  const bool byMap = hex && font->fToUnicode != nullptr;
  TGlyphRun run;
  StartRun(st, *font, run);
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string text;
    uint32_t code = 0;
    if (byMap) font->HexCodeText(bytes, i, text, code);
    else font->LiteralCodeText(bytes, i, text, code);
    double a = font->GlyphWidth(code) * run.scale / 1000;
    if (fActualTextDepth > 0) {
      text = fActualTextShown ? std::string() : fActualText;
      fActualTextShown = true;
    }
    if (!text.empty() && CurrentPage() != nullptr) {
      CurrentPage()->AddItem(new TPDFTextItem(text, font->fIsItalic, font->fIsBold, static_cast<float>(run.height),
                                              static_cast<float>(a * run.trm[0]), static_cast<float>(run.trm[5]),
                                              static_cast<float>(run.trm[4]), st.fFillColor, run.size));
    }
    a += st.fCharSpacing;
    if (text == " ") a += st.fWordSpacing;
    Translate(st.fTextMatrix, a, 0);
    Multiply(st.fTextMatrix, st.fCTM, run.trm);
  }
}
