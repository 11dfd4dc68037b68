#pragma once
// Runs the exact solver off the frame: request() takes a snapshot of the board made on the
// calling thread (a few thousand cell reads) and searches it on a worker thread; take() hands the answer
// back on the frame thread once it is in. A new request cancels the search still running for
// an older position, and the destructor cancels and waits for the worker (a cancelled search
// stops within a few hundred positions).
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

#include "game/model/Solver.h"

namespace board {

class SolverWorker {
public:
    struct Result {
        uint64_t stamp = 0; // the request's
        model::Solver::Answer answer;
    };

    SolverWorker() = default;
    SolverWorker(const SolverWorker&) = delete;
    SolverWorker& operator=(const SolverWorker&) = delete;
    ~SolverWorker();

    void request(model::Solver snapshot, uint64_t stamp, int64_t nodeBudget = model::Solver::DEFAULTBUDGET);
    // The answer to the last request, once, when the search is over; nothing before.
    std::optional<Result> take();
    // A request is being searched.
    bool busy() const;
    void cancel();

private:
    struct Job {
        explicit Job(model::Solver snapshot) : solver(std::move(snapshot)) {}
        const model::Solver solver;
        std::atomic<bool> cancelled{false};
        std::atomic<bool> done{false};
        Result result; // written by the worker before done
    };

    std::shared_ptr<Job> mJob;
    std::thread mThread;
};

} // namespace board
