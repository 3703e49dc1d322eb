// Every markup insertion command on a 100,000-line document, caret and selection in its middle.
// Target: median under 20 ms per command, repaint included. "Part/..." rows time the procedures'
// own work without the editor's write.

#include "core/document_state.h"
#include "core/prompter.h"
#include "editor/code_editor.h"
#include "markup/colour_command.h"
#include "markup/insertion_text.h"
#include "markup/markup_inserter.h"
#include "markup/tag_commands.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// Always picks the same colour.
class FixedColourPrompter : public Prompter {
public:
    // 0 is QDialog::Rejected, so a command that opens a dialog through this prompter sees it as
    // cancelled at once, and no modal loop stalls the run.
    int exec(QDialog&) override { return 0; }
    FileAnswer chooseFile(QWidget*, const FileRequest&) override { return {}; }
    std::optional<QColor> chooseColor(QWidget*, const QColor&) override {
        return QColor(0x12, 0x34, 0x56);
    }
    void message(QWidget*, Icon, const QString&, const QString&) override {}
};

// Declaration order matters: inserter is built from editor and document, and colour from inserter
// and prompter, so each must stand below what it uses.
struct Setup {
    CodeEditor editor;
    DocumentState document;
    FixedColourPrompter prompter;
    MarkupInserter inserter{editor, document, [] {}};
    ColourCommand colour{inserter, prompter, nullptr};

    QString original;

    // The window is shown and its first events are handled here, so that start-up layout and
    // painting stay out of the measurements.
    Setup() {
        for (int i = 0; i < 100000; ++i)
            original +=
                QStringLiteral("<p>Line %1 of the benchmark document, with some text.</p>\r\n")
                    .arg(i);
        editor.setEditorText(original);
        editor.resize(800, 600);
        editor.show();
        QCoreApplication::processEvents();
    }
};

// Set in main before any benchmark runs; main's unique_ptr owns the object. The registered
// callbacks read this pointer when they are called.
Setup* setup = nullptr;

void runInsertion(benchmark::State& state, const std::function<void()>& command, bool select) {
    for (auto _ : state) {
        state.PauseTiming();
        // Back to the original text, so that the middle line does not grow from run to run.
        setup->editor.setEditorText(setup->original);
        if (select)
            setup->editor.setSelection(50000, 3, 50000, 8);
        else
            setup->editor.setCursorPosition(50000, 3);
        // Handles the events left by the reset while the clock is stopped, so they are not charged
        // to the command.
        QCoreApplication::processEvents();
        state.ResumeTiming();
        command();
        // Inside the timed part, so that the repaint the command asks for is counted.
        QCoreApplication::processEvents();
    }
}

void registerInsertion(const QString& name, std::function<void()> command) {
    for (bool select : {false, true}) {
        const QString full =
            name + (select ? QStringLiteral("/selection") : QStringLiteral("/caret"));
        // The command is captured by value because the benchmark runs after this function has
        // returned. One iteration in each of 15 repetitions makes the reported median that of 15
        // single commands.
        benchmark::RegisterBenchmark(
            full.toStdString().c_str(),
            [command, select](benchmark::State& state) { runInsertion(state, command, select); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(15)
            ->ReportAggregatesOnly(true);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto s = std::make_unique<Setup>();
    setup = s.get();

    // The lambdas keep a reference to row and use it only in RunSpecifiedBenchmarks, so the
    // command tables must outlive these loops.
    for (const auto& row : tag_commands::wrapCommands())
        registerInsertion(QStringLiteral("Action%1").arg(commandNumber(row.id)),
                          [&row] { tag_commands::run(row, setup->inserter); });
    for (const auto& row : tag_commands::fragmentCommands())
        registerInsertion(QStringLiteral("Action%1").arg(commandNumber(row.id)),
                          [&row] { tag_commands::run(row, setup->inserter); });
    registerInsertion(QStringLiteral("Action32"), [] { setup->colour.run(); });
    registerInsertion(QStringLiteral("Symbol"),
                      [] { setup->inserter.InsertAtSelectionStart(QStringLiteral("&#161;")); });

    // The procedures' own share: reading the whole text, and reading it plus building the new
    // one, without the write.
    registerInsertion(QStringLiteral("Part/read"),
                      [] { benchmark::DoNotOptimize(setup->editor.editorText()); });
    // Subtracting Part/read from this row leaves the cost of building the new text.
    registerInsertion(QStringLiteral("Part/read+build"), [] {
        CodeEditor& e = setup->editor;
        benchmark::DoNotOptimize(insertion_text::wrapped(e.editorText(), e.selectionStart(),
                                                         e.selectionLength(), u"<b>", u"</b>"));
    });

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
