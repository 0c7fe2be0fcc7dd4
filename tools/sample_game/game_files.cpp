/*
 * Turns game paths into host paths with platform::HostPath, making parent folders first for
 * writes, and writes, removes or copies through the platform file calls. Every failure becomes a
 * cGenerateError naming the path, including a game path with no host name.
 */
#include "game_files.h"

#include "platform/win/file_ops.h"
#include "platform/win/host_path.h"

#include <filesystem>
#include <optional>

namespace {

std::filesystem::path HostPathOf(const std::string& strPath)
{
    std::optional<std::filesystem::path> host = platform::HostPath(strPath);
    // An empty result means the game path has no host form, so generation stops before anything is
    // written.
    if (!host) throw cGenerateError("no host name for the game path " + strPath);
    return *host;
}

void MakeParentFolder(const std::filesystem::path& host)
{
    const std::filesystem::path parent = host.parent_path();
    // An empty parent means the file sits in the current folder, so there is nothing to create.
    if (!parent.empty() && !platform::CreateFolders(parent))
        throw cGenerateError("cannot create the folder " + parent.string());
}

}  // namespace

void WriteGameFile(const std::string& strPath, std::string_view data)
{
    const std::filesystem::path host = HostPathOf(strPath);
    MakeParentFolder(host);
    if (!platform::WriteFileAtomic(host, data)) throw cGenerateError("cannot write " + host.string());
}

void SaveRecordFile(cRecord& record, const std::string& strPath)
{
    MakeParentFolder(HostPathOf(strPath));
    // The record is saved under the game path itself; the host path is formed again only for the
    // message.
    if (!record.SaveToFile(strPath.c_str())) throw cGenerateError("cannot write " + HostPathOf(strPath).string());
}

void RemoveGameFolder(const std::string& strPath)
{
    const std::filesystem::path host = HostPathOf(strPath);
    if (!platform::RemoveFolderTree(host)) throw cGenerateError("cannot remove " + host.string());
}

void CopyGameFolder(const std::string& strFrom, const std::string& strTo)
{
    const std::filesystem::path from = HostPathOf(strFrom), to = HostPathOf(strTo);
    if (!platform::CopyFolderTree(from, to)) throw cGenerateError("cannot copy " + from.string() + " to " + to.string());
}
