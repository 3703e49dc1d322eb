#pragma once

#include "core/text_encoding.h"
#include "preview/element_map.h"
#include "preview/live_web_view.h"

#include <QList>
#include <QString>
#include <QUrl>

// What the live preview hands to its view for one version of the text, prepared off the UI
// thread: the page in the document's encoding and where its elements lie in the source.
struct PreparedPage {
    LiveWebView::Page page;
    ElementMap map;
};

namespace page_preparation {

// The engine takes a page as one data address of at most this many characters.
inline constexpr qsizetype kAddressLimit = 2 * 1024 * 1024 - 4096;
// A page written in by scripts goes in pieces of this many characters.
inline constexpr qsizetype kWritePiece = 256 * 1024;

// documentUtf8: the editor's bytes (CodeEditor::documentUtf8()).
PreparedPage prepare(const QByteArray& documentUtf8, text_encoding::TextEncoding encoding,
                     const QUrl& base, qsizetype addressLimit = kAddressLimit);

// The address relative links resolve against: the document's file, or for an untitled document
// the program folder.
QUrl baseFor(const QString& documentPath, const QString& programFolder);

// The page-side script that scrolls the element at `path` into view (only when it is out of
// sight) and outlines it for a moment; true when the element exists.
QString followScript(const QList<int>& path);

// Length of bytes as a percent-encoded data address.
qsizetype addressLength(QByteArrayView bytes);

} // namespace page_preparation
