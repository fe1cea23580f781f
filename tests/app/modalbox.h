#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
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
    QStringList lines; // the list of a calculation-failure box, one line per failure
};

// Runs `action`; if it opens a modal message box or the box of calculation failures, records the
// box and presses its OK button so the action can return. Every box opened is recorded, in order.
inline QList<SeenBox> boxesShownBy(const std::function<void()> &action)
{
    QList<SeenBox> seen;
    QTimer watcher;
    watcher.setInterval(5);
    QObject::connect(&watcher, &QTimer::timeout, [&seen] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible() && modal->objectName() == QLatin1String("calculationFailures")) {
            auto *dialog = static_cast<QDialog *>(modal);
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            SeenBox box;
            box.title = dialog->windowTitle();
            box.text = dialog->findChild<QLabel *>(QStringLiteral("count"))->text();
            box.icon = QMessageBox::Warning;
            box.buttonCount = buttons->buttons().size();
            box.buttons = QMessageBox::StandardButtons(int(buttons->standardButtons()));
            box.modal = dialog->isModal();
            box.owner = dialog->parentWidget();
            box.lines =
                dialog->findChild<QPlainTextEdit *>(QStringLiteral("failures"))->toPlainText().split(u'\n');
            seen.append(box);
            dialog->accept();
            return;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box || !box->isVisible())
            return;
        seen.append({box->windowTitle(),
                     box->text(),
                     box->icon(),
                     box->buttons().size(),
                     box->standardButtons(),
                     box->isModal(),
                     box->parentWidget(),
                     box->textInteractionFlags(),
                     {}});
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
