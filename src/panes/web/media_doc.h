#pragma once
// TMultiMediaDoc: the small window that plays one audio or video file of a
// tool module, or a media address on the web, from the start time its link
// may carry ("#hh:mm:ss" at the end). Sounds play without a window.

#include <cstdint>
#include <string>

#include "documents/views/text_view_controller.h"

class TProtoModule;
class TProtoPane;
class TMultiMediaDoc;

enum : int16_t { kMediaDocKind = 57, kMediaWindowKind = 310 };
enum : int16_t { kMovieViewItem = 370, kMediaTitleItem = 371 };

// What the media window asks of the application beyond itself.
struct TMediaDocHooks {
  // A new media window's document in its place (nil: in a document window
  // of kind 310).
  TMultiMediaDoc* (*make)() = nullptr;
  // Shows the window (nil: the document shows its window).
  void (*show)(TMultiMediaDoc* document) = nullptr;
  // The open documents in window order (nil: every document of every window).
  void (*allDocuments)(TDocumentList& list) = nullptr;
  void (*bringForward)(TDocument* document) = nullptr;
};
extern TMediaDocHooks gMediaDocHooks;

// A link ending in "#" and eight characters ("hh:mm:ss", any separators)
// loses them and gives their seconds; any other link stays with 0.
void SplitMediaStartTime(std::string& link, int32_t& seconds);

// Plays the media in a recycling media window of the module (or any
// recycling one without a module), else in a new window; Ctrl held makes a
// new window that does not recycle.
void OpenMediaWindow(const std::string& path, TProtoPane* pane, TProtoModule* module, bool video);

// Plays a sound file at once without a window; false when nothing plays it.
bool PlayMediaFile(const std::string& fullPath);

class TMultiMediaDoc : public TTextViewController {
 public:
  // owner: the model whose view holds the document's view (nil: none).
  explicit TMultiMediaDoc(TQuorvaModel* owner = nullptr);
  ~TMultiMediaDoc() override;
  std::string ClassName() const override { return "TMultiMediaDoc"; }

  // Builds and shows the window; path in MacRoman.
  static TMultiMediaDoc* Create(const std::string& path, bool video, TProtoModule* module, TProtoPane* pane);
  // Another file into this window, restarting at its start time.
  void LoadMedia(const std::string& path, TProtoPane* pane, bool video, TProtoModule* module);

  int16_t GetDocKind() override { return kMediaDocKind; }
  bool HasRecycleButton() override { return true; }
  int16_t GetMinWindowExtent(bool vertical) override { return vertical ? (fVideo ? 200 : 76) : 300; }
  TControlItemInfo* GetItemInfo(int16_t item) override;

  // The title field: the path without its extension and, for a web
  // address, without its folders.
  void SetTitle(std::string title);
  void SetNameFromModule();
  // Whether the media resolved to a file or an address.
  bool HasMedia() const { return !fMediaPath.empty() || !fAddress.empty(); }

  int32_t fStartTime = 0;
  std::string fMediaPath;  // the resolved local file (UTF-8), empty when none
  std::string fAddress;    // the media address when the path is an http address
  std::string fModuleName;
  std::string fPath;   // the link without its time suffix
  std::string fTitle;
  bool fVideo = false;

 private:
  void ResolveMedia(TProtoModule* module);
  void SizeWindow();
};
