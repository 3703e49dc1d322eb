#include "app/button_keys.h"

#include <QKeyEvent>
#include <QPushButton>

bool EnterPressesFocusedButton::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    if (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier))
        return false;
    auto* button = qobject_cast<QPushButton*>(watched);
    // Auto-default buttons already take Enter in a dialog; a button with a menu opens it.
    if (!button || !button->hasFocus() || button->autoDefault() || button->menu() ||
        !button->isEnabled())
        return false;
    if (!key->isAutoRepeat())
        button->click();
    return true;
}
