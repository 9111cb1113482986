#pragma once

#include <QWidget>

class QTextBrowser;

namespace pigmix {

// "ヘルプ(&H)": a short page on how the program is used and which keys do what. Created on
// first use and kept; closing it only hides it.
class HelpWindow : public QWidget {
    Q_OBJECT
  public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // The page shown, as rich text.
    static QString helpText();

  private:
    QTextBrowser* helpBrowser = nullptr;
};

}  // namespace pigmix
