// Stream filters (inflate with predictors, ASCII base 85, LZW) and images.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/debug_log.h"
#include "modules/pdf/pdf_objects.h"
#include "platform/data/byte_buffer.h"
#include "platform/images/pictures.h"

namespace {

// Inflates data; false on a zlib error or when the output would pass the limit.
bool Inflate(const std::string& in, std::string& out) {
  out.clear();
  z_stream z{};
  if (inflateInit(&z) != Z_OK) return false;
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  unsigned char block[4096];
  int rc = Z_OK;
  bool ok = true;
  const int64_t limit = GetPDFInflateLimit();
  while (rc != Z_STREAM_END) {
    z.next_out = block;
    z.avail_out = sizeof(block);
    rc = inflate(&z, Z_NO_FLUSH);
    const size_t got = sizeof(block) - z.avail_out;
    if (static_cast<int64_t>(out.size() + got) > limit) {
      ok = false;
      break;
    }
    out.append(reinterpret_cast<char*>(block), got);
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK) {
      // A truncated stream keeps what came out; a corrupt one is an error.
      ok = (rc == Z_BUF_ERROR && z.avail_in == 0);
      break;
    }
  }
  inflateEnd(&z);
  if (!ok) out.clear();
  return ok;
}

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  if (pb <= pc) return static_cast<uint8_t>(b);
  return static_cast<uint8_t>(c);
}

std::string ApplyPredictor(const std::string& in, const TPDFDict* parms) {
  int64_t predictor = 1;
  if (parms == nullptr || !parms->GetInt64("Predictor", predictor) || predictor <= 1) return in;
  int64_t columns = 1, bpc = 8, colors = 1;
  parms->GetInt64("Columns", columns);
  parms->GetInt64("BitsPerComponent", bpc);
  parms->GetInt64("Colors", colors);
  // Stored values bound the row buffer: refuse anything that cannot be a row.
  if (columns < 1 || columns > (1 << 24) || bpc < 1 || bpc > 16 || colors < 1 || colors > 32) return std::string();
  int64_t p = colors * bpc / 8;
  if (p < 2) p = 1;
  const int64_t r = columns * p;
  if (r > static_cast<int64_t>(in.size()) + 1) return std::string();
  std::vector<uint8_t> row(p + r, 0), prev(p + r, 0);
  const bool keepPrev = predictor > 9;
  std::string out;
  size_t pos = 0;
  if (predictor == 2) {
    while (pos + 2 <= in.size()) {
      const size_t n = std::min<size_t>(r, in.size() - pos);
      std::copy(in.begin() + pos, in.begin() + pos + n, row.begin() + p);
      pos += n;
      for (int64_t i = p; i < p + r; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - p]);
      out.append(reinterpret_cast<char*>(row.data() + p), r);
    }
    return out;
  }
  while (pos + 2 <= in.size()) {
    const size_t n = std::min<size_t>(r + 1, in.size() - pos);
    std::copy(in.begin() + pos, in.begin() + pos + n, row.begin() + (p - 1));
    pos += n;
    const uint8_t type = row[p - 1];
    row[p - 1] = 0;
    for (int64_t i = p; i < p + r; ++i) {
      const int left = row[i - p], up = keepPrev ? prev[i] : 0, upLeft = keepPrev ? prev[i - p] : 0;
      int add = 0;
      switch (type) {
        case 1: add = left; break;
        case 2: add = up; break;
        case 3: add = (left + up) / 2; break;
        case 4: add = Paeth(left, up, upLeft); break;
        default: break;
      }
      row[i] = static_cast<uint8_t>(row[i] + add);
    }
    if (keepPrev) prev = row;
    out.append(reinterpret_cast<char*>(row.data() + p), r);
  }
  return out;
}

std::string DecodeASCII85(const std::string& in) {
  std::string out;
  uint32_t digits[5];
  int k = 0;
  auto flush = [&](int count) {
    uint64_t v = 0;
    for (int i = 0; i < 5; ++i) v = v * 85 + (i < count ? digits[i] : 84);
    for (int i = 0; i < count - 1; ++i) out += static_cast<char>((v >> (24 - 8 * i)) & 0xff);
  };
  for (size_t i = 0; i < in.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(in[i]);
    if (IsPDFWhitespace(b)) continue;
    if (b == 'z' && k == 0) {
      out.append(4, '\0');
      continue;
    }
    if (b < 33 || b > 117) break;
    digits[k++] = b - 33;
    if (k == 5) {
      flush(5);
      k = 0;
    }
  }
  if (k >= 2) flush(k);
  return out;
}

bool DecodeLZW(const std::string& in, std::string& out) {
  out.clear();
  std::vector<std::string> table(4096);
  for (int i = 0; i < 256; ++i) table[i] = std::string(1, static_cast<char>(i));
  int width = 9, next = 258;
  std::string prev;
  bool havePrev = false;
  uint32_t buffer = 0;
  int bits = 0;
  size_t pos = 0;
  for (;;) {
    while (bits < width && pos < in.size()) {
      buffer = (buffer << 8) | static_cast<uint8_t>(in[pos++]);
      bits += 8;
    }
    if (bits < width) return true;
    const int code = static_cast<int>((buffer >> (bits - width)) & ((1u << width) - 1));
    bits -= width;
    if (code == 256) {
      width = 9;
      next = 258;
      havePrev = false;
      continue;
    }
    if (code == 257) return true;
    std::string cur;
    if (code < 256 || (code >= 258 && code < next)) {
      cur = table[code];
    } else if (code == next && havePrev) {
      cur = prev + prev[0];
    } else {
      out.clear();
      return false;
    }
    if (out.size() + cur.size() > static_cast<uint64_t>(GetPDFInflateLimit())) {
      out.clear();
      return false;
    }
    out += cur;
    if (next < 4095 && havePrev) {
      table[next++] = prev + cur[0];
      if (next == 511 || next == 1023 || next == 2047) ++width;
    }
    prev = cur;
    havePrev = true;
  }
}

}  // namespace

void TPDFStream::ApplyFilters() {
  for (const std::string& name : fFilters) {
    if (name == "FlateDecode") {
      std::string inflated;
      if (!Inflate(fData, inflated)) {
        WriteDebugLog("PDF stream could not be inflated within the limit");
        fData.clear();
        continue;
      }
      TPDFDict* parms = nullptr;
      fStreamDict->GetDict("DecodeParms", parms);
      fData = ApplyPredictor(inflated, parms);
    } else if (name == "ASCII85Decode") {
      fData = DecodeASCII85(fData);
    } else if (name == "LZWDecode") {
      std::string out;
      DecodeLZW(fData, out);
      fData = std::move(out);
    } else {
      WriteDebugLog("Need to implement " + name);
      fData.clear();
    }
  }
  fFilters.clear();
}

std::string TPDFStream::GetDecodedText() {
  ApplyFilters();
  return fData;
}

bool TPDFStream::GetImage(TQuorvaPic*& picture) {
  picture = nullptr;
  const TPDFDict& d = *fStreamDict;
  std::string subtype;
  if (!d.GetName("Subtype", subtype) || subtype != "Image") return false;
  auto number = [&](const char* a, const char* b, int64_t& v) {
    double x = 0;
    if (!d.GetDouble(a, x) && !d.GetDouble(b, x)) return false;
    if (!(x > -1e12 && x < 1e12)) return false;
    v = static_cast<int64_t>(x);
    return v != 0;
  };
  int64_t bpc = 0, width = 0, height = 0;
  if (!number("BitsPerComponent", "BPC", bpc) || !number("Width", "W", width) || !number("Height", "H", height)) {
    return false;
  }
  if (bpc < 0 || width < 0 || height < 0 || bpc > 16) return false;
  int64_t n = 0;
  TPDFObj* cs = nullptr;
  if (!d.Get("ColorSpace", cs) && !d.Get("CS", cs)) return false;
  if (cs->GetKind() == kPDFName) {
    n = ImageComponentCount(static_cast<TPDFName*>(cs)->fName);
  } else if (cs->GetKind() == kPDFArray) {
    auto* a = static_cast<TPDFArray*>(cs);
    std::string first;
    TPDFStream* icc = nullptr;
    if (!a->GetName(1, first) || first != "ICCBased" || !a->GetStream(2, icc)) return false;
    std::string alt;
    if (icc->fStreamDict->GetName("Alternate", alt)) n = ImageComponentCount(alt);
    else if (!icc->fStreamDict->GetInt64("N", n)) n = 3;
    if (n < 1 || n > 4) return false;
  } else {
    return false;
  }
  std::string codec;
  if (!fFilters.empty() && (fFilters.back() == "DCTDecode" || fFilters.back() == "JPXDecode" ||
                            fFilters.back() == "JBIG2Decode")) {
    codec = fFilters.back();
    fFilters.pop_back();
  }
  ApplyFilters();
  if (fData.empty()) return false;
  if (!codec.empty()) {
    if (fData.size() > 0x7fffffff) return false;
    auto* buffer = new TByteBuffer(static_cast<int32_t>(fData.size()));
    std::copy(fData.begin(), fData.end(), buffer->GetData());
    auto* pic = new TQuorvaPic();
    pic->LoadFromBuffer(buffer);
    if (!pic->HasImage()) {
      delete pic;
      return false;
    }
    picture = pic;
    return true;
  }
  // Sizes come from the file: work them out in 64 bits and check them against
  // the data before anything is allocated.
  const int64_t rowBytes = (n * bpc * width + 7) / 8;
  if (width > (1 << 24) || height > (1 << 24)) return false;
  const int64_t total = rowBytes * height;
  if (total <= 0 || total > static_cast<int64_t>(fData.size()) || total > 0x3fffffff) return false;
  std::string mask;
  TPDFStream* smask = nullptr;
  if (d.GetStream("SMask", smask)) mask = smask->GetDecodedText();
  TByteBuffer buffer;
  bool alpha = false;
  if (mask.empty()) {
    buffer.SetSize(static_cast<int32_t>(total));
    std::copy(fData.begin(), fData.begin() + total, buffer.GetData());
  } else {
    const int64_t size = total / n * (n + 1);
    buffer.SetSize(static_cast<int32_t>(size));
    uint8_t* out = buffer.GetData();
    int64_t src = 0, m = 0, o = 0;
    while (o + n + 1 <= size) {
      for (int64_t k = 0; k < n; ++k) out[o++] = static_cast<uint8_t>(fData[src++]);
      // Pixels past a short mask stay opaque.
      out[o++] = m < static_cast<int64_t>(mask.size()) ? static_cast<uint8_t>(mask[m]) : 255;
      ++m;
    }
    alpha = true;
    ++n;
  }
  const int32_t kind = alpha ? (n == 2 ? 2 : n == 5 ? 5 : 3) : static_cast<int32_t>(n);
  return CreatePicFromPixels(static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<int32_t>(bpc),
                             picture, buffer, alpha, kind);
}

void TPDFStream::CreateInlineImage(const std::string& text, int64_t& pos) {
  const size_t start = static_cast<size_t>(std::max<int64_t>(pos - 1, 0));
  size_t id = text.find("ID ", start);
  if (id == std::string::npos) id = text.size();
  std::string dictText = "<<" + text.substr(std::min(start, text.size()), id - std::min(start, text.size())) + ">>";
  int64_t p = 1;
  fStreamDict.reset(new TPDFDict(dictText, p));
  int64_t dummy = 1;
  fStreamDict->Put("Subtype", new TPDFName("/Image", dummy));
  const size_t dataStart = std::min(id + 3, text.size());
  size_t ei = text.find("EI", dataStart);
  if (ei == std::string::npos) ei = text.size();
  fData = text.substr(dataStart, ei - dataStart);
  ReadFilterNames();
  pos = static_cast<int64_t>(std::min(ei + 2, text.size())) + 1;
}
