#pragma once

#include <QColor>
#include <QWidget>

// The tips window's left band: the product name in large decorative letters, written upwards,
// and the maker's name under it.
class TipsBand : public QWidget {
    Q_OBJECT

public:
    static inline const QColor kColour{105, 115, 146};

    explicit TipsBand(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
