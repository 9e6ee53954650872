#pragma once
// The search-all box on the toolkit: a rounded container in a workspace
// toolbar holding the search field and the button that opens the scope menu.
// Return in the field starts the search (search_all.h); an empty field that
// does not have the focus shows the scope label.

#include <QWidget>

class QLineEdit;
class QToolButton;
class TToolbarObj;

class TQtSearchAllBox : public QWidget {
  Q_OBJECT
 public:
  TQtSearchAllBox(TToolbarObj* toolbar, QWidget* parent);

  QLineEdit* Edit() const { return fEdit; }
  QToolButton* Button() const { return fButton; }
  // True while the field holds text the user typed (not the label).
  bool HoldsTypedText() const { return fTyped; }
  // Empties typed text; otherwise shows the scope label.
  void UpdateSearchAllField();
  // Opens the scope menu below the box and carries out the choice.
  void ShowScopeMenu();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool FieldKey(QKeyEvent* key);
  TToolbarObj* fToolbar;
  QLineEdit* fEdit;
  QToolButton* fButton;
  bool fTyped = false;
};
