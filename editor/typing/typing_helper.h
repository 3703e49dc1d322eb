#pragma once

#include "editor/typing/typing_context.h"
#include "editor/typing/typing_settings.h"
#include "editor/typing/web_names.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

class CodeEditor;

// The typing help of one editor: completion lists (Scintilla's own auto-completion list),
// closing tags, and the marks on the tag and bracket pairs at the caret. The word lists are read
// from their file at the first list; a file that cannot be read or parsed is reported once
// (reportFailure) and the lists stay empty.
class TypingHelper : public QObject {
    Q_OBJECT

public:
    using ReportFailure = std::function<void(const QString& path, const QString& reason)>;

    TypingHelper(CodeEditor& editor, QString namesPath, ReportFailure reportFailure,
                 QObject* parent = nullptr);
    ~TypingHelper() override;

    void setSettings(const TypingSettings& settings);
    const TypingSettings& settings() const { return m_settings; }

    // The language of the editor's highlighting scheme.
    typing::Language documentLanguage() const;
    // The list for the caret, as Ctrl+Shift+Space opens it (even before any letter).
    void showList();
    // Moves the caret to the partner of the tag or bracket at the caret; false when none.
    bool jumpToPartner();

    // The word lists, read on first use.
    const typing::WebNames& names();
    bool namesLoaded() const { return m_names.has_value(); }

    // Tests: the pair marks as set (byte ranges in the document).
    static constexpr int kPairIndicator = 9;

protected:
    // Ctrl+Shift+Space and Ctrl+Shift+M reach the editor as keys whatever the window binds.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyColours();
    void onCharAdded(int ch);
    void onUpdateUi(int updated);
    void open(const typing::Context& context);
    void closeTag();
    void markPairs();
    void clearPairMarks();
    std::string textBefore(long position, long bytes) const;
    std::string textAfter(long position, long bytes) const;
    long caret() const;

    CodeEditor& m_editor;
    QString m_namesPath;
    ReportFailure m_reportFailure;
    TypingSettings m_settings;
    std::optional<typing::WebNames> m_names;
    typing::ListKind m_openKind = typing::ListKind::None;
    long m_background = -1; // the editor's background the mark colours were chosen for
    long m_markStart = -1;  // the marked tags, to clear exactly them
    long m_markEnd = -1;
    long m_partnerStart = -1;
    long m_partnerEnd = -1;
};
