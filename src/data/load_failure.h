#pragma once
#include <string>

// Tells the user that a data file could not be read: logged and shown in an
// error box, with a second line when the file is newer than the program.
void ReportLoadFailure(const std::string& strFile);
