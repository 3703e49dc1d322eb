#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <vector>

// The HTML check: the page checked as HTML5 by the HTML Tidy library, which only reports (it is
// given the text in memory and nothing it produces is used). Plain functions, safe to run on a
// worker thread.
namespace html_check {

enum class Severity { Error, Warning };

struct Message {
    int line = 0;   // 1-based, as the checker counts (every line break is one)
    int column = 0; // 1-based, in characters
    Severity severity = Severity::Warning;
    QString key;  // the checker's message key, e.g. "MISSING_ENDTAG_FOR"
    QString text; // in Russian where translated, else the checker's own text
};

// The page's UTF-8 bytes with every PHP block ("<?php ... ?>", "<?= ... ?>", "<? ... ?>", not
// "<?xml") blanked out: each of its characters becomes one space and its line breaks stay, so
// lines and columns of the rest are unchanged.
QByteArray blankPhp(const QByteArray& utf8);

// Checks UTF-8 bytes; PHP blocks are skipped. Messages come in the checker's order. When cancel
// becomes true the check stops collecting and returns what it has.
std::vector<Message> check(const QByteArray& utf8, const std::atomic_bool* cancel = nullptr);

} // namespace html_check
