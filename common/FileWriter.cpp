/*
 * Hands file writes to one worker thread, or makes them on the caller's thread while no worker
 * runs. write() queues a job, run() moves it into mWriting and saves it with the lock released,
 * and mIdle tells waiters once the queue and mWriting are both empty. mMutex guards the queue, the
 * flags and the thread handle.
 */
#include "common/FileWriter.h"

#include <algorithm>

#include "common/AtomicFile.h"
#include "common/Log.h"

namespace common {

FileWriter::~FileWriter() { stop(); }

FileWriter& FileWriter::shared() {
    static FileWriter writer;
    return writer;
}

void FileWriter::start() {
    std::lock_guard lock(mMutex);
    // A second start() must not assign over a running thread, which would end the program.
    if (mThread.joinable()) return;
    mStopping = false;
    mThread = std::thread([this] { run(); });
}

void FileWriter::stop() {
    {
        std::lock_guard lock(mMutex);
        if (!mThread.joinable()) return;
        mStopping = true;
        // Cleared so that a later start() does not begin paused.
        mPaused = false;
    }
    mWake.notify_all();
    // Joined without the lock, because the worker needs it to finish its jobs.
    mThread.join(); // the worker empties the queue before it ends
    std::lock_guard lock(mMutex);
    mThread = std::thread();
    mStopping = false;
}

bool FileWriter::started() const {
    std::lock_guard lock(mMutex);
    return mThread.joinable();
}

bool FileWriter::write(const std::string& path, std::string_view text, std::string failureLine, std::string* error) {
    Job job{path, std::string(text), std::move(failureLine)};
    {
        std::unique_lock lock(mMutex);
        if (mThread.joinable()) {
            // Only the newest text of a file waits, behind everything handed over before it.
            mQueue.erase(std::remove_if(mQueue.begin(), mQueue.end(), [&](const Job& j) { return j.path == path; }),
                         mQueue.end());
            mQueue.push_back(std::move(job));
            lock.unlock();
            mWake.notify_one();
            return true;
        }
        // Without the worker, anything still queued from before goes first.
        mIdle.wait(lock, [this] { return mQueue.empty() && !mWriting; });
    }
    return writeNow(job, error);
}

std::optional<std::string> FileWriter::pending(const std::string& path) const {
    std::lock_guard lock(mMutex);
    // Searched before mWriting: a text still queued was handed over after the one being written,
    // so it is newer.
    for (auto it = mQueue.rbegin(); it != mQueue.rend(); ++it)
        if (it->path == path) return it->text;
    if (mWriting && mWriting->path == path) return mWriting->text;
    return std::nullopt;
}

void FileWriter::drain() {
    // A paused worker would never empty the queue, and the wait below would not end.
    resume();
    std::unique_lock lock(mMutex);
    mIdle.wait(lock, [this] { return mQueue.empty() && !mWriting; });
}

void FileWriter::pause() {
    std::lock_guard lock(mMutex);
    mPaused = true;
}

void FileWriter::resume() {
    {
        std::lock_guard lock(mMutex);
        mPaused = false;
    }
    mWake.notify_all();
}

void FileWriter::run() {
    std::unique_lock lock(mMutex);
    for (;;) {
        // Stopping overrides a pause, and the loop comes back here after each job, so the queue is
        // emptied before the thread ends.
        mWake.wait(lock, [this] { return mStopping || (!mPaused && !mQueue.empty()); });
        if (mQueue.empty()) break; // stopping, and nothing left to write
        mWriting = std::move(mQueue.front());
        mQueue.pop_front();
        // Released during the slow disk work, so that write() and pending() do not wait for it.
        lock.unlock();
        writeNow(*mWriting, nullptr); // only this thread changes mWriting, so it is read here unlocked
        lock.lock();
        mWriting.reset();
        if (mQueue.empty()) mIdle.notify_all();
    }
    mIdle.notify_all();
}

bool FileWriter::writeNow(const Job& job, std::string* error) {
    std::string why;
    // The reason goes to a local string first, since the log line needs it even when the caller
    // passed no error.
    if (AtomicFile::write(job.path, job.text, &why)) return true;
    if (!job.failureLine.empty()) logf("%s: %s", job.failureLine.c_str(), why.c_str());
    if (error) *error = std::move(why);
    return false;
}

} // namespace common
