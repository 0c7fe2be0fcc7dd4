#pragma once
// Choosing a file to open or a name to save under: the folders and files of
// one folder, the files shown only when they match the filter, a name that
// can be typed, and the checks made before the choice is taken (a file to
// open must exist; an existing file is overwritten only after a yes).
// Paths are host paths; texts are UTF-8.
#include "platform/win/message_box.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

enum class FileChooserMode { Open, Save };

struct FileChooserSetup {
    FileChooserMode mode = FileChooserMode::Open;
    std::string title;
    // What the filter list shows, and its patterns ("*.a;*.b").
    std::string filterName;
    std::string filterPatterns;
    // Added to a typed name without an extension (no leading dot; ignored
    // when it holds wildcards).
    std::string defaultExtension;
    std::filesystem::path initialFolder;
    // Offered in the name box (a file name or a whole path).
    std::string initialName;
    // The language of its labels, buttons and messages: the game's.
    BoxLanguage language = BoxLanguage::Japanese;
};

class FileChooser {
public:
    explicit FileChooser(FileChooserSetup setup);

    struct Entry {
        std::string name;  // UTF-8
        bool bFolder = false;
    };
    const FileChooserSetup& Setup() const { return m_Setup; }
    const std::filesystem::path& Folder() const { return m_Folder; }
    const std::vector<Entry>& Entries() const { return m_vecEntries; }

    // Shows another folder; false (nothing changes) when it cannot be read.
    bool EnterFolder(const std::filesystem::path& folder);
    bool EnterEntry(int nIndex);  // a folder of the list
    bool Up();
    // Choosing a file puts its name into the name box, a folder empties it
    // (confirming then opens the folder).
    void SelectEntry(int nIndex);
    int Selected() const { return m_nSelected; }

    const std::string& Name() const { return m_strName; }
    void SetName(std::string utf8) { m_strName = std::move(utf8); }

    // The user confirms the name box. A folder name enters that folder.
    enum class Outcome { None, Chosen, Refused, AskOverwrite };
    Outcome Confirm();
    // The answer to the overwrite question.
    Outcome AnswerOverwrite(bool bYes);
    void Cancel() { m_bCancelled = true; }

    // The message of the last refusal or question.
    const std::string& Message() const { return m_strMessage; }
    bool Done() const { return m_bCancelled || m_Chosen.has_value(); }
    const std::optional<std::filesystem::path>& Chosen() const { return m_Chosen; }

    // A name matches one of the filter's patterns (letter case ignored).
    static bool MatchesFilter(const std::string& name, const std::string& patterns);

private:
    void Refresh();

    FileChooserSetup m_Setup;
    std::filesystem::path m_Folder;
    std::vector<Entry> m_vecEntries;
    int m_nSelected = -1;
    std::string m_strName;
    std::string m_strMessage;
    std::filesystem::path m_Pending;
    bool m_bCancelled = false;
    std::optional<std::filesystem::path> m_Chosen;
};

}  // namespace platform::ui
