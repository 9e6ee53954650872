#include "foundation/single_instance_qt.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <memory>

#include "foundation/single_instance.h"

namespace {

std::unique_ptr<QSocketNotifier> gHandOverNotifier;

}  // namespace

void AttachHandOverServer(THandOverServer& server) {
  DetachHandOverServer();
  if (!server.IsListening()) return;
  gHandOverNotifier = std::make_unique<QSocketNotifier>(server.Handle(), QSocketNotifier::Read);
  QObject::connect(gHandOverNotifier.get(), &QSocketNotifier::activated,
                   [&server] { server.AcceptPending(); });
}

void DetachHandOverServer() { gHandOverNotifier.reset(); }
