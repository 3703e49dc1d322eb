// The code editor on a 50 MB HTML/JS document: opening it until the first page is painted,
// a keystroke, a caret move, Ctrl+End and a whole-text write that inserts "<b></b>", each with
// the repaint that follows, plain and with the HTML scheme. Run offscreen.
#include "core/cp1251.h"
#include "editor/code_editor.h"
#include "editor/highlighting/highlight_scheme.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>

#include <memory>

namespace {

constexpr qsizetype kFileBytes = qsizetype(50) << 20;

// A document as a site keeps them: markup with attributes, Russian text, script and style
// blocks, comments, indentation, and now and then a long minified line.
QByteArray realisticDocument(qsizetype bytes) {
    const QStringList block = {
        QStringLiteral("<!-- Раздел %1: новости и статьи -->"),
        QStringLiteral(
            "<div class=\"news-item\" id=\"item%1\" style=\"margin: 4px; color: #336699;\">"),
        QStringLiteral("    <h2><a href=\"http://www.example.ru/news/%1.html\" title=\"Подробнее\">"
                       "Заголовок новости номер %1</a></h2>"),
        QStringLiteral("    <p>Сегодня в нашем городе прошло событие №%1, о котором писали все "
                       "газеты &laquo;Вечерний город&raquo; и &nbsp;другие.</p>"),
        QStringLiteral(
            "    <table border=\"0\" cellpadding=\"2\"><tr><td>Цена:</td><td>%1 руб.</td>"
            "</tr></table>"),
        QStringLiteral("</div>"),
        QStringLiteral("<script type=\"text/javascript\">"),
        QStringLiteral("    function show%1(id) {"),
        QStringLiteral("        var el = document.getElementById('item' + id); // элемент"),
        QStringLiteral(
            "        if (el != null && el.style.display == \"none\") { el.style.display = "
            "\"block\"; } else { return false; }"),
        QStringLiteral("        /* счётчик: %1 */ window.status = \"Готово\";"),
        QStringLiteral("    }"),
        QStringLiteral("</script>"),
        QStringLiteral(
            "<style>.news-item%1 { font-family: Verdana, Arial; font-size: 9pt; }</style>"),
        QString(),
    };
    QString minified;
    for (int i = 0; i < 40; ++i)
        minified += QStringLiteral("var a%1=document.forms[0].elements[%1].value;if(a%1==''){"
                                   "alert('Заполните поле %1');return false;}")
                        .arg(i);

    QByteArray out;
    out.reserve(bytes + 4096);
    for (int n = 0; out.size() < bytes; ++n) {
        QString chunk;
        for (const QString& line : block)
            chunk +=
                (line.contains(QLatin1String("%1")) ? line.arg(n) : line) + QStringLiteral("\r\n");
        if (n % 50 == 0)
            chunk += minified + QStringLiteral("\r\n");
        out += cp1251::encode(chunk);
    }
    return out;
}

const QByteArray& document() {
    static const QByteArray bytes = realisticDocument(kFileBytes);
    return bytes;
}

double residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024;
    }
    return 0;
}

HighlightSchemes& schemes() {
    static HighlightSchemes all;
    return all;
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

void sendKey(QWidget& target, int key, Qt::KeyboardModifiers mods, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, mods, text);
    QCoreApplication::sendEvent(&target, &release);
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (std::unique_ptr<CodeEditor>& editor : g_loaded)
        editor.reset();
    return 0;
}
