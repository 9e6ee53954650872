#pragma once
// Alert boxes on the desktop: a message box with the titles, icon and default
// button the alert core prepared.

#include <QMessageBox>

#include "platform/services/alerts.h"

class QAbstractButton;
class QWidget;

// Shows each alert modally as a QMessageBox.
class TQtAlertSink : public TAlertSink {
 public:
  EAlertButton ShowAlertBox(const TAlertBoxSpec& spec) override;
};

// Makes the box of an alert without showing it. Each button carries its
// place; a button without a title gets the usual text of its place.
QMessageBox* MakeAlertMessageBox(const TAlertBoxSpec& spec, QWidget* parent);
// The place of a button of such a box (kAlertNoButton for nil or others).
EAlertButton AlertPlaceOfButton(const QAbstractButton* button);

// Installs one TQtAlertSink for the program's life.
void InstallQtAlertSink();
