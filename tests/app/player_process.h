#pragma once
// A player started as its own process in the current folder, with SDL's
// dummy video and sound (unless the environment given says otherwise); its
// single-instance lock lives in the runtime folder. Standard input is a pipe
// the test writes to; standard output and error go to files of the folder.
#include "support/test_env.h"

#include <thread>
#include <string>
#include <vector>

#include <sys/types.h>

namespace apptest {

using namespace std::chrono_literals;

class cPlayerProcess {
public:
    // vecEnv: "NAME=value" entries replacing those of the test's own; a
    // bare "NAME" leaves that variable out.
    // bOwnGroup: the player leads a process group of its own, as a program
    // started from a terminal does, so that the group can be signalled.
    cPlayerProcess(const std::string& strExe, const std::vector<std::string>& vecArgs,
                   const std::string& strRuntime = "", const std::vector<std::string>& vecEnv = {},
                   bool bOwnGroup = false);
    ~cPlayerProcess();
    cPlayerProcess(const cPlayerProcess&) = delete;
    cPlayerProcess& operator=(const cPlayerProcess&) = delete;

    bool Started() const { return m_bStarted; }
    void Terminate();
    void Signal(int nSignal);
    // Its own process group: a signal to all of it (Ctrl-C in a terminal),
    // and whether any process of it is left.
    void SignalGroup(int nSignal);
    bool GroupGone() const;
    // Writes a line to the player's standard input (dropped once it has ended).
    void Send(const std::string& strLine);
    // The exit status; -1 when it did not end in time, or the negated signal
    // number when a signal ended it.
    int Wait(std::chrono::seconds limit);
    std::string Stdout() const;
    std::string Stderr() const;

private:
    pid_t m_Pid = 0;
    int m_nStdin = -1;
    bool m_bStarted = false;
    bool m_bEnded = false;
    std::string m_strOut, m_strErr;
};

std::string ReadLog(const testenv::cTempDir& dir);
// How often the report log holds the line.
size_t CountInLog(const testenv::cTempDir& dir, const std::string& strLine);
// Waits until the report log holds the line nCount times (once for
// WaitForLog); false when the limit passed first.
bool WaitForCount(const testenv::cTempDir& dir, const std::string& strLine, size_t nCount,
                  std::chrono::seconds limit);
bool WaitForLog(const testenv::cTempDir& dir, const std::string& strLine, std::chrono::seconds limit);
// The sample game into the folder; data/ and default/ as asked.
void CopySampleGame(const testenv::cTempDir& dir, bool bData, bool bDefault);
// What a sanitizer reports when it finds a fault.
bool HasSanitizerReport(const std::string& strStderr);

}  // namespace apptest
