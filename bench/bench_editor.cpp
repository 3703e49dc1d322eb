// What the user sees of the editor on large files, through the real program: a main window
// in a throw-away program folder opens files the way Open does (readIntoEditor), on the
// offscreen platform. Opening 10 and 50 MB until the first page is painted (time, peak RSS and
// what stays), a document "ready" (open, Ctrl+End, the last page coloured), the first 20 keys
// after a load, a key and the idle caret on a 10 MB single-line file, and a 50 MB save with the
// longest the window went without answering. The older editor-only cases follow.
#include "app/startup.h"
#include "app/tmain.h"
#include "bench/realistic_document.h"
#include "bench/silent_prompter.h"
#include "core/cp1251.h"
#include "core/document_state.h"
#include "core/prompter.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

constexpr qsizetype kFileBytes = qsizetype(50) << 20;

const QByteArray& document() {
    static const QByteArray bytes = realisticDocument(kFileBytes);
    return bytes;
}

double statusBytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toDouble() * 1024;
    }
    return 0;
}

double residentBytes() {
    return statusBytes("VmRSS:");
}

// The peak resident size since resetPeak() (VmHWM).
double peakBytes() {
    return statusBytes("VmHWM:");
}

void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

HighlightSchemes& schemes() {
    static HighlightSchemes all;
    return all;
}

// --- The real program --------------------------------------------------------------------------

// A program folder with the documents the benchmarks open, and the program started in it.
struct Program {
    QTemporaryDir dir;
    SilentPrompter prompter;
    std::unique_ptr<TMAIN> main;

    Program() {
        QDir d(dir.path());
        for (const char* sub : {"Setting/CreateCSS", "Scripts", "Archive", "Help"})
            d.mkpath(QLatin1String(sub));
        write(QStringLiteral("Scripts/Baze.dat"), QByteArray());
        write(QStringLiteral("Setting.ini"),
              "[MAIN]\r\nLogoOnLoad=0\r\n[OPTIONS]\r\nAutoSave=0\r\nCopyFile=0\r\n");
        main = startProgram(ProgramFolder(dir.path()), prompter, QString());
        main->resize(1000, 700);
        QCoreApplication::processEvents();
    }
    ~Program() { main.reset(); }
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }
    CodeEditor& editor() const { return *main->editor(); }
};

Program* g_program = nullptr; // ended by main(), before the application

Program& program() {
    if (!g_program)
        g_program = new Program;
    return *g_program;
}

void sendKey(QWidget& target, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(&target, &release);
}

// The documents, outside the program folder: realistic pages of 10 and 50 MB and a 10 MB page on
// one line (minified).
QString documentFile(int which) {
    static QTemporaryDir* folder = new QTemporaryDir; // lives as long as the process
    static bool written[3] = {};
    static const char* names[3] = {"page10.html", "page50.html", "minified.html"};
    const QString path = folder->filePath(QLatin1String(names[which]));
    if (!written[which]) {
        QByteArray bytes = realisticDocument(which == 1 ? kFileBytes : qsizetype(10) << 20);
        if (which == 2)
            bytes.replace("\r\n", " ");
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        written[which] = true;
    }
    return path;
}

qint64 fileSize(const QString& path) {
    return QFileInfo(path).size();
}

void paintNow(CodeEditor& editor) {
    editor.viewport()->repaint();
}

// Opens a file the way Open does and paints its first page.
void openFile(const QString& path) {
    Program& p = program();
    p.main->loadAndBind(path);
    p.main->document().documentModified.set(false);
    paintNow(p.editor());
}

// Empties the editor between runs (not measured).
void closeDocument() {
    Program& p = program();
    p.editor().setText(QString());
    QCoreApplication::processEvents();
}

// The longest the event loop went without turning while work ran: a 5 ms timer notes its gaps.
class AnswerWatch {
public:
    AnswerWatch() {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this] { m_longest = std::max(m_longest, m_clock.restart()); });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Turns the event loop until the last page is coloured (the end of the text is styled).
void untilLastPageColoured(CodeEditor& editor) {
    const long last = editor.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    while (editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < last)
        QCoreApplication::processEvents();
    paintNow(editor);
}

const char* documentName(int which) {
    return which == 0 ? "10 MB" : which == 1 ? "50 MB" : "10 MB on one line";
}

void BM_OpenFile(benchmark::State& state) {
    const int which = int(state.range(0));
    const QString path = documentFile(which);
    double peak = 0, stays = 0;
    for (auto _ : state) {
        // A fresh program each time: Scintilla keeps the buffers of a text it held before.
        state.PauseTiming();
        delete g_program;
        g_program = nullptr;
        program();
        QCoreApplication::processEvents();
        const double before = residentBytes();
        resetPeak();
        state.ResumeTiming();
        openFile(path);
        state.PauseTiming();
        peak = std::max(peak, peakBytes() - before);
        stays = residentBytes() - before;
        state.ResumeTiming();
    }
    state.counters["peak_x_file"] = peak / double(fileSize(path));
    state.counters["stays_x_file"] = stays / double(fileSize(path));
    state.SetLabel(documentName(which));
}

// The table's "ready": open, Ctrl+End, the last page coloured.
void BM_Ready(benchmark::State& state) {
    const int which = int(state.range(0));
    const QString path = documentFile(which);
    qint64 longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        closeDocument();
        state.ResumeTiming();
        openFile(path);
        CodeEditor& e = program().editor();
        AnswerWatch watch;
        sendKey(e, Qt::Key_End, Qt::ControlModifier);
        paintNow(e);
        untilLastPageColoured(e);
        longest = std::max(longest, watch.longestMs());
    }
    state.counters["longest_unanswered_ms"] = double(longest);
    state.SetLabel(documentName(which));
}

// Ctrl+End on an open document until its last page is coloured.
void BM_CtrlEndColoured(benchmark::State& state) {
    const QString path = documentFile(1);
    for (auto _ : state) {
        state.PauseTiming();
        closeDocument();
        openFile(path);
        state.ResumeTiming();
        CodeEditor& e = program().editor();
        sendKey(e, Qt::Key_End, Qt::ControlModifier);
        paintNow(e);
        untilLastPageColoured(e);
    }
    state.SetLabel("50 MB, HTML scheme");
}

// The first 20 keys typed after a load, each with its repaint: the slowest key is the figure.
void BM_FirstKeys(benchmark::State& state) {
    const QString path = documentFile(1);
    double slowest = 0, total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        closeDocument();
        openFile(path);
        CodeEditor& e = program().editor();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        QElapsedTimer all;
        all.start();
        for (int k = 0; k < 20; ++k) {
            QElapsedTimer one;
            one.start();
            sendKey(e, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
            paintNow(e);
            slowest = std::max(slowest, one.nsecsElapsed() / 1e6);
        }
        total = all.nsecsElapsed() / 1e6;
    }
    state.counters["slowest_key_ms"] = slowest;
    state.counters["twenty_keys_ms"] = total;
    state.SetLabel("50 MB");
}

// A 10 MB single-line file: a typed key (with repaint) and a caret move in the line.
void BM_LongLineKey(benchmark::State& state) {
    const QString path = documentFile(2);
    closeDocument();
    openFile(path);
    CodeEditor& e = program().editor();
    e.setCursorPosition(0, 5000);
    paintNow(e);
    bool type = true;
    for (auto _ : state) {
        if (type)
            sendKey(e, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        else
            sendKey(e, Qt::Key_Left, Qt::NoModifier);
        paintNow(e);
        type = !type;
    }
    state.SetLabel("10 MB on one line: a key and a caret move");
}

// The same file left idle for two seconds (the caret blinks): the longest the window did not
// answer.
void BM_LongLineIdle(benchmark::State& state) {
    const QString path = documentFile(2);
    closeDocument();
    openFile(path);
    CodeEditor& e = program().editor();
    e.setFocus();
    e.setCursorPosition(0, 5000);
    qint64 longest = 0;
    for (auto _ : state) {
        AnswerWatch watch;
        QElapsedTimer idle;
        idle.start();
        while (idle.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        longest = watch.longestMs();
    }
    state.counters["longest_unanswered_ms"] = double(longest);
    state.SetLabel("10 MB on one line, idle 2 s");
}

// Ctrl+S on a modified 50 MB document, the archive copy on: until the file is written, with
// the longest the window went without answering.
void BM_Save(benchmark::State& state) {
    const QString path = documentFile(1);
    Program& p = program();
    closeDocument();
    p.write(QStringLiteral("saved.html"), QByteArray());
    openFile(path);
    p.main->loadAndBind(p.path(QStringLiteral("saved.html")));
    openFile(path);
    p.main->document().bind(p.path(QStringLiteral("saved.html")));
    p.main->options().copyFile = state.range(0) != 0;
    qint64 longest = 0;
    for (auto _ : state) {
        p.main->document().documentModified.set(true);
        AnswerWatch watch;
        p.main->commands().run(CommandId::Save);
        while (p.main->document().documentModified)
            QCoreApplication::processEvents();
        longest = std::max(longest, watch.longestMs());
    }
    p.main->options().copyFile = false;
    state.counters["longest_unanswered_ms"] = double(longest);
    state.SetLabel(state.range(0) ? "50 MB, archive copy on" : "50 MB");
}

void repaintNow(CodeEditor& editor) {
    editor.viewport()->repaint();
}

// Opens the document the way the program does (decode, whole-text write) and shows it with its
// first page painted (and so styled).
std::unique_ptr<CodeEditor> openDocument(bool highlighted) {
    auto editor = std::make_unique<CodeEditor>();
    editor->resize(1000, 700);
    if (highlighted)
        editor->setHighlighter(&schemes().scheme(SchemeId::Html));
    editor->setEditorText(cp1251::decode(document()));
    editor->show();
    repaintNow(*editor);
    QCoreApplication::processEvents();
    return editor;
}

// One loaded editor per look, kept for the operations below (and gone before the application).
std::unique_ptr<CodeEditor> g_loaded[2];

CodeEditor& loaded(bool highlighted) {
    std::unique_ptr<CodeEditor>& slot = g_loaded[highlighted ? 1 : 0];
    if (!slot)
        slot = openDocument(highlighted);
    return *slot;
}

enum Where { Start, Middle, End };

void placeCaret(CodeEditor& editor, Where where) {
    const qsizetype length = editor.editorTextLength() - 2;
    editor.setSelectionLength(0);
    editor.setSelectionStart(int(where == Start ? 10 : where == Middle ? length / 2 : length));
    editor.ensureCursorVisible();
    repaintNow(editor);
}

const char* lookName(bool highlighted) {
    return highlighted ? "HTML scheme" : "plain";
}

// --- The editor alone (older cases) ------------------------------------------------------------

void BM_Open(benchmark::State& state) {
    const bool highlighted = state.range(0) != 0;
    document(); // built once, outside the measurement
    double memory = 0;
    for (auto _ : state) {
        const double before = residentBytes();
        auto editor = openDocument(highlighted);
        state.PauseTiming();
        memory = residentBytes() - before;
        editor.reset();
        state.ResumeTiming();
    }
    state.counters["memory_x_file"] = memory / double(document().size());
    state.counters["file_MB"] = double(document().size()) / (1 << 20);
    state.SetLabel(lookName(highlighted));
}

void BM_Keystroke(benchmark::State& state) {
    const bool highlighted = state.range(0) != 0;
    CodeEditor& editor = loaded(highlighted);
    placeCaret(editor, Where(state.range(1)));
    for (auto _ : state) {
        sendKey(editor, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        repaintNow(editor);
    }
    state.SetLabel(lookName(highlighted));
}

void BM_CaretMove(benchmark::State& state) {
    const bool highlighted = state.range(0) != 0;
    CodeEditor& editor = loaded(highlighted);
    placeCaret(editor, Where(state.range(1)));
    bool down = state.range(1) != End;
    for (auto _ : state) {
        sendKey(editor, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier);
        repaintNow(editor);
        down = !down;
    }
    state.SetLabel(lookName(highlighted));
}

// A fresh editor each time: the jump styles what lies before the end, once.
void BM_CtrlEnd(benchmark::State& state) {
    const bool highlighted = state.range(0) != 0;
    const bool untilStyled = state.range(1) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = openDocument(highlighted);
        state.ResumeTiming();
        sendKey(*editor, Qt::Key_End, Qt::ControlModifier);
        repaintNow(*editor);
        if (untilStyled) {
            // Idle styling finishes the page shown; wait for it.
            const long last = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
            while (editor->SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < last)
                QCoreApplication::processEvents();
            repaintNow(*editor);
        }
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
    }
    state.SetLabel(untilStyled ? std::string(lookName(highlighted)) + ", until styled"
                               : lookName(highlighted));
}

void BM_InsertByWholeText(benchmark::State& state) {
    const bool highlighted = state.range(0) != 0;
    CodeEditor& editor = loaded(highlighted);
    const Where where = Where(state.range(1));
    placeCaret(editor, where);
    const QString before = editor.editorText();
    const qsizetype at = where == Start    ? 10
                         : where == Middle ? before.size() / 2
                                           : before.size() - 10;
    QString after = before;
    after.insert(at, QStringLiteral("<b></b>"));
    bool inserted = false;
    for (auto _ : state) {
        inserted = !inserted;
        editor.setEditorText(inserted ? after : before);
        repaintNow(editor);
    }
    if (inserted)
        editor.setEditorText(before);
    state.SetLabel(lookName(highlighted));
}

// What every insertion command starts with: the whole text read back.
void BM_ReadWholeText(benchmark::State& state) {
    CodeEditor& editor = loaded(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(editor.editorText());
    state.SetLabel(lookName(state.range(0) != 0));
}

void whereArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"highlighted", "where"});
    for (int highlighted : {0, 1})
        for (int where : {Start, Middle, End})
            b->Args({highlighted, where});
}

BENCHMARK(BM_OpenFile)
    ->ArgName("document")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ready)
    ->ArgName("document")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlEndColoured)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstKeys)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongLineKey)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongLineIdle)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->ArgName("archive")->Arg(0)->Arg(1)->Iterations(3)->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_Open)
    ->ArgName("highlighted")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Keystroke)->Apply(whereArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CaretMove)->Apply(whereArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CtrlEnd)
    ->ArgNames({"highlighted", "until_styled"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertByWholeText)->Apply(whereArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWholeText)->ArgName("highlighted")->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // TW_BENCH_PLATFORM=xcb (with DISPLAY) runs on an X server, offscreen otherwise.
    qputenv("QT_QPA_PLATFORM", qgetenv("TW_BENCH_PLATFORM").isEmpty()
                                   ? QByteArray("offscreen")
                                   : qgetenv("TW_BENCH_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (std::unique_ptr<CodeEditor>& editor : g_loaded)
        editor.reset();
    delete g_program;
    return 0;
}
