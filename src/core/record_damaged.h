#pragma once
// Record files that hold what the player made (progress, rankings) are
// written over by the next save. When one cannot be read whole, a copy of it
// is kept beside it first, so that the next save loses nothing it held.
#include <string>

class cRecordReader;

struct cKeptCopy {
    // The copy's name, a game path; empty when no copy could be kept.
    std::string strPath;
    // The copy was made now; false when the same bytes were kept before.
    bool bNew = false;
};

// Keeps the file's bytes as "<name>.damaged", or "<name>.damaged2" up to
// "<name>.damaged99" when earlier copies of other bytes hold those names.
cKeptCopy KeepDamagedCopy(const char* szPath);

// One report-log line naming the file, what its reader found, what was done
// with it (szOutcome) and where its copy is.
void ReportDamagedRecordFile(const char* szPath, const cRecordReader& file, const char* szOutcome,
                             const cKeptCopy& kept);
