#pragma once
// The program's only door to the system clipboard. Callers name formats by the
// program's own indexes 1..12; each maps to a format number (the classic
// numbers for the standard formats, registered numbers for the named ones).
// Text crosses with the program's rules: 8-bit text is MacRoman inside and
// Windows-1252 outside, line ends are CR inside and CR LF outside. The system
// side sits behind TClipboardAccess: a store of byte blocks by format number.
// TMimeClipboardAccess turns that into MIME types for the desktop clipboard
// (text/plain, text/rtf, text/html, application/x-quorva-...), so the toolkit
// side only moves MIME data.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "foundation/obj.h"

class TByteBuffer;
class TCharArray;
class TNativeWindow;

// ---- Format indexes -----------------------------------------------------------------

constexpr int16_t kClipFormatText = 1;          // 8-bit text
constexpr int16_t kClipFormatBitmap = 2;
constexpr int16_t kClipFormatTIFF = 3;
constexpr int16_t kClipFormatRTF = 4;
constexpr int16_t kClipFormatRTFNoObjects = 5;
constexpr int16_t kClipFormatUnicodeText = 6;
constexpr int16_t kClipFormatHTML = 7;
constexpr int16_t kClipFormatDIBV5 = 8;
constexpr int16_t kClipFormatStyledMacRoman = 9;
constexpr int16_t kClipFormatPaper = 10;
constexpr int16_t kClipFormatPaperBiblio = 11;
constexpr int16_t kClipFormatDiagram = 12;

// Standard format numbers.
constexpr uint32_t kCF_TEXT = 1;
constexpr uint32_t kCF_BITMAP = 2;
constexpr uint32_t kCF_TIFF = 6;
constexpr uint32_t kCF_UNICODETEXT = 13;
constexpr uint32_t kCF_DIBV5 = 17;
// Registered names get numbers from here on.
constexpr uint32_t kFirstRegisteredClipFormat = 0xC000;

// The registered names.
inline constexpr const char* kClipNameRTF = "Rich Text Format";
inline constexpr const char* kClipNameRTFNoObjects = "Rich Text Format Without Objects";
inline constexpr const char* kClipNameHTML = "HTML";
inline constexpr const char* kClipNameDiagram = "QuorvaDiagram";
inline constexpr const char* kClipNamePaper = "QuorvaPaper";
inline constexpr const char* kClipNamePaperBiblio = "QuorvaPaperBiblio";
inline constexpr const char* kClipNameStyledMacRoman = "QuorvaStyledMacRoman";

// MIME types on the desktop clipboard.
inline constexpr const char* kMimePlainText = "text/plain";
inline constexpr const char* kMimePlainTextUTF8 = "text/plain;charset=utf-8";
inline constexpr const char* kMimeRTF = "text/rtf";
inline constexpr const char* kMimeRTFAlt = "application/rtf";
inline constexpr const char* kMimeRTFNoObjects = "application/x-quorva-rtf-without-objects";
inline constexpr const char* kMimeHTML = "text/html";
inline constexpr const char* kMimeDiagram = "application/x-quorva-diagram";
inline constexpr const char* kMimePaper = "application/x-quorva-paper";
inline constexpr const char* kMimePaperBiblio = "application/x-quorva-paper-biblio";
inline constexpr const char* kMimeStyledMacRoman = "application/x-quorva-styled-macroman";
inline constexpr const char* kMimeDIBV5 = "application/x-qvn-dibv5";  // as the pictures use
inline constexpr const char* kMimeBMP = "image/bmp";
inline constexpr const char* kMimePNG = "image/png";
inline constexpr const char* kMimeQtImage = "application/x-qt-image";
inline constexpr const char* kMimeTIFF = "image/tiff";

// Error numbers a clipboard access reports.
constexpr int32_t kClipErrorAccessDenied = 5;
constexpr int32_t kClipErrorNotOpen = 1418;

// ---- The system side ------------------------------------------------------------------

// A clipboard of byte blocks by format number, Windows-like: one opener at a
// time, emptied by its owner, formats added one by one and enumerated in the
// order they were added.
class TClipboardAccess : public TObj {
 public:
  // One try; false while another program holds the clipboard.
  virtual bool Open() = 0;
  virtual void Close() = 0;
  // The error number of the last failed step (0 when none).
  virtual int32_t LastError() = 0;
  virtual bool Empty() = 0;
  // Formats offered, in enumeration order.
  virtual std::vector<uint32_t> Formats() = 0;
  virtual bool GetBlock(uint32_t format, std::string& block) = 0;
  // Adds (or replaces) one format of the current set; false when not taken.
  virtual bool SetBlock(uint32_t format, const std::string& block) = 0;
};

// The installed access (nil before the toolkit side installs one: every
// routine then fails as when the clipboard cannot be opened).
void SetClipboardAccess(TClipboardAccess* access);
TClipboardAccess* GetClipboardAccess();

// The pause between open tries, in milliseconds (the thread sleeps); tests put
// a recorder here.
using TClipboardSleepHook = void (*)(int32_t milliseconds);
extern TClipboardSleepHook gClipboardSleep;

// A desktop clipboard of MIME types, as the toolkit gives it.
class TMimeStore : public TObj {
 public:
  virtual std::vector<std::string> Types() = 0;
  virtual bool Get(const std::string& type, std::string& bytes) = 0;
  // Replaces the whole clipboard content with these types, in this order.
  virtual bool Publish(const std::vector<std::pair<std::string, std::string>>& items) = 0;
  virtual void Clear() = 0;
  // True while the content is the last one this store published.
  virtual bool HoldsOwnContent() = 0;
};

// Block clipboard on a MIME store. Text blocks become UTF-8 text/plain with LF
// line ends (and back, as CR LF blocks with their terminator); RTF and HTML
// travel without their terminator; the program's own formats as they are.
// Foreign text/rtf also answers for the RTF without objects.
class TMimeClipboardAccess : public TClipboardAccess {
 public:
  explicit TMimeClipboardAccess(TMimeStore* store) : fStore(store) {}
  std::string ClassName() const override { return "TMimeClipboardAccess"; }

  bool Open() override { return fStore != nullptr; }
  void Close() override {}
  int32_t LastError() override { return fStore != nullptr ? 0 : kClipErrorNotOpen; }
  bool Empty() override;
  std::vector<uint32_t> Formats() override;
  bool GetBlock(uint32_t format, std::string& block) override;
  bool SetBlock(uint32_t format, const std::string& block) override;

  // The MIME type under which a format number is published ("" for none).
  static std::string MimeTypeForFormat(uint32_t format);

 private:
  void Publish();

  TMimeStore* fStore;
  std::vector<std::pair<uint32_t, std::string>> fSet;  // blocks put since the last empty
};

// ---- Format numbers ---------------------------------------------------------------------

// The number of a format index (0 for other indexes, and for named formats
// before RegisterClipboardFormats).
uint32_t GetClipboardFormatID(int16_t formatIndex);
// Bytes the byte puts add after the data.
int32_t GetClipboardTerminatorLength(int16_t formatIndex);
// Registers the seven names and keeps their numbers.
void RegisterClipboardFormats();
// A registered name's number (the same number for the same name); 0 for "".
uint32_t RegisterClipboardFormatName(const std::string& name);
// The name of a registered number ("" for other numbers).
std::string GetClipboardFormatName(uint32_t format);
// Forgets the kept numbers (tests; the names stay registered).
void ResetClipboardFormats();

// ---- Access -------------------------------------------------------------------------------

// The main window every open is made for (the application sets it).
extern TNativeWindow* gMF_WindowHandle;

// Opens with up to six tries, pausing 4, 8, 16, 32 and 64 ms between them.
bool BWOpenClipboard();
void BWCloseClipboard();

// 0 with the window set (the remembered one, else the front window when the
// clipboard opens), else the error number (window nil, error reported).
int32_t GetClipboardWindowOK(TNativeWindow*& window);
bool CanUseClipboardOK(TNativeWindow*& window);
// The alert of list 7008 index 21 with the number; 5 and 1418 are not shown.
void ReportClipboardError(int32_t error);
// Forgets the remembered clipboard window (platform start-up).
void ForgetClipboardWindow();

bool ClearClipboardOK();
bool ClearAndGetCurrentClipboardOK();
bool ClearAndPutTextOK(TNativeWindow* window, const void* block, int32_t offset, int32_t length);

bool IsClipboardFormatReady(TNativeWindow* window, int16_t formatIndex);
bool GetClipboardFormatRankOK(TNativeWindow* window, int16_t formatIndex, int32_t& rank);

bool GetBytesFromClipboardOK(TNativeWindow* window, TByteBuffer* buffer, int16_t formatIndex);
bool GetDataFromClipboardOK(TNativeWindow* window, TCharArray* data, int16_t formatIndex);

bool PutDataOnClipboardOK(TNativeWindow* window, const void* data, int16_t formatIndex,
                          int32_t length);
bool PutBufferOnClipboardOK(TNativeWindow* window, const TByteBuffer* buffer, int16_t formatIndex);
bool PutCharArrayOnClipboardOK(TNativeWindow* window, const TCharArray* data, int16_t formatIndex,
                               int32_t length);
bool PutUTF16OnClipboardOK(TNativeWindow* window, const char16_t* text, int16_t formatIndex,
                           int32_t byteLength);

// Find text shared between programs: none on this platform.
bool GetSharedFindTextOK(std::u16string& text);
void PutSharedFindText(const std::u16string& text);

// ---- Conversions (the blocks as they cross) ----------------------------------------------

// MacRoman text -> Windows-1252 with CR LF line ends.
std::string MacTextToClipboardBlock(const std::string& macText);
// Windows-1252 block -> MacRoman with CR line ends (zero bytes kept).
std::string ClipboardBlockToMacText(const std::string& block);
// UTF-16 code units: every line end (CR LF, lone CR, lone LF) becomes CR LF.
std::u16string UTF16LineEndsToCRLF(const std::u16string& text);
// Every CR LF becomes CR.
std::u16string UTF16LineEndsToCR(const std::u16string& text);
// The same on 8-bit text.
std::string LineEndsToCRLF(const std::string& text);
std::string LineEndsToCR(const std::string& text);
// UTF-16 text <-> its little-endian bytes (an odd last byte is dropped).
std::string UTF16ToLEBytes(const std::u16string& text);
std::u16string LEBytesToUTF16(const std::string& bytes);
