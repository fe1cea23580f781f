#pragma once

#include <QWidget>

class QLabel;
class QTextBrowser;

// A window with a picture on the left and a read-only text beside it. The help and licence windows
// are two of these. Closing one only hides it, so the next time it is shown it is the same window
// with the text scrolled where the reader left it.
class TextWindow : public QWidget
{
    Q_OBJECT
public:
    enum class Format
    {
        Plain,
        Markdown
    };

    // `textResource` is a UTF-8 text compiled into the program.
    TextWindow(const QString &title, const QString &textResource, Format format, const QColor &textColour,
               QWidget *parent = nullptr);

    QLabel *pictureBox() const { return m_picture; }
    QTextBrowser *textBox() const { return m_text; }

public slots:
    // Shows the window (restoring it if minimised) and brings it to the front.
    void present();

protected:
    // Where the window goes the first time it is shown; afterwards it stays where the user left it.
    virtual void placeFirst();
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *m_picture;
    QTextBrowser *m_text;
    bool m_placed = false;
};

// The user guide (docs/user-guide.md), with its contents as links and a section for each tab.
class HelpWindow : public TextWindow
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    // The window does not cover `area` (the main window's toolbar, in screen coordinates) when it
    // is first shown, where the screen leaves room below it.
    void keepClear(const QRect &area) { m_keepClear = area; }

    // The anchor of the guide's section whose heading names `tabCaption` in «», or an empty text
    // when the guide has none.
    QString tabSection(const QString &tabCaption) const;
    // Shows the window scrolled to the section on `tabCaption`; at the contents if there is none.
    void presentTab(const QString &tabCaption);

    // The anchor a heading gets: its text in lower case, spaces as hyphens, punctuation dropped,
    // so the contents' links work alike here and on the page in docs/.
    static QString anchorOf(const QString &heading);

protected:
    void placeFirst() override;

private:
    QRect m_keepClear;
};

class LicenceWindow : public TextWindow
{
    Q_OBJECT
public:
    explicit LicenceWindow(QWidget *parent = nullptr);
};
