/*
 * Holds a file chooser's state: the current folder, its filtered and sorted entries, the
 * selection, the typed name, a message, a pending overwrite and the chosen path. User operations
 * move this state forward. The constructor enters the start folder, and EnterFolder rebuilds the
 * list as a whole. Confirm turns the typed name into a path and then does one of four things:
 * enters a folder, refuses with a message, asks about overwriting, or chooses. AnswerOverwrite
 * settles the question Confirm asked.
 */
#include "platform/ui/file_chooser.h"

#include "platform/ui/chooser_texts.h"

#include <fnmatch.h>

#include <algorithm>
#include <system_error>

namespace platform::ui {
namespace fs = std::filesystem;

namespace {

bool LessByName(const FileChooser::Entry& a, const FileChooser::Entry& b)
{
    // Folders come first, then names in byte order, so "B" sorts before "a".
    if (a.bFolder != b.bFolder) return a.bFolder;
    return a.name < b.name;
}

}  // namespace

FileChooser::FileChooser(FileChooserSetup setup) : m_Setup(std::move(setup)), m_strName(m_Setup.initialName)
{
    std::error_code ec;
    // With an empty initial folder it starts in the working directory; any error from current_path
    // is ignored here.
    fs::path folder = m_Setup.initialFolder.empty() ? fs::current_path(ec) : m_Setup.initialFolder;
    // A name offered with its folder opens that folder and keeps the name.
    fs::path offered = fs::path(m_Setup.initialName);
    // Example: folder "/home/u" with name "saves/a.dat" opens "/home/u/saves" and keeps "a.dat" as
    // the name.
    if (offered.has_parent_path()) {
        folder = offered.is_absolute() ? offered.parent_path() : folder / offered.parent_path();
        m_strName = offered.filename().string();
    }
    // If the start folder cannot be listed, it falls back to the working directory.
    if (!EnterFolder(folder)) EnterFolder(fs::current_path(ec));
}

// Splits on ';', skips empty pieces, and matches case-insensitively: "*.sav;*.dat" matches
// "A.DAT". An empty pattern string matches no file at all.
bool FileChooser::MatchesFilter(const std::string& name, const std::string& patterns)
{
    size_t start = 0;
    while (start <= patterns.size()) {
        size_t end = patterns.find(';', start);
        if (end == std::string::npos) end = patterns.size();
        const std::string pattern = patterns.substr(start, end - start);
        if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool FileChooser::EnterFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::path canonical = fs::weakly_canonical(folder, ec);
    if (ec || !fs::is_directory(canonical, ec)) return false;
    std::vector<Entry> entries;
    // Unreadable entries are skipped rather than failing the whole listing.
    fs::directory_iterator it(canonical, fs::directory_options::skip_permission_denied, ec);
    if (ec) return false;
    for (const fs::directory_entry& e : it) {
        Entry entry;
        entry.name = e.path().filename().string();
        entry.bFolder = e.is_directory(ec);
        // Names starting with a dot are hidden; folders are listed whatever the filter says.
        if (entry.name.empty() || entry.name[0] == '.') continue;
        if (!entry.bFolder && !MatchesFilter(entry.name, m_Setup.filterPatterns)) continue;
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), LessByName);
    // State is replaced only after the listing succeeds, so a failed enter keeps the old folder
    // and entries; the selection is reset.
    m_Folder = canonical;
    m_vecEntries = std::move(entries);
    m_nSelected = -1;
    return true;
}

bool FileChooser::EnterEntry(int nIndex)
{
    // Only a folder entry within range can be entered.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_vecEntries.size()) || !m_vecEntries[nIndex].bFolder) return false;
    return EnterFolder(m_Folder / fs::path(m_vecEntries[nIndex].name));
}

bool FileChooser::Up() { return m_Folder.has_parent_path() && EnterFolder(m_Folder.parent_path()); }

void FileChooser::SelectEntry(int nIndex)
{
    if (nIndex < 0 || nIndex >= static_cast<int>(m_vecEntries.size())) return;
    m_nSelected = nIndex;
    // Selecting a folder clears the name, so that Confirm then enters it.
    m_strName = m_vecEntries[nIndex].bFolder ? std::string() : m_vecEntries[nIndex].name;
}

FileChooser::Outcome FileChooser::Confirm()
{
    m_strMessage.clear();
    if (m_strName.empty()) {
        // Enter on a folder of the list opens it.
        EnterEntry(m_nSelected);
        return Outcome::None;
    }
    fs::path typed = fs::path(m_strName);
    fs::path path = typed.is_absolute() ? typed : m_Folder / typed;
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        // The name is cleared only when the folder was actually entered.
        if (EnterFolder(path)) m_strName.clear();
        return Outcome::None;
    }
    const std::string& ext = m_Setup.defaultExtension;
    // The extension is added only when the name has none and the default has no wildcard: "save1"
    // with "dat" becomes "save1.dat".
    if (!path.has_extension() && !ext.empty() && ext.find_first_of("*?") == std::string::npos)
        path += "." + ext;
    const bool bExists = fs::exists(path, ec);
    if (m_Setup.mode == FileChooserMode::Open) {
        if (!bExists) {
            m_strMessage = path.filename().string() + ChooserTextsOf(m_Setup.language).szNotFound;
            return Outcome::Refused;
        }
        m_Chosen = path;
        return Outcome::Chosen;
    }
    // Saving is refused when the target's folder does not exist.
    if (!fs::is_directory(path.parent_path(), ec)) {
        m_strMessage = path.parent_path().string() + ChooserTextsOf(m_Setup.language).szNoFolder;
        return Outcome::Refused;
    }
    if (bExists) {
        // The path is kept until AnswerOverwrite settles it.
        m_Pending = path;
        m_strMessage = path.filename().string() + ChooserTextsOf(m_Setup.language).szExists;
        return Outcome::AskOverwrite;
    }
    m_Chosen = path;
    return Outcome::Chosen;
}

FileChooser::Outcome FileChooser::AnswerOverwrite(bool bYes)
{
    if (m_Pending.empty()) return Outcome::None;
    // Moved out, then cleared, because a moved-from path's contents are unspecified; a second
    // answer then returns None.
    fs::path pending = std::move(m_Pending);
    m_Pending.clear();
    m_strMessage.clear();
    // Answering no leaves the chooser open with its name unchanged.
    if (!bYes) return Outcome::None;
    m_Chosen = pending;
    return Outcome::Chosen;
}

}  // namespace platform::ui
