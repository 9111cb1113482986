/*
 * Converts between list entries and what Qt drags and clipboards hold. Outgoing pairs become one
 * QMimeData with list-file text and HTML spans. For incoming data, selected cells are reduced to
 * rows and dropped URLs to list file paths.
 */
#include "ui/session/pair_mime.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <algorithm>

#include "lists/temp_file.h"
#include "ui/services/textcodec.h"

namespace pigmix {

namespace {

QString htmlEscaped(const std::string& bytes) { return fromFileText(bytes).toHtmlEscaped(); }

}  // namespace

QMimeData* pairsMimeData(const std::vector<ColorPair>& pairs) {
    // Created without a parent, so the caller owns it until it hands it on.
    auto* data = new QMimeData;
    // The list file's own quoting, so that the text reads back as the entries it came from.
    QString text = fromFileText(formatTempFile(pairs));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QString html;
    for (const ColorPair& pair : pairs)
        html += QStringLiteral("<span style=\"background-color : %1; color : %2;\">\n</span>\n")
                    .arg(htmlEscaped(pair.background), htmlEscaped(pair.textColor));
    data->setText(text);
    data->setHtml(html);
    return data;
}

std::vector<int> rowsOf(const QModelIndexList& indexes) {
    std::vector<int> rows;
    for (const QModelIndex& index : indexes)
        if (index.isValid()) rows.push_back(index.row());
    // std::unique drops only neighbouring equals, so the sort must come first: cells in rows 3, 1,
    // 3 give 1, 3.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QStringList droppedListFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls()) {
        // One URL that fails either test empties the whole result: a.csv dropped with b.txt gives
        // no files.
        if (!url.isLocalFile()) return {};
        const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
        if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) return {};
        files.append(path);
    }
    return files;
}

bool carriesFiles(const QMimeData* data) { return data && data->hasUrls(); }

}  // namespace pigmix
