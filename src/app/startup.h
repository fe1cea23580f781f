#pragma once

#include <QFont>
#include <QStringList>

class QApplication;

// What main() does before the windows exist, kept here so the tests can run it.

// Whether the program was started with the maker-information switch: "/ih" exactly (case matters)
// as the first argument. `arguments` is the command line with the program itself first.
bool wantsMakerInfo(const QStringList &arguments);

// The maker-information box: what the program is made with (C++ and the Qt it runs on), modal;
// returns when it is closed.
QString makerInfoText();
void showMakerInfo();

// Handles the switch: shows the box and returns true if the program should end now.
bool handleMakerInfo(const QStringList &arguments);

// The project file named on the command line (`arguments` as the application has them, with Qt's
// own options taken out): the first argument, unless it is an option or the maker-information
// switch in other letters; empty when there is none.
QString projectFileArgument(const QStringList &arguments);

// Puts Qt's own texts (standard buttons, file dialogs) into Russian, from the translations the
// system's Qt carries, and makes Russian the locale of dates and sizes. Returns whether the
// translations were found.
bool installQtTranslations(QApplication &app);

// The first of `candidates` that is installed with Cyrillic letters, or an empty text.
QString installedFamily(const QStringList &candidates);

// The font of every control: a sans serif metric-compatible with Arial, with Cyrillic, 8 points,
// so that the fixed pixel geometry of the windows fits its texts.
QFont applicationFont();

// Font, icon, style and the names the desktop knows the program by. `arguments` is the command
// line as main() received it, before Qt took its own options out.
void setUpApplication(QApplication &app, const QStringList &arguments);
