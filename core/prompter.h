#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QDialog;
class QWidget;

// Every question the program asks the user goes through here: the program's own modal windows
// (confirmations, the missing-file window, dialogs), the file and colour choosers and message
// boxes. The real one shows real windows; tests install a scripted one.
class Prompter {
public:
    virtual ~Prompter() = default;

    // Shows one of the program's own windows modally; returns its QDialog result code.
    virtual int exec(QDialog& dialog) = 0;

    struct FileRequest {
        enum class Kind { Open, Save };
        Kind kind = Kind::Open;
        QString title;
        QString startPath;   // folder and prefilled name
        QStringList filters; // "Label (*.a *.b)" in dialog order
        int filterIndex = 1; // 1-based
        // The dialog shows each filter without its final "(patterns)" group: for labels that
        // hold their own pattern text, as "Label (*.a, *.b) (*.a *.b)".
        bool patternsHidden = false;
    };
    struct FileAnswer {
        bool accepted = false;
        QString path;
        int filterIndex = 1; // the type chosen, 1-based
    };
    virtual FileAnswer chooseFile(QWidget* parent, const FileRequest& request) = 0;

    virtual std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) = 0;

    enum class Icon { Information, Warning, Error };
    virtual void message(QWidget* parent, Icon icon, const QString& title, const QString& text) = 0;

    // A file operation failed: the message names the file and the reason.
    void fileError(QWidget* parent, const QString& path, const QString& reason);
};

// Shows real Qt windows.
class QtPrompter : public Prompter {
public:
    int exec(QDialog& dialog) override;
    FileAnswer chooseFile(QWidget* parent, const FileRequest& request) override;
    std::optional<QColor> chooseColor(QWidget* parent, const QColor& initial) override;
    void message(QWidget* parent, Icon icon, const QString& title, const QString& text) override;
};
