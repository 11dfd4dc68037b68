/*
 * Gives each search its own Job, shared by the frame side and the thread, with the release store
 * to done publishing the answer to the acquire load in take().
 */
#include "game/board/SolverWorker.h"

namespace board {

SolverWorker::~SolverWorker() { cancel(); }

void SolverWorker::cancel() {
    if (mJob) mJob->cancelled.store(true, std::memory_order_relaxed);
    // Blocks until the search has noticed the flag. Assigning to or destroying a std::thread that
    // is still joinable would end the program.
    if (mThread.joinable()) mThread.join();
    mJob.reset();
}

void SolverWorker::request(model::Solver snapshot, uint64_t stamp, int64_t nodeBudget) {
    cancel();
    auto job = std::make_shared<Job>(std::move(snapshot));
    job->result.stamp = stamp;
    mJob = job;
    mThread = std::thread([job, nodeBudget] {
        job->result.answer = job->solver.solve(nodeBudget, &job->cancelled);
        job->done.store(true, std::memory_order_release);
    });
}

std::optional<SolverWorker::Result> SolverWorker::take() {
    if (!mJob || !mJob->done.load(std::memory_order_acquire)) return std::nullopt;
    if (mThread.joinable()) mThread.join();
    Result result = mJob->result;
    mJob.reset();
    return result;
}

bool SolverWorker::busy() const { return mJob && !mJob->done.load(std::memory_order_acquire); }

} // namespace board
