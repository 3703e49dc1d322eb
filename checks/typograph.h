#pragma once

#include <QString>
#include <QStringView>

// Russian typography for a page's text: «ёлочки» with „лапками“ inside, dashes, ellipsis, ©,
// ® and ™, and non-breaking spaces after short words, after № and §, and between a number and
// its unit. Only text outside tags, comments, scripts, styles, PHP and <pre>/<code> changes;
// running it again changes nothing more.
namespace typograph {

struct Options {
    // Write &laquo;, &mdash;, &nbsp;... instead of the characters.
    bool namedReferences = false;
    // The document is Windows-1251: a character it lacks is written as its named reference.
    bool windows1251 = true;
};

// The new text of document[from, to): the markup state is read from the document's start, the
// rules apply only inside the range.
QString apply(QStringView document, qsizetype from, qsizetype to, const Options& options);
inline QString apply(QStringView document, const Options& options) {
    return apply(document, 0, document.size(), options);
}

} // namespace typograph
