#pragma once

#include <QColor>
#include <QComboBox>

// A drop-down of colours under readable names: the standard and extended colours, then the
// desktop theme's colours, each shown with a swatch. A theme colour is resolved to its RGB value
// when it is read, so a changed theme gives its current colour.
class ColourListBox : public QComboBox {
    Q_OBJECT

public:
    explicit ColourListBox(QWidget* parent = nullptr);

    // The chosen entry's colour; invalid when nothing is chosen.
    QColor colour() const;
    // Chooses the first entry showing this colour; false (nothing changed) when none does.
    bool setColour(const QColor& colour);

    // The most rows the open list shows at once; more scroll.
    static constexpr int kMostRows = 20;

    void showPopup() override;
    // How wide the open list's rows must be to show every name whole.
    int wholeNamesWidth() const;
};
