#pragma once
// What a starting player does when another copy holds the single-instance
// lock: asks the person whether to end that copy and start in its place.
// It is settled before the report log is made, so that a copy that does not
// start leaves the running copy's report log as it is.
namespace platform {
class SingleInstanceLock;
}

// How long a running copy is given to close in order before it is killed,
// and how long a killed one is given to let go of the lock.
inline constexpr int SECOND_COPY_GRACE_MS = 1500;
inline constexpr int SECOND_COPY_KILL_WAIT_MS = 2000;

enum class SecondCopy {
    Alone,     // no other copy runs: start
    NoLock,    // the lock cannot be made (no usable runtime folder): start
    TookOver,  // the person said yes and the other copy has ended: start
    Beside,    // the person said yes but no running copy was found: start
    Quit,      // the person said no, a close signal came, or the copy did not end
    Unasked,   // nobody could be asked (no display for the question)
};

// Another process is ended only when a person answered yes, so a question
// nobody can see ends this copy instead.
SecondCopy SettleSecondCopy(platform::SingleInstanceLock& lock);
inline bool Starts(SecondCopy outcome) { return outcome != SecondCopy::Quit && outcome != SecondCopy::Unasked; }
// The exit status of a copy that does not start; a copy that could not ask
// says so on the error stream, where a person starting it from a terminal
// or a script looks.
int EndSecondCopy(SecondCopy outcome);
// The report-log line of an outcome that needs one, once the log exists.
void ReportSecondCopy(SecondCopy outcome, const platform::SingleInstanceLock& lock);
