#pragma once

#include <QString>

// Why a file could not be read or written, from the system's error number: the one wording of
// every such reason in the program. Made through tr(): in the program's Russian for the common
// causes, otherwise "системная ошибка (...)" around the system's English text; with the English
// messages installed (the batch tool), the system's own English text for every cause.
QString systemReason(int error);

// The system's English text for the error number, whatever the locale ("No space left on
// device"), or "error N" for a number it has no text for.
QString systemEnglishReason(int error);
