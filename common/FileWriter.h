#pragma once
// The one way the game replaces a file of the player's. A crash-safe replace (AtomicFile: a
// temporary file, fsync, rename, fsync of the folder) waits for the disk twice, from a few to
// tens of milliseconds, so a save made on the frame thread would hitch the frame it is made in.
// Once started, the writer takes the text and answers at once; one worker thread writes the
// files in the order they were handed over, each through AtomicFile, so a crash still leaves
// every file either old or new and whole.
//
// - A file handed over again before its write has begun keeps only its newest text, which takes
//   the place of the last hand-over: everything handed over before it is on disk first.
// - pending() answers the newest text of a file not yet on disk (while it is being written
//   too), so a read made meanwhile sees what was saved, not the old file.
// - A failed write is logged ("<failure line>: <reason>") and leaves the old file whole.
// - stop() (and the destructor) waits until every queued write has been made.
// Not started (tests that look at a file right after saving it, tools), a write is made at once
// on the caller's thread and its answer tells whether it succeeded.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace common {

class FileWriter {
public:
    FileWriter() = default;
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // The game's writer: every file the game saves goes through it.
    static FileWriter& shared();

    // From now on writes go to the worker thread.
    void start();
    // Waits for every queued write, then writes on the caller's thread again.
    void stop();
    bool started() const;

    // Replaces the file at path with text. Started: queued, true at once (a failure is logged
    // later); not started: written now, false on failure, with the reason in `error` (when
    // given). `failureLine` begins the log line of a failure ("GenericFileSystem: cannot save
    // data"); an empty one logs nothing.
    bool write(const std::string& path, std::string_view text, std::string failureLine, std::string* error = nullptr);
    // The newest text handed over for path that is not yet wholly on disk; nullopt when none.
    std::optional<std::string> pending(const std::string& path) const;
    // Waits until everything handed over so far is written (or has failed); resumes a pause.
    void drain();
    // The worker takes no further write until resume(), drain() or stop(): lets a test look at
    // the queue while it holds.
    void pause();
    void resume();

private:
    struct Job {
        std::string path, text, failureLine;
    };
    void run();
    static bool writeNow(const Job& job, std::string* error);

    mutable std::mutex mMutex;
    std::condition_variable mWake, mIdle;
    std::deque<Job> mQueue;
    std::optional<Job> mWriting; // taken off the queue, on its way to the disk
    bool mStopping = false;
    bool mPaused = false;
    std::thread mThread;
};

} // namespace common
