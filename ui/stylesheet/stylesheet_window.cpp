#include "ui/stylesheet/stylesheet_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QVBoxLayout>

#include "core/minimum_shown_ratio.h"
#include "text/atomic_writer.h"
#include "text/file_io.h"
#include "ui/services/file_names.h"
#include "ui/services/dialog_placement.h"
#include "ui/services/guard.h"
#include "ui/services/prompts.h"
#include "ui/services/ui_text.h"
#include "ui/session/pair_step.h"
#include "ui/session/session.h"
#include "ui/stylesheet/stylesheet_rules_model.h"

namespace pigmix {

StylesheetWindow::StylesheetWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(session) {
    setObjectName(QStringLiteral("stylesheetForm"));
    setWindowTitle(uiText("スタイルシートを調べる"));
    model_ = new StylesheetRulesModel(this);
    sorted_ = new QSortFilterProxyModel(this);
    sorted_->setSourceModel(model_);
    sorted_->setSortRole(StylesheetRulesModel::kSortRole);

    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("stylesheetRulesView"));
    view_->setModel(sorted_);
    view_->setSortingEnabled(true);
    view_->sortByColumn(StylesheetRulesModel::LineColumn, Qt::AscendingOrder);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setWordWrap(false);
    view_->verticalHeader()->hide();
    // Fixed row heights and column widths: nothing is measured per row, so a long sheet opens
    // as fast as a short one.
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    QHeaderView* header = view_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const int em = view_->fontMetrics().horizontalAdvance(QLatin1Char('M'));
    header->resizeSection(StylesheetRulesModel::LineColumn, 5 * em);
    header->resizeSection(StylesheetRulesModel::SelectorsColumn, 20 * em);
    header->resizeSection(StylesheetRulesModel::ConditionColumn, 12 * em);
    header->resizeSection(StylesheetRulesModel::PairColumn, 13 * em);
    header->resizeSection(StylesheetRulesModel::RatioColumn, 6 * em);
    header->resizeSection(StylesheetRulesModel::VerdictColumn, 8 * em);

    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("stylesheetSummary"));
    fixButton_ = new QPushButton(uiText("合格させる(&P)"), this);
    fixButton_->setObjectName(QStringLiteral("stylesheetFixButton"));
    fixButton_->setToolTip(uiText("選んだ規則の文字色を、比を満たす一番近い色にします"));
    saveButton_ = new QPushButton(uiText("保存(&S)..."), this);
    saveButton_->setObjectName(QStringLiteral("stylesheetSaveButton"));
    saveButton_->setToolTip(uiText("直した規則を入れた写しを保存します"));
    auto* openButton = new QPushButton(uiText("開く(&O)..."), this);
    openButton->setObjectName(QStringLiteral("stylesheetOpenButton"));
    auto* closeButton = new QPushButton(uiText("閉じる"), this);
    closeButton->setObjectName(QStringLiteral("stylesheetCloseButton"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(openButton);
    buttons->addWidget(fixButton_);
    buttons->addWidget(saveButton_);
    buttons->addStretch(1);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(view_, 1);
    layout->addLayout(buttons);
    resize(68 * em, 30 * (view_->fontMetrics().height() + 6));

    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { showSelected(); });
    connect(fixButton_, &QPushButton::clicked, this, [this] { guarded([this] { fixSelected(); }); });
    connect(saveButton_, &QPushButton::clicked, this, [this] { guarded([this] { saveFixed(); }); });
    connect(openButton, &QPushButton::clicked, this, [this] { guarded([this] { chooseAndOpen(); }); });
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    updateSummary();
}

double StylesheetWindow::minRatio() const {
    const auto& contrast = session_.settings().additions.contrast;
    return contrast.minRatioOn ? contrast.minRatio : 4.5;
}

bool StylesheetWindow::chooseAndOpen() {
    FileDialogRequest request;
    request.title = uiText("スタイルシートを調べる");
    request.filter = uiText("スタイルシート( *.css )|*.css|全部( *.* )|*.*");
    request.folder = !lastFolder_.isEmpty() ? lastFolder_ : session_.folder().folder();
    const std::optional<QString> picked = session_.prompts().openFile(this, request);
    if (!picked) return false;
    lastFolder_ = QFileInfo(*picked).absolutePath();
    open(*picked);
    return true;
}

void StylesheetWindow::open(const QString& path) {
    const std::filesystem::path file = toPath(path);
    ensureReadableFile(file);  // a message that says why, as for a list
    std::string bytes = readFileBytes(file);
    const double ratio = minRatio();
    std::vector<CheckedRule> rules = checkStylesheet(bytes, ratio);
    sheet_ = std::move(bytes);
    path_ = QFileInfo(path).absoluteFilePath();
    model_->setRules(std::move(rules), ratio);
    setWindowTitle(uiText("スタイルシートを調べる") + QStringLiteral(" - ") +
                   QFileInfo(path_).fileName());
    updateSummary();
    // The first time over the main window, whole on its screen; later where the user left it.
    if (!isVisible() && parentWidget()) centerOver(this, parentWidget()->window());
    show();
    raise();
    activateWindow();
}

int StylesheetWindow::selectedRow() const {
    const QModelIndex current = view_->selectionModel()->currentIndex();
    if (!current.isValid()) return -1;
    return sorted_->mapToSource(current).row();
}

void StylesheetWindow::showSelected() {
    const int row = selectedRow();
    fixButton_->setEnabled(row >= 0 && model_->failsAt(row));
    if (row < 0) return;
    const auto pair = model_->pairAt(row);
    if (!pair) return;
    PairStep step(session_);
    session_.setBackground(pair->background);
    session_.setTextColor(pair->text);
}

void StylesheetWindow::fixSelected() {
    const int row = selectedRow();
    if (row < 0) return;
    if (!model_->failsAt(row)) {
        session_.prompts().message(this, QStringLiteral("pigmix"),
                                   model_->pairAt(row) ? uiText("この規則はもう比を満たしています。")
                                                       : uiText("この規則の色は読み取れません。"),
                                   MessageKind::Plain, MessageButtons::Ok);
        return;
    }
    const auto found = passingTextColor(model_->rules()[static_cast<std::size_t>(row)], model_->minRatio());
    if (!found) {
        session_.prompts().message(
            this, QStringLiteral("pigmix"),
            uiText("この背景色では、比 %1 を満たす文字色がありません。").arg(model_->minRatio()),
            MessageKind::Plain, MessageButtons::Ok);
        return;
    }
    model_->fix(row, *found);
    updateSummary();
    showSelected();
}

bool StylesheetWindow::saveFixed() {
    if (path_.isEmpty()) return false;
    const QFileInfo original(path_);
    FileDialogRequest request;
    request.title = uiText("直したスタイルシートを保存");
    request.filter = uiText("スタイルシート( *.css )|*.css|全部( *.* )|*.*");
    request.defaultSuffix = QStringLiteral("css");
    request.folder = original.absolutePath();
    request.fileName = original.completeBaseName() + QStringLiteral("-fixed.css");
    const std::optional<QString> picked = session_.prompts().saveFile(this, request);
    if (!picked) return false;
    const QString path = QFileInfo(withDefaultSuffix(*picked, request.defaultSuffix, true)).absoluteFilePath();
    if (QFileInfo(path).canonicalFilePath() == original.canonicalFilePath() &&
        session_.prompts().message(this, QStringLiteral("pigmix"),
                                   uiText("元のスタイルシート %1 を書き換えますか?")
                                       .arg(QDir::toNativeSeparators(path)),
                                   MessageKind::Confirmation, MessageButtons::YesNo) != Answer::Yes)
        return false;
    AtomicFileWriter writer(toPath(path));
    writer.append(withTextColors(sheet_, model_->rules(), model_->fixes()));
    writer.commit();
    session_.prompts().message(this, QStringLiteral("pigmix"),
                               uiText("%1 個の規則を直して %2 に保存しました。")
                                   .arg(model_->fixedCount())
                                   .arg(QDir::toNativeSeparators(path)),
                               MessageKind::Plain, MessageButtons::Ok);
    return true;
}

void StylesheetWindow::updateSummary() {
    const int total = model_->rowCount();
    const int fails = model_->countWhere([](const StylesheetRulesModel& m, int row) { return m.failsAt(row); });
    const int unknown = model_->countWhere(
        [](const StylesheetRulesModel& m, int row) { return !m.pairAt(row).has_value(); });
    if (path_.isEmpty()) {
        summary_->setText(uiText("スタイルシートを開いてください。"));
    } else {
        summary_->setText(uiText("%1 個の規則 (比 %2 以上で合格): 合格 %3、不合格 %4、不明 %5、直した %6")
                              .arg(total)
                              .arg(model_->minRatio())
                              .arg(total - fails - unknown)
                              .arg(fails)
                              .arg(unknown)
                              .arg(model_->fixedCount()));
    }
    saveButton_->setEnabled(model_->fixedCount() > 0);
    const int row = selectedRow();
    fixButton_->setEnabled(row >= 0 && model_->failsAt(row));
}

}  // namespace pigmix
