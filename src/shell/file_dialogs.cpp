/*
 * Runs the platform file chooser with the game's setup: its Shift-JIS texts become UTF-8, and its
 * start folder and offered name become host paths. The chosen host file comes back as a game path,
 * relative when it lies under the current folder. Open offers no name; Save can offer the caller's
 * path.
 */
#include "shell/file_dialogs.h"

#include "platform/ui/dialog_host.h"
#include "platform/win/host_path.h"
#include "platform/win/sjis_codec.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;
using platform::ui::FileChooserMode;

// The chosen host file as a game path: relative to the start folder when it
// lies inside it.
std::string ToGamePath(const fs::path& host)
{
    std::error_code ec;
    const fs::path cur = fs::current_path(ec);
    // When the current folder cannot be read, rel stays empty and the full host path is used.
    fs::path rel = ec ? fs::path() : host.lexically_relative(cur);
    // A relative path beginning with ".." lies outside; e.g. with /game current, /game/rep/a
    // becomes rep/a, while /other/a stays whole.
    const bool bInside = !rel.empty() && *rel.begin() != "..";
    // A path that cannot become a game path gives an empty string, which RunChooser reports as 0,
    // like a cancel.
    return platform::GamePath(bInside ? rel : host).value_or(std::string());
}

int RunChooser(std::string& strPath, const FILEDIALOGSETUP& setup, FileChooserMode mode, const std::string& strOffer)
{
    platform::ui::FileChooserSetup ui;
    ui.mode = mode;
    ui.title = platform::SjisToUtf8Lossy(setup.szTitle);
    ui.filterName = platform::SjisToUtf8Lossy(setup.szFilterName);
    ui.filterPatterns = platform::SjisToUtf8Lossy(setup.szFilterPattern);
    ui.defaultExtension = platform::SjisToUtf8Lossy(setup.szDefExt);
    // A start folder that cannot be converted becomes an empty path.
    ui.initialFolder = platform::HostPath(setup.szInitialDir).value_or(fs::path());
    ui.language = setup.bEnglish ? platform::BoxLanguage::English : platform::BoxLanguage::Japanese;
    if (!strOffer.empty()) {
        if (auto host = platform::HostPath(strOffer)) ui.initialName = host->string();
    }
    platform::ui::FileChooser chooser(ui);
    std::optional<fs::path> chosen = platform::ui::RunFileChooser(chooser);
    strPath = chosen ? ToGamePath(*chosen) : std::string();
    // An empty path, from a cancel or a failed conversion, gives 0.
    return strPath.empty() ? 0 : 1;
}

}  // namespace

int OpenFileDialog(std::string& strPath, const FILEDIALOGSETUP& setup)
{
    strPath.clear();
    return RunChooser(strPath, setup, FileChooserMode::Open, std::string());
}

int SaveFileDialog(std::string& strPath, const FILEDIALOGSETUP& setup, int bKeep)
{
    // Copied first, because RunChooser overwrites strPath.
    const std::string strOffer = bKeep ? strPath : std::string();
    return RunChooser(strPath, setup, FileChooserMode::Save, strOffer);
}
