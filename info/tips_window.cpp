/*
 * Builds the tips dialog in code and steps it through the tips. Running prepareShowing before a
 * showing loads the check box and advances the cycle; the two step buttons move that same cycle,
 * and every step reads its text from the tips file again. The check box is handed back only by the
 * handler of the close button, so closing the window another way drops the change. The start timer
 * does not show the window itself: it emits a signal and leaves the showing to whoever is
 * connected.
 */
#include "info/tips_window.h"

#include "core/program_colours.h"
#include "info/tips_band.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

TSovety::TSovety(Context context, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_ctx(std::move(context)) {
    setObjectName(QStringLiteral("TSovety"));
    setWindowTitle(tr("Полезные советы"));
    setFixedSize(430, 230);
    twcolors::setFixedBackground(*this, twcolors::kDialogBackground);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new TipsBand(this));

    auto* right = new QVBoxLayout;
    right->setContentsMargins(10, 10, 10, 10);
    right->setSpacing(8);
    // The stretch of 1 gives this column all that the 86-pixel band leaves: 430 - 86 = 344 pixels,
    // or 324 inside the margins.
    row->addLayout(right, 1);

    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setTextInteractionFlags(Qt::NoTextInteraction);
    // Kept on even for short tips, so the width the text wraps in is the same for every tip.
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    m_text->setAcceptRichText(false);
    QFont tipFont(QStringLiteral("Arial"));
    tipFont.setPixelSize(13);
    m_text->setFont(tipFont);
    m_text->document()->setDefaultFont(tipFont);
    QPalette tp = m_text->palette();
    tp.setColor(QPalette::Base, QColor(255, 255, 250));
    tp.setColor(QPalette::Text, TipsBand::kColour);
    m_text->setPalette(tp);
    right->addWidget(m_text, 1);

    m_checkBox = new QCheckBox(tr("Открывать окно при запуске программы"), this);
    m_checkBox->setObjectName(QStringLiteral("CheckBox1"));
    right->addWidget(m_checkBox);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    auto addButton = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a QDialog are auto-default otherwise, and Enter would then click one of
        // them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* previous = addButton("Button1", tr("<< Предыдущий"));
    QPushButton* next = addButton("Button2", tr("Следующий >>"));
    buttons->addStretch(1);
    QPushButton* close = addButton("Button3", tr("Закрыть"));
    QFont bold = close->font();
    bold.setBold(true);
    close->setFont(bold);
    twcolors::setTextColour(*close, twcolors::kRedText);
    right->addLayout(buttons);

    connect(previous, &QPushButton::clicked, this, &TSovety::previousTip);
    connect(next, &QPushButton::clicked, this, &TSovety::nextTip);
    connect(close, &QPushButton::clicked, this, &TSovety::closeClicked);

    m_startTimer = new QTimer(this);
    m_startTimer->setObjectName(QStringLiteral("Timer1"));
    m_startTimer->setSingleShot(true);
    m_startTimer->setInterval(1000);
    connect(m_startTimer, &QTimer::timeout, this, [this] {
        m_startTimer->stop();
        emit showRequested();
    });
    // Without openAtStart the timer exists but is not started; with it, the request comes once,
    // 1000 ms after construction.
    if (m_ctx.openAtStart)
        m_startTimer->start();
}

void TSovety::prepareShowing() {
    // With no showAtStart callback the box starts unchecked.
    m_checkBox->setChecked(m_ctx.showAtStart ? m_ctx.showAtStart() : false);
    // The counter starts at 0, so the first showing gives tip 1. Later showings move on from the
    // last tip shown: after 4 comes 5, after 10 comes 1.
    nextTip();
}

void TSovety::nextTip() {
    showTip(m_cycle.next());
}

void TSovety::previousTip() {
    showTip(m_cycle.previous());
}

QString TSovety::tipText() const {
    return m_text->toPlainText();
}

void TSovety::showTip(int number) {
    // Set as plain text, so any tags in a tip appear as written.
    m_text->setPlainText(readTip(m_ctx.tipsFile, number));
}

void TSovety::closeClicked() {
    if (m_ctx.storeShowAtStart)
        m_ctx.storeShowAtStart(m_checkBox->isChecked());
    accept();
}
