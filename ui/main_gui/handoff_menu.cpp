#include "ui/main_gui/handoff_menu.h"

#include <QActionGroup>
#include <QDir>
#include <QFileInfo>

#include "export/contrast_grid.h"
#include "export/handoff_export.h"
#include "text/file_io.h"
#include "ui/services/browser_launch.h"
#include "ui/services/grid_texts.h"
#include "ui/services/guard.h"
#include "ui/services/handoff_summary.h"
#include "ui/services/prompts.h"
#include "ui/services/file_names.h"
#include "ui/services/textcodec.h"
#include "ui/services/ui_text.h"
#include "ui/session/fav_list_model.h"
#include "ui/session/program_folder.h"
#include "ui/session/session.h"
#include "ui/session/temp_list_model.h"

namespace pigmix {
namespace {

struct FormatItem {
    HandoffFormat format;
    const char* objectName;
    const char* caption;
    const char* filter;
};

const FormatItem kFormats[] = {
    {HandoffFormat::CssVariables, "CssVariables", PIGMIX_TEXT("CSS カスタムプロパティ(&C)..."),
     PIGMIX_TEXT("CSS ファイル( *.css )|*.css|すべてのファイル(*.*)|*")},
    {HandoffFormat::DesignTokens, "DesignTokens", PIGMIX_TEXT("デザイントークン(&D)..."),
     PIGMIX_TEXT("デザイントークン( *.json )|*.json|すべてのファイル(*.*)|*")},
    {HandoffFormat::GimpPalette, "GimpPalette", PIGMIX_TEXT("GIMP パレット(&G)..."),
     PIGMIX_TEXT("GIMP パレット( *.gpl )|*.gpl|すべてのファイル(*.*)|*")},
    {HandoffFormat::AdobeSwatches, "AdobeSwatches", PIGMIX_TEXT("Adobe スウォッチ(&A)..."),
     PIGMIX_TEXT("Adobe スウォッチ( *.ase )|*.ase|すべてのファイル(*.*)|*")},
};

const FormatItem& itemOf(HandoffFormat format) {
    for (const FormatItem& item : kFormats)
        if (item.format == format) return item;
    return kFormats[0];
}

}  // namespace

HandoffMenu::HandoffMenu(Session& session, QWidget* parent)
    : QMenu(uiText("エクスポート(&E)"), parent), session_(session) {
    setObjectName(QStringLiteral("handoffExportMenu"));
    menuAction()->setObjectName(QStringLiteral("handoffExportMenu"));
    QMenu* temp = addMenu(uiText("一時領域(&T)"));
    temp->setObjectName(QStringLiteral("handoffTempMenu"));
    addFormats(temp, false);
    addGrid(temp, false);
    QMenu* fav = addMenu(uiText("お気に入り(&F)"));
    fav->setObjectName(QStringLiteral("handoffFavMenu"));
    addFormats(fav, true);
    addGrid(fav, true);

    addSeparator();
    schemes_ = new QActionGroup(this);
    schemes_->setExclusive(true);
    const std::pair<const char*, const char*> schemes[] = {
        {"schemeLight", PIGMIX_TEXT("ライト(&L)")},
        {"schemeDark", PIGMIX_TEXT("ダーク(&K)")},
        {"schemeBoth", PIGMIX_TEXT("両方(&B)")}};
    for (const auto& [name, caption] : schemes) {
        QAction* action = addAction(uiText(caption));
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setToolTip(uiText("書き出す配色です。ダークは暗い配色の組を書き出します。"));
        schemes_->addAction(action);
    }
    schemes_->actions().first()->setChecked(true);
}

void HandoffMenu::addFormats(QMenu* menu, bool favourites) {
    for (const FormatItem& item : kFormats) {
        QAction* action = menu->addAction(uiText(item.caption));
        action->setObjectName(QStringLiteral("%1%2").arg(
            favourites ? QStringLiteral("favExport") : QStringLiteral("tempExport"),
            QString::fromLatin1(item.objectName)));
        const HandoffFormat format = item.format;
        connect(action, &QAction::triggered, this, [this, favourites, format] {
            guarded([&] { exportList(favourites, format); });
        });
    }
}

void HandoffMenu::addGrid(QMenu* menu, bool favourites) {
    const QString list = favourites ? QStringLiteral("fav") : QStringLiteral("temp");
    menu->addSeparator();
    QAction* save = menu->addAction(uiText("コントラスト表(&R)..."));
    save->setObjectName(list + QStringLiteral("ExportGrid"));
    save->setToolTip(uiText("背景色と文字色のすべての組み合わせの比を、HTML の表にします"));
    connect(save, &QAction::triggered, this, [this, favourites] {
        guarded([&] { exportGrid(favourites); });
    });
    QMenu* browsers = menu->addMenu(uiText("コントラスト表をブラウザで開く(&W)"));
    browsers->setObjectName(list + QStringLiteral("GridBrowserMenu"));
    browsers->menuAction()->setObjectName(browsers->objectName());
    for (int i = 0; i < 5; ++i) {
        QAction* browser = browsers->addAction(QString());
        browser->setObjectName(list + QStringLiteral("GridBrowser%1").arg(i + 1));
        connect(browser, &QAction::triggered, this, [this, favourites, i] {
            guarded([&] { openGridInBrowser(favourites, i); });
        });
    }
    // The browsers' names as the settings hold them, each time the menu opens; one without a
    // name is left unused, as in the sample page's menus.
    connect(browsers, &QMenu::aboutToShow, this, [this, browsers] {
        const QList<QAction*> items = browsers->actions();
        for (int i = 0; i < items.size(); ++i) {
            const QString name = fromFileText(session_.settings().browsers.at(static_cast<std::size_t>(i)).showBrowserName);
            items[i]->setEnabled(!name.isEmpty());
            items[i]->setText(name.isEmpty() ? uiText("登録%1(&%1)").arg(i + 1) : name);
        }
    });
}

namespace {

ContrastGrid gridOf(const Session& session, bool favourites) {
    return favourites ? contrastGridOf(session.favourites().items())
                      : contrastGridOf(session.tempList().entries());
}

void writeGrid(const std::filesystem::path& path, const ContrastGrid& grid) {
    std::string problem;
    if (!writeContrastGrid(path, grid, contrastGridTexts(), &problem)) throw FileError(problem);
}

}  // namespace

void HandoffMenu::exportGrid(bool favourites) {
    const QString tempFile = session_.tempFilePath();
    const QString baseName = favourites ? QStringLiteral("favourites")
                             : tempFile.isEmpty() ? QStringLiteral("pigmix")
                                                  : QFileInfo(tempFile).completeBaseName();
    FileDialogRequest request;
    request.title = uiText("コントラスト表");
    request.filter = uiText("HTML ファイル( *.html )|*.html|すべてのファイル(*.*)|*");
    request.defaultSuffix = QStringLiteral("html");
    request.folder = !lastFolder_.isEmpty() ? lastFolder_
                     : !favourites && !tempFile.isEmpty() ? QFileInfo(tempFile).absolutePath()
                                                          : session_.folder().folder();
    request.fileName = baseName + QStringLiteral("-contrast.html");
    const std::optional<QString> picked = session_.prompts().saveFile(this, request);
    if (!picked) return;
    const QString path = withDefaultSuffix(*picked, request.defaultSuffix, true);
    lastFolder_ = QFileInfo(path).absolutePath();
    const ContrastGrid grid = gridOf(session_, favourites);
    writeGrid(toPath(path), grid);
    QString text = uiText("コントラスト表 %1 を作りました (背景色 %2 色 × 文字色 %3 色)。")
                       .arg(QDir::toNativeSeparators(path))
                       .arg(grid.backgrounds.size())
                       .arg(grid.texts.size());
    if (grid.cut)
        text += QLatin1Char('\n') +
                uiText("色が多いため、先頭からそれぞれ %1 色までを表にしています。")
                    .arg(kContrastGridMaxColors);
    session_.prompts().message(parentWidget(), QStringLiteral("pigmix"), text, MessageKind::Plain,
                               MessageButtons::Ok);
}

void HandoffMenu::openGridInBrowser(bool favourites, int browser) {
    const std::filesystem::path page =
        session_.folder().exportFolder() /
        (favourites ? "fav_contrast_grid.html" : "contrast_grid.html");
    ProgramFolder::prepareToWrite(page);
    writeGrid(page, gridOf(session_, favourites));
    // Whether the browser starts is not reported, as with the sample page.
    startBrowser(fromFileText(session_.settings().browsers.at(static_cast<std::size_t>(browser)).BrowserPath),
                 QFileInfo(fromPath(page)).absoluteFilePath());
}

ColorScheme HandoffMenu::scheme() const {
    const int checked = static_cast<int>(schemes_->actions().indexOf(schemes_->checkedAction()));
    return checked == 1 ? ColorScheme::Dark : checked == 2 ? ColorScheme::Both : ColorScheme::Light;
}

void HandoffMenu::exportList(bool favourites, HandoffFormat format) {
    const FormatItem& item = itemOf(format);
    const QString tempFile = session_.tempFilePath();
    const QString baseName = favourites ? QStringLiteral("favourites")
                             : tempFile.isEmpty() ? QStringLiteral("pigmix")
                                                  : QFileInfo(tempFile).completeBaseName();
    FileDialogRequest request;
    request.title = uiText("エクスポート");
    request.filter = uiText(item.filter);
    request.defaultSuffix = QString::fromLatin1(handoffExtension(format).substr(1).data(),
                                                int(handoffExtension(format).size() - 1));
    request.folder = !lastFolder_.isEmpty() ? lastFolder_
                     : !favourites && !tempFile.isEmpty() ? QFileInfo(tempFile).absolutePath()
                                                          : session_.folder().folder();
    request.fileName = baseName + QLatin1Char('.') + request.defaultSuffix;
    const std::optional<QString> picked = session_.prompts().saveFile(this, request);
    if (!picked) return;
    const QString path = withDefaultSuffix(*picked, request.defaultSuffix, true);
    lastFolder_ = QFileInfo(path).absolutePath();

    HandoffOptions options;
    options.format = format;
    options.scheme = scheme();
    const auto& contrast = session_.settings().additions.contrast;
    options.minRatio = contrast.minRatioOn ? contrast.minRatio : 4.5;
    options.paletteName = baseName.toStdString();
    const HandoffReport report =
        favourites ? exportHandoff(toPath(path), options, session_.favourites().items())
                   : exportHandoff(toPath(path), options, session_.tempList().entries());
    session_.prompts().message(parentWidget(), QStringLiteral("pigmix"),
                               handoffSummary(QDir::toNativeSeparators(path), report),
                               MessageKind::Plain, MessageButtons::Ok);
}

}  // namespace pigmix
