#pragma once
#include <string>

// One host at a time on a data folder, as one process owns an app's folder
// on a device: two processes playing on one learner database end each
// other's plays. The lock is an advisory lock on a file of the folder, held
// until the process ends, however it ends (a killed host never blocks the
// folder). The file stays in place, empty: removing it would let two hosts
// hold locks on two files of one name.
class HostFolderLock {
public:
    static constexpr const char* kFileName = ".quazzle2-desktop.lock";

    enum class Outcome {
        Held,    // by this process from now on
        InUse,   // another process holds it
        Failed,  // the lock file cannot be made or locked (`why` says why)
    };
    // Takes the lock of `folder` without waiting; once per process.
    static Outcome take(const std::string& folder, std::string& why);

    HostFolderLock() = delete;
};
