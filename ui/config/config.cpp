#include "ui/config/config.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QStringList>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

#include "export/export_names.h"
#include "text/cp932.h"
#include "ui/config/language_choice.h"
#include "ui/config/contrast_settings_page.h"
#include "ui/services/design_fonts.h"
#include "ui/services/dialog_placement.h"
#include "ui/services/guard.h"
#include "ui/services/setting_text.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/session.h"

using pigmix::fixedDrawingFont;
using pigmix::holdsSettingValueBreak;
using pigmix::isSettingValueBreak;
using pigmix::uiText;

namespace {

// OKButtonClick() puts these into edits left empty. It holds pointers to them, so they must stay
// named objects.
const QString kDefaultCSSName = QStringLiteral("hoge.css");
const QString kDefaultHTMLName = QStringLiteral("hoge.html");
const QString kDefaultBaseSelectorName = QStringLiteral("dumName");
// Both messages are kept as plain character arrays and go through uiText() only when they are
// shown.
const char kBrowserMismatchMessage[] =
    PIGMIX_TEXT("ブラウザの表示名とパス名とで、不整合があるようです。");
const char kLineBreakInPathMessage[] = PIGMIX_TEXT("改行を含むパスは設定できません");

// Hints the hint component must keep to itself: stored, never shown.
void setSilentHint(QWidget* control, const QString& hint) {
    control->setToolTip(hint);
    // QWidget declares no such property, so this creates a dynamic one. Whatever shows hints has
    // to look it up by this exact name.
    control->setProperty("showHint", false);
}

// The characters of `text` that have no CP932 form, each counted once per occurrence.
QStringList unencodableCharacters(const QString& text) {
    QStringList out;
    // Testing the whole text first spares the usual clean text the character by character pass.
    if (pigmix::isCp932Encodable(text.toStdString())) return out;
    // Works on code points rather than QChars, so a character stored as a surrogate pair, such as
    // an emoji, is tested and reported as one character and not as two broken halves.
    const QList<uint> codePoints = text.toUcs4();
    for (uint cp : codePoints) {
        const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1);
        if (!pigmix::isCp932Encodable(ch.toStdString())) out << ch;
    }
    return out;
}

// Refuses an edit that brings in a character CP932 cannot hold, and says which one. Characters
// the edit already held (a file text that did not decode cleanly) stay acceptable, so editing
// around them still works. Pasted lines are joined into one, as a one-line field does.
class FileTextValidator : public QValidator {
  public:
    // The edit is the parent, so it owns the validator, and setEditText() can find it among the
    // edit's direct children.
    FileTextValidator(QLineEdit* edit, pigmix::Prompts& prompts)
        : QValidator(edit), edit_(edit), prompts_(prompts) {
        // Runs after a change has been accepted, also for setText(). While validate() looks at a
        // new edit, held_ therefore still describes the text before that edit.
        connect(edit, &QLineEdit::textChanged, this,
                [this](const QString& text) { held_ = unencodableCharacters(text); });
    }

    // The dialog's own updates (file values, the snapshot, completions) are never refused.
    void setTextQuietly(const QString& text) {
        // QLineEdit runs its validator for setText() as well, so without the flag a value set by
        // the dialog could bring up the warning. held_ is still updated, through textChanged.
        quiet_ = true;
        edit_->setText(text);
        quiet_ = false;
    }

    State validate(QString& input, int& pos) const override {
        if (quiet_) return Acceptable;
        if (holdsSettingValueBreak(input)) {
            // Counts the breaks before the cursor while they are still in the text, so the cursor
            // stays at the same place after the removal. With two breaks before a cursor at 6, pos
            // becomes 4. The clamp keeps the end of the count inside the text.
            const qsizetype before = std::count_if(
                input.begin(), input.begin() + std::clamp<qsizetype>(pos, 0, input.size()),
                isSettingValueBreak);
            input.removeIf(isSettingValueBreak);
            pos -= static_cast<int>(before);
        }
        // A working copy used up one occurrence at a time. If the edit held one bad character X
        // and the new text has two, the first X takes the entry and the second is refused. held_
        // itself must not change here, as the edit may yet be turned down.
        QStringList allowed = held_;
        for (const QString& ch : unencodableCharacters(input)) {
            if (allowed.removeOne(ch)) continue;
            // Only the first new character is named, even when a paste brings in several.
            prompts_.message(edit_->window(), QStringLiteral("pigmix"),
                             pigmix::unencodableMessage(ch), pigmix::MessageKind::Warning,
                             pigmix::MessageButtons::Ok);
            // Invalid makes QLineEdit take the user's edit back, so the former text stays and
            // held_ still fits it.
            return Invalid;
        }
        return Acceptable;
    }

  private:
    QLineEdit* edit_;
    pigmix::Prompts& prompts_;
    // Characters without a CP932 form in the edit's present text, repeats included.
    QStringList held_;
    // Set only while setTextQuietly() runs.
    bool quiet_ = false;
};

// The bytes to store for a text the user has edited. It may still hold the replacement
// character shown for a file byte that was no CP932; that has no CP932 form, so it is stored as
// "?" rather than failing every reader of the settings (exports, menus, the save at exit).
std::string editedFileText(QString shown) {
    shown.replace(QChar(QChar::ReplacementCharacter), QLatin1Char('?'));
    return pigmix::toFileText(shown);
}

// Sets a text from the program rather than from the user, going round the validator's refusal and
// its message. Callers must therefore have checked text that comes from outside, as
// selectBrowserPath() does.
void setEditText(QLineEdit* edit, const QString& text) {
    // The search is for the base class, because FileTextValidator has no Q_OBJECT and findChild()
    // can't look for it directly; the cast then makes sure of the type. An edit without such a
    // validator gets a plain setText().
    auto* validator = dynamic_cast<FileTextValidator*>(
        edit->findChild<QValidator*>(QString(), Qt::FindDirectChildrenOnly));
    if (validator)
        validator->setTextQuietly(text);
    else
        edit->setText(text);
}

// Brings forward the page that holds `control` (it cannot take the focus on a hidden page) and
// focuses it.
void focusOnItsPage(QTabWidget* pages, QWidget* control) {
    // A control sits on one page only, so at most one page matches. If none does, the current page
    // stays and only the focus is set.
    for (int i = 0; i < pages->count(); ++i) {
        QWidget* page = pages->widget(i);
        if (page->isAncestorOf(control)) pages->setCurrentWidget(page);
    }
    control->setFocus(Qt::OtherFocusReason);
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, int x, int y,
                        int width) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, y, width, 17);
    return box;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int x, int y) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    // No layout manages these labels, so each has to be sized to its caption here.
    label->adjustSize();
    return label;
}

}  // namespace

TconfigForm::TconfigForm(pigmix::Session& session, QWidget* parent)
    : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("configForm"));
    setWindowTitle(uiText("pigmix の設定"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(pigmix::proportionalDrawingFont());
    setFixedSize(464, 287);
    setModal(true);

    configPageControl = new QTabWidget(this);
    configPageControl->setObjectName(QStringLiteral("configPageControl"));
    configPageControl->setGeometry(0, 0, 464, 249);
    buildWholePage();
    buildBrowserPage();
    // The first opening shows the browser page; later openings the page last shown.
    configPageControl->setCurrentWidget(browserTabSheet);

    OKButton =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), uiText("よい"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setGeometry(302, 256, 73, 25);
    OKButton->setDefault(true);
    setSilentHint(OKButton, uiText("よければクリック"));
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });

    CancelButton =
        new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton), uiText("だめ"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setGeometry(383, 256, 73, 25);
    setSilentHint(CancelButton, uiText("だめならクリック"));
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });

    OpenDialog1.filter = QStringLiteral("*.exe|*.exe");
    OpenDialog1.programsOnly = true;

    setTabOrders();
    // Added pages come after the buttons in the focus chain, which stays as designed.
    contrastTabSheet = new pigmix::ContrastSettingsPage;
    configPageControl->addTab(contrastTabSheet, pigmix::uiText("コントラスト"));
    setSettings(pigmix::defaultAppSettings());
    connect(&session_, &pigmix::Session::panelStringChanged, this, &TconfigForm::showPanelString);
    // The contrast bar sets the minimum ratio too; the page shows the session's values.
    connect(&session_, &pigmix::Session::contrastSettingsChanged, this,
            [this] { contrastTabSheet->setValues(session_.settings().additions.contrast); });
}

TconfigForm::~TconfigForm() = default;

QLineEdit* TconfigForm::makeEdit(QWidget* parent, const char* name, int x, int y, int width) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFont(fixedDrawingFont());
    edit->setGeometry(x, y, width, 20);
    // The edits hold the settings: a value from the file is kept whole, however long.
    edit->setMaxLength(std::numeric_limits<int>::max());
    edit->setValidator(new FileTextValidator(edit, session_.prompts()));
    return edit;
}

// Lays the page out at fixed pixel positions to match the fixed dialog size. A longer caption
// doesn't push its neighbours aside, so widths have to be changed by hand.
void TconfigForm::buildWholePage() {
    wholeTabSheet = new QWidget;
    wholeTabSheet->setObjectName(QStringLiteral("wholeTabSheet"));
    configPageControl->addTab(wholeTabSheet, uiText("全体"));
    QWidget* page = wholeTabSheet;

    showFavFormFromInitCheckBox = makeCheckBox(
        page, "showFavFormFromInitCheckBox", uiText("起動時にお気に入りフォームを表示"), 8, 8, 224);
    showFavFormFromInitCheckBox->setToolTip(uiText("読んで字の如く|"));
    showColFormFromInitCheckBox = makeCheckBox(page, "showColFormFromInitCheckBox",
                                               uiText("起動時に色成分フォームを表示"), 8, 28, 224);
    showColFormFromInitCheckBox->setToolTip(uiText("読んで字の如く|"));
    autoSaveOnExitCheckBox = makeCheckBox(page, "autoSaveOnExitCheckBox",
                                          uiText("お気に入りは終了時に勝手に保存"), 8, 48, 224);
    autoSaveOnExitCheckBox->setToolTip(uiText("お気に入りのデータは、終了時に勝手に保存する。|"));
    showFavFormAddItemCheckBox =
        makeCheckBox(page, "showFavFormAddItemCheckBox",
                     uiText("お気に入り追加時、フォームを強制表示"), 8, 68, 224);
    showFavFormAddItemCheckBox->setToolTip(
        uiText("お気に入りにアイテムが追加される時に、\rお気に入りフォームが表示されていなければ、"
               "勝手に表示します。|"));
    showFavToolbarAddItemCheckBox =
        makeCheckBox(page, "showFavToolbarAddItemCheckBox", uiText("ツールバーの表示"), 8, 88, 112);
    setSilentHint(showFavToolbarAddItemCheckBox,
                  uiText("お気に入りフォームにツールバーを表示する"));
    showFavToolbarWidhFlatAddItemCheckBox = makeCheckBox(
        page, "showFavToolbarWidhFlatAddItemCheckBox", uiText("フラットで"), 124, 88, 96);
    setSilentHint(showFavToolbarWidhFlatAddItemCheckBox, uiText("ツールバーをフラット表示"));

    autoSaveTempDataRadioGroup = new QGroupBox(uiText("終了時、未保存の一時領域データ"), page);
    autoSaveTempDataRadioGroup->setObjectName(QStringLiteral("autoSaveTempDataRadioGroup"));
    autoSaveTempDataRadioGroup->setGeometry(240, 4, 208, 92);
    autoSaveTempDataRadioGroup->setToolTip(uiText(
        "終了時に、未保存のデータがある場合の処理\r「保存の確認をする」……確認のダイアログが出る"
        "\r「適当に～」……時刻をファイル名にして保存します\r「保存しないで終了」……"
        "保存しないで終了|"));
    // A QButtonGroup is exclusive from the start, which is why setAutoSaveTempDataItemIndex() has
    // to lift that to clear the choice.
    autoSaveTempDataButtons = new QButtonGroup(autoSaveTempDataRadioGroup);
    autoSaveTempDataButtons->setObjectName(QStringLiteral("autoSaveTempDataButtons"));
    const QString items[] = {uiText("保存の確認をする"), uiText("適当に名前を付けて終了"),
                             uiText("保存しないで終了")};
    // The loop index becomes the button's id, and the id is the value kept in the settings.
    // Reordering the captions would change the meaning of settings already stored.
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(items[i], autoSaveTempDataRadioGroup);
        item->setObjectName(QStringLiteral("autoSaveTempDataRadioGroupItem%1").arg(i));
        item->setGeometry(10, 22 + i * 22, 190, 18);
        autoSaveTempDataButtons->addButton(item, i);
    }

    baseSelectorNameLabel =
        makeLabel(page, "baseSelectorNameLabel", uiText("ベースとなるセレクタ名"), 8, 112);
    baseSelectorNameEdit = makeEdit(page, "baseSelectorNameEdit", 8, 128, 140);
    baseSelectorNameEdit->setToolTip(uiText(
        "一時領域、お気に入りのデータを CSS に出力する時、\rこの名前を元にセレクタ名をつけます。"
        "\r\r数字から始まるものや、記号、いわゆる全角文字は使わないように。|"));
    generatingCSSNameLabel =
        makeLabel(page, "generatingCSSNameLabel", uiText("生成する CSS の名前"), 160, 112);
    generatingCSSNameEdit = makeEdit(page, "generatingCSSNameEdit", 160, 128, 140);
    generatingCSSNameEdit->setToolTip(
        uiText("一時領域のデータを CSS へ吐き出す時の既定ファイル名。\r普通のダイアログが出るので、"
               "名前は変えられます。\r\rちなみに、お気に入りは fav.css で固定です。|"));
    generatingHTMLNameLabel =
        makeLabel(page, "generatingHTMLNameLabel", uiText("生成する HTML の名前"), 312, 112);
    generatingHTMLNameEdit = makeEdit(page, "generatingHTMLNameEdit", 312, 128, 136);
    generatingHTMLNameEdit->setToolTip(uiText(
        "一時領域のデータを HTML ファイルへ吐き出す時の既定ファイル名。\r普通のダイアログが出る"
        "ので、名前は変えられます。\r\rちなみに、お気に入りは fav.html で固定です。|"));
    panelsStringLabel = makeLabel(page, "panelsStringLabel", uiText("パネルの文字列"), 160, 164);
    panelsStringEdit = makeEdit(page, "panelsStringEdit", 160, 180, 288);
    panelsStringEdit->setToolTip(uiText(
        "サンプルとして表示されるパネルの文字列です。\r\rパネルの右クリックから変えられます。|"));

    languageChoice = new pigmix::LanguageChoice(page);
    languageChoice->move(8, 160);
}

void TconfigForm::buildBrowserPage() {
    browserTabSheet = new QWidget;
    browserTabSheet->setObjectName(QStringLiteral("browserTabSheet"));
    configPageControl->addTab(browserTabSheet, uiText("ブラウザ"));

    auto* fill = new QVBoxLayout(browserTabSheet);
    fill->setContentsMargins(0, 0, 0, 0);
    browserPanel = new QFrame(browserTabSheet);
    browserPanel->setObjectName(QStringLiteral("browserPanel"));
    // A lowered outer and a raised inner bevel.
    browserPanel->setFrameStyle(QFrame::Box | QFrame::Sunken);
    browserPanel->setLineWidth(1);
    browserPanel->setMidLineWidth(0);
    fill->addWidget(browserPanel);

    // The heading and row labels have no members, as nothing uses them after this; the panel owns
    // them.
    makeLabel(browserPanel, "browserNameHeadingLabel", uiText("表示名"), 48, 10);
    makeLabel(browserPanel, "browserPathHeadingLabel", uiText("ブラウザのパス"), 176, 10);

    const QString nameHint = uiText(
        "右に入れたブラウザを実行するメニューに、\r表示される文字列。\r\rIE とか Mozilla とか"
        "入れておけばいいはず。|");
    const QString pathHint = uiText(
        "実行するブラウザのフルパス。\r\r右のフォルダっぽいところをクリックすれば、\r実行ファイル"
        "が選べたり選べなかったり。|");
    const QString buttonHint = uiText("クリックで、実行ファイルが選べたり選べなかったり。|");
    // Indexed by row, so whatever uiText() returns must have at least five characters of one QChar
    // each. Row index 0 takes the first, giving "その１".
    const QString fullWidthDigits = uiText("１２３４５");
    const QIcon folder = style()->standardIcon(QStyle::SP_DirOpenIcon);
    using Handler = void (TconfigForm::*)();
    // The order ties each button to its row: handlers[i] must open the file dialog for
    // browserPathEdits[i].
    const Handler handlers[] = {
        &TconfigForm::setBrowserPath1BitBtnClick, &TconfigForm::setBrowserPath2BitBtnClick,
        &TconfigForm::setBrowserPath3BitBtnClick, &TconfigForm::setBrowserPath4BitBtnClick,
        &TconfigForm::setBrowserPath5BitBtnClick};

    for (int i = 0; i < 5; ++i) {
        // Rows are 30 pixels apart, from 28 for the first to 148 for the last. With edits 20 high,
        // that leaves a gap of 10.
        const int y = 28 + i * 30;
        // Object names count from 1 while the arrays count from 0, so index 0 becomes
        // "showBrowserName1Edit".
        const QByteArray n = QByteArray::number(i + 1);
        makeLabel(browserPanel, ("browserRow" + n + "Label").constData(),
                  uiText("その") + fullWidthDigits[i], 8, y + 4);
        showBrowserNameEdits[i] =
            makeEdit(browserPanel, ("showBrowserName" + n + "Edit").constData(), 48, y, 121);
        showBrowserNameEdits[i]->setToolTip(nameHint);
        browserPathEdits[i] =
            makeEdit(browserPanel, ("browserPath" + n + "Edit").constData(), 176, y, 241);
        browserPathEdits[i]->setToolTip(pathHint);

        auto* button = new QPushButton(folder, QString(), browserPanel);
        button->setObjectName(QString::fromLatin1("setBrowserPath" + n + "BitBtn"));
        button->setGeometry(424, y, 20, 20);
        button->setIconSize(QSize(16, 16));
        // Row 3's hint was stored with a line break before the bar.
        button->setToolTip(i == 2 ? uiText("クリックで、実行ファイルが選べたり選べなかったり。\r|")
                                  : buttonHint);
        // Copied so that the lambda can capture it by value; the handlers array is gone by the
        // time a button is clicked. The call is wrapped in guarded() here because these handlers,
        // unlike those of OK and Cancel, don't do it themselves.
        const Handler handler = handlers[i];
        connect(button, &QPushButton::clicked, this,
                [this, handler] { pigmix::guarded([&] { (this->*handler)(); }); });
        setBrowserPathBitBtns[i] = button;
    }
}

void TconfigForm::setTabOrders() {
    // Links each widget to the one before it in the list. A list with a single widget sets
    // nothing.
    auto chain = [](std::initializer_list<QWidget*> widgets) {
        QWidget* previous = nullptr;
        for (QWidget* w : widgets) {
            if (previous) QWidget::setTabOrder(previous, w);
            previous = w;
        }
    };
    chain({configPageControl, OKButton, CancelButton});
    // The order isn't the one on screen: the two tool bar boxes come last, after the panel text,
    // though they stand above the name edits.
    chain({showFavFormFromInitCheckBox, showColFormFromInitCheckBox, autoSaveOnExitCheckBox,
           showFavFormAddItemCheckBox, autoSaveTempDataButtons->button(0),
           autoSaveTempDataButtons->button(1), autoSaveTempDataButtons->button(2),
           baseSelectorNameEdit, generatingCSSNameEdit, generatingHTMLNameEdit, panelsStringEdit,
           showFavToolbarAddItemCheckBox, showFavToolbarWidhFlatAddItemCheckBox});
    // Goes along each row, name, path and button, before moving to the next one.
    std::vector<QWidget*> rows;
    for (int i = 0; i < 5; ++i) {
        rows.push_back(showBrowserNameEdits[i]);
        rows.push_back(browserPathEdits[i]);
        rows.push_back(setBrowserPathBitBtns[i]);
    }
    for (size_t i = 1; i < rows.size(); ++i) QWidget::setTabOrder(rows[i - 1], rows[i]);
}

// boolFields() and the checks of a snapshot use the same indexes. A new box needs the same place
// in both functions and a larger size in all the arrays.
std::array<QCheckBox*, 6> TconfigForm::checkBoxes() const {
    return {showFavFormFromInitCheckBox,   showColFormFromInitCheckBox,
            autoSaveOnExitCheckBox,        showFavFormAddItemCheckBox,
            showFavToolbarAddItemCheckBox, showFavToolbarWidhFlatAddItemCheckBox};
}

std::array<QLineEdit*, 14> TconfigForm::textEdits() const {
    std::array<QLineEdit*, 14> edits{baseSelectorNameEdit, generatingCSSNameEdit,
                                     generatingHTMLNameEdit, panelsStringEdit};
    // The first four places are the single edits; row i then takes 4 + 2i for its name and 5 + 2i
    // for its path. The third row (i = 2) is at 8 and 9.
    for (int i = 0; i < 5; ++i) {
        edits[4 + 2 * i] = showBrowserNameEdits[i];
        edits[5 + 2 * i] = browserPathEdits[i];
    }
    return edits;
}

namespace {

// The file values in the order of checkBoxes() and textEdits().
std::array<bool*, 6> boolFields(pigmix::AppSettings& s) {
    // The pointers lead into `s`, for reading as well as writing, so they are good only as long as
    // `s` lives.
    return {&s.showFavFormAppliRun, &s.showColFormAppliRun, &s.autoSaveFavItemOnExit,
            &s.showFavFormAddItem,  &s.showFavToolbar,      &s.showFavToolbarWithFlat};
}

std::array<std::string*, 14> textFields(pigmix::AppSettings& s) {
    std::array<std::string*, 14> fields{&s.baseSelectorName, &s.dafaultCSSName, &s.defaultHTMLName,
                                        &s.panelString};
    // Uses the same index sums as textEdits(); a mismatch would put paths into names without any
    // error.
    for (int i = 0; i < 5; ++i) {
        fields[4 + 2 * i] = &s.browsers[i].showBrowserName;
        fields[5 + 2 * i] = &s.browsers[i].BrowserPath;
    }
    return fields;
}

}  // namespace

pigmix::AppSettings TconfigForm::settings() const {
    pigmix::AppSettings values;
    // Values without a control here pass through as they were given.
    values.additions = additions_;
    // These two must follow the copy of additions_, which still holds the language and contrast
    // last given to setSettings().
    values.additions.language = languageChoice->language();
    values.additions.contrast = contrastTabSheet->values();
    const auto checks = checkBoxes();
    const auto bools = boolFields(values);
    for (size_t i = 0; i < checks.size(); ++i) *bools[i] = checks[i]->isChecked();
    values.autoSaveTempDataRadioGroup = autoSaveTempDataItemIndex();

    const auto edits = textEdits();
    const auto texts = textFields(values);
    for (size_t i = 0; i < edits.size(); ++i) {
        const QString shown = edits[i]->text();
        // The remembered bytes are used when the text equals the one they were shown as. Only the
        // texts are compared, so a value changed and then typed back also gets its original bytes.
        // Any other text is encoded anew.
        const auto kept = fileTexts_.find(edits[i]);
        // The panel text alone has a shown form that differs from its stored form, so it is
        // converted back before encoding.
        const bool panel = edits[i] == panelsStringEdit;
        *texts[i] = kept != fileTexts_.end() && kept->second.first == shown
                        ? kept->second.second
                        : editedFileText(panel ? pigmix::storedPanelText(shown) : shown);
    }
    return values;
}

void TconfigForm::setSettings(const pigmix::AppSettings& values) {
    // boolFields() and textFields() hand out writable pointers, so they need a copy rather than
    // the const argument.
    pigmix::AppSettings copy = values;
    additions_ = values.additions;
    languageChoice->setLanguage(values.additions.language);
    contrastTabSheet->setValues(values.additions.contrast);
    const auto checks = checkBoxes();
    const auto bools = boolFields(copy);
    for (size_t i = 0; i < checks.size(); ++i) checks[i]->setChecked(*bools[i]);
    setAutoSaveTempDataItemIndex(values.autoSaveTempDataRadioGroup);

    const auto edits = textEdits();
    const auto texts = textFields(copy);
    for (size_t i = 0; i < edits.size(); ++i) {
        QString shown = pigmix::fromFileText(*texts[i]);
        // Has to come before the entry below is recorded, as settings() compares the edit with the
        // converted text.
        if (edits[i] == panelsStringEdit) shown = pigmix::shownPanelText(shown);
        setEditText(edits[i], shown);
        // Replaces any earlier entry, so the bytes always belong to the settings given last.
        fileTexts_[edits[i]] = {shown, *texts[i]};
    }
}

// checkedId() gives -1 when no button is checked, which is the value for "none" used here.
int TconfigForm::autoSaveTempDataItemIndex() const { return autoSaveTempDataButtons->checkedId(); }

void TconfigForm::setAutoSaveTempDataItemIndex(int index) {
    // A stored 7 selects item 2, and -5 clears the choice. It also keeps button(index) below from
    // returning null.
    index = std::clamp(index, -1, 2);
    if (index >= 0) {
        autoSaveTempDataButtons->button(index)->setChecked(true);
        return;
    }
    // An exclusive group never lets its last checked button go; lift that while clearing.
    autoSaveTempDataButtons->setExclusive(false);
    for (QAbstractButton* b : autoSaveTempDataButtons->buttons()) b->setChecked(false);
    autoSaveTempDataButtons->setExclusive(true);
}

void TconfigForm::showPanelString(const QString& text) {
    setEditText(panelsStringEdit, text);
    // Records the new text with its bytes, so settings() returns these as they are and doesn't
    // pass the text through storedPanelText().
    fileTexts_[panelsStringEdit] = {text, pigmix::toFileText(text)};
}

bool TconfigForm::checkBrowserEntry(QLineEdit* nameEdit, QLineEdit* pathEdit) {
    // Equal answers mean that the row is either unused, with both texts empty, or complete, with
    // both filled. A name without a path, or a path without a name, goes on to the message.
    if (nameEdit->text().isEmpty() == pathEdit->text().isEmpty()) return true;
    session_.prompts().message(this, QStringLiteral("pigmix"), uiText(kBrowserMismatchMessage),
                               pigmix::MessageKind::Information, pigmix::MessageButtons::Ok);
    focusOnItsPage(configPageControl, nameEdit);
    return false;
}

void TconfigForm::selectBrowserPath(QLineEdit* edit) {
    pigmix::Prompts& prompts = session_.prompts();
    const std::optional<QString> chosen = prompts.openFile(this, OpenDialog1);
    if (!chosen) return;
    // A path the settings file cannot hold is refused like a typed character would be.
    const QStringList bad = unencodableCharacters(*chosen);
    if (!bad.isEmpty() || holdsSettingValueBreak(*chosen)) {
        prompts.message(this, QStringLiteral("pigmix"),
                        bad.isEmpty() ? uiText(kLineBreakInPathMessage)
                                      : pigmix::unencodableMessage(bad.front()),
                        pigmix::MessageKind::Warning, pigmix::MessageButtons::Ok);
        return;
    }
    setEditText(edit, *chosen);
}

void TconfigForm::OKButtonClick() {
    pigmix::guarded([this] {
        const QString defaultPanelText = uiText(pigmix::kDefaultPanelText);
        const std::pair<QLineEdit*, const QString*> completions[] = {
            {generatingCSSNameEdit, &kDefaultCSSName},
            {generatingHTMLNameEdit, &kDefaultHTMLName},
            {baseSelectorNameEdit, &kDefaultBaseSelectorName},
            {panelsStringEdit, &defaultPanelText}};
        for (const auto& [edit, fallback] : completions)
            if (edit->text().isEmpty()) setEditText(edit, *fallback);

        // The exports write these names into the program folder: plain names of files that
        // are not the program's own.
        const pigmix::AppSettings values = settings();
        const std::vector<std::string> own = session_.folder().ownFileNames();
        const std::tuple<QLineEdit*, const std::string*, QString> exportNames[] = {
            {generatingCSSNameEdit, &values.dafaultCSSName, generatingCSSNameLabel->text()},
            {generatingHTMLNameEdit, &values.defaultHTMLName, generatingHTMLNameLabel->text()}};
        for (const auto& [edit, name, label] : exportNames) {
            const std::string problem = pigmix::exportNameProblem(*name, own);
            if (problem.empty()) continue;
            session_.prompts().message(
                this, QStringLiteral("pigmix"),
                uiText("%1「%2」は使えません。%3\r\npigmix のフォルダに置く"
                       "ファイルの名前だけにしてください。")
                    .arg(label, edit->text(), pigmix::uiMessage(QString::fromStdString(problem))),
                pigmix::MessageKind::Warning, pigmix::MessageButtons::Ok);
            focusOnItsPage(configPageControl, edit);
            return;
        }

        // The panel takes the text before the browser rows are checked, and keeps it when a row
        // keeps the dialog open.
        session_.setPanelText(panelsStringEdit->text());

        for (int i = 0; i < 5; ++i)
            if (!checkBrowserEntry(showBrowserNameEdits[i], browserPathEdits[i])) return;

        // Committed here once; done() leaves an accepted dialog's settings alone.
        session_.applySettings(values);
        accept();
    });
}

void TconfigForm::CancelButtonClick() {
    pigmix::guarded([this] {
        // Must come before reject(), which ends in done() and commits what the controls hold; the
        // other way round, the cancelled edits would be committed. Without a showing there is no
        // snapshot, and the controls stay as they are.
        if (snapshot_) applyStates(*snapshot_);
        reject();
    });
}

void TconfigForm::FormShow() { snapshot_ = captureStates(); }

// Texts are taken as shown, without their bytes. fileTexts_ keeps its entries meanwhile, so a
// restored text that equals its entry is still written back with the original bytes.
TconfigForm::ControlStates TconfigForm::captureStates() const {
    ControlStates states;
    const auto checks = checkBoxes();
    for (size_t i = 0; i < checks.size(); ++i) states.checks[i] = checks[i]->isChecked();
    states.radioItem = autoSaveTempDataItemIndex();
    const auto edits = textEdits();
    for (size_t i = 0; i < edits.size(); ++i) states.texts[i] = edits[i]->text();
    states.language = languageChoice->language();
    states.page = configPageControl->currentIndex();
    states.contrast = contrastTabSheet->values();
    return states;
}

void TconfigForm::applyStates(const ControlStates& states) {
    const auto checks = checkBoxes();
    for (size_t i = 0; i < checks.size(); ++i) checks[i]->setChecked(states.checks[i]);
    // The saved item may be -1, which clears the radio buttons again.
    setAutoSaveTempDataItemIndex(states.radioItem);
    const auto edits = textEdits();
    // Set quietly, since an old text may hold characters that the edit no longer has and that the
    // validator would report as new.
    for (size_t i = 0; i < edits.size(); ++i) setEditText(edits[i], states.texts[i]);
    languageChoice->setLanguage(states.language);
    configPageControl->setCurrentIndex(states.page);
    contrastTabSheet->setValues(states.contrast);
}

void TconfigForm::showEvent(QShowEvent* event) {
    // A spontaneous event comes from the window system, for instance when a minimised window is
    // restored. Taking the snapshot then would make Cancel return to half-finished edits, and
    // centring would move the window away from where the user put it.
    if (!event->spontaneous()) {
        pigmix::centerOver(this, parentWidget());
        FormShow();
    }
    QDialog::showEvent(event);
}

void TconfigForm::keyPressEvent(QKeyEvent* event) {
    // Esc is the Cancel button; the close box, which also rejects, keeps the edits.
    if (event->matches(QKeySequence::Cancel)) {
        CancelButtonClick();
        return;
    }
    // The other keys need QDialog's handling, which among other things lets Enter press the
    // default button.
    QDialog::keyPressEvent(event);
}

void TconfigForm::done(int result) {
    // The close box keeps the edits too, silently: committed, but nothing is refreshed. OK has
    // committed them already.
    if (result != QDialog::Accepted) session_.commitSettings(settings());
    snapshot_.reset();
    QDialog::done(result);
}
