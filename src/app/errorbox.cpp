#include "errorbox.h"

#include <QApplication>
#include <QMessageBox>

ErrorBox::ErrorBox(QWidget *owner, QObject *parent) : QObject(parent), m_owner(owner) {}

void ErrorBox::show(const QString &caption, const QString &message)
{
    QWidget *owner = m_owner ? m_owner.data() : QApplication::activeWindow();
    // Engine messages break lines with CR LF; a label wants LF alone.
    QString text = message;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
