#pragma once

#include <QLabel>
#include <QStringList>

// A name shown right-aligned in a fixed area, wrapped between words and, where one word is
// wider than the area, inside the word; set smaller, down to a floor, until all of it fits. Only
// a name too long even then ends in "…" (the whole name is then its tool-tip).
class WrappedNameLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappedNameLabel(QWidget* parent = nullptr);

    void setName(const QString& name);
    // The lines as drawn, and whether they hold the whole name.
    const QStringList& shownLines() const { return m_lines; }
    bool shownWhole() const { return m_whole; }

    static constexpr int kLargest = 11;
    static constexpr int kSmallest = 7;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();

    QStringList m_lines;
    bool m_whole = true;
};
