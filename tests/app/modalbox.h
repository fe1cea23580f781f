#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <optional>

// What a test saw of a modal message box.
struct SeenBox
{
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton *>::size_type buttonCount = 0;
    QMessageBox::StandardButtons buttons;
    bool modal = false;
    QWidget *owner = nullptr;
    Qt::TextInteractionFlags textFlags;
};

// Runs `action`; if it opens a modal message box, records the box and presses its OK button so
// the action can return. Every box opened is recorded, in order.
inline QList<SeenBox> boxesShownBy(const std::function<void()> &action)
{
    QList<SeenBox> seen;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append({box->windowTitle(), box->text(), box->icon(), box->buttons().size(),
                     box->standardButtons(), box->isModal(), box->parentWidget(),
                     box->textInteractionFlags()});
        if (QAbstractButton *ok = box->button(QMessageBox::Ok))
            ok->click();
        else
            box->reject();
    });
    watcher.start();
    action();
    watcher.stop();
    return seen;
}
