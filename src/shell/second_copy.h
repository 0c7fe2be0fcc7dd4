#pragma once
// What a starting player does when another copy holds the single-instance
// lock: asks the person whether to end that copy and start in its place.
namespace platform {
class SingleInstanceLock;
}

// How long a running copy is given to close in order before it is killed,
// and how long a killed one is given to let go of the lock.
inline constexpr int SECOND_COPY_GRACE_MS = 1500;
inline constexpr int SECOND_COPY_KILL_WAIT_MS = 2000;

// true: go on starting; false: end now. A lock that cannot be made (no
// usable runtime folder) is written to the report log and the player starts;
// another process is ended only when a person answered yes, so a question
// nobody can see is answered no; when no running copy can be found the
// player starts anyway.
bool SettleSecondCopy(platform::SingleInstanceLock& lock);
