#pragma once
// The combo-box form of the popup menus: a toolkit combo box whose list the
// model fills again each time it drops down, with its disabled entries greyed.

class QWidget;
class TPopupMenu;

QWidget* MakePopupComboWidget(TPopupMenu* popup, QWidget* host);
void SyncPopupComboWidget(TPopupMenu* popup, QWidget* widget);
