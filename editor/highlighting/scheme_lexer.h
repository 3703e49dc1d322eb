#pragma once

#include "editor/highlighting/line_colourer.h"

#include <Qsci/qscilexercustom.h>

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class HighlightScheme;

// Colours an editor's text by a HighlightScheme, lazily: only the lines Scintilla asks for, each
// from the state the line before it ended in. The end state of every line is kept, and edits are
// followed (SCN_MODIFIED), so that after an edit the restyling stops at the first line whose end
// state is what it was before: the lines after it keep their styles. Lines whose start state has
// changed are restyled when Scintilla next asks for them.
//
// Scintilla style numbers: HighlightStyle values, except web and mail addresses in kUrlStyle.
// Fonts: the editor's font face and size for every style; styles add only bold, italic,
// underline (addresses) and colours.
class SchemeLexer : public QsciLexerCustom {
    Q_OBJECT

public:
    static constexpr int kUrlStyle = 100;
    // Style s + kTwinStyles looks like style s (see appendCutStyles()).
    static constexpr int kTwinStyles = 32;
    // Set to true on an editor that emits SCN_MODIFIED for every completed insertion and
    // deletion although its modification event mask leaves them out.
    static constexpr const char* kReportsEditsProperty = "reportsEdits";

    explicit SchemeLexer(QObject* parent = nullptr);
    ~SchemeLexer() override;

    // Installs the lexer in the editor without colouring the whole text at once (QsciScintilla's
    // setLexer would): the editor asks for what it shows.
    void attach(QsciScintilla& editor);

    // nullptr: all text plain. Changing the scheme or the underlining restyles lazily.
    void setScheme(const HighlightScheme* scheme);
    const HighlightScheme* scheme() const { return m_scheme; }
    void setUnderlineLinks(bool on);
    bool underlineLinks() const { return m_underlineLinks; }

    // The editor's font and its plain text and background colours.
    void setBaseLook(const QFont& font, const QColor& text, const QColor& paper);

    // Sends every style's colours and fonts to the editor again; runs by itself when the
    // scheme's colours change.
    void refreshStyles();

    // End states of lines [0, states.size()) found while the text was loaded (StateScan), with
    // this lexer's scheme and underlining: the pre-scan goes on after them. Ignored when there
    // are more of them than lines.
    void takeScan(std::vector<std::uint8_t> states);

    // For tests and benchmarks: lines coloured since construction, and a line's kept end state.
    std::int64_t linesColoured() const { return m_linesColoured; }
    LineState lineEndState(int line) const;
    int scannedLines() const { return m_scanLines; }

    const char* language() const override;
    QString description(int style) const override;
    QColor defaultColor(int style) const override;
    QColor defaultPaper(int style) const override;
    QFont defaultFont(int style) const override;
    bool defaultEolFill(int style) const override;
    void setEditor(QsciScintilla* editor) override;
    void styleText(int start, int end) override;

private:
    long send(unsigned int message, unsigned long wParam = 0, long lParam = 0) const;
    void onModified(int position, int type, const char* text, int length, int linesAdded);
    void resetTracking();
    void markStale(int from, int to);
    void restyleAll();
    void checkTracking(int lineCount, int firstLine);
    void stylePlain(int firstLine, int lastLine);
    void colourLines(int first, int last, LineState state, bool bookkeeping);
    void appendCutStyles(const char* line);

    // Whole lines of text from Scintilla's buffer, read without moving its gap.
    struct Block {
        long start = 0;
        long end = 0;
        int lines = 0;
        const char* text = nullptr;
    };
    Block blockFrom(int line, long bytes);
    // The pre-scan: end states only, so that colouring can start at any line.
    void scanTo(int line, qint64 budgetNs = 0);
    LineState scannedEndState(int line) const;
    void scheduleIdleWork();
    void idleSlice();
    void flushStyles();
    int scintillaStyle(int style) const { return style == HighlightStyle::Url ? kUrlStyle : style; }

    QPointer<const HighlightScheme> m_scheme;
    QMetaObject::Connection m_schemeConnection;
    bool m_underlineLinks = false;
    QFont m_font;
    QColor m_text = Qt::black;
    QColor m_paper = Qt::white;
    bool m_attaching = false;

    // End state of every line (LineState::pack), index-aligned with the editor's lines.
    std::vector<std::uint8_t> m_states;
    // Lines [0, m_validLines) have been coloured, and those outside the stale ranges still fit
    // their texts and start states. Stale: edited since, or coloured from a start state the line
    // before no longer ends in. Sorted, disjoint, inclusive ranges of lines.
    int m_validLines = 0;
    std::vector<std::pair<int, int>> m_stale;
    // Whether edits reach onModified (the editor's modification event mask lets them through);
    // without them only Scintilla's own lazy restyling is used.
    bool m_tracking = false;

    // End states of lines [0, m_scanLines) as the pre-scan found them (the same as colouring
    // gives); index-aligned with the editor's lines.
    std::vector<std::uint8_t> m_scan;
    int m_scanLines = 0;
    // The last line coloured ahead by a jump, until the lines before it are coloured too (-1).
    int m_shownLast = -1;
    std::vector<char> m_copy; // a block that straddles Scintilla's gap
    bool m_bigPositionCache = false;
    QTimer m_idle;   // pre-scan and colouring skipped by a jump, in slices
    QTimer m_rescan; // the pre-scan resumes a while after the last edit

    // Very long lines keep resume points (about every few kilobytes) from their colouring, so
    // that an edit in one recolours only from the point before it to where the colouring agrees
    // with the one before again, not the whole line. Keyed by line; dropped when lines come or
    // go. The edited offsets since the colouring: [dirtyFrom, dirtyTo], -1 when none.
    struct LongLine {
        std::vector<ResumePoint> points;
        LineState start; // the state the line was coloured from
        long dirtyFrom = -1;
        long dirtyTo = -1;
    };
    void noteLongLineEdit(int line, long offset, long length, bool insert);
    LineState colourLongLine(int line, const char* text, long n, LineState state);
    std::map<int, LongLine> m_longLines;
    ResumeWatch m_watch;
    long m_longLineStop = -1; // where colourLongLine stopped: the rest keeps its styles

    std::vector<StyleRun> m_runs;
    std::string m_styleBytes;
    std::int64_t m_linesColoured = 0;
};
