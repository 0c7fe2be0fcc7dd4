#pragma once
// The system's file dialogs with the game's paths: the folder to start in
// and the chosen file are game paths (Shift-JIS, backslashes, relative to
// the start folder when inside it).
#include <string>

struct FILEDIALOGSETUP {
    const char* szTitle;
    const char* szFilterName;
    const char* szFilterPattern;  // "*.a;*.b"
    const char* szInitialDir;
    const char* szDefExt;
    // The dialog speaks English (System.ini's English), else Japanese.
    int bEnglish;
};

// Asks for an existing file; 1 with its path in strPath, 0 (strPath empty)
// when cancelled.
int OpenFileDialog(std::string& strPath, const FILEDIALOGSETUP& setup);
// Asks for a file to write; strPath offers a name unless bKeep is 0. An
// existing file is taken only after the user agreed to overwrite it.
int SaveFileDialog(std::string& strPath, const FILEDIALOGSETUP& setup, int bKeep);
