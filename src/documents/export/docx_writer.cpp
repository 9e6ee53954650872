#include "documents/export/docx_writer.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

#include "documents/export/single_verse.h"
#include "foundation/data_folders.h"
#include "foundation/debug_log.h"
#include "foundation/settings_cache.h"
#include "foundation/text_convert.h"
#include "platform/files/file_ops.h"
#include "platform/files/zip_archive.h"
#include "platform/data/byte_buffer.h"
#include "platform/fonts/font_cache.h"
#include "platform/images/pictures.h"

namespace fs = std::filesystem;

namespace {

// The names the Office Open XML standard gives the package's parts.
constexpr const char* kDocumentFolder = "word";
constexpr const char* kRelsFolder = "_rels";
constexpr const char* kPackagesFolder = "Export Packages";

constexpr const char* kNsMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kNsRels = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr const char* kNsTypes = "http://schemas.openxmlformats.org/package/2006/content-types";
constexpr const char* kRelBase = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

const char* RelationshipType(int32_t kind) {
  switch (kind) {
    case 1: return "officeDocument";
    case 2: return "numbering";
    case 3: return "endnotes";
    case 4: return "image";
    default: return "settings";
  }
}

const char* PartName(int32_t n) {
  switch (n) {
    case 1: return "word/document.xml";
    case 2: return "word/numbering.xml";
    case 3: return "word/endnotes.xml";
    case 5: return "_rels/.rels";
    case 6: return "word/_rels/document.xml.rels";
    default: return "word/settings.xml";
  }
}

const char* RelationshipTarget(int32_t n) {
  switch (n) {
    case 1: return "numbering.xml";
    case 2: return "endnotes.xml";
    case 4: return "media/%@";
    default: return "settings.xml";
  }
}

constexpr const char* kMediaFolder = "media";
constexpr const char* kNsDrawing = "http://schemas.openxmlformats.org/drawingml/2006/main";
constexpr const char* kNsPicture = "http://schemas.openxmlformats.org/drawingml/2006/picture";

std::string PictureFileName(int32_t number) { return "image" + std::to_string(number) + ".jpeg"; }

const char* ContentType(int32_t kind) {
  switch (kind) {
    case 1: return "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
    case 2: return "application/vnd.openxmlformats-package.relationships+xml";
    case 3: return "application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml";
    case 4: return "application/vnd.openxmlformats-officedocument.wordprocessingml.endnotes+xml";
    case 5: return "application/vnd.openxmlformats-officedocument.wordprocessingml.settings+xml";
    default: return "image/jpeg";
  }
}

const char* NumberFormat(int32_t code) {
  switch (code) {
    case 2: return "upperRoman";
    case 3: return "upperLetter";
    case 4: return "lowerRoman";
    case 5:
    case 6: return "lowerLetter";
    default: return "decimal";
  }
}

std::unique_ptr<pugi::xml_document> NewPart(const char* root, const char* nsAttr, const char* ns,
                                            bool standalone) {
  // The declaration is written when the part is saved: a second one would
  // make the part unreadable to office suites.
  auto doc = std::make_unique<pugi::xml_document>();
  doc->append_child(root).append_attribute(nsAttr) = ns;
  return doc;
}

pugi::xml_node Root(pugi::xml_document& doc) { return doc.document_element(); }

void Val(pugi::xml_node node, const char* name, const std::string& value) {
  node.append_child(name).append_attribute("w:val") = value.c_str();
}

std::string Hex2(uint16_t channel) {
  static const char* kDigits = "0123456789ABCDEF";
  const int v = channel / 257;
  return std::string{kDigits[v >> 4], kDigits[v & 15]};
}

}  // namespace

std::string StripXMLInvalidChars(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;  // a broken lead byte
      continue;
    }
    uint32_t cp = len == 1 ? b : b & (0x7F >> len);
    bool ok = true;
    for (size_t k = 1; k < len; ++k) {
      const unsigned char c = static_cast<unsigned char>(s[i + k]);
      if ((c & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (c & 0x3F);
    }
    const bool overlong = (len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    const bool allowed = cp == 0x9 || cp == 0xA || cp == 0xD || (cp >= 0x20 && cp <= 0xD7FF) ||
                         (cp >= 0xE000 && cp <= 0xFFFD) || (cp >= 0x10000 && cp <= 0x10FFFF);
    if (!ok) {
      ++i;
      continue;
    }
    if (allowed && !overlong) out.append(s, i, len);
    i += len;
  }
  return out;
}

TDocX::TDocX(const std::string& targetPath) : fTargetPath(targetPath) {
  if (!fTargetPath.empty()) {
    // A folder of this export alone: two exports to files of the same name,
    // or a folder left over from an earlier run, never share parts.
    std::error_code ec;
    const fs::path parent = fs::path(GetQuorvandelAppSupportFolderPath()) / kPackagesFolder;
    fs::create_directories(parent, ec);
    std::string pattern = (parent / (fs::path(fTargetPath).stem().string() + "-XXXXXX")).string();
    if (ec || ::mkdtemp(pattern.data()) == nullptr) {
      Fail("Cannot make the package folder in " + parent.string());
    } else {
      fPackageFolder = pattern;
      fs::create_directories(fs::path(fPackageFolder) / kDocumentFolder / kRelsFolder, ec);
      fs::create_directories(fs::path(fPackageFolder) / kRelsFolder, ec);
      if (ec) Fail("Cannot make the package's folders: " + ec.message());
    }
  }
  fDocument = NewPart("w:document", "xmlns:w", kNsMain, true);
  pugi::xml_node doc = Root(*fDocument);
  const std::pair<const char*, const char*> spaces[] = {
      {"xmlns:wp", "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing"},
      {"xmlns:o", "urn:schemas-microsoft-com:office:office"},
      {"xmlns:r", "http://schemas.openxmlformats.org/officeDocument/2006/relationships"},
      {"xmlns:v", "urn:schemas-microsoft-com:vml"},
      {"xmlns:w10", "urn:schemas-microsoft-com:office:word"},
      {"xmlns:wps", "http://schemas.microsoft.com/office/word/2010/wordprocessingShape"},
      {"xmlns:wpg", "http://schemas.microsoft.com/office/word/2010/wordprocessingGroup"},
      {"xmlns:mc", "http://schemas.openxmlformats.org/markup-compatibility/2006"}};
  for (const auto& [name, uri] : spaces) doc.append_attribute(name) = uri;
  doc.append_child("w:body");
  fPackageRels = NewPart("Relationships", "xmlns", kNsRels, false);
  fDocumentRels = NewPart("Relationships", "xmlns", kNsRels, false);
  fContentTypes = NewPart("Types", "xmlns", kNsTypes, false);

  fSettings = NewPart("w:settings", "xmlns:w", kNsMain, true);
  pugi::xml_node settings = Root(*fSettings);
  settings.append_child("w:zoom").append_attribute("w:percent") = "100";
  Val(settings, "w:defaultTabStop", "709");
  settings.append_child("w:compat");
  pugi::xml_node lang = settings.append_child("w:themeFontLang");
  for (const char* a : {"w:val", "w:bidi", "w:eastAsia"}) lang.append_attribute(a) = "";

  pugi::xml_node rel = Root(*fPackageRels).append_child("Relationship");
  rel.append_attribute("Id") = ("rId" + std::to_string(fNextRelId)).c_str();
  rel.append_attribute("Type") = (std::string(kRelBase) + RelationshipType(1)).c_str();
  rel.append_attribute("Target") = PartName(1);
  AddContentTypeOverride(1);
  AddContentTypeOverride(2);
  AddContentTypeOverride(5);
  AddDocumentRelationship(5, 3);
}

TDocX::~TDocX() {
  if (!fFinished) {
    std::string error;
    if (!Finish(error)) WriteDebugLog("DOCX export failed: " + error);
  }
}

void TDocX::Fail(const std::string& why) {
  if (fFailed) return;
  fFailed = true;
  fError = why;
}

std::string TDocX::AddDocumentRelationship(int32_t kind, int32_t targetIndex) {
  const std::string id = "rId" + std::to_string(fNextRelId++);
  pugi::xml_node rel = Root(*fDocumentRels).append_child("Relationship");
  rel.append_attribute("Id") = id.c_str();
  rel.append_attribute("Type") = (std::string(kRelBase) + RelationshipType(kind)).c_str();
  std::string target = RelationshipTarget(targetIndex);
  const size_t insert = target.find("%@");
  if (insert != std::string::npos) target.replace(insert, 2, PictureFileName(fPictureCount));
  rel.append_attribute("Target") = target.c_str();
  return id;
}

void TDocX::AddContentTypeOverride(int32_t kind) {
  auto add = [&](const char* part) {
    pugi::xml_node o = Root(*fContentTypes).append_child("Override");
    o.append_attribute("PartName") = (std::string("/") + part).c_str();
    o.append_attribute("ContentType") = ContentType(kind);
  };
  switch (kind) {
    case 1: add(PartName(1)); break;
    case 2: add(PartName(5)); add(PartName(6)); break;
    case 3: add(PartName(2)); break;
    case 4: add(PartName(3)); break;
    case 5: add(PartName(7)); break;
    case 6: {
      const std::string part = std::string(kDocumentFolder) + "/" + kMediaFolder + "/" + PictureFileName(fPictureCount);
      add(part.c_str());
      break;
    }
    default: break;
  }
}

void TDocX::WritePart(int32_t kind) {
  if (fPackageFolder.empty() || fFailed) return;
  pugi::xml_document* doc = nullptr;
  std::string name;
  switch (kind) {
    case 1: doc = fDocument.get(); name = PartName(1); break;
    case 2: doc = fNumbering.get(); name = PartName(2); break;
    case 3: doc = fEndnotes.get(); name = PartName(3); break;
    case 5: doc = fPackageRels.get(); name = PartName(5); break;
    case 6: doc = fDocumentRels.get(); name = PartName(6); break;
    case 7: doc = fSettings.get(); name = PartName(7); break;
    case 11: doc = fContentTypes.get(); name = "[Content_Types].xml"; break;
    default: return;
  }
  if (doc == nullptr) return;
  std::ostringstream text;
  doc->save(text, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  std::string body = "<?xml version=\"1.0\" encoding=\"utf-8\"";
  if (kind == 1 || kind == 2 || kind == 3 || kind == 7) body += " standalone=\"yes\"";
  body += "?>\n" + text.str();
  const std::string path = (fs::path(fPackageFolder) / name).string();
  if (!WriteFileThroughTemp(path, body)) Fail("Cannot write " + path);
}

void TDocX::NewNumberingPart() {
  fNumbering = NewPart("w:numbering", "xmlns:w", kNsMain, true);
  Root(*fNumbering).append_child("w:abstractNum").append_attribute("w:abstractNumId") = "1";
}

void TDocX::AddNumberingLevel(int32_t level, int32_t format) {
  if (!fNumbering || level < 1 || level > 8) return;
  pugi::xml_node lvl = Root(*fNumbering).child("w:abstractNum").append_child("w:lvl");
  lvl.append_attribute("w:ilvl") = level - 1;
  Val(lvl, "w:start", "1");
  Val(lvl, "w:numFmt", NumberFormat(format));
  Val(lvl, "w:lvlText",
      "%" + std::to_string(level) + (format == 5 || format == 6 ? ")" : "."));
  pugi::xml_node ind = lvl.append_child("w:pPr").append_child("w:ind");
  ind.append_attribute("w:left") = 720 + 360 * (level - 1);
  ind.append_attribute("w:hanging") = "360";
}

void TDocX::AddNumberingInstance() {
  if (!fNumbering) return;
  pugi::xml_node num = Root(*fNumbering).append_child("w:num");
  num.append_attribute("w:numId") = "1";
  Val(num, "w:abstractNumId", "1");
}

void TDocX::NewEndnotesPart() {
  fEndnotes = NewPart("w:endnotes", "xmlns:w", kNsMain, true);
  pugi::xml_node root = Root(*fEndnotes);
  root.append_child("w:endnote").append_attribute("w:id") = "0";
  pugi::xml_node cont = root.append_child("w:endnote");
  cont.append_attribute("w:id") = "1";
  cont.append_attribute("w:type") = "continuationNotice";
  AddDocumentRelationship(3, 2);
  AddContentTypeOverride(4);
  fEndnoteCount = 1;
}

pugi::xml_node TDocX::NewParagraph(pugi::xml_node parent, int32_t alignment, int32_t level) {
  pugi::xml_node p = parent.append_child("w:p");
  pugi::xml_node pPr = p.append_child("w:pPr");
  if (level < 1) {
    Val(pPr, "w:jc", alignment == -1 ? "right" : alignment == 1 ? "center" : "left");
  } else {
    pugi::xml_node numPr = pPr.append_child("w:numPr");
    Val(numPr, "w:ilvl", std::to_string(level - 1));
    Val(numPr, "w:numId", "1");
  }
  return p;
}

pugi::xml_node TDocX::AddRuns(const TSingleVerse& v, pugi::xml_node paragraph) {
  pugi::xml_node last;
  for (int32_t r = 1; r <= v.RunCount(); ++r) {
    const TStyleInfoRec& run = *v.Run(r);
    const int32_t start = r == 1 ? 0 : std::clamp(run.stStartChar, 0, v.fNumChars);
    const int32_t end = std::clamp(v.RunEnd(r), start, v.fNumChars);
    last = paragraph.append_child("w:r");
    pugi::xml_node rPr = last.append_child("w:rPr");
    if (run.stFace & 1) rPr.append_child("w:b");
    if (run.stFace & 2) rPr.append_child("w:i");
    if (run.stFace & 4) Val(rPr, "w:u", "single");
    if (run.stFace & 8) Val(rPr, "w:outline", "true");
    if (run.stFace & 16) Val(rPr, "w:shadow", "true");
    std::string family;
    std::string style;
    ParseFontSpec(run.stFontName, family, style);
    std::string font = style.empty() ? family : family + " " + style;
    font = StripXMLInvalidChars(MacRomanToUTF8(font));
    pugi::xml_node fonts = rPr.append_child("w:rFonts");
    for (const char* a : {"w:ascii", "w:hAnsi", "w:cs"}) fonts.append_attribute(a) = font.c_str();
    Val(rPr, "w:sz", std::to_string(2 * run.stSize));
    Val(rPr, "w:szCs", std::to_string(2 * run.stSize));
    Val(rPr, "w:color", Hex2(run.stColor.red) + Hex2(run.stColor.green) + Hex2(run.stColor.blue));
    std::string bytes = v.fChars.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    // Legacy bytes are MacRoman: read as UTF-8 they would break the part.
    if (!v.fHasUTF8Chars) bytes = MacRomanToUTF8(bytes);
    pugi::xml_node t = last.append_child("w:t");
    t.append_attribute("xml:space") = "preserve";
    t.text().set(StripXMLInvalidChars(bytes).c_str());
  }
  return last;
}

void TDocX::AddLine(int32_t level, bool withEndnote, bool newParagraph, int32_t alignment,
                    const TSingleVerse& fragment) {
  AddLine(level, 0, withEndnote, newParagraph, alignment, nullptr, fragment);
}

void TDocX::AddLine(int32_t level, int32_t placement, bool withEndnote, bool newParagraph,
                    int32_t alignment, TQuorvaPic* picture, const TSingleVerse& fragment) {
  pugi::xml_node body = Root(*fDocument).child("w:body");
  pugi::xml_node p = newParagraph || !body.last_child() ? NewParagraph(body, alignment, level)
                                                          : body.last_child();
  if (fragment.fNumChars == 0) {
    if (picture != nullptr && placement == 4) AddPicture(p, picture, placement);
    return;
  }
  if (newParagraph && picture != nullptr && placement != 4) AddPicture(p, picture, placement);
  pugi::xml_node last = AddRuns(fragment, p);
  if (withEndnote) {
    last = p.append_child("w:r");
    Val(last.append_child("w:rPr"), "w:vertAlign", "superscript");
    last.append_child("w:endnoteReference").append_attribute("w:id") = fEndnoteCount + 1;
  }
  if (last) last.append_child("w:br");
}

void TDocX::SetPictureExtent(int32_t width, int32_t height) {
  fPictureCX = std::to_string(static_cast<int64_t>(width) * 9525);
  fPictureCY = std::to_string(static_cast<int64_t>(height) * 9525);
}

void TDocX::AddPicture(pugi::xml_node paragraph, TQuorvaPic* picture, int32_t placement) {
  if (picture == nullptr || fPackageFolder.empty() || fFailed) return;
  int32_t size = 0;
  TByteBuffer* encoded = nullptr;
  picture->EncodeJPEG(0, size, encoded);
  std::unique_ptr<TByteBuffer> jpeg(encoded);
  if (!jpeg || size <= 0) return;  // left out, as a picture that cannot be saved
  const int32_t number = fPictureCount + 1;
  const fs::path folder = fs::path(fPackageFolder) / kDocumentFolder / kMediaFolder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::string bytes(reinterpret_cast<const char*>(jpeg->GetData()), static_cast<size_t>(size));
  if (ec || !WriteFileThroughTemp((folder / PictureFileName(number)).string(), bytes)) return;
  ++fPictureCount;
  AddContentTypeOverride(6);
  const std::string relId = AddDocumentRelationship(4, 4);
  if (relId.empty()) return;

  const char* horizontal = "top";
  const char* vertical = "top";
  switch (placement) {
    case 1: horizontal = "right"; break;
    case 2: horizontal = "left"; break;
    case 3: horizontal = "center"; break;
    case 4: horizontal = "center"; vertical = "bottom"; break;
    default: break;
  }
  const std::string id = std::to_string(number);
  const std::string name = "image" + id;
  pugi::xml_node anchor = paragraph.append_child("w:r").append_child("w:drawing").append_child("wp:anchor");
  for (const auto& [a, v] : {std::pair<const char*, const char*>{"simplePos", "0"}, {"relativeHeight", "5"},
                             {"allowOverlap", "0"}, {"behindDoc", "0"}, {"locked", "0"}, {"layoutInCell", "1"}})
    anchor.append_attribute(a) = v;
  pugi::xml_node simple = anchor.append_child("wp:simplePos");
  simple.append_attribute("x") = "0";
  simple.append_attribute("y") = "0";
  pugi::xml_node posH = anchor.append_child("wp:positionH");
  posH.append_attribute("relativeFrom") = "column";
  posH.append_child("wp:align").text().set(horizontal);
  pugi::xml_node posV = anchor.append_child("wp:positionV");
  posV.append_attribute("relativeFrom") = "paragraph";
  posV.append_child("wp:align").text().set(vertical);
  pugi::xml_node extent = anchor.append_child("wp:extent");
  extent.append_attribute("cx") = fPictureCX.c_str();
  extent.append_attribute("cy") = fPictureCY.c_str();
  if (placement != 3 && placement != 4) anchor.append_child("wp:wrapSquare").append_attribute("wrapText") = "largest";
  else anchor.append_child("wp:wrapTopAndBottom");
  pugi::xml_node docPr = anchor.append_child("wp:docPr");
  docPr.append_attribute("id") = id.c_str();
  docPr.append_attribute("name") = name.c_str();
  pugi::xml_node locks = anchor.append_child("wp:cNvGraphicFramePr").append_child("a:graphicFrameLocks");
  locks.append_attribute("xmlns:a") = kNsDrawing;
  locks.append_attribute("noChangeAspect") = "1";
  pugi::xml_node graphic = anchor.append_child("a:graphic");
  graphic.append_attribute("xmlns:a") = kNsDrawing;
  pugi::xml_node data = graphic.append_child("a:graphicData");
  data.append_attribute("uri") = kNsPicture;
  pugi::xml_node pic = data.append_child("pic:pic");
  pic.append_attribute("xmlns:pic") = kNsPicture;
  pugi::xml_node nv = pic.append_child("pic:nvPicPr");
  pugi::xml_node cNvPr = nv.append_child("pic:cNvPr");
  cNvPr.append_attribute("id") = id.c_str();
  cNvPr.append_attribute("name") = name.c_str();
  pugi::xml_node picLocks = nv.append_child("pic:cNvPicPr").append_child("a:picLocks");
  picLocks.append_attribute("noChangeAspect") = "1";
  picLocks.append_attribute("noChangeArrowheads") = "1";
  pugi::xml_node fill = pic.append_child("pic:blipFill");
  fill.append_child("a:blip").append_attribute("r:embed") = relId.c_str();
  fill.append_child("a:stretch").append_child("a:fillRect");
  pugi::xml_node sp = pic.append_child("pic:spPr");
  sp.append_attribute("bwMode") = "auto";
  pugi::xml_node xfrm = sp.append_child("a:xfrm");
  pugi::xml_node off = xfrm.append_child("a:off");
  off.append_attribute("x") = "0";
  off.append_attribute("y") = "0";
  pugi::xml_node ext = xfrm.append_child("a:ext");
  ext.append_attribute("cx") = fPictureCX.c_str();
  ext.append_attribute("cy") = fPictureCY.c_str();
  sp.append_child("a:prstGeom").append_attribute("prst") = "rect";
  sp.child("a:prstGeom").append_child("a:avLst");
}

void TDocX::AddEndnote(const TSingleVerse& fragment) {
  if (!fEndnotes) return;
  ++fEndnoteCount;
  pugi::xml_node note = Root(*fEndnotes).append_child("w:endnote");
  note.append_attribute("w:id") = fEndnoteCount;
  pugi::xml_node p = NewParagraph(note, 0, 0);
  pugi::xml_node r = p.append_child("w:r");
  Val(r.append_child("w:rPr"), "w:vertAlign", "superscript");
  r.append_child("w:endnoteRef");
  pugi::xml_node t = r.append_child("w:t");
  t.append_attribute("xml:space") = "preserve";
  t.text().set(" ");
  AddRuns(fragment, p);
}

void TDocX::AddSectionProperties() {
  Val(Root(*fDocument).child("w:body").append_child("w:sectPr").append_child("w:endnotePr"),
      "w:numFmt", "decimal");
}

bool TDocX::Finish(std::string& error) {
  if (fFinished) {
    error = fError;
    return !fFailed;
  }
  fFinished = true;
  if (fPackageFolder.empty()) {
    if (!fTargetPath.empty()) Fail(fError.empty() ? "No package folder" : fError);
    error = fError;
    return !fFailed;
  }
  if (fEndnotes) WritePart(3);
  for (int32_t kind : {5, 6, 11, 1, 7}) WritePart(kind);
  std::string archive;
  std::string zipError;
  std::error_code ec;
  if (!fFailed) {
    if (!CreateZipArchiveOK(fPackageFolder, fs::path(fPackageFolder).parent_path().string(), true,
                            archive, zipError)) {
      Fail("Cannot pack the document: " + zipError);
    } else if (fs::file_size(archive, ec) == 0 || ec) {
      Fail("The packed document is empty");
    } else if (!CopyFileByTempOK(archive, fTargetPath, 0644)) {
      Fail("Cannot write " + fTargetPath);
    }
  }
  if (!archive.empty()) fs::remove(archive, ec);
  fs::remove_all(fPackageFolder, ec);
  error = fError;
  return !fFailed;
}
