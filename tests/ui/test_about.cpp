#include <QApplication>
#include <QDesktopServices>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrlQuery>
#include <memory>
#include <vector>

#include "ui/about/about.h"
#include "ui_test_support.h"
#include "window_set_fixture.h"

namespace {

// Sends the press and the release straight to the widget, so neither the real pointer nor the
// window system is involved. The last but one argument is the set of buttons held after the event:
// the button itself for the press, none for the release.
void click(QWidget* target, Qt::MouseButton button) {
    const QPointF at(2, 2);
    const QPointF global = target->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

class AboutFormTest : public WindowSetFixture {
  protected:
    void SetUp() override {
        WindowSetFixture::SetUp();
        // The desktop hands links to a handler method; a signal taking a QUrl is one, and its
        // emission is caught here instead of starting a mail program or a browser.
        QObject::connect(&catcher_, &QTextBrowser::anchorClicked,
                         [this](const QUrl& url) { opened.push_back(url); });
        // QDesktopServices keeps one handler per scheme, so each needs its own registration. The
        // method is looked up by name, which is why the signal is given as a string.
        for (const char* scheme : {"mailto", "https", "http"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher_,
                                            "anchorClicked");
    }

    // The handlers would otherwise outlive this test and stay in force for the next one in the
    // same process.
    void TearDown() override {
        for (const char* scheme : {"mailto", "https", "http"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        WindowSetFixture::TearDown();
    }

    // A dialog with both addresses, as a copy built with the author's own would have it.
    TaboutForm& dialog() {
        if (!dialog_) dialog_ = std::make_unique<TaboutForm>(nullptr, kLinks);
        return *dialog_;
    }

    const TaboutForm::AuthorLinks kLinks{QStringLiteral("someone@example.org"),
                                         QStringLiteral("https://example.org/pigmix/")};
    std::vector<QUrl> opened;

  private:
    QTextBrowser catcher_;
    std::unique_ptr<TaboutForm> dialog_;
};

TEST_F(AboutFormTest, IsAFixedDialogShowingTheVersionAndTheLinks) {
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(dialog().size(), QSize(265, 218));
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_FALSE(dialog().windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(dialog().windowFlags() & Qt::WindowCloseButtonHint);

    struct Case {
        const char* label;
        QString text;
        QPoint at;
    };
    const Case cases[] = {
        {"appNameLabel", QStringLiteral("色適当生成機 Pigmix"), {72, 8}},
        {"verLabel", QStringLiteral("Version 1.0.7"), {168, 32}},
        {"ShowEMailLabel", QStringLiteral("E-Mail"), {8, 144}},
        {"EMailLabel", kLinks.mail, {64, 144}},
        {"ShowURLLabel", QStringLiteral("URL"), {8, 160}},
        {"URLLabel", kLinks.web, {64, 160}},
    };
    for (const Case& c : cases) {
        QLabel* label = child<QLabel>(&dialog(), c.label);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text) << c.label;
        EXPECT_EQ(label->pos(), c.at) << c.label;
        EXPECT_TRUE(label->isVisibleTo(&dialog())) << c.label;
    }
    EXPECT_TRUE(child<QPlainTextEdit>(&dialog(), "noteMemo")
                    ->toPlainText()
                    .endsWith(QStringLiteral("ご意見、不具合の報告は下のメールまで。")));
    QPushButton* ok = child<QPushButton>(&dialog(), "okBitBtn");
    EXPECT_EQ(ok->geometry(), QRect(176, 184, 75, 25));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(child<QLabel>(&dialog(), "URLLabel")->toolTip(),
              QStringLiteral("クリックすると、Webサイトに飛びます|"));
}

TEST_F(AboutFormTest, LinkLabelsLightUpUnderThePointer) {
    const QColor highlight = QApplication::palette().color(QPalette::Highlight);
    const QColor text = QApplication::palette().color(QPalette::WindowText);
    // If the theme gave both roles the same colour, the checks below could not tell a lit label
    // from a plain one.
    ASSERT_NE(highlight, text);
    for (QLabel* label :
         {child<QLabel>(&dialog(), "EMailLabel"), child<QLabel>(&dialog(), "URLLabel")}) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(label, &enter);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), highlight);
        EXPECT_TRUE(label->font().bold());
        EXPECT_TRUE(label->font().underline());

        // Leaving must undo all that entering did, so the same label goes through both states
        // before the next one is tried.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(label, &leave);
        EXPECT_EQ(label->palette().color(QPalette::WindowText), text);
        EXPECT_FALSE(label->font().bold());
        EXPECT_FALSE(label->font().underline());
        EXPECT_FALSE(label->font().italic());
    }
}

// The mail link must be a valid mailto: URL: the Japanese subject and body and the blank of the
// version text are percent-encoded as UTF-8.
TEST_F(AboutFormTest, ClickingALinkOpensItsTargetAndLeavesTheDialogOpen) {
    dialog().show();
    QApplication::processEvents();

    click(child<QLabel>(&dialog(), "EMailLabel"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    const QUrl mail = opened[0];
    EXPECT_EQ(mail.toEncoded(),
              QByteArray("mailto:someone@example.org"
                         "?subject=Pigmix%E3%81%AE%E4%BB%B6&body=Version%201.0.7%E3%81%A7%E3%81%AE"
                         "%E5%A0%B1%E5%91%8A%E3%81%A7%E3%81%99%E3%80%82"));
    EXPECT_TRUE(mail.isValid());
    EXPECT_EQ(mail.path(), kLinks.mail);
    const QUrlQuery query(mail);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Pigmixの件"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded),
              QStringLiteral("Version 1.0.7での報告です。"));

    click(child<QLabel>(&dialog(), "URLLabel"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], QUrl(kLinks.web));

    // A right click is no click on a link.
    click(child<QLabel>(&dialog(), "URLLabel"), Qt::RightButton);
    EXPECT_EQ(opened.size(), 2u);

    EXPECT_TRUE(dialog().isVisible());
    EXPECT_TRUE(prompts.records.empty());
    child<QPushButton>(&dialog(), "okBitBtn")->click();
    EXPECT_FALSE(dialog().isVisible());
}

// An address the program does not have is left out with its caption, and the note points at no
// mail that is not there; what is there still works.
TEST_F(AboutFormTest, AnAddressThatIsNotThereIsLeftOut) {
    struct Case {
        const char* what;
        TaboutForm::AuthorLinks links;
        bool mailShown, webShown;
    };
    const Case cases[] = {
        {"neither", {}, false, false},
        {"a mail address only", {kLinks.mail, {}}, true, false},
        {"a web site only", {{}, kLinks.web}, false, true},
    };
    for (const Case& c : cases) {
        TaboutForm about(nullptr, c.links);
        about.show();
        QApplication::processEvents();
        EXPECT_EQ(child<QLabel>(&about, "ShowEMailLabel")->isVisible(), c.mailShown) << c.what;
        EXPECT_EQ(child<QLabel>(&about, "EMailLabel")->isVisible(), c.mailShown) << c.what;
        EXPECT_EQ(child<QLabel>(&about, "ShowURLLabel")->isVisible(), c.webShown) << c.what;
        EXPECT_EQ(child<QLabel>(&about, "URLLabel")->isVisible(), c.webShown) << c.what;
        const QString note = child<QPlainTextEdit>(&about, "noteMemo")->toPlainText();
        EXPECT_EQ(note.contains(QStringLiteral("メール")), c.mailShown) << c.what;
        EXPECT_TRUE(note.endsWith(QStringLiteral("書き出す道具です。")) || c.mailShown) << c.what;
        if (c.webShown) {
            click(child<QLabel>(&about, "URLLabel"), Qt::LeftButton);
            ASSERT_FALSE(opened.empty()) << c.what;
            EXPECT_EQ(opened.back(), QUrl(kLinks.web)) << c.what;
        }
    }
    // The program's own dialog shows only addresses it has, and none is a stand-in.
    for (const char* name : {"EMailLabel", "URLLabel"}) {
        QLabel* link = child<QLabel>(aboutForm(), name);
        EXPECT_EQ(link->isVisibleTo(aboutForm()), !link->text().isEmpty()) << name;
        EXPECT_FALSE(link->text().contains(QStringLiteral("example"))) << name;
    }
}

// Every opening starts on OK, so Enter closes the dialog, even after the focus was left in the
// note; the note keeps what was typed into it for the rest of the run.
TEST_F(AboutFormTest, EnterClosesTheDialogAndTheNoteKeepsItsText) {
    dialog().show();
    QApplication::processEvents();
    // Asks the dialog for its own focus widget rather than the application's, so the answer does
    // not depend on the window being active.
    EXPECT_EQ(dialog().focusWidget(), child<QPushButton>(&dialog(), "okBitBtn"));
    child<QPlainTextEdit>(&dialog(), "noteMemo")->setFocus();
    // Text goes in at the cursor, so moving it to the end first makes the endsWith check hold
    // whatever the note already contains.
    child<QPlainTextEdit>(&dialog(), "noteMemo")->moveCursor(QTextCursor::End);
    child<QPlainTextEdit>(&dialog(), "noteMemo")->insertPlainText(QStringLiteral("メモ"));
    child<QPushButton>(&dialog(), "okBitBtn")->click();

    dialog().show();
    QApplication::processEvents();
    // Must hold before going on, because the key goes to whichever widget has the focus; in the
    // note, Enter would only add a line.
    ASSERT_EQ(dialog().focusWidget(), child<QPushButton>(&dialog(), "okBitBtn"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog().focusWidget(), &enter);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_TRUE(child<QPlainTextEdit>(&dialog(), "noteMemo")
                    ->toPlainText()
                    .endsWith(QStringLiteral("メモ")));
}

}  // namespace
