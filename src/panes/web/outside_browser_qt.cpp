#include "panes/web/outside_browser_qt.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include "foundation/debug_log.h"
#include "foundation/text_convert.h"
#include "panes/web/link_opener.h"

namespace {

class TDesktopOutsideBrowser : public TOutsideBrowser {
 public:
  void Open(const std::u16string& address) override {
    const QUrl url = QUrl::fromUserInput(QString::fromStdU16String(address));
    if (!url.isValid() || !QDesktopServices::openUrl(url)) {
      WriteDebugLog("The desktop could not open " + UStrToAnsi(address));
    }
  }
};

}  // namespace

void InstallDesktopOutsideBrowser() {
  static TDesktopOutsideBrowser browser;
  SetOutsideBrowser(&browser);
}
