#include "core/file_dialog_setup.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace {

// Widths for the detail view's columns from texts as long as the longest they show: a size,
// and a date and time in the user's format (as the file model writes them).
void widenColumns(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return;
    QHeaderView* header = tree->header();
    const QFontMetrics metrics(tree->font());
    const QLocale locale = QLocale::system();
    const int pad = 3 * metrics.averageCharWidth() +
                    2 * tree->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QString samples[] = {
        QString(),
        locale.formattedDataSize(qint64(999.99 * 1024 * 1024 * 1024)),
        QString(),
        locale.toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat),
    };
    for (int section = 1; section < header->count() && section < 4; ++section) {
        const QString label = tree->model()
                                  ? tree->model()->headerData(section, Qt::Horizontal).toString()
                                  : QString();
        const int wanted = std::max(metrics.horizontalAdvance(samples[section]),
                                    metrics.horizontalAdvance(label)) +
                           pad;
        if (header->sectionSize(section) < wanted)
            header->resizeSection(section, wanted);
    }
    // The kind of file ("HTML document") is known once the folder is read.
    if (auto* files = dialog.findChild<QFileSystemModel*>()) {
        QObject::connect(files, &QFileSystemModel::directoryLoaded, tree, [tree] {
            QHeaderView* h = tree->header();
            if (h->count() <= 2)
                return;
            const int before = h->sectionSize(2);
            tree->resizeColumnToContents(2);
            if (h->sectionSize(2) < before)
                h->resizeSection(2, before);
        });
    }
}

int columnsWidth(QFileDialog& dialog) {
    auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree)
        return 0;
    int width = 0;
    for (int section = 0; section < tree->header()->count(); ++section)
        if (!tree->header()->isSectionHidden(section))
            width += tree->header()->sectionSize(section);
    return width;
}

} // namespace

void setUpFileDialog(QFileDialog& dialog, const Prompter::FileRequest& request) {
    using Kind = Prompter::FileRequest::Kind;
    dialog.setWindowTitle(request.title);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(request.kind == Kind::Save ? QFileDialog::AcceptSave
                                                    : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The Save As dialog replaces an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, request.patternsHidden);
    dialog.setNameFilters(request.filters);
    if (request.filterIndex >= 1 && request.filterIndex <= request.filters.size())
        dialog.selectNameFilter(request.filters.at(request.filterIndex - 1));
    // Nothing remembered yet: the user's own folder, not wherever the program was started.
    const QString start = request.startPath.isEmpty() ? QString()
                          : QFileInfo(request.startPath).isRelative()
                              ? QDir::home().filePath(request.startPath)
                              : request.startPath;
    if (start.isEmpty()) {
        dialog.setDirectory(QDir::home());
    } else if (QFileInfo(start).isDir()) {
        dialog.setDirectory(start);
    } else {
        dialog.setDirectory(QFileInfo(start).absolutePath());
        dialog.selectFile(start);
    }
    dialog.setViewMode(QFileDialog::Detail);
    // No bar of places.
    if (auto* places = dialog.findChild<QWidget*>(QStringLiteral("sidebar")))
        places->hide();
    widenColumns(dialog);
    // Wide enough for every column, as far as the screen allows.
    QSize size = dialog.sizeHint().expandedTo(QSize(columnsWidth(dialog) + 80, 420));
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size() * 9 / 10);
    dialog.resize(size);
}
