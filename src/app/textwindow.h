#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

// A small fixed window with a picture on the left and a read-only text beside it. The help and
// licence windows are two of these. Closing one only hides it, so the next time it is shown it is
// the same window with the text scrolled where the reader left it.
class TextWindow : public QWidget
{
    Q_OBJECT
public:
    // `textResource` is a UTF-8 text compiled into the program.
    TextWindow(const QString &textResource, const QColor &textColour, QWidget *parent = nullptr);

    QLabel *pictureBox() const { return m_picture; }
    QPlainTextEdit *textBox() const { return m_text; }

public slots:
    // Shows the window (restoring it if minimised) and brings it to the front.
    void present();

private:
    QLabel *m_picture;
    QPlainTextEdit *m_text;
    bool m_placed = false;
};

class HelpWindow : public TextWindow
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);
};

class LicenceWindow : public TextWindow
{
    Q_OBJECT
public:
    explicit LicenceWindow(QWidget *parent = nullptr);
};
