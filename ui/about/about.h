#pragma once

#include <QDialog>
#include <QUrl>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The about dialog: version, a note, mail and web links.
class TaboutForm : public QDialog {
    Q_OBJECT
  public:
    // The addresses the two links lead to. An empty one leaves its link, its caption and (for
    // the mail) the note's line pointing at it out of the dialog.
    struct AuthorLinks {
        QString mail;
        QString web;
        // The program's own, from app_info.
        static AuthorLinks ofProgram();
    };

    explicit TaboutForm(QWidget* parent = nullptr,
                        const AuthorLinks& links = AuthorLinks::ofProgram());
    ~TaboutForm() override;

    void EMailLabelClick();
    void URLLabelClick();
    void EMailLabelMouseEnter() { highlightLink(EMailLabel); }
    void EMailLabelMouseLeave() { unhighlightLink(EMailLabel); }
    void URLLabelMouseEnter() { highlightLink(URLLabel); }
    void URLLabelMouseLeave() { unhighlightLink(URLLabel); }

    // A new mail to the address EMailLabel shows, about the version verLabel shows; subject and
    // body percent-encoded as UTF-8.
    QUrl mailTarget() const;
    // Hands the target to the desktop; what becomes of it is the desktop's business.
    static void openLink(const QUrl& target);
    static void highlightLink(QLabel* label);
    static void unhighlightLink(QLabel* label);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    QFrame* iconPanel = nullptr;
    QLabel* iconImage = nullptr;
    QLabel* appNameLabel = nullptr;
    QLabel* verLabel = nullptr;
    QPlainTextEdit* noteMemo = nullptr;
    QLabel* ShowEMailLabel = nullptr;
    QLabel* EMailLabel = nullptr;
    QLabel* ShowURLLabel = nullptr;
    QLabel* URLLabel = nullptr;
    QPushButton* okBitBtn = nullptr;
};
