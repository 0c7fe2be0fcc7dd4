#pragma once
// The words of the file chooser in the game's language (UTF-8): its labels,
// its buttons, and the refusals and the question it asks over itself.
#include "platform/win/message_box.h"

namespace platform::ui {

struct ChooserTexts {
    const char* szFolder;  // before the folder shown
    const char* szUp;
    const char* szName;  // before the name box
    const char* szKind;  // before the filter
    const char* szOpen;
    const char* szSave;
    const char* szCancel;
    // Follow the file's name: it is not there, or it is there already and
    // the question is whether to replace it.
    const char* szNotFound;
    const char* szExists;
    // Follows the folder's path: a name to save under in a folder that is
    // not there.
    const char* szNoFolder;
};

const ChooserTexts& ChooserTextsOf(BoxLanguage language);

}  // namespace platform::ui
