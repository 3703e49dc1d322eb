#pragma once

class CodeEditor;
class QPagedPaintDevice;
class QPaintDevice;

// Printing the editor's text: every line, top to bottom, in the editor's font with each
// character's highlighting colour; one printed line per text line (a long line is cut at the
// right edge of the printable area, never wrapped); line pitch = the font's height + 2 device
// pixels; a new page whenever the next line would pass the bottom of the printable area.
struct PrintLayout {
    int fontHeight = 0; // device pixels
    int pitch = 0;      // fontHeight + 2
    int pageWidth = 0;  // the printable area
    int pageHeight = 0;
    // How many lines fit on one page: the last one may end exactly at the bottom.
    int linesPerPage() const;
};

PrintLayout printLayout(const CodeEditor& editor, const QPaintDevice& device);

// Prints on the device (a QPrinter or a QPdfWriter); false when painting could not begin.
bool printEditor(CodeEditor& editor, QPagedPaintDevice& device);
