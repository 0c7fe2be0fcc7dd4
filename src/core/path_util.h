#pragma once
// Game paths: Shift-JIS, backslash separators, relative to the start folder.
// The char* forms write into buffers of MAX_PATH bytes.
#include <string>

constexpr int MAX_PATH = 260;

// A file or folder of that name exists.
int GamePathExists(const char* szPath);
int GamePathIsDirectory(const char* szPath);

int MakeRelativePath(char* szPath);
int MakeRelativePathStr(std::string& strPath);
int MakeAbsolutePath(char* szPath);
int MakeAbsolutePathStr(std::string& strPath);

void StripDirectory(char* szPath);
void StripDirectoryStr(std::string& strPath);

int ChangeExtension(char* szDst, const char* szSrc, const char* szExt);
int ChangeExtensionStr(std::string& strDst, const std::string& strSrc, const char* szExt);
int RemoveExtension(char* szPath);
int RemoveExtensionStr(std::string& strPath);
int GetExtension(char* szDst, const char* szPath);
int GetExtensionStr(std::string& strDst, const std::string& strPath);

int MakeNumberedName(char* szDst, const char* szSrc, int n);
int MakeNumberedNameStr(std::string& strDst, const std::string& strSrc, int n);

// The newest numbered file "<base with ext>_999" down to "_000" that exists.
int FindLastNumberedFile(char* szOut, const char* szBase, const char* szExt);
int FindLastNumberedFileStr(std::string& strOut, const std::string& strBase, const char* szExt);
