#include "framework/target/desktop_appearance_qt.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>
#include <QStyleHints>
#include <QVariant>
#include <chrono>

namespace {

// The portal's scheme: 1 dark, 2 light, 0 no preference, -1 not known.
int PortalColourScheme() {
  static bool unavailable = false;
  if (unavailable) return -1;
  // Without a session bus of its own the program starts none.
  if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
    unavailable = true;
    return -1;
  }
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    unavailable = true;
    return -1;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                     QStringLiteral("/org/freedesktop/portal/desktop"),
                                     QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
  call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
  const QDBusMessage reply = bus.call(call, QDBus::Block, 250);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
    unavailable = true;
    return -1;
  }
  // The value comes wrapped in one variant, or two from older portals.
  QVariant value = reply.arguments().constFirst();
  for (int i = 0; i < 2 && value.userType() == qMetaTypeId<QDBusVariant>(); ++i) {
    value = value.value<QDBusVariant>().variant();
  }
  bool ok = false;
  const uint scheme = value.toUInt(&ok);
  return ok && scheme <= 2 ? static_cast<int>(scheme) : -1;
}

bool PaletteIsDark() { return QGuiApplication::palette().color(QPalette::Window).lightness() < 128; }

}  // namespace

bool QtSystemDarkMode() {
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  const Qt::ColorScheme scheme = QGuiApplication::styleHints()->colorScheme();
  if (scheme != Qt::ColorScheme::Unknown) return scheme == Qt::ColorScheme::Dark;
#endif
  // The idle turn asks ten times a second; the portal is asked every two.
  using Clock = std::chrono::steady_clock;
  static Clock::time_point lastAsked{};
  static int portal = -1;
  const Clock::time_point now = Clock::now();
  if (lastAsked == Clock::time_point{} || now - lastAsked >= std::chrono::seconds(2)) {
    lastAsked = now;
    portal = PortalColourScheme();
  }
  if (portal == 1 || portal == 2) return portal == 1;
  return PaletteIsDark();
}
