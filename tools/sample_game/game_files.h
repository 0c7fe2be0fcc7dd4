#pragma once
// Writing the files of the game folder. Paths are game paths (Shift-JIS,
// backslashes) relative to the current folder, which the generator makes the
// game folder; folders are made as needed. A file that cannot be written
// stops the generation with a cGenerateError naming it.
#include "core/data_version.h"
#include "core/record.h"
#include "core/record_file.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class cGenerateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

void WriteGameFile(const std::string& strPath, std::string_view data);

// One record as a record file (its class's own Save).
void SaveRecordFile(cRecord& record, const std::string& strPath);

// A list of records as a database file: the version, the count, the bodies.
template <class T>
void SaveListFile(std::vector<T>& vec, const std::string& strPath)
{
    cRecordWriter writer;
    writer.WriteInt32(g_nDataVersion);
    SaveRecordList(writer, vec);
    WriteGameFile(strPath, writer.Data());
}

// Removes a folder of the game folder with everything in it.
void RemoveGameFolder(const std::string& strPath);
// Copies a folder of the game folder, with everything in it, to a new name.
void CopyGameFolder(const std::string& strFrom, const std::string& strTo);
