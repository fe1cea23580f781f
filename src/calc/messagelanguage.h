#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// The program's messages are written in Russian, the language of its window, and made into words
// through tr() where they are shown. The batch tool speaks English: it installs their English
// translation (resources/translations/heatfuel_en.ts, compiled into the engine) before it says
// anything. Returns the installed translator, owned by `app`, or none when it could not be.
QTranslator *installEnglishMessages(QCoreApplication &app);

// The English translation of `source` in `context` (a text marked with QT_TRANSLATE_NOOP), whether
// or not the translation is installed; empty where it has none. For messages that are kept in both
// languages at once.
QString englishTranslation(const char *context, const char *source);
