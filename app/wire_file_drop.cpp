#include "app/wire_file_drop.h"

#include "app/tmain.h"
#include "documents/documents_controller.h"
#include "editor/code_editor.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

// The first local file of a drop; empty for text and for remote addresses.
QString droppedFile(const QMimeData* mime) {
    if (!mime || !mime->hasUrls())
        return {};
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            return url.toLocalFile();
    return {};
}

class FileDropFilter : public QObject {
public:
    FileDropFilter(TMAIN& main, DocumentCommands& files) : QObject(&main), m_files(files) {
        setObjectName(QStringLiteral("FileDrop"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (droppedFile(drag->mimeData()).isEmpty())
                return false;
            drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QString path = droppedFile(drop->mimeData());
            if (path.isEmpty())
                return false;
            drop->acceptProposedAction();
            // Opened once the drop is over: the save-before-open question is modal, and the
            // program the file was dragged from must not wait for the user's answer.
            QTimer::singleShot(0, this, [this, path] { m_files.openDropped(path); });
            return true;
        }
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    DocumentCommands& m_files;
};

} // namespace

void wireFileDrop(TMAIN& main, DocumentsController& documents) {
    auto* filter = new FileDropFilter(main, documents.files());
    // The editor takes drops in its viewport; the rest of the window in the window itself.
    main.setAcceptDrops(true);
    main.installEventFilter(filter);
    main.editor()->viewport()->installEventFilter(filter);
}
