#include "app/commands.h"

#include "app/command_icons.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QSet>
#include <QWidget>

namespace {

QString translated(const char* text) {
    return text ? QCoreApplication::translate("Commands", text) : QString();
}

} // namespace

CommandRegistry::CommandRegistry(QWidget* owner) : m_owner(owner) {
    QSet<QKeySequence> boundKeys;
    for (const CommandSpec& entry : commandTable()) {
        auto* action = new QAction(owner);
        action->setObjectName(QStringLiteral("Action%1").arg(commandNumber(entry.id)));

        const QString caption = translated(entry.caption);
        const QString hint = translated(entry.hint);
        QString text = entry.menuText ? translated(entry.menuText) : caption;
        action->setProperty("caption", caption);
        action->setProperty("hint", hint);
        // A command with no hint keeps an empty tool tip; Qt then shows the text.
        action->setToolTip(entry.buttonHint ? translated(entry.buttonHint) : hint);

        if (entry.shortcut) {
            const QKeySequence keys(QString::fromLatin1(entry.shortcut),
                                    QKeySequence::PortableText);
            if (!boundKeys.contains(keys)) {
                boundKeys.insert(keys);
                action->setShortcut(keys);
                action->setShortcutContext(Qt::WindowShortcut);
            } else {
                // The key belongs to the earlier command of the table (Ctrl+Alt+C: Action22
                // before Action32). Binding it twice would make Qt treat the key as ambiguous
                // and run neither, so this command only shows it: QMenu draws the text after a
                // tab in its shortcut column.
                text += QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
                action->setProperty("shownShortcut", keys);
            }
        }
        action->setText(text);

        if (entry.icon)
            action->setIcon(commandIcon(entry.icon));
        action->setCheckable(entry.flags & CommandSpec::Checkable);
        action->setChecked(entry.flags & CommandSpec::Checked);
        action->setEnabled(!(entry.flags & CommandSpec::Disabled));
        action->setVisible(!(entry.flags & CommandSpec::Hidden));

        owner->addAction(action);
        m_byId.insert(entry.id, action);
        m_actions.append(action);
    }
}

QAction* CommandRegistry::action(CommandId id) const {
    return m_byId.value(id, nullptr);
}

void CommandRegistry::setHandler(CommandId id, std::function<void()> handler) {
    QAction* a = action(id);
    Q_ASSERT_X(a, "CommandRegistry::setHandler", "unused command number");
    if (!a)
        return;
    QObject::disconnect(m_handlers.take(id));
    if (handler) {
        // The action is the connection's context, so the handler dies with it and never
        // refers to the registry.
        m_handlers.insert(id, QObject::connect(a, &QAction::triggered, a,
                                               [handler = std::move(handler)] { handler(); }));
    }
}

void CommandRegistry::run(CommandId id) const {
    QAction* a = action(id);
    if (a && a->isEnabled())
        a->trigger(); // a checkable action flips its mark before `triggered` runs the effect
}
