/*
 * Turns the editor's text into what the view loads: the page as bytes, or as scripts once its
 * percent-encoded length passes the limit, with the element map built from the same UTF-8 text. It
 * also makes the base address and the script that finds an element by its path. The functions keep
 * no state between calls.
 */
#include "preview/page_preparation.h"

#include "editor/editor_text.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace page_preparation {

// Unreserved characters count 1, other bytes 3 for their %XX form: "<p>" gives 3 + 1 + 3 = 7.
qsizetype addressLength(QByteArrayView bytes) {
    qsizetype length = 0;
    for (const char c : bytes) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
        length += plain ? 1 : 3;
    }
    return length;
}

PreparedPage prepare(const QByteArray& documentUtf8, text_encoding::TextEncoding encoding,
                     const QUrl& base, qsizetype addressLimit) {
    PreparedPage prepared;
    prepared.map = ElementMap::build(documentUtf8);
    LiveWebView::Page& page = prepared.page;
    page.base = base;
    if (encoding.isUtf8()) {
        page.charset = "utf-8";
        page.bytes = documentUtf8;
    } else {
        page.charset = "windows-1251";
        page.bytes = editor_text::windows1251Lines(documentUtf8);
    }
    if (addressLength(page.bytes) + 64 > addressLimit) {
        // Written into an empty page of the same charset and base instead, in pieces (the
        // engine drops a single script of many megabytes): the scripts carry the text as
        // strings, so the encoding no longer matters on the way.
        const QString text = QString::fromUtf8(documentUtf8);
        // The at == 0 test lets an empty text through once, so its document is still opened and
        // closed.
        for (qsizetype at = 0; at < text.size() || at == 0;) {
            qsizetype length = std::min(kWritePiece, text.size() - at);
            // A surrogate pair stays whole, since half of one has no UTF-8 form: the piece ends
            // one unit early and the next begins with the pair.
            if (at + length < text.size() && text[at + length - 1].isHighSurrogate())
                --length;
            // JSON does the escaping: a"b becomes ["a\"b"], and without the brackets that is a
            // script string literal.
            const QByteArray literal =
                QJsonDocument(QJsonArray{text.mid(at, length)}).toJson(QJsonDocument::Compact);
            QString script = at == 0 ? QStringLiteral("document.open();") : QString();
            script += QStringLiteral("document.write(") +
                      QString::fromUtf8(literal.mid(1, literal.size() - 2)) + QStringLiteral(");");
            at += length;
            if (at >= text.size())
                script += QStringLiteral("document.close();");
            page.writeScripts.append(script);
            if (length == 0)
                break;
        }
        page.bytes.clear();
    }
    return prepared;
}

QUrl baseFor(const QString& documentPath, const QString& programFolder) {
    if (!documentPath.trimmed().isEmpty())
        return QUrl::fromLocalFile(QFileInfo(documentPath).absoluteFilePath());
    // A folder address ends in "/", so that names resolve inside it.
    return QUrl::fromLocalFile(QDir(programFolder).absolutePath() + QLatin1Char('/'));
}

// Steps count element children only, from the root element: {1, 0} is the first child of the
// root's second child, and an empty path is the root itself. A step that leads nowhere returns
// false. An element followed again before the 800 ms are up keeps its first saved outline, so the
// blue one is never stored as the page's own.
QString followScript(const QList<int>& path) {
    QStringList steps;
    for (int step : path)
        steps.append(QString::number(step));
    return QStringLiteral(R"JS(
(function (path) {
  var n = document.documentElement;
  for (var i = 0; n && i < path.length; ++i) n = n.children[path[i]];
  if (!n) return false;
  var r = n.getBoundingClientRect();
  if (r.bottom < 0 || r.top > innerHeight || r.right < 0 || r.left > innerWidth)
    n.scrollIntoView({block: 'center', inline: 'nearest'});
  var old = window.__twOutlined;
  if (old && old.el !== n) old.el.style.outline = old.value;
  if (!old || old.el !== n) window.__twOutlined = {el: n, value: n.style.outline};
  n.style.outline = '2px solid #3b82f6';
  clearTimeout(window.__twOutlineTimer);
  window.__twOutlineTimer = setTimeout(function () {
    var o = window.__twOutlined;
    if (o) o.el.style.outline = o.value;
    window.__twOutlined = null;
  }, 800);
  return true;
})([%1]);
)JS")
        .arg(steps.join(QLatin1Char(',')));
}

} // namespace page_preparation
