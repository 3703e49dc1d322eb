// The page checks on large pages: the HTML check of a 1 MB page (off the window's thread, so
// this is how long the result takes), and the keys typed with spelling on in a 50 MB page: each
// key with the idle spelling work that follows it, worst and mean.
#include "bench/silent_prompter.h"
#include "checks/html_check.h"
#include "checks/spell_controller.h"
#include "editor/code_editor.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Markup with Russian and English text, a few typos, scripts, styles and a couple of errors a
// block, as pages are.
QString page(qsizetype characters) {
    const QString block = QStringLiteral(
        "<div class=\"news\" id=\"item%1\">\r\n"
        "  <h2><a href=\"http://www.example.ru/news/%1.html\" title=\"Подробнее о новасти\">"
        "Заголовок новости номер %1</a></h2>\r\n"
        "  <p>Сегодня в нашем городе прошло событие, о котором писали все газеты &laquo;Вечерний "
        "город&raquo; и другие. The quick brown fox jumps over the lazy dog.</p>\r\n"
        "  <p>Ошибко в тексте и <b>выделение</b>.</p>\r\n"
        "  <img src=\"a%1.png\" alt=\"картинка\">\r\n"
        "  <script>var a%1 = document.getElementById('item%1'); // счётчик</script>\r\n"
        "  <style>.news%1 { font-family: Verdana; }</style>\r\n"
        "</div>\r\n");
    QString out =
        QStringLiteral("<!DOCTYPE html>\r\n<html><head><title>t</title></head><body>\r\n");
    out.reserve(characters + block.size() * 2);
    for (int n = 0; out.size() < characters; ++n)
        out += block.arg(n);
    out += QStringLiteral("</body></html>\r\n");
    return out;
}

void BM_HtmlCheck1MB(benchmark::State& state) {
    const QByteArray bytes = page(1 << 20).toUtf8();
    std::size_t found = 0;
    for (auto _ : state)
        found = html_check::check(bytes).size();
    state.counters["findings"] = static_cast<double>(found);
    state.counters["MB"] = bytes.size() / double(1 << 20);
}

void sendKey(QWidget& target, int key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&target, &release);
}

// state.range(0): 1 with spelling on, 0 without (the same editor, for comparison).
void BM_SpellingKey50MB(benchmark::State& state) {
    static CodeEditor* editor = nullptr;
    static SpellController* spelling = nullptr;
    static SilentPrompter prompter;
    static QTemporaryDir folder;
    if (!editor) {
        editor = new CodeEditor;
        editor->resize(1000, 700);
        editor->setCharacters(editor_text::Characters::Any);
        editor->loadText(page(qsizetype(50) << 20));
        editor->show();
        spelling = new SpellController(*editor, prompter, QStringLiteral("/usr/share/hunspell"),
                                       folder.filePath(QStringLiteral("UserDict.dic")));
        QElapsedTimer wait;
        wait.start();
        while (!spelling->isReady() && wait.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The middle of the document, with its lines shown.
        const int line = editor->lineCount() / 2;
        editor->setCaretLine(line);
        editor->ensureLineVisible(line);
        QCoreApplication::processEvents();
        // The first keys after the jump colour and lay out the shown page: not spelling's.
        for (int i = 0; i < 5; ++i) {
            sendKey(*editor, Qt::Key_X, QStringLiteral("x"));
            QCoreApplication::processEvents();
        }
    }
    spelling->setEnabled(state.range(0) != 0);
    double worst = 0;
    double total = 0;
    int keys = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        sendKey(*editor, Qt::Key_X, QStringLiteral("x"));
        // The key, its repaint and the idle spelling work queued behind it.
        QCoreApplication::processEvents();
        const double ms = clock.nsecsElapsed() / 1e6;
        state.SetIterationTime(ms / 1000);
        worst = std::max(worst, ms);
        total += ms;
        ++keys;
    }
    state.counters["worst_ms"] = worst;
    state.counters["mean_ms"] = keys ? total / keys : 0;
}

} // namespace

BENCHMARK(BM_HtmlCheck1MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpellingKey50MB)
    ->ArgName("spelling")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(300)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("TW_BENCH_PLATFORM").isEmpty()
                                   ? QByteArray("offscreen")
                                   : qgetenv("TW_BENCH_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
